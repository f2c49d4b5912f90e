/*
 * Turns a database value into an exact, rounded amount, going through a double only for text the
 * exact parser refuses and for types that are neither text nor integer.
 */
#include "entities/entity_amount.h"

#include "framework/system/kv_exception.h"

namespace KVEntityAmount {

TKVCurrency FromVariant(const QVariant &value, int decimals)
{
    if (value.isNull() || !value.isValid())
        return TKVCurrency();
    const int type = value.typeId();
    if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return TKVCurrency();
        TKVCurrency exact;
        if (TKVCurrency::TryParseDecimal(text, exact))
            return exact.RoundTo(decimals);
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok)
            throw EKVError(QStringLiteral("Valor inválido: ") + text);
        return TKVCurrency::FromDouble(number).RoundTo(decimals);
    }
    // Integers have no fraction, so decimals plays no part here.
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong)
        return TKVCurrency::FromInteger(value.toLongLong());
    return TKVCurrency::FromDouble(value.toDouble()).RoundTo(decimals);
}

} // namespace KVEntityAmount
