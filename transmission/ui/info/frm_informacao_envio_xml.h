#pragma once
// "Configurações de Firewall": which addresses the firewall must let through for
// each way of sending (the addresses are installation settings).
#include "framework/ui/kv_frm_dialog.h"

class QLabel;

class TFrmInformacaoEnvioXML : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmInformacaoEnvioXML(QWidget *parent = nullptr);

    // The page shown, as HTML.
    static QString TextoHTML();

private:
    QLabel *m_hTMLabel = nullptr;
};
