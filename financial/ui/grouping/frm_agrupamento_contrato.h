#pragma once
// "Agrupamento de Contrato": the premiums, ceded co-responsibility (from 201901) and
// known claims of the contracts aggregated to the risk pool and of the other contracts,
// with the total line; each typed value is stored with the recomputed total.
#include "financial/grouping/agrupamento_contrato_quadro.h"
#include "financial/ui/frm_quadro_view.h"

class QAction;
class QLabel;
class QToolBar;
class TKVGridView;

class TfrmAgrupamentoContrato : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TfrmAgrupamentoContrato(QWidget *parent = nullptr);

    TAgrupamentoContratoQuadro &Quadro() { return m_quadro; }
    void alImprimirExecute();
    void lblInformacaoClick();

    TKVGridView *cxGrid = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QLabel *lblCabecalho = nullptr;
    QLabel *lblInformacao = nullptr;
    QLabel *lblStatus = nullptr;

protected:
    void LerQuadro() override { m_quadro.Carregar(); }

private:
    TAgrupamentoContratoQuadro m_quadro;
};
