#pragma once
// "Fluxo Caixa Mensal": the quarterly cash flow of the current operator and quarter
// detailed by the quarter's three months. A warning at the top says that these
// values belong to the quarterly filing only. Each typed value takes the sign of its
// line and is saved at once, the other months of the line with it; the section
// totals follow and take no input; the grid adds no lines.
#include "financial/cash_flow/fluxo_caixa_mensal_quadro.h"
#include "financial/ui/frm_quadro_view.h"

#include <memory>

class QAction;
class QLabel;
class QToolBar;
class TKVGridView;

class TFrmFluxoCaixaMensalView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmFluxoCaixaMensalView(QWidget *parent = nullptr);
    ~TFrmFluxoCaixaMensalView() override;

    TFluxoCaixaMensalQuadro &Quadro() { return *m_quadro; }
    void alImprimirExecute();

    // The text of the warning panel.
    static QString Aviso();

    TKVGridView *cxGridFluxoCaixaMensal = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QWidget *pnlAviso = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void LerQuadro() override;
    // The warning panel, once, above the tool bar.
    void AntesDeMostrar() override;

private:
    std::unique_ptr<TFluxoCaixaMensalQuadro> m_quadro;
};
