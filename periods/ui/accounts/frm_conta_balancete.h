#pragma once
// "Balancete - Incluir Conta": a 9- or 13-digit account from the selected one, its
// digits 9 to 13 chosen from the lists; the checks and the writing are those of
// TContaBalanceteInclusao. A refusal is shown and the dialog stays open.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "periods/accounts/conta_balancete.h"

class QComboBox;
class QLineEdit;
class TContaValoresEdicao;

class TFrmContaBalancete : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmContaBalancete(QWidget *parent = nullptr);

    // The selected account (at least 9 digits), before the dialog is shown.
    void SetFID_conta(const QString &conta);
    const TContaBalanceteInclusao &Registro() const { return m_registro; }

protected Q_SLOTS:
    void btnOKClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void compor();
    void lerCampos();
    TContaBalanceteInclusao m_registro;
    bool m_preenchendo = false;
    QLineEdit *m_edtConta = nullptr;
    QComboBox *m_cbDigito9 = nullptr;
    QLineEdit *m_edtDescricao = nullptr;
    QComboBox *m_cbDigito10 = nullptr;
    QComboBox *m_cbDigito11 = nullptr;
    QComboBox *m_cbDigito12e13 = nullptr;
    QLineEdit *m_edtContaCompleta = nullptr;
    TContaValoresEdicao *m_valores = nullptr;
};
