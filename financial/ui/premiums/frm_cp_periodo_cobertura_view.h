#pragma once
// Considerations by coverage period of the current operator and quarter: the 33
// lines (made on first opening of a quarter that has none) with the amounts of
// individual and of collective plans, each typed amount saved at once, never
// negative; the sums under the lines; the notes on the marked lines.
#include "financial/premiums/cp_periodo_cobertura_quadro.h"
#include "financial/ui/frm_quadro_view.h"

#include <memory>

class QAction;
class QLabel;
class QToolBar;
class TKVGridView;

class TFrmCPPeriodoCoberturaView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmCPPeriodoCoberturaView(QWidget *parent = nullptr);
    ~TFrmCPPeriodoCoberturaView() override;

    TCPPeriodoCoberturaQuadro &Quadro() { return *m_quadro; }
    void alImprimirExecute();

    TKVGridView *cxGrid = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QWidget *pnlInformativo = nullptr;
    QLabel *lblInformativo = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void LerQuadro() override;

private:
    std::unique_ptr<TCPPeriodoCoberturaQuadro> m_quadro;
};
