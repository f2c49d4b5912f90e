#pragma once
// "Segregação PESL" from 2022: the PESL balance by maturity of the current operator and
// quarter, the contracts with pre-established price above and those with
// post-established price below, each grid closing with the sums of its columns. A
// typed value is stored at once as a positive amount; the grids add no lines.
#include "financial/pesl/saldo_pesl_quadro.h"
#include "financial/ui/frm_quadro_view.h"

class QAction;
class QLabel;
class QToolBar;
class TKVGridView;

class TSaldoPESLListView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TSaldoPESLListView(QWidget *parent = nullptr);

    TSaldoPeslQuadro &QuadroPre() { return m_pre; }
    TSaldoPeslQuadro &QuadroPos() { return m_pos; }
    void alImprimirExecute();

protected:
    void LerQuadro() override;

private:
    TSaldoPeslQuadro m_pre{QStringLiteral("PRE")};
    TSaldoPeslQuadro m_pos{QStringLiteral("POS")};
    TKVGridView *m_cxGridPre = nullptr;
    TKVGridView *m_cxGridPos = nullptr;
    QAction *m_alImprimir = nullptr;
    QToolBar *m_barTools = nullptr;
    QLabel *m_pRecebemEntradaDados = nullptr;
    QLabel *m_lblLegenda = nullptr;
};
