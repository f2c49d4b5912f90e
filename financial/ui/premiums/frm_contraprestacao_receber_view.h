#pragma once
// "Movimentação de Contraprestações a Receber" of the current operator and quarter:
// the three months side by side, each typed amount saved at once with the signs of
// its line and the subtotals recomputed; the pro-rata answer saved when chosen;
// zeroing every amount after a question; printing the quadro.
#include "financial/premiums/cp_receber_quadro.h"
#include "financial/ui/frm_quadro_view.h"

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class TKVGridView;

class TFrmContraprestacaoReceberView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmContraprestacaoReceberView(QWidget *parent = nullptr);
    ~TFrmContraprestacaoReceberView() override;

    TCPReceberQuadro &Quadro() { return *m_quadro; }
    void alZerarExecute();
    void alImprimirExecute();

    TKVGridView *cxGrid = nullptr;
    QComboBox *cbReceitaProRata = nullptr;
    QAction *alZerar = nullptr;
    QAction *alSalvar = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void LerQuadro() override;

private:
    void receitaProRataAlterada(int indice);
    std::unique_ptr<TCPReceberQuadro> m_quadro;
    bool m_lendo = false;
};
