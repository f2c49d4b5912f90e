#pragma once
// "Agrupamento de Contrato": the premiums, ceded co-responsibility (from 201901) and
// known claims of the contracts aggregated to the risk pool and of the other contracts,
// with the total line; each typed value is stored with the recomputed total.
#include "financial/grouping/agrupamento_contrato_quadro.h"
#include "financial/ui/frm_quadro_impressao_view.h"

class TfrmAgrupamentoContrato : public TFrmQuadroImpressaoView<TAgrupamentoContratoQuadro> {
    Q_OBJECT
public:
    explicit TfrmAgrupamentoContrato(QWidget *parent = nullptr);

    void lblInformacaoClick();
};
