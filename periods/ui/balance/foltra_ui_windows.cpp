/*
 * Gives the trial-balance operations their progress window by installing a factory that copies the
 * requested settings into a new window and wraps it in an observer.
 */
#include "periods/ui/balance/foltra_ui_windows.h"

#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_progress_scope.h"
#include "periods/balance/foltra_ui.h"

namespace {

std::unique_ptr<TKVFrmProgress> janelaProgressoBalancete(const TFOLTRAProgresso &progresso)
{
    auto janela = std::make_unique<TKVFrmProgress>();
    janela->TitleText = progresso.Titulo;
    janela->ShowAnimateImage = progresso.Animacao;
    janela->ShowVarText = progresso.MostrarTextoEtapa;
    janela->CanCancel = progresso.PodeCancelar;
    if (!progresso.Texto.isEmpty())
        janela->SetText(progresso.Texto);
    return janela;
}

} // namespace

namespace TFOLTRAUIWindows {

void Install()
{
    TFOLTRAUI::InstalarJanelaProgresso([](const TFOLTRAProgresso &progresso) -> std::unique_ptr<IObserver> {
        // Ownership of the window passes to the scope, and the scope passes to the caller, whose
        // release of it ends both.
        return std::make_unique<TKVProgressScope>(janelaProgressoBalancete(progresso));
    });
}

} // namespace TFOLTRAUIWindows
