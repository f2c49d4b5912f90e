#include "entities/model/entity_amount.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_query.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

#include <QLocale>

namespace KVEntityAmount {

TKVCurrency FromVariant(const QVariant &value, int decimals)
{
    if (value.isNull() || !value.isValid())
        return TKVCurrency();
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong)
        return TKVCurrency::FromInteger(value.toLongLong());
    const bool text = type == QMetaType::QString || type == QMetaType::QByteArray;
    // A double goes by its shortest text, the decimal it stands for.
    const QString number = text ? value.toString().trimmed()
                                : QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (number.isEmpty())
        return TKVCurrency();
    QString rounded;
    if (!KVData::RoundDecimalText(number, qBound(0, decimals, 4), rounded))
        throw EKVError(QStringLiteral("Valor inválido: ") + number);
    TKVCurrency exact;
    if (!TKVCurrency::TryParseDecimal(rounded, exact))
        return TKVCurrency::FromDouble(rounded.toDouble()); // beyond the type's range: raises that error
    // RoundTo changes nothing here; it refuses decimals outside 0 to 4.
    return exact.RoundTo(decimals);
}

QString ToText(const TKVCurrency &value)
{
    QString text = value.ToDecimalText(4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QVariant ToParam(const TKVCurrency &value, int decimals)
{
    return value.ToDecimalText(decimals);
}

TKVCurrency DoTrimestre(const QStringList &sql, const QList<QPair<QString, QVariant>> &params, const QString &column,
                        const QString &action)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL = sql;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    for (const auto &[nome, valor] : params)
        q->SetParam(nome, valor);
    q->Open(action);
    return q->Eof() ? TKVCurrency() : FromVariant(q->FieldByName(column));
}

} // namespace KVEntityAmount
