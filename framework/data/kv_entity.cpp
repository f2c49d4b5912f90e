/*
 * Gives table models their lazily built field list and turns any object's Qt properties into
 * entries of name, kind and value that can be written as SQL literals. Fill reads the properties
 * through Qt's meta-object system and passes each one to Add, which stores it. The getters look an
 * entry up by name through find, and the kind stored with it decides which literal form
 * VariantToString gives its value. Copying values between a model and a dataset is left to KVData.
 */
#include "framework/data/kv_entity.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_objects.h"
#include "framework/system/kv_system_strings.h"

#include <QMetaProperty>
#include <QRegularExpression>

TKVEntityModel::TKVEntityModel() : m_fieldList(std::make_unique<TKVFieldList>()) {}

TKVEntityModel::~TKVEntityModel() = default;

TKVFieldList *TKVEntityModel::GetFieldList()
{
    // The pointer is protected, so a derived model can release the list; a new empty one is made
    // before it is used.
    if (!m_fieldList)
        m_fieldList = std::make_unique<TKVFieldList>();
    // An empty list means "not built yet". The virtual BuildFieldList is called here because a
    // call from the base constructor would not reach the derived version. A model that adds no
    // fields gets the call again at each request.
    if (m_fieldList->Count() == 0)
        BuildFieldList();
    return m_fieldList.get();
}

void TKVEntityModel::GetValuesFromDataset(const TKVDataSet &dataset) { KVData::GetValuesFromDataset(dataset, this); }

void TKVEntityModel::SetValuesToDataset(TKVDataSet &dataset) const { KVData::SetValuesToDataset(this, dataset); }

TEntityProperty *TEntityProperties::Add(const QString &name, const QString &kind, const QVariant &value)
{
    auto p = std::make_unique<TEntityProperty>();
    p->Name = name;
    p->Kind = kind.toLower();
    p->Value = value;
    p->StringValue = value.toString();
    // Each entry has its own heap object, so the pointer returned stays valid when the vector
    // grows.
    Props.push_back(std::move(p));
    return Props.back().get();
}

void TEntityProperties::Fill(const QObject *model)
{
    const QMetaObject *m = model->metaObject();
    // Property indexes run from the base class down, so starting at QObject's own count leaves out
    // objectName. Entries are added after those already in Props; nothing is cleared first.
    for (int i = QObject::staticMetaObject.propertyCount(); i < m->propertyCount(); ++i) {
        const QMetaProperty p = m->property(i);
        QString kind;
        switch (KVObject::KindOf(p)) {
        case KVObject::PropertyKind::Boolean:
            kind = QStringLiteral("boolean");
            break;
        case KVObject::PropertyKind::String:
            kind = QStringLiteral("string");
            break;
        case KVObject::PropertyKind::Integer:
            kind = QStringLiteral("integer");
            break;
        case KVObject::PropertyKind::Double:
            kind = QStringLiteral("double");
            break;
        case KVObject::PropertyKind::Date:
            kind = QStringLiteral("tdate");
            break;
        case KVObject::PropertyKind::Other:
            // The C++ type's name in lower case becomes the kind. Such an entry can be stored and
            // read, but its literal raises an error unless the name is a kind VariantToString
            // knows.
            kind = QString::fromLatin1(p.metaType().name()).toLower();
            break;
        }
        Add(QString::fromLatin1(p.name()), kind, p.read(model));
    }
}

namespace {

QString doubleLiteral(double d)
{
    // Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 gives 0.3, not
    // 0.30000000000000004. QString::number writes "." whatever the locale.
    QString s = QString::number(d, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e < 0)
        return s;
    // 1.5e+20 -> 1.5E20, 1e-05 -> 1E-5
    QString mantissa = s.left(e);
    QString exponent = s.mid(e + 1);
    QString sign;
    if (exponent.startsWith(QLatin1Char('-')))
        sign = QStringLiteral("-");
    // This takes away the sign along with the leading zeros, which is why a minus was saved first:
    // "-05" becomes "5" and 1e-05 ends as 1E-5.
    exponent.remove(QRegularExpression(QStringLiteral("^[+-]0*")));
    return mantissa + QLatin1Char('E') + sign + exponent;
}

} // namespace

QString TEntityProperties::VariantToString(const QString &kind, const QVariant &value)
{
    const QString k = kind.toLower();
    if (k == QLatin1String("boolean")) {
        // Text needs its own conversion, because QVariant::toBool takes any text but "", "0" and
        // "false" as true, so "N" would come out as 'S'.
        const bool b = value.metaType().id() == QMetaType::QString ? KVString::ToBoolean(value.toString())
                                                                   : value.toBool();
        return b ? QStringLiteral("'S'") : QStringLiteral("'N'");
    }
    if (k == QLatin1String("string")) {
        QString s = value.toString();
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    if (k == QLatin1String("integer"))
        return QString::number(KVObject::ToInteger(value, "integer").toLongLong());
    if (k == QLatin1String("double"))
        return doubleLiteral(KVObject::ToDouble(value, "double").toDouble());
    if (k == QLatin1String("currency")) {
        // An exact amount kept as its decimal text is written as it stands.
        QString exact;
        if (KVData::RoundDecimalText(value.toString(), 4, exact))
            return exact;
        throw EKVError(QStringLiteral("Não foi possível converter o valor \"") + value.toString() +
                       QStringLiteral("\" para número."));
    }
    if (k == QLatin1String("tdate")) {
        QDate d;
        if (value.isNull())
            return QStringLiteral("null");
        switch (value.metaType().id()) {
        case QMetaType::QDate:
            d = value.toDate();
            break;
        case QMetaType::QDateTime:
            d = value.toDateTime().date();
            break;
        case QMetaType::Double:
            // A number here is a date in KVDate's numeric form, where some values stand for no
            // date; those must become null before the conversion.
            if (KVDate::Empty(value.toDouble()))
                return QStringLiteral("null");
            d = KVDate::ToQDate(value.toDouble());
            break;
        default:
            if (!KVDate::TryParseShortDate(value.toString(), d))
                throw EKVError(QStringLiteral("Não foi possível converter o valor \"") + value.toString() +
                               QStringLiteral("\" para data."));
        }
        // In Qt 6 a variant holding an invalid QDate is not itself null, so the test at the top
        // lets it through and it is caught here.
        if (!d.isValid())
            return QStringLiteral("null");
        // The month comes first whatever the locale: 5 March 2024 is written '03/05/2024'.
        return QLatin1Char('\'') + d.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
    }
    throw EKVError(QStringLiteral("Classe DAL não pode converter tipo de Propriedade: ") + k);
}

const TEntityProperty *TEntityProperties::find(const QString &propertyName) const
{
    // With repeated names the entry added first wins.
    for (const auto &p : Props)
        if (KVString::Equals(p->Name, propertyName))
            return p.get();
    return nullptr;
}

QString TEntityProperties::GetPropertyValueAsString(const QString &propertyName) const
{
    const TEntityProperty *p = find(propertyName);
    // An unknown name gives an empty string, which differs from the text "null" given for a known
    // property with an empty date.
    return p ? VariantToString(p->Kind, p->Value) : QString();
}

QVariant TEntityProperties::GetPropertyValue(const QString &propertyName) const
{
    const TEntityProperty *p = find(propertyName);
    // An unknown name gives a variant of text type, not an invalid one, so it alone does not tell
    // a missing property from an empty text.
    return p ? p->Value : QVariant(QString());
}

QString TEntityProperties::GetPropertyKind(const QString &propertyName) const
{
    const TEntityProperty *p = find(propertyName);
    return p ? p->Kind : QString();
}
