#pragma once
// "Segregação do Montante de Contraprestações a Repassar" of the current operator and
// quarter: the five lines with the values of the last, the middle and the first
// month, each typed value saved at once and "TOTAL" recomputed; printing the quadro.
#include "financial/premiums/cp_repassar_quadro.h"
#include "financial/ui/frm_quadro_view.h"

#include <memory>

class QAction;
class QLabel;
class QToolBar;
class TKVGridView;

class TFrmContraprestacaoRepassarView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmContraprestacaoRepassarView(QWidget *parent = nullptr);
    ~TFrmContraprestacaoRepassarView() override;

    TCPRepassarQuadro &Quadro() { return *m_quadro; }
    void alImprimirExecute();

    TKVGridView *cxGrid = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void LerQuadro() override;

private:
    std::unique_ptr<TCPRepassarQuadro> m_quadro;
};
