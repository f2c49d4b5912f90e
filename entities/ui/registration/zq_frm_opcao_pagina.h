#pragma once
// A page of the options row: a small window whose controls are bound to the
// columns of one Opcao row. The options dialog docks its pages; the proxy dialog
// of the send windows docks the proxy page the same way.
#include "entities/registration/opcao_base_entity.h"
#include "framework/ui/kv_frm_form.h"

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;

// A page of the options: a small window whose controls edit the row it is given.
class TZQFrmOpcaoPagina : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TZQFrmOpcaoPagina(QWidget *parent = nullptr);

    // Points the page at the row and shows its values.
    void SetDataSource(TOpcaoModel *row);

    // The row's text of a column ("" without a row).
    QString Valor(const QString &column) const;
    void Gravar(const QString &column, const QVariant &value);

protected:
    // Called after the row is set; the bound controls are already filled.
    virtual void FormShow() {}
    // A check box for a column: checked when the column holds on; writes on/off.
    QCheckBox *CheckBox(const QString &caption,
                        const QString &column,
                        const QString &on = QStringLiteral("S"),
                        const QString &off = QStringLiteral("N"));
    // A text box for a column, limited to the column's length; integer columns show
    // 0 as empty. Password columns are masked: they show the clear password and
    // write what is typed (it is encrypted when the row is saved).
    QLineEdit *Edit(const QString &column);
    // Fills every bound control from the row again.
    void Recarregar();

private:
    TOpcaoModel *m_dsMain = nullptr;
    std::vector<std::function<void()>> m_loaders;
};
