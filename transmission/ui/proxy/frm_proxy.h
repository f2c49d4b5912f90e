#pragma once
// The proxy dialog of the send windows: the proxy page of the options docked
// over row 1 of the options (created when missing). OK checks and saves it;
// Cancel drops the edit.
#include "entities/registration/opcao_base_entity.h"
#include "framework/ui/kv_frm_dialog.h"

class TZQFrmOpcaoProxy;

class TFrmProxy : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmProxy(QWidget *parent = nullptr);

    TOpcaoModel qryOpcao;
    TZQFrmOpcaoProxy *Pagina() const { return m_pagina; }

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    TZQFrmOpcaoProxy *m_pagina = nullptr;
    bool m_aberto = false;
};
