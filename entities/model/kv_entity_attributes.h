#pragma once
// How a model maps to its table: one description per table (columns, kinds, keys,
// required flags, zero defaults and the field list shown in grids), registered once and
// built by KVTable::Describe from one row per column. Every identifier the entity
// manager writes into SQL comes from these descriptions.
#include "framework/data/kv_data_field.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Who fills the key column: the caller (None) or the database (IdentityOrSequence,
// left out of INSERT and of the SET list of UPDATE).
enum class TIDGenerator { None = 0, IdentityOrSequence = 1 };

// Property types a model may carry. Integer is a whole number of an INTEGER column and
// BigInt one of a BIGINT column (keys, counts of shares), held as qint64; Currency is an
// exact amount (TKVCurrency) of a NUMERIC column of scale KVAmountColumnDecimals.
enum class TKVPropertyKind { String, Integer, BigInt, Boolean, Date, Currency };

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

// What a column of a description carries besides its name, kind, size and presentation.
enum class TKVColumnFlag : unsigned {
    None = 0,
    // One of the key columns, in row order.
    Key = 1u << 0,
    // The generated check requires a value; the newer field form also marks the field required.
    MustFill = 1u << 1,
    // The newer field form marks the field required; no generated check.
    MarkedRequired = 1u << 2,
    // GetDefaultValues sets the property to 0.
    ZeroDefault = 1u << 3,
    // The generated length check skips the property.
    NoLengthCheck = 1u << 4,
    // A property of the model that is no column of the table.
    ModelOnly = 1u << 5,
    // A property without an entry in the field list.
    Unlisted = 1u << 6,
    // An entry of the field list without a property.
    ListOnly = 1u << 7,
};

constexpr TKVColumnFlag operator|(TKVColumnFlag a, TKVColumnFlag b)
{
    return static_cast<TKVColumnFlag>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// One column of a table: its property and its entry in the field list, written once.
// A description's rows read as a table:
//   {name, kind, flags, size, width, caption, row label, mask}
// with the trailing ones left out where they take their defaults.
struct TKVColumn {
    QString Name;
    TKVPropertyKind Kind = TKVPropertyKind::String;
    TKVColumnFlag Flags = TKVColumnFlag::None;
    // Characters of a text, digits of an amount; 0 for the other kinds.
    int Size = 0;
    // Grid column width in characters.
    int Width = 0;
    // Grid column caption; unset: the name.
    std::optional<QString> Caption = {};
    // Caption of row layouts and of the generated messages; unset: the caption.
    std::optional<QString> RowLabel = {};
    // Empty: the field type's own default mask.
    QString Mask = {};
    // Set by the modifiers below, for the few columns that need them.
    QString Column = {};
    QString CheckLabel = {};
    std::optional<TKVFieldKind> FieldType = {};

    bool Has(TKVColumnFlag flag) const { return (static_cast<unsigned>(Flags) & static_cast<unsigned>(flag)) != 0; }
    // The table's column when it is not the name.
    TKVColumn InColumn(const QString &column) const;
    // The label of the generated messages when it is not the row label.
    TKVColumn Labelled(const QString &label) const;
    // The field list's type when it is not the kind's own (text: ftString, integer: ftInteger,
    // amount: ftDecimal, date: ftDate, big integer: ftBigInt, flag: ftBoolean).
    TKVColumn ListedAs(TKVFieldKind type) const;
};

// What a description says of the table as a whole; the keys come from its rows.
struct TKVTableHeader {
    QString TableName;
    QString ModelClass = {};
    TIDGenerator Generator = TIDGenerator::None;
    bool NewerFieldForm = false;
    QStringList RowKeyNames = {};
    bool KeyIdentifiesRow = true;
};

namespace KVTable {

// The description of a table: one property per row (ListOnly rows aside) and one field
// per row (Unlisted rows aside), both in row order; the Key rows are the keys.
TKVTableDescription Describe(const TKVTableHeader &table, const std::vector<TKVColumn> &columns);

} // namespace KVTable

namespace KVEntityRegistry {

// Every registered table description, in a fixed order.
const std::vector<const TKVTableDescription *> &All();
// The description of a table (name trimmed, case ignored); nullptr when none.
const TKVTableDescription *Find(const QString &tableName);

} // namespace KVEntityRegistry
