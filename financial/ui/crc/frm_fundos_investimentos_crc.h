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

protected:
    void LerQuadro() override { m_quadro.Carregar(); }

private:
    TFundosInvestimentosCRCQuadro m_quadro;
    TKVGridView *m_cxGrid = nullptr;
    QAction *m_alImprimir = nullptr;
    QToolBar *m_barTools = nullptr;
};
