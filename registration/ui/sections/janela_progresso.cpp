/*
 * Prepares a progress window that cannot be cancelled and hands its ownership to TKVProgressScope.
 */
#include "registration/ui/sections/janela_progresso.h"

#include "framework/ui/kv_frm_progress.h"

namespace {

// A function, because the window must be complete before the base constructor receives it. barra
// chooses either the bar with its text or the animation, never both.
std::unique_ptr<TKVFrmProgress> janelaProgressoCadastral(const QString &titulo, const QString &texto, bool barra)
{
    auto j = std::make_unique<TKVFrmProgress>();
    j->TitleText = titulo;
    j->CanCancel = false;
    j->ShowProgress = barra;
    j->ShowVarText = barra;
    j->ShowAnimateImage = !barra;
    j->SetText(texto);
    return j;
}

} // namespace

TJanelaProgressoCadastral::TJanelaProgressoCadastral(const QString &titulo, const QString &texto, bool barra)
    : TKVProgressScope(janelaProgressoCadastral(titulo, texto, barra))
{
}
