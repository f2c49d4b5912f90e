#pragma once
// Inline: only test programs that link the financial library include it.
// The coverage rows of a quarter as quarter creation writes them, and one cell read back.
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "periods/creation/foltra_cria_trimestre.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <QString>

namespace diops::test {

inline void CriarCobertura(const FinancialTestDatabase &db, const QString &operadora, const QString &trimestre)
{
    AddQuarter(db, operadora, trimestre);
    SetCurrent(operadora, trimestre);
    TFOLTRACriaTrimestre(operadora, trimestre).CriarCoberturaAssistencial();
}

// A cell (a column name the test writes) of the current operator's quarter as "150,00", or "null".
inline QString CelulaCobertura(const QString &trimestre, const QString &conta, const QString &campo)
{
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("select ") + campo +
        QStringLiteral(" from Cobert_Assist where id_operadora = :o and id_trimestre = :t and id_conta = :c"));
    q->SetParam(QStringLiteral("o"), QuadroValor::OperadoraAtual());
    q->SetParam(QStringLiteral("t"), trimestre);
    q->SetParam(QStringLiteral("c"), conta);
    q->Open(QStringLiteral("ler a célula da cobertura"));
    if (q->Eof())
        return QStringLiteral("sem linha");
    const QVariant v = q->FieldValue(0);
    return v.isNull() ? QStringLiteral("null") : QuadroValor::FromField(v).ToString(2);
}

} // namespace diops::test
