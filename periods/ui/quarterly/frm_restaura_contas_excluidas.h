#pragma once
// "Restaurar Contas Excluídas": recreates the accounts deleted from the trial balance,
// keeping or not the amounts of the accounts that have one. Closes with OK in every
// case after the question.
#include "framework/ui/kv_frm_dialog_wh.h"

class QRadioButton;

class TFrmRestauraContasExcluidas : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmRestauraContasExcluidas(QWidget *parent = nullptr);

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QRadioButton *m_rbZerarSaldos = nullptr;
    QRadioButton *m_rbManterSaldo = nullptr;
};
