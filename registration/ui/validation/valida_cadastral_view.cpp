/*
 * Gives the shared validation window its title and its run.
 */
#include "registration/ui/validation/valida_cadastral_view.h"

#include "registration/ui/sections/janela_progresso.h"
#include "registration/validation/valida_cadastral_execucao.h"

using namespace Qt::StringLiterals;

TValidaCadastralView::TValidaCadastralView(QWidget *parent) : TValidaDadosView(u"Validar o Cadastral"_s, parent)
{
    setObjectName(u"TValidaCadastralView"_s);
}

std::unique_ptr<IObserver> TValidaCadastralView::Progresso()
{
    return std::make_unique<TJanelaProgressoCadastral>(u"Validando Cadastral"_s, u"Validando"_s, false);
}

std::optional<TAchadosValidacao> TValidaCadastralView::Validar()
{
    // Progresso is passed as a function, not as a window, so Executar decides when the progress
    // window is created.
    return TValidaCadastralExecucao::Executar(&TValidaCadastralView::Progresso);
}
