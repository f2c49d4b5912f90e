#pragma once
// Parcel 2 of the credit-risk capital: the five fields of the investment funds of the
// current quarter, each typed value stored at once (any sign).
#include "financial/crc/creditos_debitos_crc_quadro.h"
#include "financial/ui/frm_quadro_view.h"

class QAction;
class QToolBar;
class TKVGridView;

class TFrmFundosInvestimentosCRC : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmFundosInvestimentosCRC(QWidget *parent = nullptr);

    TFundosInvestimentosCRCQuadro &Quadro() { return m_quadro; }
    void alImprimirExecute();

    TKVGridView *cxGrid = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;

protected:
    void LerQuadro() override { m_quadro.Carregar(); }

private:
    TFundosInvestimentosCRCQuadro m_quadro;
};
