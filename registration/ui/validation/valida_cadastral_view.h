#pragma once
// "Validar o Cadastral": the registration validation of the current operator and
// quarter on the shared validation window (filter, counters, printout, automatic mode).
#include "framework/files/kv_patterns.h"
#include "validation/ui/result/valida_dados_view.h"

#include <memory>

class TValidaCadastralView : public TValidaDadosView {
    Q_OBJECT
public:
    explicit TValidaCadastralView(QWidget *parent = nullptr);

    // The busy window of a run ("Validando Cadastral"), shown while it lives.
    static std::unique_ptr<IObserver> Progresso();

protected:
    std::optional<TAchadosValidacao> Validar() override;
};
