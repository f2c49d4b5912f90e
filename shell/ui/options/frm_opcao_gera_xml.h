#pragma once
// Options page "Geração do XML": elements written even when empty, for the
// regulator's own faults.
#include "shell/ui/options/zq_frm_opcao.h"

class TFrmOpcaoGeraXML : public TZQFrmOpcaoPagina {
    Q_OBJECT
public:
    explicit TFrmOpcaoGeraXML(QWidget *parent = nullptr);

private:
    QCheckBox *m_chkGeraTAGPESL = nullptr;
    QCheckBox *m_chkGeraTAGCobertura = nullptr;
};
