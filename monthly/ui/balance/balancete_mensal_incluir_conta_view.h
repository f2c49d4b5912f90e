#pragma once
// The dialog "Incluir Conta": the current 8-digit account with another seventh digit
// and a description. The checks and the inclusion are TBalanceteMensalIncluirConta's;
// a refusal is shown and the dialog stays open.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "monthly/balance/balancete_mensal_incluir_conta.h"

class QComboBox;
class QLineEdit;

class TBalanceteMensalIncluirContaView : public TKVfrmDialogWH {
    Q_OBJECT
public:
    // Opened with the code and description of the current 8-digit account.
    TBalanceteMensalIncluirContaView(const QString &CompetenciaMensalID,
                                     const QString &Conta,
                                     const QString &Descricao,
                                     QWidget *parent = nullptr);

    // The code built, read after OK.
    QString ContaCompleta() const { return m_conta.id_conta_completa; }

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QString m_id;
    TBalanceteMensalContaIncluida m_conta;

    QLineEdit *m_edtDigitos1a6 = nullptr;
    QComboBox *m_cbxDigito7 = nullptr;
    QLineEdit *m_edtDigito8 = nullptr;
    QLineEdit *m_edtDigitoOriginal = nullptr;
    QComboBox *m_cbxDescricao = nullptr;
};
