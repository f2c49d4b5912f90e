#pragma once
// One run of the registration validation as its window starts it: the validator under
// the caller's progress window. A failure is shown ("Erro ao validar Cadastral") and
// gives no findings, so that a caller never takes a failed run for a clean one.
#include "framework/files/kv_patterns.h"
#include "validation/result/lista_validacao.h"

#include <functional>
#include <memory>
#include <optional>

namespace TValidaCadastralExecucao {

// progresso may be empty (no progress window).
std::optional<TAchadosValidacao> Executar(const std::function<std::unique_ptr<IObserver>()> &progresso);

} // namespace TValidaCadastralExecucao
