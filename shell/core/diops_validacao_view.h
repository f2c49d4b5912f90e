#pragma once
// What a caller reads and sets on the validation windows (TValidaFinanceiroView,
// TValidaCadastralView) that it opens by name through the view router, as
// properties of the window:
//
//   auto janela = TKVViewRouter::CreateDialog(DiopsViews::TValidaFinanceiroView);
//   janela->setProperty(DiopsValidacaoView::FAutomatico, true);
//   janela->exec();
//   if (!DiopsValidacaoView::PodeContinuar(*janela)) ... stop
//
// Header only: it needs no library.
#include <QObject>
#include <QVariant>

namespace DiopsValidacaoView {

// bool, set before showing: the window validates as soon as it is shown.
inline constexpr char FAutomatico[] = "FAutomatico";
// int, read after the window closed: errors and warnings of the last run (0 before any
// run, and again at the start of every run).
inline constexpr char Erro[] = "Erro";
inline constexpr char Aviso[] = "Aviso";
// bool: the last run went through to the end of the checks. False before any run and
// after a run that stopped before them (the trial-balance re-check failed or was
// stopped at its error window) or failed (an exception shown to the user).
inline constexpr char Concluida[] = "Concluida";
// bool: in automatic mode, the window was closed with its "Continuar >>" button. Closing
// it any other way (Cancelar, Esc, the close box) leaves it false.
inline constexpr char Continuar[] = "Continuar";

// A filing goes on only after a completed run without errors, and only when the user
// chose to go on; warnings do not stop it.
inline bool PodeContinuar(const QObject &janela)
{
    return janela.property(Concluida).toBool() && janela.property(Erro).toInt() == 0 &&
           janela.property(Continuar).toBool();
}

} // namespace DiopsValidacaoView
