/*
 * Amounts pass here between the exact currency type, the QVariant a data set stores and decimal
 * text. TryFromVariant does the reading and FromVariant adds the exception to it. ToText serves
 * callers directly and also the converter that ToVariant registers, so both give the same text.
 */
#include "framework/data/kv_data_amount.h"

#include "framework/data/kv_data_query.h"
#include "framework/system/kv_exception.h"

namespace KVDataAmount {

namespace {

// QVariant::toString of an amount gives its decimal text, so that code reading any
// field as text (a required field's check, a filter) reads an amount as the database
// would give it.
void registerText()
{
    // The static runs the registration once, at the first call.
    static const bool registered = QMetaType::registerConverter<TKVCurrency, QString>(
        [](const TKVCurrency &v) { return ToText(v); });
    Q_UNUSED(registered);
}

} // namespace

QVariant ToVariant(const TKVCurrency &value)
{
    // Registered before the variant is handed out, so its toString finds the converter.
    registerText();
    return QVariant::fromValue(value);
}

bool IsAmount(const QVariant &value) { return value.metaType() == QMetaType::fromType<TKVCurrency>(); }

bool IsBinaryNumber(const QVariant &value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

bool TryFromVariant(const QVariant &value, TKVCurrency &result)
{
    if (!value.isValid() || value.isNull()) {
        result = TKVCurrency();
        return true;
    }
    if (IsAmount(value)) {
        result = value.value<TKVCurrency>();
        return true;
    }
    try {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            result = TKVCurrency::FromInteger(value.toLongLong());
            return true;
        case QMetaType::Double:
        case QMetaType::Float:
            // Refused here, or the text conversion below would accept it.
            return false;
        default:
            break;
        }
    } catch (const EKVError &) {
        // An EKVError from FromInteger becomes false, with result not yet assigned.
        return false;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        result = TKVCurrency();
        return true;
    }
    // Halves go to the even digit: "1.00005" becomes 1.0000 and "1.00015" becomes 1.0002.
    QString rounded;
    return KVData::RoundDecimalText(text, 4, rounded) && TKVCurrency::TryParseDecimal(rounded, result);
}

TKVCurrency FromVariant(const QVariant &value)
{
    TKVCurrency amount;
    if (!TryFromVariant(value, amount))
        throw EKVError(QStringLiteral("Valor inválido: ") + value.toString());
    return amount;
}

QString ToText(const TKVCurrency &value)
{
    QString text = value.ToDecimalText(4);
    // Stops at the point, so zeros of the whole part survive: "100.0000" shrinks to "100." and
    // then to "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

TKVCurrency FromWidgetDouble(double value) { return TKVCurrency::FromDouble(value); }

} // namespace KVDataAmount
