#pragma once
// An in-memory table: named, typed fields and records kept in memory, read and
// written through the same data-set view as a query.
#include "framework/data/kv_data_dataset.h"
#include "framework/data/kv_data_field.h"

#include <QString>
#include <QVariant>
#include <vector>

class TKVMemTable : public TKVDataSet {
public:
    struct FieldDef {
        QString name;
        TKVDataType type = TKVDataType::String;
        int size = 0;
        bool required = false;
        bool readOnly = false;
    };

    // Removes fields and records (the table is closed).
    void Clear();
    // Removes the records only.
    void ClearRecords();
    // Only while closed; raises EKVError for a repeated name. A Currency field holds an
    // exact amount (KVDataAmount) or null: it takes an amount, a whole number or a decimal
    // text, and refuses a binary number (double) with EKVError.
    void AddField(const QString &name, TKVDataType type, int size = 0, bool required = false);
    const std::vector<FieldDef> &FieldDefs() const { return m_fields; }
    // A read-only field is skipped by the object-to-record copy.
    void SetFieldReadOnly(const QString &name, bool readOnly);

    void Open();
    void Close();
    // New record in insert state; Post() adds it after the current one's position (at the end).
    void Append();
    // The current record in edit state.
    void Edit();
    // Stores the record being inserted or edited (a required field without value raises).
    void Post();
    void Cancel();
    // Removes the current record (a pending insert or edit is dropped); the next
    // record, else the previous one, becomes current.
    void Delete();
    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    // Keeps the records in the order of these fields (names separated by ',' or ';',
    // texts compared without case, numbers by value); records with equal keys stay in
    // the order they were posted. Empty: posting order. Existing records are re-sorted
    // and the first becomes current.
    void SetIndexFieldNames(const QString &names);
    QString IndexFieldNames() const { return m_indexNames; }
    int RecNo() const { return m_current; }

    // TKVDataSet
    TKVDataSetState State() const override { return m_state; }
    int FieldCount() const override { return static_cast<int>(m_fields.size()); }
    QString FieldName(int index) const override;
    int FieldIndex(const QString &name) const override;
    bool FieldReadOnly(int index) const override;
    QVariant FieldValue(int index) const override;
    void SetFieldValue(int index, const QVariant &value) override;
    using TKVDataSet::SetFieldValue;
    void First() override;
    void Next() override;
    bool Eof() const override;

protected:
    bool hasCurrentRecord() const override { return m_current >= 0 && m_current < RecordCount(); }

private:
    void requireActive() const;
    bool keyLess(const std::vector<QVariant> &a, const std::vector<QVariant> &b) const;
    // Where a record of that key goes: after every record whose key is not greater.
    size_t insertPosition(const std::vector<QVariant> &row) const;
    QString m_indexNames;
    std::vector<int> m_indexFields;
    std::vector<FieldDef> m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    std::vector<QVariant> m_buffer;
    TKVDataSetState m_state = TKVDataSetState::Inactive;
    int m_current = -1;
    bool m_eof = true;
};
