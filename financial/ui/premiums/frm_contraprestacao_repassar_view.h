#pragma once
// "Segregação do Montante de Contraprestações a Repassar" of the current operator and
// quarter: the five lines with the values of the last, the middle and the first
// month, each typed value saved at once and "TOTAL" recomputed; printing the quadro.
#include "financial/premiums/cp_repassar_quadro.h"
#include "financial/ui/frm_quadro_secao_view.h"

class TFrmContraprestacaoRepassarView : public TFrmQuadroTrimestreView<TCPRepassarQuadro> {
    Q_OBJECT
public:
    explicit TFrmContraprestacaoRepassarView(QWidget *parent = nullptr);
    ~TFrmContraprestacaoRepassarView() override;

    void alImprimirExecute() override;

private:
    TKVGridView *m_cxGrid = nullptr;
};
