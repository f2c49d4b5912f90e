#pragma once
// "Teste de Adequação do Passivo (TAP)": the four contract groupings of the current
// operator and quarter with the test's assumptions, edited in place; the rows are
// created when the quarter has none. The description takes no input.
#include "financial/pesl/tap_quadro.h"
#include "financial/ui/frm_quadro_view.h"

class QAction;
class QLabel;
class QToolBar;
class TKVGridView;

class TFrmTAPView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmTAPView(QWidget *parent = nullptr);

    TTapQuadro &Quadro() { return m_quadro; }
    void alImprimirExecute();

    TKVGridView *cxGrid = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void LerQuadro() override { m_quadro.Carregar(); }

private:
    TTapQuadro m_quadro;
};
