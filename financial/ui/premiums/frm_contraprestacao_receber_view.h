#pragma once
// "Movimentação de Contraprestações a Receber" of the current operator and quarter:
// the three months side by side, each typed amount saved at once with the signs of
// its line and the subtotals recomputed; the pro-rata answer saved when chosen;
// zeroing every amount after a question; printing the quadro.
#include "financial/premiums/cp_receber_quadro.h"
#include "financial/ui/frm_quadro_secao_view.h"

class QComboBox;

class TFrmContraprestacaoReceberView : public TFrmQuadroTrimestreView<TCPReceberQuadro> {
    Q_OBJECT
public:
    explicit TFrmContraprestacaoReceberView(QWidget *parent = nullptr);
    ~TFrmContraprestacaoReceberView() override;

    void alZerarExecute();
    void alImprimirExecute() override;

protected:
    void LerQuadro() override;

private:
    void receitaProRataAlterada(int indice);
    TKVGridView *m_cxGrid = nullptr;
    QComboBox *m_cbReceitaProRata = nullptr;
    QAction *m_alZerar = nullptr;
    QAction *m_alSalvar = nullptr;
    bool m_lendo = false;
};
