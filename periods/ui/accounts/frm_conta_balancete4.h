#pragma once
// "Balancete - Incluir Conta" of a trial balance held at 4 digits: the first three
// digits of the selected account, the 4th typed; checks and writing of
// TContaBalancete4Inclusao.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "periods/accounts/conta_balancete4.h"

class QLineEdit;
class TContaValoresEdicao;

class TFrmContaBalancete4 : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmContaBalancete4(QWidget *parent = nullptr);

    void SetFID_Conta(const QString &conta);
    const TContaBalancete4Inclusao &Registro() const { return m_registro; }

protected Q_SLOTS:
    void btnOKClick() override;

private:
    TContaBalancete4Inclusao m_registro;
    QLineEdit *m_edtConta = nullptr;
    QLineEdit *m_edtDigito = nullptr;
    QLineEdit *m_edtDescricao = nullptr;
    TContaValoresEdicao *m_valores = nullptr;
};
