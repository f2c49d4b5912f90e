#pragma once
// "Modelo Padrão de Capital": the six additional figures of the standard capital model
// of the current operator and quarter. Each typed value is stored at once as a
// positive amount; the descriptions take no input and the grid adds no lines.
#include "financial/capital/modelo_padrao_capital_quadro.h"
#include "financial/ui/frm_quadro_impressao_view.h"

class TfrmModeloPadraoCapitalView : public TFrmQuadroImpressaoView<TModeloPadraoCapitalQuadro> {
    Q_OBJECT
public:
    explicit TfrmModeloPadraoCapitalView(QWidget *parent = nullptr);
};
