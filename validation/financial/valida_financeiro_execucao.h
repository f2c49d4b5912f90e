#pragma once
// One run of the financial validation as its window starts it: a stored trial balance
// whose mark says it was not validated is first checked again by passes 2 to 5 of the
// trial-balance import (when the user agrees), the deletion of accounts without
// movement is offered, then the financial validator runs. Questions and boxes go
// through the user-interface door; the progress windows and the import's error window
// are the caller's.
//
// A run completes only when it reached the end of the checks: a re-check that fails,
// is cancelled or is stopped at its error window, and any exception, end it without
// findings, after the reason was shown.
#include "framework/files/kv_patterns.h"
#include "periods/import/importa_balancete_execucao.h"
#include "validation/result/lista_validacao.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TValidaFinanceiroExecucao {
public:
    struct TJanelas {
        // The progress window of the passes, observing the engine while it lives.
        std::function<std::unique_ptr<IObserver>()> ProgressoBalancete;
        // The busy window of the validator, shown while it lives.
        std::function<std::unique_ptr<IObserver>()> ProgressoValidacao;
        // The import's error window; continuar lets the user go on. True when they did.
        ImportaBalanceteExecucao::TMostrarErros MostrarErrosImportacao;
    };

    // The operator and quarter of the validation (the current ones: the validator
    // reads the application variables).
    TValidaFinanceiroExecucao(const QString &idOperadora, const QString &idTrimestre, TJanelas janelas);

    // The findings of a completed run; nothing when the run did not complete.
    std::optional<TAchadosValidacao> ExecutarValidacao();

    // True when the trial balance is marked validated or the user chose to go on as it
    // is; otherwise the result of the re-check.
    bool ConfirmarBalanceteValidado();
    // No operator row, or ValidouBalancete is "S" (trimmed, any case).
    bool BalanceteValidado() const;
    // Passes 2 to 5 over the stored trial balance; true when they went through (pass 5
    // saved it), and then, without errors, the trial balance is marked validated.
    bool ValidarBalancete();
    // The operator row of the quarter has a modality and a segmentation.
    bool CadastroOperadoraCompleto() const;
    // With more than 50 accounts without movement, asks whether to delete them now.
    void OferecerExcluirContasSemMovimento();
    std::optional<TAchadosValidacao> ValidarFinanceiro();

    // The texts the user sees.
    static QString PerguntaBalanceteNaoValidado();
    static QString PerguntaExcluirContasSemMovimento();

private:
    QString m_idOperadora;
    QString m_idTrimestre;
    TJanelas m_janelas;
};
