#pragma once
// "Lucros ou Prejuízos": the profit-and-loss lines of the current operator and
// quarter. Each typed amount takes the sign of its line and is saved at once; the
// total line follows and takes no input; the grid adds no lines.
#include "financial/profit_loss/lucro_prejuizo_quadro.h"
#include "financial/ui/frm_quadro_view.h"

#include <memory>

class QAction;
class QLabel;
class QToolBar;
class TKVGridView;

class TFrmLucroPrejuizoView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmLucroPrejuizoView(QWidget *parent = nullptr);
    ~TFrmLucroPrejuizoView() override;

    TLucroPrejuizoQuadro &Quadro() { return *m_quadro; }
    void Carregar();
    void alImprimirExecute();

    // Position of the description column in the grid.
    int FindexColumnDescricao = 0;
    TKVGridView *cxGridLucroPrej = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void LerQuadro() override;

private:
    std::unique_ptr<TLucroPrejuizoQuadro> m_quadro;
};
