#pragma once
// The trial-balance operations as the windows and other subsystems start them: each
// runs under a progress window and tells the user how it ended, through the
// user-interface door. The progress window is an observer the window layer supplies
// (InstalarJanelaProgresso); without one the operations run without it.
#include "framework/files/kv_patterns.h"

#include <QString>
#include <functional>
#include <memory>

// What the progress window of one operation shows.
struct TFOLTRAProgresso {
    QString Titulo;
    // Shown before the operation's step text.
    QString Texto;
    // Shows the operation's step text (VarText) after Texto.
    bool MostrarTextoEtapa = false;
    bool Animacao = true;
    bool PodeCancelar = false;
};

class TFOLTRAUI {
public:
    // A new progress window, shown while it lives, with the rest of the program
    // disabled; it observes the operation it is attached to.
    using TJanelaProgresso = std::function<std::unique_ptr<IObserver>(const TFOLTRAProgresso &)>;
    static void InstalarJanelaProgresso(TJanelaProgresso janela);
    // A progress window from the installed maker; nullptr without one.
    static std::unique_ptr<IObserver> NovaJanelaProgresso(const TFOLTRAProgresso &progresso);

    // Empty arguments: the current operator and quarter. Each returns true when the
    // operation ended without error; an error is shown and nothing was changed.
    static bool RecalcularSaldo(const QString &id_Operadora, const QString &id_trimestre);
    static bool ExcluirContaSemMovimento(const QString &id_Operadora, const QString &id_trimestre, bool showProgress);
    // Into the current quarter; empty source: the quarter before it.
    static bool CopiarSaldoTrimestre(const QString &TrimestreCopiar);
    static bool CopiarSaldoAnterior();
    // Recreates the current quarter's default trial balance; with ManterSaldo the
    // accounts that had amounts get them back and the balances are recalculated.
    // All or nothing.
    static bool RestaurarContasExcluidas(bool ManterSaldo);
    static bool CriarBalancetePadrao(const QString &OperadoraID, const QString &Trimestre, const QString &ModalidadeID);
    // The same for a quarter being created: a failure is raised (EKVError) instead of
    // shown, so that the creation fails whole.
    static void
    CriarBalancetePadraoOuFalhar(const QString &OperadoraID, const QString &Trimestre, const QString &ModalidadeID);
};
