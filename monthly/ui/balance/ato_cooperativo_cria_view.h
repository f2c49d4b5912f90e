#pragma once
// The dialog "Criar contas dos Atos Cooperativos": chooses the groups and whether the
// groups' accounts keep their balances, then creates the act accounts of the current
// monthly period with a progress window. Closes with OK after a successful run; a
// failure is shown and the dialog stays open.
#include "framework/ui/kv_frm_dialog.h"

class QRadioButton;

class TAtoCooperativoCriaView : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TAtoCooperativoCriaView(QWidget *parent = nullptr);

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QRadioButton *m_rbContasProduto = nullptr;
    QRadioButton *m_rbContasResultado = nullptr;
    QRadioButton *m_rbManterSaldo = nullptr;
    QRadioButton *m_rbZerarSaldo = nullptr;
};
