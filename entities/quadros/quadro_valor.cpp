/*
 * Holds the small helpers the quadros share: turning database values into currency, reading the
 * current operator and quarter, listing the months of a quarter and checking column names. Input
 * that cannot be interpreted raises EKVError, so callers do not have to test the results.
 */
#include "entities/quadros/quadro_valor.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/competencia.h"

using namespace Qt::StringLiterals;

namespace QuadroValor {

// Null and blank text both give zero, but text that is not a decimal number raises an error, so a
// bad value is not mistaken for an empty one.
TKVCurrency FromField(const QVariant &value)
{
    if (value.isNull())
        return TKVCurrency();
    if (KVDataAmount::IsAmount(value))
        return value.value<TKVCurrency>();
    const QString text = value.toString().trimmed();
    TKVCurrency amount;
    if (text.isEmpty())
        return amount;
    if (!TKVCurrency::TryParseDecimal(text, amount))
        throw EKVError(u"Valor inválido lido do banco de dados: %1"_s.arg(text));
    return amount;
}

QString OperadoraAtual() { return TKVApplication::GetInstance()->GetVar(KVAppVars::IdOperadora).toString(); }

QString TrimestreAtual() { return TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString(); }

QStringList MesesDoTrimestre(const QString &trimestre)
{
    QString mes = TZQVigenciaTrimestralBase::ConverterParaMensal(trimestre);
    if (mes.isEmpty())
        throw EKVError(u"Trimestre inválido: \"%1\"."_s.arg(trimestre));
    QStringList meses{mes};
    // Steps back one month at a time from the last: 201701 gives 201703, 201702, 201701.
    for (int i = 0; i < 2; ++i)
        meses << (mes = TZQVigenciaMensalBase::GetAnterior(mes));
    return meses;
}

QString ColunaPermitida(const QString &name, const QStringList &columns, const QString &table)
{
    for (const QString &c : columns)
        if (c.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return c;
    throw EKVError(u"O campo \"%1\" não é um campo de valor da tabela %2."_s.arg(name, table));
}

} // namespace QuadroValor
