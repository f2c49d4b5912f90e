#pragma once
// The copy of the previous balances into a monthly period: where they come from (the
// month before, or quarter 202304 of the quarterly edition for the first month),
// whether that period exists, and the copy with its recalculation.
#include <QString>

class TCopiaSaldoAnteriorMensal {
public:
    explicit TCopiaSaldoAnteriorMensal(const QString &CompetenciaMensalID) : m_id(CompetenciaMensalID) {}

    // "2023T4" for 202401, else the month before as yyyy/mm.
    QString CompetenciaAnterior() const;
    // The quarterly operator row of quarter 202304 for 202401, else the monthly period
    // of the same registration for the month before.
    bool ExisteCompetenciaAnterior() const;
    // "Não existe a Competência " and CompetenciaAnterior(); empty when it exists.
    QString Aviso() const;
    // The opening balances from the previous period and the recalculation, in one
    // transaction: a failure raises and changes nothing.
    void Copiar();

private:
    QString m_id;
};
