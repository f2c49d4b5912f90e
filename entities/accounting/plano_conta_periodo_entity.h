#pragma once
// Which chart of accounts is in force in a year (and so in each of its quarters).
#include "entities/accounting/plano_conta_periodo_base_entity.h"

#include <QString>

class TPlanoContaPeriodoDAL : public TPlanoContaPeriodoBaseDAL {
public:
    // PlanoContaID of the first row of that year; empty when the year has none.
    QString GetPlanoContaIdDoAno(const QString &Ano);
    // The chart of the quarter's year (its first four characters; "2023/04" and
    // "202304" both read 2023).
    QString GetPlanoContaIDFromPeriodo(const QString &Trimestre);
    // Description of the chart of the quarter's year; empty when none.
    QString GetPlanoContaDescricao(const QString &Trimestre);
    // Adds a year of a chart with the next row id. A refused insert raises.
    void InserirNovo(const QString &PlanoContaID, const QString &Periodo);

    // The last year whose chart and filing this version of the program carries.
    static constexpr int UltimoAnoDaVersao = 2026;
    // True when the period's year (its first four characters) comes after it.
    static bool AlemDaVersao(const QString &Periodo);
    // The sentence that follows a refusal of such a year.
    static QString MensagemAtualizarPrograma();
};
