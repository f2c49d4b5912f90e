#pragma once
// "Modelo Padrão de Capital": the six additional figures of the standard capital model
// of the current operator and quarter. Each typed value is stored at once as a
// positive amount; the descriptions take no input and the grid adds no lines.
#include "financial/capital/modelo_padrao_capital_quadro.h"
#include "financial/ui/frm_quadro_view.h"

class QAction;
class QLabel;
class QToolBar;
class TKVGridView;

class TfrmModeloPadraoCapitalView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TfrmModeloPadraoCapitalView(QWidget *parent = nullptr);

    TModeloPadraoCapitalQuadro &Quadro() { return m_quadro; }
    void alImprimirExecute();

    TKVGridView *cxGrid = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void LerQuadro() override { m_quadro.Carregar(); }

private:
    TModeloPadraoCapitalQuadro m_quadro;
};
