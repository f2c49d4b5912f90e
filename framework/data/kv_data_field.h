#pragma once
// Field descriptions: how one column of an entity model is typed, sized, labelled,
// masked and checked, and the owning list a model builds of them.
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

enum TKVFieldType : int {
    ftString,
    ftByte,
    ftSmallInt,
    ftInteger,
    ftDecimal,
    ftFloat,
    ftDateTime,
    ftDate,
    ftTime,
    ftBoolean,
    ftMemo,
    ftImage,
    ftBlob,
    ftBigInt,
    ftUnknown
};

enum TKVControlType : int {
    ctCalcEdit,
    ctCheckBox,
    ctTimeEdit,
    ctDateEdit,
    ctDateTimeEdit,
    ctImageEdit,
    ctMemoEdit,
    ctTextEdit,
    ctMaskEdit,
    ctEditSearch,
    ctCombobox
};

// Column types of in-memory tables and result sets. A Currency column holds exact
// amounts (framework/data/kv_data_amount.h); Float holds binary numbers that are no
// amounts.
enum class TKVDataType { Unknown, String, Integer, Float, Date, Boolean, WideMemo, Blob, Currency };

class TKVField : public QObject {
    Q_OBJECT
    // Copied by name (KVObject::CopyObject); FieldType, KVControlType, Value and
    // DefaultValue are plain members and are never copied that way.
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(int Length MEMBER Length)
    Q_PROPERTY(int Decimals MEMBER Decimals)
    Q_PROPERTY(QString Mask MEMBER Mask)
    Q_PROPERTY(QString ColumnLabel MEMBER ColumnLabel)
    Q_PROPERTY(QString RowLabel MEMBER RowLabel)
    Q_PROPERTY(int ColumnWidth MEMBER ColumnWidth)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool IsVirtual MEMBER IsVirtual)
    Q_PROPERTY(bool IsPrimaryKey MEMBER IsPrimaryKey)
    Q_PROPERTY(bool IsRequired MEMBER IsRequired)
    Q_PROPERTY(bool IsUnique MEMBER IsUnique)
    Q_PROPERTY(bool IsReadOnly MEMBER IsReadOnly)
    Q_PROPERTY(bool IsAutoIncrement MEMBER IsAutoIncrement)
    Q_PROPERTY(bool IsBoolean MEMBER IsBoolean)
    Q_PROPERTY(bool OnlyNumeric MEMBER OnlyNumeric)
    Q_PROPERTY(bool TruncateIfExceedLength MEMBER TruncateIfExceedLength)
    Q_PROPERTY(bool IsForeignKey MEMBER IsForeignKey)
    Q_PROPERTY(QString Hint MEMBER Hint)
    Q_PROPERTY(bool ShowHint MEMBER ShowHint)
    Q_PROPERTY(bool ColumnVisible MEMBER ColumnVisible)
    Q_PROPERTY(QString PasswordChar MEMBER PasswordChar)
    Q_PROPERTY(bool Enable MEMBER Enable)

public:
    // clang-format off
    TKVField();
    TKVField(const QString &fieldName, TKVFieldType fieldType, int fieldLength, int fieldDecimals);
    TKVField(const QString &fieldName, TKVFieldType fieldType, int fieldLength, int fieldDecimals,
             const QVariant &fieldValue);
    // clang-format on

    // Text, integer and Boolean attributes of source copied by name.
    void Assign(const TKVField &source);
    TKVDataType GetTFieldType() const;

    QString FieldName;
    TKVFieldType FieldType = ftString;
    int Length = 0;
    int Decimals = 0;
    QVariant Value;
    QVariant DefaultValue;
    QString Mask;
    QString ColumnLabel;
    QString RowLabel;
    int ColumnWidth = 0;
    bool Visible = true;
    bool IsVirtual = false;
    bool IsPrimaryKey = false;
    bool IsRequired = false;
    bool IsUnique = false;
    bool IsReadOnly = false;
    bool IsAutoIncrement = false;
    bool IsBoolean = false;
    bool OnlyNumeric = false;
    bool TruncateIfExceedLength = false;
    bool IsForeignKey = false;
    TKVControlType KVControlType = ctCalcEdit;
    QString Hint;
    bool ShowHint = false;
    bool ColumnVisible = true;
    QString PasswordChar;
    bool Enable = true;
};

class TKVFieldList {
public:
    TKVFieldList() = default;
    TKVFieldList(const TKVFieldList &) = delete;
    TKVFieldList &operator=(const TKVFieldList &) = delete;

    // The list takes ownership; returns the added description.
    TKVField *AddField(std::unique_ptr<TKVField> field);
    TKVField *AddField(TKVField *field) { return AddField(std::unique_ptr<TKVField>(field)); }
    int Count() const { return static_cast<int>(m_fields.size()); }
    // Raises EKVError "Chamada com Indice N está fora do intervalo (classe TKVField)".
    TKVField *GetField(int index) const;
    // A separate copy of the description named fieldName (trimmed, case ignored):
    // properties by name plus FieldType; Value, DefaultValue and KVControlType as
    // new. nullptr for a blank name; EKVError when the list lacks the name.
    std::unique_ptr<TKVField> FindField(const QString &fieldName) const;
    std::unique_ptr<TKVField> FieldByName(const QString &fieldName) const { return FindField(fieldName); }
    void Clear() { m_fields.clear(); }

    auto begin() const { return m_fields.begin(); }
    auto end() const { return m_fields.end(); }

private:
    std::vector<std::unique_ptr<TKVField>> m_fields;
};
