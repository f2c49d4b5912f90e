#pragma once
// "Teste de Adequação do Passivo (TAP)": the four contract groupings of the current
// operator and quarter with the test's assumptions, edited in place; the rows are
// created when the quarter has none. The description takes no input.
#include "financial/pesl/tap_quadro.h"
#include "financial/ui/frm_quadro_impressao_view.h"

class TFrmTAPView : public TFrmQuadroImpressaoView<TTapQuadro> {
    Q_OBJECT
public:
    explicit TFrmTAPView(QWidget *parent = nullptr);
};
