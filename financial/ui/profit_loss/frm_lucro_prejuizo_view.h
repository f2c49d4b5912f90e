#pragma once
// "Lucros ou Prejuízos": the profit-and-loss lines of the current operator and
// quarter. Each typed amount takes the sign of its line and is saved at once; the
// total line follows and takes no input; the grid adds no lines.
#include "financial/profit_loss/lucro_prejuizo_quadro.h"
#include "financial/ui/frm_quadro_secao_view.h"

class TFrmLucroPrejuizoView : public TFrmQuadroTrimestreView<TLucroPrejuizoQuadro> {
    Q_OBJECT
public:
    explicit TFrmLucroPrejuizoView(QWidget *parent = nullptr);
    ~TFrmLucroPrejuizoView() override;

    void Carregar();
    void alImprimirExecute() override;

    // Position of the description column in the grid.
    int FindexColumnDescricao = 0;

private:
    TKVGridView *m_cxGridLucroPrej = nullptr;
};
