#pragma once
// Considerations by coverage period of the current operator and quarter: the 33
// lines (made on first opening of a quarter that has none) with the amounts of
// individual and of collective plans, each typed amount saved at once, never
// negative; the sums under the lines; the notes on the marked lines.
#include "financial/premiums/cp_periodo_cobertura_quadro.h"
#include "financial/ui/frm_quadro_secao_view.h"

class TFrmCPPeriodoCoberturaView : public TFrmQuadroTrimestreView<TCPPeriodoCoberturaQuadro> {
    Q_OBJECT
public:
    explicit TFrmCPPeriodoCoberturaView(QWidget *parent = nullptr);
    ~TFrmCPPeriodoCoberturaView() override;

    void alImprimirExecute() override;

protected:
    // A line by its Identificador.
    bool SelecionarRegistro(const QString &chave) override;

private:
    TKVGridView *m_cxGrid = nullptr;
};
