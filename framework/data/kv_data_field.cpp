/*
 * Builds column descriptions with display defaults taken from their type and name, and keeps them
 * in an owning list. Copies go through KVObject::CopyObject, which works on the declared
 * properties, so plain members such as FieldType need a separate assignment. The list hands out
 * either its own object by index or an independent copy by name.
 */
#include "framework/data/kv_data_field.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_objects.h"

TKVField::TKVField() = default;

TKVField::TKVField(const QString &fieldName, TKVFieldType fieldType, int fieldLength, int fieldDecimals)
    : TKVField(fieldName, fieldType, fieldLength, fieldDecimals, QVariant())
{
}

TKVField::TKVField(
    const QString &fieldName, TKVFieldType fieldType, int fieldLength, int fieldDecimals, const QVariant &fieldValue)
    : FieldName(fieldName), FieldType(fieldType), Length(fieldLength), Decimals(fieldDecimals), Value(fieldValue)
{
    // Only these two types get a mask here; a ftFloat field, for one, starts with an empty one.
    if (fieldType == ftInteger)
        Mask = QStringLiteral("#,###,##0");
    else if (fieldType == ftDecimal)
        Mask = QStringLiteral("###,###,###0.00");
    ColumnLabel = fieldName;
    RowLabel = fieldName;
    // The width starts as the number of characters in the name, so "Nome" gives 4.
    ColumnWidth = static_cast<int>(fieldName.size());
}

// The target keeps its own FieldType and Value, which are not properties.
void TKVField::Assign(const TKVField &source) { KVObject::CopyObject(&source, this); }

TKVDataType TKVField::GetTFieldType() const
{
    switch (FieldType) {
    case ftString:
        return TKVDataType::String;
    case ftInteger:
        return TKVDataType::Integer;
    // Both map to binary Float, so a ftDecimal field never yields the exact Currency type.
    case ftDecimal:
    case ftFloat:
        return TKVDataType::Float;
    case ftDate:
        return TKVDataType::Date;
    case ftBoolean:
        return TKVDataType::Boolean;
    case ftMemo:
        return TKVDataType::WideMemo;
    // Types without a case, such as ftSmallInt, ftBigInt and ftDateTime, end up as Unknown.
    default:
        return TKVDataType::Unknown;
    }
}

TKVField *TKVFieldList::AddField(std::unique_ptr<TKVField> field)
{
    m_fields.push_back(std::move(field));
    // The pointer survives growth of the vector, since only the owning pointers move; it dies with
    // Clear() or the list.
    return m_fields.back().get();
}

TKVField *TKVFieldList::GetField(int index) const
{
    if (index < 0 || index >= Count())
        throw EKVError(QStringLiteral("Chamada com Indice ") + QString::number(index) +
                       QStringLiteral(" está fora do intervalo (classe TKVField)"));
    return m_fields[static_cast<size_t>(index)].get();
}

std::unique_ptr<TKVField> TKVFieldList::FindField(const QString &fieldName) const
{
    const QString name = fieldName.trimmed();
    for (const auto &f : m_fields) {
        if (f->FieldName.trimmed().compare(name, Qt::CaseInsensitive) != 0 || name.isEmpty())
            continue;
        auto copy = std::make_unique<TKVField>();
        KVObject::CopyObject(f.get(), copy.get());
        // Needed because the copy by name leaves FieldType at its default, ftString.
        copy->FieldType = f->FieldType;
        return copy;
    }
    if (name.isEmpty())
        return nullptr;
    throw EKVError(QStringLiteral("Método FindField(). Nome de Campo informado não foi encontrado: ") + name);
}
