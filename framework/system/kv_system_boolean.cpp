/*
 * Picks one of two values by a variant test read as a Boolean, and writes a Boolean as one letter.
 */
#include "framework/system/kv_system_boolean.h"

#include "framework/system/kv_exception.h"

namespace KVBoolean {

namespace {

// Numbers are true unless zero. Texts are tried as the words true and false in either case, then
// as a number; what fits none of these, an empty text included, ends in the error below.
bool toBoolean(const QVariant &test)
{
    switch (test.typeId()) {
    case QMetaType::Bool:
        return test.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return test.toDouble() != 0;
    case QMetaType::QString: {
        const QString text = test.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        QString number = text;
        // Lets a decimal comma pass: "0,0" is read as 0.0 and gives false, "0,5" gives true.
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = number.toDouble(&ok);
        if (ok)
            return d != 0;
        break;
    }
    default:
        break;
    }
    // An invalid variant has no type name to show, so the message says "Empty".
    const QString typeName = test.isValid() ? QString::fromLatin1(test.typeName()) : QStringLiteral("Empty");
    throw EKVError(QStringLiteral("Não foi possível converter o valor do tipo (") + typeName +
                   QStringLiteral(") para o tipo (Boolean)"));
}

} // namespace

QVariant IIF(const QVariant &test, const QVariant &valueTrue, const QVariant &valueFalse)
{
    return toBoolean(test) ? valueTrue : valueFalse;
}

QString ToString(bool value) { return value ? QStringLiteral("S") : QStringLiteral("N"); }

} // namespace KVBoolean
