#pragma once
// "Fluxo Caixa Mensal": the quarterly cash flow of the current operator and quarter
// detailed by the quarter's three months. A warning at the top says that these
// values belong to the quarterly filing only. Each typed value takes the sign of its
// line and is saved at once, the other months of the line with it; the section
// totals follow and take no input; the grid adds no lines.
#include "financial/cash_flow/fluxo_caixa_mensal_quadro.h"
#include "financial/ui/frm_quadro_secao_view.h"

class TFrmFluxoCaixaMensalView : public TFrmQuadroTrimestreView<TFluxoCaixaMensalQuadro> {
    Q_OBJECT
public:
    explicit TFrmFluxoCaixaMensalView(QWidget *parent = nullptr);
    ~TFrmFluxoCaixaMensalView() override;

    void alImprimirExecute() override;

    // The text of the warning panel.
    static QString Aviso();

protected:
    // The warning panel, once, above the tool bar.
    void AntesDeMostrar() override;

private:
    TKVGridView *m_cxGridFluxoCaixaMensal = nullptr;
    // The warning strip ("kvMessageAlert"), made when the window is first shown.
    QWidget *m_pnlAviso = nullptr;
};
