/*
 * Runs the registration rules once and turns the outcome into an optional: the findings when the
 * run ends, nothing when an exception was shown to the user.
 */
#include "registration/validation/valida_cadastral_execucao.h"

#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "registration/validation/valida_cadastral.h"

using namespace Qt::StringLiterals;

namespace TValidaCadastralExecucao {

std::optional<TAchadosValidacao> Executar(const std::function<std::unique_ptr<IObserver>()> &progresso)
{
    std::optional<TAchadosValidacao> achados;
    try {
        // Declared before the validator, so destroyed after it: the raw pointer given to
        // AddObserver stays valid for as long as the validator lives.
        std::unique_ptr<IObserver> janela = progresso ? progresso() : nullptr;
        TValidaCadastral validador;
        if (janela)
            validador.AddObserver(janela.get());
        validador.Validar();
        achados = TAchadosValidacao::Tomar(validador.ZQTBValidaErro());
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Erro ao validar Cadastral"_s + KVEnvironment::NewLine(2) + QString::fromUtf8(e.what()),
                              u"Erro"_s,
                              KVMsg::IconStop);
        achados.reset();
    }
    KVEnvironment::GCCollector();
    return achados;
}

} // namespace TValidaCadastralExecucao
