#pragma once
// Creation and deletion of a monthly period: its row, its default trial balance, its
// cash-flow lines, the options row and the opening balances carried over from the
// month before (or, for the first month, from quarter 202304).
#include "framework/files/kv_patterns.h"
#include "monthly/period/competencia_mensal_entity.h"

#include <QString>

class TCompetenciaService : public TSubject {
public:
    // Sets the entity's Fid (registration + month) and builds the period, replacing one
    // of that id, in one transaction: a failure raises "Erro ao criar Competência
    // Mensal: " with the cause and leaves the database as it was. Observers see
    // the step (GlobalPosition of GlobalMax) between the steps.
    void Criar(TCompetenciaMensalEntity &CompetenciaMensalEntity, bool CopiarSaldoAnterior);
    void ExcluirCompetencia(const QString &CompetenciaMensalID);

    void CriarBalancete(const QString &CompetenciaMensalID);
    // The period's lines of the cash flow, value 0.
    void CriarFluxoCaixa(const QString &CompetenciaMensalID);
    // Each account's opening balance from the closing balance of the month before
    // (quarter 202304 for the first month); in January only groups 1 and 2.
    void CopiarSaldoCompetenciaAnterior(const QString &CompetenciaMensalID);
    void CriarOpcao();
    void RecalcularSaldo(const QString &CompetenciaMensalID);

    // The quarter whose trial balance opens the first month, and the year of the list
    // of cash-flow lines a period gets.
    static QString TrimestreInicial() { return QStringLiteral("202304"); }
    static QString AnoFluxoCaixa() { return QStringLiteral("2016"); }

private:
    void etapa(int posicao);
};
