#pragma once
// "Validar o Cadastral": the registration validation of the current operator and
// quarter on the shared validation window (filter, counters, printout, automatic mode).
#include "validation/ui/result/valida_dados_view.h"

class TValidaCadastralView : public TValidaDadosView {
    Q_OBJECT
public:
    explicit TValidaCadastralView(QWidget *parent = nullptr);

protected:
    std::optional<TAchadosValidacao> Validar() override;
};
