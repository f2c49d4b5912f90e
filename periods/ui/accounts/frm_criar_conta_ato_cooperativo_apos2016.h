#pragma once
// "Criar contas dos Atos Cooperativos" from quarter 201601: fixed act digits 1, 2 and
// 7, the groups of the result or of its product accounts, and whether the groups'
// accounts are kept with their balances or recreated with zero balances. The dialog
// closes with OK also after an error, which is shown.
#include "framework/ui/kv_frm_dialog_wh.h"

class QRadioButton;

class TFrmCriarContaAtoCooperativoApos2016 : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmCriarContaAtoCooperativoApos2016(QWidget *parent = nullptr);

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QRadioButton *m_rbManterSaldo = nullptr;
    QRadioButton *m_rbZerarSaldo = nullptr;
    QRadioButton *m_rbTodasContas = nullptr;
    QRadioButton *m_rbContasProduto = nullptr;
};
