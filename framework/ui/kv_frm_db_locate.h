#pragma once
// The dialog "Localizar": finds a value in one column of a grid's data and
// makes the found row current. Columns whose KVGridRoles::FieldTypeRole is
// "Blob", "Memo", "Graphic", "FmtMemo" or "TypedBinary" are not offered.
#include "framework/ui/kv_frm_dialog.h"
#include "framework/ui/kv_grid_view.h"

#include <QPointer>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLineEdit;

class TKVFrmDBLocate : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TKVFrmDBLocate(QWidget *parent = nullptr);

    // The grid whose data is searched and whose current row moves.
    void SetDataView(QAbstractItemView *view) { m_view = view; }
    void SetInitialValue(const QString &value) { m_initialValue = value; }
    QString InitialValue() const { return m_initialValue; }
    QString DefaultFieldLocate;

    // Runs the search with the dialog's choices; false keeps the dialog open.
    bool Localizar();

protected:
    void showEvent(QShowEvent *event) override;
    void btnOKClick() override;

private:
    void formShow();

    QComboBox *m_cbFields = nullptr;
    QLineEdit *m_dbeLocalizar = nullptr;
    QCheckBox *m_chkDiferenciar = nullptr;
    QCheckBox *m_chkCoincindir = nullptr;
    struct FieldEntry {
        QString fieldName;
        QString label;
        int column;
    };
    std::vector<FieldEntry> m_fields;
    QPointer<QAbstractItemView> m_view;
    QString m_initialValue;
    bool m_shown = false;
};
