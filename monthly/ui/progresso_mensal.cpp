/*
 * Sets up a progress window completely before handing it to the scope member that keeps it, then
 * ties it to the operation observed.
 */
#include "monthly/ui/progresso_mensal.h"

#include "framework/ui/kv_frm_progress.h"

namespace {

std::unique_ptr<TKVFrmProgress>
janelaProgressoMensal(const QString &titulo, const QString &texto, const QString &globalText, bool animado)
{
    auto janela = std::make_unique<TKVFrmProgress>();
    janela->TitleText = titulo;
    if (!texto.isEmpty())
        janela->SetText(texto);
    janela->CanCancel = false;
    janela->ShowAnimateImage = animado;
    janela->ShowProgress = !animado;
    janela->ShowProgressGlobal = !globalText.isEmpty();
    if (!globalText.isEmpty())
        janela->SetGlobalText(globalText);
    return janela;
}

} // namespace

// m_janela is declared before m_observando, so the window exists when the observer is built on it
// and is destroyed after it.
TProgressoMensal::TProgressoMensal(
    TSubject &operacao, const QString &titulo, const QString &texto, const QString &globalText, bool animado)
    : m_janela(janelaProgressoMensal(titulo, texto, globalText, animado)), m_observando(operacao, m_janela)
{
}
