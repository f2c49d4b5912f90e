#pragma once
// "Intercâmbio Eventual": edits one receivable or payable row of the eventual
// intercâmbio of the current quarter: the counterpart operator, the balance, the due
// date and the cover. The registration is fixed once the row exists.
#include "financial/intercambio/intercambio_eventual_entity.h"
#include "financial/ui/linha_edit_dialog.h"

#include <QDate>
#include <functional>
#include <memory>
#include <QVariantMap>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QToolButton;

class TFrmIntercambioEventual : public TLinhaEditDialog {
    Q_OBJECT
public:
    // linha: the view's current row (empty for a new one); tipo "R" or "P".
    TFrmIntercambioEventual(const QVariantMap &linha, const QString &tipo, QWidget *parent = nullptr);

    // The counterpart's name and CNPJ from the register ("?" when it is not there).
    void BuscarOperadora();
    // Told the registration of the row saved, for the view to stand on it.
    std::function<void(const QString &)> AoGravar;

protected:
    void FirstShow() override;
    bool Conferir() override;
    void Gravar() override;

private:
    QVariantMap m_linha;
    // What the last OK checked, with its alerts.
    std::unique_ptr<TIntercambio_Eventual> m_facade;
    QString m_tipo;
    bool m_inserindo = true;
    QLineEdit *m_dbeRegistroOperadora = nullptr;
    QToolButton *m_btnRegistroOperadora = nullptr;
    QLineEdit *m_dbeNome = nullptr;
    QLineEdit *m_dbeCNPJ = nullptr;
    QLineEdit *m_edtSaldoIntercambio = nullptr;
    QDateEdit *m_cxDBDateEdit1 = nullptr;
    QComboBox *m_cbTipo = nullptr;
};
