#include "framework/data/kv_data_mem_table.h"

#include "framework/system/kv_exception.h"

void TKVMemTable::Clear()
{
    Close();
    m_fields.clear();
    m_rows.clear();
}

void TKVMemTable::ClearRecords()
{
    m_rows.clear();
    m_buffer.clear();
    if (Active())
        m_state = TKVDataSetState::Browse;
    m_current = -1;
    m_eof = true;
}

void TKVMemTable::AddField(const QString &name, TKVDataType type, int size, bool required)
{
    if (Active())
        throw EKVError(QStringLiteral("Não é possível incluir campos numa tabela aberta."));
    if (FieldIndex(name) >= 0)
        throw EKVError(QStringLiteral("Campo repetido na tabela em memória: ") + name);
    m_fields.push_back({name, type, type == TKVDataType::Float ? 0 : size, required, false});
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
    m_buffer = m_rows[static_cast<size_t>(m_current)];
    m_state = TKVDataSetState::Edit;
}

void TKVMemTable::Post()
{
    if (m_state != TKVDataSetState::Insert && m_state != TKVDataSetState::Edit)
        raiseNotEditing();
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].required && (m_buffer[i].isNull() || m_buffer[i].toString().isEmpty()))
            throw EKVError(QStringLiteral("O campo ") + m_fields[i].name + QStringLiteral(" é obrigatório."));
    if (m_state == TKVDataSetState::Insert) {
        m_rows.push_back(std::move(m_buffer));
        m_current = RecordCount() - 1;
    } else {
        m_rows[static_cast<size_t>(m_current)] = std::move(m_buffer);
    }
    m_buffer.clear();
    m_state = TKVDataSetState::Browse;
    m_eof = false;
}

void TKVMemTable::Cancel()
{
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
    m_buffer[static_cast<size_t>(index)] = value;
}

void TKVMemTable::First()
{
    requireActive();
    Cancel();
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_rows.empty();
}

void TKVMemTable::Next()
{
    requireActive();
    Cancel();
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
