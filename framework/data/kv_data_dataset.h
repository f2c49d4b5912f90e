#pragma once
// The record-set view shared by queries and in-memory tables: fields of the
// current record by name, navigation and the edit state that writes need.
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QVariant>
#include <optional>

enum class TKVDataSetState { Inactive, Browse, Edit, Insert };

class TKVDataSet {
public:
    virtual ~TKVDataSet() = default;

    virtual TKVDataSetState State() const = 0;
    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    // Index of the field of that name (case ignored), -1 when absent.
    virtual int FieldIndex(const QString &name) const = 0;
    virtual bool FieldReadOnly(int index) const = 0;
    virtual QVariant FieldValue(int index) const = 0;
    // Raises EKVError unless the data set is in insert or edit state.
    virtual void SetFieldValue(int index, const QVariant &value) = 0;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;

    bool Active() const { return State() != TKVDataSetState::Inactive; }
    bool IsEmpty() const { return !Active() || (Eof() && !hasCurrentRecord()); }
    QStringList FieldNames() const;
    // Raises EKVError naming the field when there is none of that name.
    int FieldIndexOrRaise(const QString &name) const;
    QVariant FieldByName(const QString &name) const { return FieldValue(FieldIndexOrRaise(name)); }
    void SetFieldByName(const QString &name, const QVariant &value) { SetFieldValue(FieldIndexOrRaise(name), value); }
    // An exact amount, which an amount field keeps as it is; none writes null. An amount
    // field refuses a binary number (double): amounts reach it only in these forms.
    void SetFieldValue(int index, const TKVCurrency &value);
    void SetFieldValue(int index, const std::optional<TKVCurrency> &value);
    void SetFieldByName(const QString &name, const TKVCurrency &value)
    {
        SetFieldValue(FieldIndexOrRaise(name), value);
    }
    void SetFieldByName(const QString &name, const std::optional<TKVCurrency> &value)
    {
        SetFieldValue(FieldIndexOrRaise(name), value);
    }
    bool IsNull(const QString &name) const { return FieldByName(name).isNull(); }

protected:
    virtual bool hasCurrentRecord() const { return !Eof(); }
    [[noreturn]] static void raiseNotEditing();
};
