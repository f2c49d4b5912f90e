#pragma once
// "Fluxo Caixa Trimestral": the quarterly cash flow of the current operator and
// quarter. Each typed amount takes the sign of its description and is saved at once;
// the group totals follow and take no input; the amounts can be filled from the
// month-by-month detail; the grid adds no lines.
#include "financial/cash_flow/fluxo_caixa_trimestral_quadro.h"
#include "financial/ui/frm_quadro_view.h"

#include <memory>

class QAction;
class QLabel;
class QToolBar;
class TKVGridView;

class TFrmFluxoCaixaTrimestralView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmFluxoCaixaTrimestralView(QWidget *parent = nullptr);
    ~TFrmFluxoCaixaTrimestralView() override;

    TFluxoCaixaTrimestralQuadro &Quadro() { return *m_quadro; }
    void alTotalizarExecute();
    void alImprimirExecute();
    void alImportarExecute();

    TKVGridView *cxGridFluxoCaixa = nullptr;
    QAction *alTotalizar = nullptr;
    QAction *alImprimir = nullptr;
    QAction *alImportar = nullptr;
    QToolBar *barTools = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void LerQuadro() override;

private:
    std::unique_ptr<TFluxoCaixaTrimestralQuadro> m_quadro;
};
