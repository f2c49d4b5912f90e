#include "framework/system/kv_system_objects.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"

#include <QDate>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace KVObject {

// Types not listed, such as float, QDateTime and enums, become Other, which CopyObject skips. A
// TDateTime property is a plain double, so it counts as Double and not as Date.
PropertyKind KindOf(const QMetaProperty &property)
{
    switch (property.metaType().id()) {
    case QMetaType::Bool:
        return PropertyKind::Boolean;
    case QMetaType::QString:
        return PropertyKind::String;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return PropertyKind::Integer;
    case QMetaType::Double:
        return PropertyKind::Double;
    case QMetaType::QDate:
        return PropertyKind::Date;
    default:
        return PropertyKind::Other;
    }
}

namespace {

// The noreturn mark matters to toDate, which ends in this call without returning a value.
[[noreturn]] void conversionError(const QVariant &value, const char *propertyName, const char *kind)
{
    throw EKVError(QStringLiteral("Não foi possível converter o valor \"") + value.toString() +
                   QStringLiteral("\" da propriedade ") + QString::fromLatin1(propertyName) + QStringLiteral(" para ") +
                   QString::fromLatin1(kind) + QLatin1Char('.'));
}

bool isEmptyDate(const QVariant &v)
{
    if (v.isNull())
        return true;
    if (v.metaType().id() == QMetaType::QDate)
        return !v.toDate().isValid();
    if (v.metaType().id() == QMetaType::QDateTime)
        return !v.toDateTime().isValid();
    return false;
}

// Accepts a QDate, the date part of a QDateTime, a day count (45292.0 is 01/01/2024) or text. Text
// is tried as d/M/yyyy first and then as ISO, so both 31/1/2024 and 2024-01-31 work. Blank text
// gives an invalid QDate instead of an error.
QDate toDate(const QVariant &v, const char *propertyName)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::Double:
        return KVDate::ToQDate(v.toDouble());
    case QMetaType::QString: {
        QDate d;
        if (KVString::Trim(v.toString()).isEmpty())
            return QDate();
        if (KVDate::TryParseShortDate(v.toString(), d))
            return d;
        d = QDate::fromString(v.toString().trimmed(), Qt::ISODate);
        if (d.isValid())
            return d;
        break;
    }
    default:
        break;
    }
    conversionError(v, propertyName, "data");
}

} // namespace

// Null counts as 0.
QVariant ToInteger(const QVariant &value, const char *propertyName)
{
    if (value.isNull())
        return QVariant(0);
    bool ok = false;
    qlonglong n = value.toLongLong(&ok);
    if (!ok) {
        // NUMERIC columns arrive as exact decimal text.
        const double d = value.toString().trimmed().toDouble(&ok);
        // Text with a fraction passes only when the fraction is zero: "12.00" becomes 12, while
        // "12.50" raises the error.
        if (ok && d == static_cast<double>(static_cast<qlonglong>(d)))
            n = static_cast<qlonglong>(d);
        else
            ok = false;
    }
    if (!ok)
        conversionError(value, propertyName, "inteiro");
    return QVariant(n);
}

QVariant ToDouble(const QVariant &value, const char *propertyName)
{
    if (value.isNull())
        return QVariant(0.0);
    bool ok = false;
    // Text is trimmed and read with "." as the decimal mark whatever the system locale, so " 1.5 "
    // gives 1.5 and "1,5" raises the error. Null gives 0.0.
    const double d = value.metaType().id() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                                 : value.toDouble(&ok);
    if (!ok)
        conversionError(value, propertyName, "número");
    return QVariant(d);
}

void CopyObject(const QObject *objSource, QObject *objTarget)
{
    if (!objSource || !objTarget)
        return;
    const QMetaObject *sm = objSource->metaObject();
    const QMetaObject *tm = objTarget->metaObject();
    // Properties of QObject itself come first in every meta-object, so starting at its count skips
    // objectName on both sides while keeping inherited properties of the classes between.
    const int first = QObject::staticMetaObject.propertyCount();
    for (int i = first; i < sm->propertyCount(); ++i) {
        const QMetaProperty p = sm->property(i);
        if (!p.isReadable())
            continue;
        const QString name = QString::fromLatin1(p.name());
        // The search goes on after a match, so target properties whose names differ only in case
        // are all filled. When two source names match one target, the later one wins.
        for (int j = first; j < tm->propertyCount(); ++j) {
            const QMetaProperty q = tm->property(j);
            if (!q.isWritable() || name.compare(QLatin1String(q.name()), Qt::CaseInsensitive) != 0)
                continue;
            const QVariant v = p.read(objSource);
            QVariant out;
            // The target's kind picks the conversion; the source's type only matters inside each
            // case.
            switch (KindOf(q)) {
            case PropertyKind::Boolean:
                out = v.metaType().id() == QMetaType::QString ? KVString::ToBoolean(v.toString()) : v.toBool();
                break;
            case PropertyKind::String:
                // Gives dd/MM/yyyy; an invalid date passes through 0 and becomes empty text.
                out = v.metaType().id() == QMetaType::QDate ? KVDate::ToString(KVDate::FromQDate(v.toDate()))
                                                            : v.toString();
                break;
            case PropertyKind::Integer:
                // The result is a 64-bit integer, or a plain int 0 for null; write converts it to
                // the property's own integer type.
                out = ToInteger(v, p.name());
                break;
            case PropertyKind::Double:
                out = ToDouble(v, p.name());
                break;
            case PropertyKind::Date:
                // Here continue moves to the next target property and skips the write, so the
                // target keeps its date. A double counts as empty by its day, so 0.5 is skipped as
                // well as 0.
                if (isEmptyDate(v) || (v.metaType().id() == QMetaType::Double && KVDate::Empty(v.toDouble())))
                    continue;
                out = toDate(v, p.name());
                break;
            case PropertyKind::Other:
                continue;
            }
            q.write(objTarget, out);
        }
    }
}

} // namespace KVObject
