#pragma once
// "Intercâmbio Eventual": edits one receivable or payable row of the eventual
// intercâmbio of the current quarter: the counterpart operator, the balance, the due
// date and the cover. The registration is fixed once the row exists.
#include "framework/ui/kv_frm_dialog.h"

#include <QDate>
#include <functional>
#include <QVariantMap>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QToolButton;

class TFrmIntercambioEventual : public TKVfrmDialog {
    Q_OBJECT
public:
    // linha: the view's current row (empty for a new one); m_tipo "R" or "P".
    TFrmIntercambioEventual(const QVariantMap &linha, const QString &m_tipo, QWidget *parent = nullptr);

    QLineEdit *dbeRegistroOperadora = nullptr;
    QToolButton *btnRegistroOperadora = nullptr;
    QLineEdit *dbeNome = nullptr;
    QLineEdit *dbeCNPJ = nullptr;
    QLineEdit *edtSaldoIntercambio = nullptr;
    QDateEdit *cxDBDateEdit1 = nullptr;
    QComboBox *cbTipo = nullptr;

    // The counterpart's name and CNPJ from the register ("?" when it is not there).
    void BuscarOperadora();
    // Told the registration of the row saved, for the view to stand on it.
    std::function<void(const QString &)> AoGravar;

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QVariantMap m_linha;
    QString m_tipo;
    bool m_inserindo = true;
    bool m_mostrado = false;
};
