#pragma once
// The small in-memory table that TKVJSON fills from lists of JSON records:
// typed columns, rows appended and edited one at a time, a current row.
#include <QString>
#include <QVariant>
#include <vector>

enum class TKVJSONFieldType { Float, Boolean, String };

class TKVJSONTable {
public:
    struct Field {
        QString name;
        TKVJSONFieldType type = TKVJSONFieldType::String;
        int size = 0;
    };

    void AddField(const QString &name, TKVJSONFieldType type, int size = 0);
    void Open() { m_active = true; }
    bool Active() const { return m_active; }

    int FieldCount() const { return int(m_fields.size()); }
    const Field &FieldAt(int index) const { return m_fields.at(size_t(index)); }
    // Index of the column of that name (case ignored), -1 when absent.
    int FieldIndex(const QString &name) const;

    int RecordCount() const { return int(m_rows.size()); }
    // Current row, 0-based; -1 on an empty table.
    int RecNo() const { return m_current; }
    void First() { m_current = m_rows.empty() ? -1 : 0; }
    void Next();
    bool Eof() const { return m_current < 0 || m_current >= RecordCount(); }

    // Edit buffer: Append starts a new row, Edit the current one; Post keeps it.
    void Append();
    void Edit();
    void Post();
    void Cancel();
    bool Editing() const { return m_editing; }

    // Value of the current row (or of the edit buffer); raises when the column is missing.
    QVariant FieldByName(const QString &name) const;
    QString FieldAsString(const QString &name) const;
    // Raises unless editing; the text is converted to the column's type
    // (empty text gives null; numbers with '.' as decimal point; "true"/"false").
    void SetFieldAsString(const QString &name, const QString &text);
    void SetFieldByName(const QString &name, const QVariant &value);

    void DisableControls() { ++m_disabled; }
    void EnableControls() { if (m_disabled > 0) --m_disabled; }
    bool ControlsDisabled() const { return m_disabled > 0; }

private:
    int fieldIndexOrRaise(const QString &name) const;
    void requireEditing() const;

    std::vector<Field> m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    std::vector<QVariant> m_buffer;
    int m_current = -1;
    bool m_active = false;
    bool m_editing = false;
    bool m_appending = false;
    int m_disabled = 0;
};
