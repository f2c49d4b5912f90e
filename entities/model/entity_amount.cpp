/*
 * Reads amounts as exact currency values, turns them back into decimal text and looks up a single
 * amount of the current quarter. FromVariant takes currency values and integers directly and sends
 * the rest through decimal text, so rounding works on decimal digits and not on binary fractions.
 * DoTrimestre passes what its query finds through the same conversion, with the default two
 * decimals.
 */
#include "entities/model/entity_amount.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data_query.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace KVEntityAmount {

TKVCurrency FromVariant(const QVariant &value, int decimals)
{
    if (value.isNull() || !value.isValid())
        return TKVCurrency();
    // Already a currency value, so it needs rounding only and no trip through text.
    if (KVDataAmount::IsAmount(value))
        return value.value<TKVCurrency>().RoundTo(decimals);
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
        type == QMetaType::ULongLong)
        return TKVCurrency::FromInteger(value.toLongLong());
    const bool text = type == QMetaType::QString || type == QMetaType::QByteArray;
    // A double goes by its shortest text, the decimal it stands for.
    const QString number = text ? value.toString().trimmed()
                                : QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (number.isEmpty())
        return TKVCurrency();
    QString rounded;
    // With decimals 2, "0.125" becomes 0.12 and "0.135" becomes 0.14, since halves go to the even
    // digit.
    if (!KVData::RoundDecimalText(number, qBound(0, decimals, 4), rounded))
        throw EKVError(QStringLiteral("Valor inválido: ") + number);
    TKVCurrency exact;
    if (!TKVCurrency::TryParseDecimal(rounded, exact))
        return TKVCurrency::FromDouble(rounded.toDouble()); // beyond the type's range: raises that error
    // RoundTo changes nothing here; it refuses decimals outside 0 to 4.
    return exact.RoundTo(decimals);
}

QString ToText(const TKVCurrency &value) { return KVDataAmount::ToText(value); }

QVariant ToParam(const TKVCurrency &value, int decimals) { return value.ToDecimalText(decimals); }

TKVCurrency DoTrimestre(const QString &table,
                        const QString &column,
                        const QList<QPair<QString, QString>> &textos,
                        const QString &action)
{
    // A column named nome adds "(nome = cast(:pnome as varchar(100)))". The parameter takes its
    // name from the column, so a column may appear only once in textos.
    QStringList condicoes;
    for (const auto &[coluna, texto] : textos)
        condicoes << u"("_s + coluna + u" = cast(:p"_s + coluna + u" as varchar(100)))"_s;
    condicoes << u"(id_operadora = :pid_operadora)"_s << u"(id_trimestre = :pid_trimestre)"_s;
    TKVQueryPtr q = KVData::CreateQuery(u"select "_s + column + u" from "_s + table + u" where "_s +
                                        condicoes.join(u" and "_s));
    TZQLib::AtribuiOperadoraTrimestre(*q);
    for (const auto &[coluna, texto] : textos)
        q->SetParam(u"p"_s + coluna, texto);
    q->Open(action);
    // column also serves as the field name, so it must be a plain column and not an expression.
    return q->Eof() ? TKVCurrency() : FromVariant(q->FieldByName(column));
}

} // namespace KVEntityAmount
