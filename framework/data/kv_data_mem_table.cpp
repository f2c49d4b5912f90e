/*
 * Keeps records as rows of variants, one value per field in field order, and moves a cursor over
 * them. Append and Edit fill a separate buffer, field writes go to that buffer, and Post moves it
 * into the rows, so Cancel only has to drop it. The state decides whether reads come from the
 * buffer or from the current row. When index fields are set, the rows are kept sorted by them, and
 * posting places each record by its key.
 */
#include "framework/data/kv_data_mem_table.h"

#include "framework/data/kv_data_amount.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_ordem_alfabetica.h"

#include <QStringList>
#include <algorithm>

void TKVMemTable::Clear()
{
    Close();
    m_fields.clear();
    m_rows.clear();
}

void TKVMemTable::ClearRecords()
{
    m_rows.clear();
    // A pending insert or edit is dropped with the rows, so an open table returns to browsing,
    // with no current record.
    m_buffer.clear();
    if (Active())
        m_state = TKVDataSetState::Browse;
    m_current = -1;
    m_eof = true;
}

void TKVMemTable::AddField(const QString &name, TKVDataType type, int size, bool required)
{
    // A buffer exists only while the table is open, so refusing here keeps its size equal to the
    // field count.
    if (Active())
        throw EKVError(QStringLiteral("Não é possível incluir campos numa tabela aberta."));
    if (FieldIndex(name) >= 0)
        throw EKVError(QStringLiteral("Campo repetido na tabela em memória: ") + name);
    const bool number = type == TKVDataType::Float || type == TKVDataType::Currency;
    m_fields.push_back({name, type, number ? 0 : size, required, false});
    // Close() keeps the rows, so a reopened table may already hold records; they get a null value
    // for the new field.
    for (auto &row : m_rows)
        row.resize(m_fields.size());
}

void TKVMemTable::Open()
{
    if (Active())
        return;
    m_state = TKVDataSetState::Browse;
    First();
}

void TKVMemTable::Close()
{
    m_state = TKVDataSetState::Inactive;
    m_buffer.clear();
    m_current = -1;
    m_eof = true;
}

void TKVMemTable::requireActive() const
{
    if (!Active())
        throw EKVError(QStringLiteral("A tabela em memória não está aberta."));
}

void TKVMemTable::Append()
{
    requireActive();
    // A pending insert or edit is stored first rather than lost. If Post() raises, no new record
    // is begun.
    if (m_state != TKVDataSetState::Browse)
        Post();
    m_buffer.assign(m_fields.size(), QVariant());
    m_state = TKVDataSetState::Insert;
}

void TKVMemTable::Edit()
{
    requireActive();
    if (!hasCurrentRecord())
        throw EKVError(QStringLiteral("Não há registro para alterar."));
    // The edit works on a copy; the stored row stays unchanged until Post().
    m_buffer = m_rows[static_cast<size_t>(m_current)];
    m_state = TKVDataSetState::Edit;
}

void TKVMemTable::Post()
{
    if (m_state != TKVDataSetState::Insert && m_state != TKVDataSetState::Edit)
        raiseNotEditing();
    // The check runs before anything changes, so after a failure the buffer and the state remain
    // and the caller can correct the value and post again. An empty text counts as missing, while
    // the number 0 passes, its text being "0".
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].required && (m_buffer[i].isNull() || m_buffer[i].toString().isEmpty()))
            throw EKVError(QStringLiteral("O campo ") + m_fields[i].name + QStringLiteral(" é obrigatório."));
    // An edit may change the key, so in an indexed table the old row is taken out and the buffer
    // is inserted again as if new. The record lands behind others with the same key, even if its
    // own key did not change.
    if (m_state == TKVDataSetState::Edit && !m_indexFields.empty()) {
        m_rows.erase(m_rows.begin() + m_current);
        m_state = TKVDataSetState::Insert;
    }
    if (m_state == TKVDataSetState::Insert) {
        const size_t at = m_indexFields.empty() ? m_rows.size() : insertPosition(m_buffer);
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(m_buffer));
        // The posted record becomes current wherever the sort order put it.
        m_current = static_cast<int>(at);
    } else {
        m_rows[static_cast<size_t>(m_current)] = std::move(m_buffer);
    }
    m_buffer.clear();
    m_state = TKVDataSetState::Browse;
    m_eof = false;
}

void TKVMemTable::Cancel()
{
    // m_current is not touched by Append() or Edit(), so the record that was current before is
    // current again.
    if (m_state == TKVDataSetState::Insert || m_state == TKVDataSetState::Edit) {
        m_buffer.clear();
        m_state = TKVDataSetState::Browse;
    }
}

QString TKVMemTable::FieldName(int index) const
{
    return index >= 0 && index < FieldCount() ? m_fields[static_cast<size_t>(index)].name : QString();
}

int TKVMemTable::FieldIndex(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (int i = 0; i < FieldCount(); ++i)
        if (m_fields[static_cast<size_t>(i)].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TKVMemTable::FieldValue(int index) const
{
    if (index < 0 || index >= FieldCount())
        return QVariant();
    // While a record is being inserted or edited, reads see the values not yet posted.
    if (m_state == TKVDataSetState::Insert || m_state == TKVDataSetState::Edit)
        return m_buffer[static_cast<size_t>(index)];
    if (!hasCurrentRecord())
        return QVariant();
    return m_rows[static_cast<size_t>(m_current)][static_cast<size_t>(index)];
}

void TKVMemTable::SetFieldValue(int index, const QVariant &value)
{
    if (m_state != TKVDataSetState::Insert && m_state != TKVDataSetState::Edit)
        raiseNotEditing();
    if (index < 0 || index >= FieldCount())
        throw EKVError(QStringLiteral("Campo fora do intervalo: ") + QString::number(index));
    const FieldDef &field = m_fields[static_cast<size_t>(index)];
    // A null is stored as it is, also in a Currency field, so an absent amount stays distinct from
    // zero.
    if (field.type != TKVDataType::Currency || value.isNull()) {
        m_buffer[static_cast<size_t>(index)] = value;
        return;
    }
    // An amount field keeps the exact amount. A double would have to be rounded on the
    // way in, silently: it is refused, and the caller says which amount it means.
    if (KVDataAmount::IsBinaryNumber(value))
        throw EKVError(QStringLiteral("O campo %1 guarda valores exatos e não aceita o número binário %2.")
                           .arg(field.name, value.toString()));
    m_buffer[static_cast<size_t>(index)] = KVDataAmount::ToVariant(KVDataAmount::FromVariant(value));
}

void TKVMemTable::First()
{
    requireActive();
    // Moving the cursor discards a pending insert or edit; callers that want it kept must call
    // Post() first.
    Cancel();
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_rows.empty();
}

void TKVMemTable::Next()
{
    requireActive();
    Cancel();
    // Past the last record the cursor stays on it and only m_eof changes. With 3 records, the
    // third Next() after First() leaves m_current at 2 and sets m_eof, which ends a reading loop.
    if (m_current + 1 < RecordCount())
        ++m_current;
    else
        m_eof = true;
}

bool TKVMemTable::Eof() const { return m_eof; }

void TKVMemTable::SetFieldReadOnly(const QString &name, bool readOnly)
{
    m_fields[static_cast<size_t>(FieldIndexOrRaise(name))].readOnly = readOnly;
}

bool TKVMemTable::FieldReadOnly(int index) const
{
    return index >= 0 && index < FieldCount() && m_fields[static_cast<size_t>(index)].readOnly;
}

void TKVMemTable::SetIndexFieldNames(const QString &names)
{
    // The names are resolved into a local list first, so an unknown name raises while the previous
    // index and row order are still intact.
    std::vector<int> fields;
    const QStringList parts =
        QString(names).replace(QLatin1Char(';'), QLatin1Char(',')).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const int index = FieldIndex(part.trimmed());
        if (index < 0)
            throw EKVError(QStringLiteral("Campo do índice não existe na tabela em memória: ") + part.trimmed());
        fields.push_back(index);
    }
    m_indexNames = names;
    m_indexFields = std::move(fields);
    // The stable sort leaves records with equal keys in their present order. With no index fields
    // the rows are not rearranged; only later posts go to the end.
    if (!m_indexFields.empty())
        std::stable_sort(
            m_rows.begin(), m_rows.end(), [this](const std::vector<QVariant> &a, const std::vector<QVariant> &b) {
                return keyLess(a, b);
            });
    if (Active() && m_state == TKVDataSetState::Browse)
        First();
}

// Strict ordering by the index fields in turn: the first field that differs decides, and equal
// keys give false both ways, as the sort and the binary search require.
bool TKVMemTable::keyLess(const std::vector<QVariant> &a, const std::vector<QVariant> &b) const
{
    for (const int field : m_indexFields) {
        const QVariant &x = a[static_cast<size_t>(field)];
        const QVariant &y = b[static_cast<size_t>(field)];
        int order = 0;
        // Amounts are compared as exact values, without passing through double.
        if (m_fields[static_cast<size_t>(field)].type == TKVDataType::Currency) {
            const TKVCurrency ax = KVDataAmount::FromVariant(x);
            const TKVCurrency ay = KVDataAmount::FromVariant(y);
            order = ax < ay ? -1 : (ay < ax ? 1 : 0);
            if (order != 0)
                return order < 0;
            continue;
        }
        const bool numeric = m_fields[static_cast<size_t>(field)].type == TKVDataType::Integer ||
                             m_fields[static_cast<size_t>(field)].type == TKVDataType::Float;
        if (numeric) {
            // A null converts to 0 here, so it sorts together with real zeros.
            const double dx = x.toDouble();
            const double dy = y.toDouble();
            order = dx < dy ? -1 : (dy < dx ? 1 : 0);
        } else {
            // Texts as the user reads a list: in Portuguese alphabetic order.
            order = KVOrdemAlfabetica::Comparar(x.toString(), y.toString());
        }
        if (order != 0)
            return order < 0;
    }
    return false;
}

size_t TKVMemTable::insertPosition(const std::vector<QVariant> &row) const
{
    // Binary search, valid only because the rows are already sorted by the same keys. The upper
    // bound puts a new record behind its equals: with keys 10, 20, 20, 30, a new 20 goes to
    // position 3.
    const auto it = std::upper_bound(
        m_rows.begin(), m_rows.end(), row, [this](const std::vector<QVariant> &a, const std::vector<QVariant> &b) {
            return keyLess(a, b);
        });
    return static_cast<size_t>(it - m_rows.begin());
}

void TKVMemTable::Delete()
{
    requireActive();
    Cancel();
    if (!hasCurrentRecord())
        return;
    m_rows.erase(m_rows.begin() + m_current);
    // After the erase the same index points at the following record. If the last one was removed,
    // the cursor steps back: deleting index 2 of 3 gives 1, and deleting the sole record gives -1,
    // meaning none.
    if (m_current >= RecordCount())
        m_current = RecordCount() - 1;
    m_eof = m_rows.empty();
}
