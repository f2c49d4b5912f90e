#pragma once
// "Validar o Financeiro": validates the financial data of the current operator and
// quarter (TValidaFinanceiroExecucao: the trial-balance re-check when its mark asks
// for it, the offer to delete accounts without movement, the financial validator) and
// lists the findings. Opened by name through the view router: by the main window, by
// the financial send window in automatic mode with the findings of the run the send
// made (IAchadosValidacao), and as a plain list of findings by the PESL movement view
// (IListaValidacao).
#include "validation/financial/valida_financeiro_execucao.h"
#include "validation/ui/result/valida_dados_view.h"

class TValidaFinanceiroView : public TValidaDadosView {
    Q_OBJECT
public:
    explicit TValidaFinanceiroView(QWidget *parent = nullptr);

    // The windows of a run: the progress of the passes, the busy window of the
    // validator and the import's error window (modal).
    static TValidaFinanceiroExecucao::TJanelas Janelas();

protected:
    std::optional<TAchadosValidacao> Validar() override;
};
