/*
 * Turns the one-row-per-column form of a table into the two lists the rest of the program works
 * with, and finds tables and properties by name. Describe sends each row through propertyOf for
 * the model side and fieldOf for the grid side, so one row can feed both lists, or just one when
 * flagged so. The position PropertyIndex returns is also the position of the value inside a
 * TKVTableModel.
 */
#include "entities/model/kv_entity_attributes.h"

#include "framework/system/kv_system_strings.h"

int TKVTableDescription::PropertyIndex(const QString &name) const
{
    for (size_t i = 0; i < Properties.size(); ++i) {
        if (KVString::Equals(Properties[i].Name, name))
            return static_cast<int>(i);
    }
    return -1;
}

const TKVPropertyDescription *TKVTableDescription::Property(const QString &name) const
{
    // The pointer leads into the Properties vector itself, so it holds only while the description
    // lives and that vector is not changed.
    const int i = PropertyIndex(name);
    return i < 0 ? nullptr : &Properties[static_cast<size_t>(i)];
}

TKVColumn TKVColumn::InColumn(const QString &column) const
{
    // Works on a copy and returns it, so the modifiers can be chained on a row and the original
    // stays as it was.
    TKVColumn c = *this;
    c.Column = column;
    return c;
}

TKVColumn TKVColumn::Labelled(const QString &label) const
{
    TKVColumn c = *this;
    c.CheckLabel = label;
    return c;
}

TKVColumn TKVColumn::ListedAs(TKVFieldKind type) const
{
    TKVColumn c = *this;
    c.FieldType = type;
    return c;
}

namespace KVTable {

namespace {

TKVFieldKind fieldTypeOf(TKVPropertyKind kind)
{
    switch (kind) {
    case TKVPropertyKind::String:
        return TKVFieldKind::ftString;
    case TKVPropertyKind::Integer:
        return TKVFieldKind::ftInteger;
    case TKVPropertyKind::BigInt:
        return TKVFieldKind::ftBigInt;
    case TKVPropertyKind::Boolean:
        return TKVFieldKind::ftBoolean;
    case TKVPropertyKind::Date:
        return TKVFieldKind::ftDate;
    case TKVPropertyKind::Currency:
        return TKVFieldKind::ftDecimal;
    }
    return TKVFieldKind::ftUnknown;
}

TKVPropertyDescription propertyOf(const TKVColumn &c)
{
    TKVPropertyDescription p;
    p.Name = c.Name;
    p.Kind = c.Kind;
    p.Column = c.Column;
    p.IsColumn = !c.Has(TKVColumnFlag::ModelOnly);
    p.Required = c.Has(TKVColumnFlag::MustFill);
    p.Checked = !c.Has(TKVColumnFlag::NoLengthCheck);
    p.CheckLabel = c.CheckLabel;
    p.ZeroByDefault = c.Has(TKVColumnFlag::ZeroDefault);
    return p;
}

TKVFieldDescription fieldOf(const TKVColumn &c, bool newerFieldForm)
{
    TKVFieldDescription f;
    f.FieldName = c.Name;
    // A type set by ListedAs wins over the one derived from the kind. The decimals below follow
    // this resolved type: an Integer column listed as ftDecimal gets 2 decimals, while a Currency
    // column listed as ftString gets 0.
    f.FieldType = c.FieldType.value_or(fieldTypeOf(c.Kind));
    f.Length = c.Size;
    f.Decimals = f.FieldType == TKVFieldKind::ftDecimal ? KVAmountColumnDecimals : 0;
    f.ColumnLabel = c.Caption.value_or(c.Name);
    f.ColumnWidth = c.Width;
    // Falls back in steps, from row label to caption to name, which is why ColumnLabel must be set
    // first.
    f.RowLabel = c.RowLabel.value_or(f.ColumnLabel);
    f.Mask = c.Mask;
    // Only the newer form hands the required mark on to its fields.
    f.IsRequired = newerFieldForm && (c.Has(TKVColumnFlag::MustFill) || c.Has(TKVColumnFlag::MarkedRequired));
    return f;
}

} // namespace

TKVTableDescription Describe(const TKVTableHeader &table, const std::vector<TKVColumn> &columns)
{
    TKVTableDescription t;
    t.TableName = table.TableName;
    t.ModelClass = table.ModelClass;
    t.Generator = table.Generator;
    t.NewerFieldForm = table.NewerFieldForm;
    t.RowKeyNames = table.RowKeyNames;
    t.KeyIdentifiesRow = table.KeyIdentifiesRow;
    for (const TKVColumn &c : columns) {
        if (!c.Has(TKVColumnFlag::ListOnly)) {
            t.Properties.push_back(propertyOf(c));
            // Keys are gathered inside the property branch, so a name in KeyNames always has a
            // property behind it.
            if (c.Has(TKVColumnFlag::Key))
                t.KeyNames << c.Name;
        }
        if (!c.Has(TKVColumnFlag::Unlisted))
            t.Fields.push_back(fieldOf(c, table.NewerFieldForm));
    }
    return t;
}

} // namespace KVTable

namespace KVEntityRegistry {

const TKVTableDescription *Find(const QString &tableName)
{
    for (const TKVTableDescription *d : All()) {
        if (KVString::Equals(d->TableName, tableName))
            return d;
    }
    return nullptr;
}

} // namespace KVEntityRegistry
