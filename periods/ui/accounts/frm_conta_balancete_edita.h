#pragma once
// "Balancete - Editar Conta": the 9th digit of a 9-digit account, digits 12 and 13 of
// a 13-digit account, or only the description of a 10- or 11-digit account; checks
// and writing of TContaBalanceteEdicao.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "periods/accounts/conta_balancete_edita.h"

class QLabel;
class QLineEdit;

class TfrmContaBalanceteEdita : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TfrmContaBalanceteEdita(QWidget *parent = nullptr);

    // The selected row of the trial balance.
    void SetConta(const QString &conta, const QString &descricao);
    const TContaBalanceteEdicao &Registro() const { return m_registro; }

protected Q_SLOTS:
    void btnOKClick() override;

private:
    TContaBalanceteEdicao m_registro;
    QLabel *m_lblFixo = nullptr;
    QLabel *m_lblAlteravel = nullptr;
    QLineEdit *m_edtConta = nullptr;
    QLineEdit *m_edtDigito = nullptr;
    QLineEdit *m_edtDescricao = nullptr;
};
