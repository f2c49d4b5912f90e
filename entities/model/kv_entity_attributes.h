#pragma once
// How a model maps to its table: one description per table (columns, kinds, keys,
// required flags, zero defaults and the field list shown in grids), registered once.
// Every identifier the entity manager writes into SQL comes from these descriptions.
#include "framework/data/kv_data_field.h"

#include <QString>
#include <QStringList>
#include <vector>

// Who fills the key column: the caller (None) or the database (IdentityOrSequence,
// left out of INSERT and of the SET list of UPDATE).
enum class TIDGenerator { None = 0, IdentityOrSequence = 1 };

// Property types a model may carry ("string", "integer", "double", "boolean", "tdate",
// "currency"). Currency is an exact amount (TKVCurrency) of a NUMERIC column of scale
// KVAmountColumnDecimals; Double stays for binary numbers (whole quantities and keys of
// BIGINT or DOUBLE PRECISION columns).
enum class TKVPropertyKind { String, Integer, Double, Boolean, Date, Currency };

// The scale of every NUMERIC column a model maps: amounts are bound rounded to it.
inline constexpr int KVAmountColumnDecimals = 2;

// Field types of a field description are the framework's field types.
using TKVFieldKind = TKVFieldType;

struct TKVPropertyDescription {
    QString Name;
    TKVPropertyKind Kind = TKVPropertyKind::String;
    // Column of the table; empty means the column of the property's own name.
    QString Column;
    // False: the property lives in the model only and never reaches a statement.
    bool IsColumn = true;
    // Generated checks: required column, and whether the length check runs at all.
    bool Required = false;
    bool Checked = true;
    // Label of the generated messages when it is not the field's row label.
    QString CheckLabel;
    // GetDefaultValues sets the property to 0.
    bool ZeroByDefault = false;

    QString ColumnName() const { return Column.isEmpty() ? Name : Column; }

    // Builders for the compact description tables.
    static TKVPropertyDescription Of(const QString &name, TKVPropertyKind kind)
    {
        TKVPropertyDescription p;
        p.Name = name;
        p.Kind = kind;
        return p;
    }
    TKVPropertyDescription &InColumn(const QString &column)
    {
        Column = column;
        return *this;
    }
    TKVPropertyDescription &ModelOnly()
    {
        IsColumn = false;
        return *this;
    }
    TKVPropertyDescription &MustFill()
    {
        Required = true;
        return *this;
    }
    TKVPropertyDescription &NoLengthCheck()
    {
        Checked = false;
        return *this;
    }
    TKVPropertyDescription &Labelled(const QString &label)
    {
        CheckLabel = label;
        return *this;
    }
    TKVPropertyDescription &ZeroDefault()
    {
        ZeroByDefault = true;
        return *this;
    }
};

struct TKVFieldDescription {
    QString FieldName;
    TKVFieldKind FieldType = TKVFieldKind::ftString;
    int Length = 0;
    int Decimals = 0;
    QString ColumnLabel;
    int ColumnWidth = 0;
    QString RowLabel;
    // Empty: the type's own default mask.
    QString Mask = {};
    bool IsRequired = false;
};

struct TKVTableDescription {
    QString TableName;
    QString ModelClass;
    // Key attributes in property order (their names are the key columns' names).
    QStringList KeyNames;
    TIDGenerator Generator = TIDGenerator::None;
    // Newer field-list form: also sets IsRequired, OnlyNumeric and TruncateIfExceedLength.
    bool NewerFieldForm = false;
    // Columns that identify one row when the declared keys do not (empty: the keys).
    QStringList RowKeyNames;
    // False when no set of model properties identifies one row: the key operations refuse.
    bool KeyIdentifiesRow = true;
    std::vector<TKVPropertyDescription> Properties;
    std::vector<TKVFieldDescription> Fields;

    // Index of the property whose name equals name (trimmed, case ignored); -1 when none.
    int PropertyIndex(const QString &name) const;
    const TKVPropertyDescription *Property(const QString &name) const;
    // Name of the first key, empty when the model has none.
    QString KeyName() const { return KeyNames.isEmpty() ? QString() : KeyNames.first(); }
    // The columns the key operations match: RowKeyNames when given, else KeyNames.
    QStringList RowKey() const { return RowKeyNames.isEmpty() ? KeyNames : RowKeyNames; }
};

namespace KVEntityRegistry {

// Every registered table description, in a fixed order.
const std::vector<const TKVTableDescription *> &All();
// The description of a table (name trimmed, case ignored); nullptr when none.
const TKVTableDescription *Find(const QString &tableName);

} // namespace KVEntityRegistry
