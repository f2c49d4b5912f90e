#pragma once
// "Fluxo Caixa Trimestral": the quarterly cash flow of the current operator and
// quarter. Each typed amount takes the sign of its description and is saved at once;
// the group totals follow and take no input; the amounts can be filled from the
// month-by-month detail; the grid adds no lines.
#include "financial/cash_flow/fluxo_caixa_trimestral_quadro.h"
#include "financial/ui/frm_quadro_secao_view.h"

class TFrmFluxoCaixaTrimestralView : public TFrmQuadroTrimestreView<TFluxoCaixaTrimestralQuadro> {
    Q_OBJECT
public:
    explicit TFrmFluxoCaixaTrimestralView(QWidget *parent = nullptr);
    ~TFrmFluxoCaixaTrimestralView() override;

    void alTotalizarExecute();
    void alImprimirExecute() override;
    void alImportarExecute();

private:
    TKVGridView *m_cxGridFluxoCaixa = nullptr;
    QAction *m_alTotalizar = nullptr;
    QAction *m_alImportar = nullptr;
};
