/*
 * Holds one table row as a list of values that runs parallel to the properties of its description,
 * and checks those values against the same description. Named access resolves the name to an index
 * first; setters and dataset reads then pass through Convert, so a stored value has the form its
 * kind expects. Writing to a dataset undoes the forms a column stores differently, such as
 * Booleans and empty dates. The checks walk the field list and look each property up by name.
 */
#include "entities/model/kv_entity_base.h"

#include "entities/model/entity_amount.h"
#include "framework/data/kv_data_dataset.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

#include <cmath>

// Keeps a pointer to the description and not a copy, so the description must outlive the model.
// Clear then gives each property a slot, without which the index access below would fail.
TKVTableModel::TKVTableModel(const TKVTableDescription &description) : m_description(&description) { Clear(); }

TKVTableModel::TKVTableModel(const TKVTableModel &other)
    : TKVEntityModel(), m_description(other.m_description), m_values(other.m_values)
{
}

TKVTableModel &TKVTableModel::operator=(const TKVTableModel &other)
{
    // Values are copied only between models of the same table.
    if (this != &other && m_description == other.m_description)
        m_values = other.m_values;
    return *this;
}

QVariant TKVTableModel::EmptyValue(TKVPropertyKind kind)
{
    switch (kind) {
    case TKVPropertyKind::String:
        // The empty text is built from a literal because a default QString would be null, and
        // strings in a model are never null.
        return QVariant(QString(""));
    case TKVPropertyKind::Integer:
        return QVariant(0);
    case TKVPropertyKind::BigInt:
        return QVariant(qint64(0));
    case TKVPropertyKind::Boolean:
        return QVariant(false);
    case TKVPropertyKind::Date:
        return QVariant(QDate());
    case TKVPropertyKind::Currency:
        return QVariant(QStringLiteral("0"));
    }
    return QVariant();
}

bool TKVTableModel::IsEmptyDate(const QDate &date) { return !date.isValid() || date == QDate(1899, 12, 30); }

QVariant TKVTableModel::Convert(TKVPropertyKind kind, const QVariant &v)
{
    // Null is settled before the switch, so the conversions below deal only with real values.
    if (v.isNull() || !v.isValid())
        return EmptyValue(kind);
    switch (kind) {
    case TKVPropertyKind::String:
        return QVariant(v.toString());
    case TKVPropertyKind::Integer:
        return QVariant(v.toInt());
    case TKVPropertyKind::BigInt: {
        // The engine's whole number, its text, or a number with a fraction (a NUMERIC
        // column's decimal text, a double of a window) that the column rounds.
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        // Doubles and floats are kept off this path even when toLongLong accepts them, so that
        // their rounding and range check happen below.
        if (ok && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float)
            return QVariant(n);
        // Rounds halves away from zero: the text "12.50" is no whole number for toLongLong, reads
        // as 12.5 and becomes 13, and -12.5 becomes -13. Text that is no number at all ends as 0.
        const double d = std::round([&] {
            const double texto = v.toString().toDouble(&ok);
            return ok ? texto : v.toDouble();
        }());
        // Beyond a BIGINT the value cannot be stored; 2^63 is exact as a double.
        if (!(d >= -0x1p63 && d < 0x1p63))
            throw EKVError(QStringLiteral("O valor %1 não cabe num número inteiro.").arg(v.toString()));
        return QVariant(static_cast<qint64>(d));
    }
    case TKVPropertyKind::Boolean:
        if (v.typeId() == QMetaType::QString) {
            // Text is compared trimmed and in upper case, so " sim " is true and "N" or an empty
            // text is false. Other types follow Qt's own conversion.
            const QString s = KVString::Trim(v.toString()).toUpper();
            return QVariant(s == u"S" || s == u"SIM" || s == u"TRUE");
        }
        return QVariant(v.toBool());
    case TKVPropertyKind::Date: {
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        // An invalid date and 30/12/1899 both become the null QDate, leaving a single stored form
        // of an empty date.
        return QVariant(IsEmptyDate(d) ? QDate() : d);
    }
    case TKVPropertyKind::Currency:
        // Exact decimal text from the engine, an amount's text or a number (by its
        // shortest decimal), kept to the type's four decimals.
        return QVariant(KVEntityAmount::ToText(KVEntityAmount::FromVariant(v, 4)));
    }
    return QVariant();
}

int TKVTableModel::indexOrRaise(const QString &name) const
{
    const int i = m_description->PropertyIndex(name);
    if (i < 0)
        throw EKVError(
            QStringLiteral("A classe %1 não tem a propriedade %2.")
                .arg(m_description->ModelClass.isEmpty() ? m_description->TableName : m_description->ModelClass, name));
    return i;
}

QVariant TKVTableModel::Value(const QString &name) const { return m_values[static_cast<size_t>(indexOrRaise(name))]; }

void TKVTableModel::SetValue(const QString &name, const QVariant &value) { SetValueAt(indexOrRaise(name), value); }

void TKVTableModel::SetValue(const QString &name, const TKVCurrency &value)
{
    SetValueAt(indexOrRaise(name), KVEntityAmount::ToText(value));
}

double TKVTableModel::AsDouble(const QString &name) const
{
    const int i = indexOrRaise(name);
    // Refused so that an exact amount is not turned into a binary fraction without the caller
    // noticing.
    if (m_description->Properties.at(static_cast<size_t>(i)).Kind == TKVPropertyKind::Currency)
        throw EKVError(
            QStringLiteral("A propriedade %1 da classe %2 é um valor exato: leia-a com AsCurrency.")
                .arg(name, m_description->ModelClass.isEmpty() ? m_description->TableName : m_description->ModelClass));
    return m_values[static_cast<size_t>(i)].toDouble();
}

TKVCurrency TKVTableModel::AsCurrency(const QString &name) const { return KVEntityAmount::FromVariant(Value(name), 4); }

bool TKVTableModel::HasProperty(const QString &name) const { return m_description->PropertyIndex(name) >= 0; }

void TKVTableModel::SetValueAt(int index, const QVariant &value)
{
    const size_t i = static_cast<size_t>(index);
    // Both at() calls check the range, so a bad index throws std::out_of_range and does not write
    // outside the list.
    m_values.at(i) = Convert(m_description->Properties.at(i).Kind, value);
}

void TKVTableModel::Clear()
{
    m_values.clear();
    for (const TKVPropertyDescription &p : m_description->Properties)
        m_values.push_back(EmptyValue(p.Kind));
}

// The result is a position in Fields, which differs from the property position as soon as a row is
// Unlisted or ListOnly; it must not be passed to ValueAt or SetValueAt.
int TKVTableModel::FieldIndex(const QString &fieldName) const
{
    const auto &fields = m_description->Fields;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (KVString::Equals(fields[i].FieldName, fieldName))
            return static_cast<int>(i);
    }
    return -1;
}

void TKVTableModel::GetValuesFromDataset(const TKVDataSet &dataset)
{
    const auto &props = m_description->Properties;
    for (size_t i = 0; i < props.size(); ++i) {
        // A model-only property is looked up by its own name, a column by the column's.
        int f = dataset.FieldIndex(props[i].ColumnName());
        // The second lookup serves a query that returns the column under the property's name, and
        // is skipped when the two names are the same.
        if (f < 0 && props[i].ColumnName() != props[i].Name)
            f = dataset.FieldIndex(props[i].Name);
        if (f >= 0)
            m_values[i] = Convert(props[i].Kind, dataset.FieldValue(f));
    }
}

void TKVTableModel::SetValuesToDataset(TKVDataSet &dataset) const
{
    const auto &props = m_description->Properties;
    for (size_t i = 0; i < props.size(); ++i) {
        int f = dataset.FieldIndex(props[i].ColumnName());
        if (f < 0 && props[i].ColumnName() != props[i].Name)
            f = dataset.FieldIndex(props[i].Name);
        // Missing and read-only fields are passed over without an error, so a dataset holding just
        // part of the columns can still be filled.
        if (f < 0 || dataset.FieldReadOnly(f))
            continue;
        const QVariant &v = m_values[i];
        switch (props[i].Kind) {
        case TKVPropertyKind::Boolean:
            // Convert reads "S" back as true and "N" as false, so a Boolean survives the trip
            // through the dataset.
            dataset.SetFieldValue(f, v.toBool() ? QStringLiteral("S") : QStringLiteral("N"));
            break;
        case TKVPropertyKind::Date:
            dataset.SetFieldValue(f, IsEmptyDate(v.toDate()) ? QVariant() : v);
            break;
        default:
            dataset.SetFieldValue(f, v);
            break;
        }
    }
}

QString TKVTableModel::KindName(TKVPropertyKind kind)
{
    switch (kind) {
    case TKVPropertyKind::String:
        return QStringLiteral("string");
    case TKVPropertyKind::Integer:
        return QStringLiteral("integer");
    case TKVPropertyKind::BigInt:
        return QStringLiteral("integer");
    case TKVPropertyKind::Boolean:
        return QStringLiteral("boolean");
    case TKVPropertyKind::Date:
        return QStringLiteral("tdate");
    case TKVPropertyKind::Currency:
        return QStringLiteral("currency");
    }
    return QString();
}

std::unique_ptr<TEntityProperties> TKVTableModel::GetEntityProperties() const
{
    auto list = std::make_unique<TEntityProperties>();
    const auto &props = m_description->Properties;
    for (size_t i = 0; i < props.size(); ++i) {
        const QString kind = KindName(props[i].Kind);
        TEntityProperty *p = list->Add(props[i].Name, kind, m_values[i]);
        // The kind name steers how the value is written as text, so KindName and VariantToString
        // must agree on the names.
        p->StringValue = TEntityProperties::VariantToString(kind, m_values[i]);
    }
    return list;
}

void TKVTableModel::BuildFieldList()
{
    if (!m_fieldList)
        m_fieldList = std::make_unique<TKVFieldList>();
    for (const TKVFieldDescription &d : m_description->Fields) {
        auto f = std::make_unique<TKVField>(d.FieldName, d.FieldType, d.Length, d.Decimals, QVariant(0));
        f->ColumnLabel = d.ColumnLabel;
        f->ColumnWidth = d.ColumnWidth;
        f->RowLabel = d.RowLabel;
        // An empty mask is not assigned, since that would replace the mask the field already has.
        if (!d.Mask.isEmpty())
            f->Mask = d.Mask;
        if (m_description->NewerFieldForm) {
            f->OnlyNumeric = false;
            f->IsRequired = d.IsRequired;
            f->TruncateIfExceedLength = false;
        }
        m_fieldList->AddField(std::move(f));
    }
}

namespace KVEntityChecks {

QString RequiredText(const QString &label) { return QStringLiteral("O campo \"%1\" deve ser preenchido.").arg(label); }

QString LengthText(const QString &label, int length)
{
    return QStringLiteral("O tamanho máximo para o campo \"%1\" deve ser %2 caracteres.").arg(label).arg(length);
}

bool IsValid(const TKVTableModel &model, TKVAlertList &alerts)
{
    // The list may already hold alerts, so the result compares counts and reports just what this
    // call added.
    const int before = alerts.Count();
    const TKVTableDescription &d = model.TableDescription();
    // Going by fields means an Unlisted property is not checked, even with MustFill, and a
    // ListOnly field is skipped because it has no property.
    for (const TKVFieldDescription &field : d.Fields) {
        const int p = d.PropertyIndex(field.FieldName);
        if (p < 0)
            continue;
        const TKVPropertyDescription &prop = d.Properties[static_cast<size_t>(p)];
        const QString label = prop.CheckLabel.isEmpty() ? field.RowLabel : prop.CheckLabel;
        const QVariant &value = model.ValueAt(p);
        // Only texts and dates can be found missing here. A required number or Boolean passes with
        // 0 or false, because its empty value is also a valid one.
        if (prop.Required) {
            if (prop.Kind == TKVPropertyKind::String && KVString::Trim(value.toString()).isEmpty())
                alerts.AddAlert(RequiredText(label));
            else if (prop.Kind == TKVPropertyKind::Date && TKVTableModel::IsEmptyDate(value.toDate()))
                alerts.AddAlert(RequiredText(label));
        }
        // The length is taken untrimmed, so trailing spaces count: with a Length of 30, a text of
        // 31 characters gives an alert. A text listed as another field type is not measured.
        if (prop.Checked && prop.Kind == TKVPropertyKind::String && field.FieldType == TKVFieldKind::ftString &&
            value.toString().length() > field.Length)
            alerts.AddAlert(LengthText(label, field.Length));
    }
    return alerts.Count() == before;
}

bool Require(TKVAlertList &alerts, bool valid)
{
    if (!valid)
        alerts.AddError(KVValid::GetErrors());
    return valid;
}

void SetDefaultValues(TKVTableModel &model)
{
    const TKVTableDescription &d = model.TableDescription();
    for (size_t i = 0; i < d.Properties.size(); ++i) {
        // The 0 goes through Convert and takes the property's own form, such as the text "0" for
        // an amount. Properties without the flag keep their present value.
        if (d.Properties[i].ZeroByDefault)
            model.SetValueAt(static_cast<int>(i), 0);
    }
}

} // namespace KVEntityChecks
