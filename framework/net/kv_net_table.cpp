/*
 * Keeps rows as vectors of variants parallel to the column list and routes changes through one
 * edit buffer. Append or Edit fills the buffer, the setters change it, and Post copies it into the
 * rows while Cancel drops it. Reads take the buffer while editing and the current row otherwise.
 * Failures are raised as EKVError with a message for the user.
 */
#include "framework/net/kv_net_table.h"

#include "framework/system/kv_exception.h"

#include <QLocale>

void TKVJSONTable::AddField(const QString &name, TKVJSONFieldType type, int size)
{
    if (FieldIndex(name) >= 0)
        throw EKVError(QStringLiteral("O campo \"%1\" já existe na tabela.").arg(name));
    m_fields.push_back({name, type, size});
    // Existing rows get a null cell for the new column, because cells are found by column index
    // and a row must be as wide as the column list.
    for (auto &row : m_rows)
        row.emplace_back();
}

int TKVJSONTable::FieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TKVJSONTable::fieldIndexOrRaise(const QString &name) const
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw EKVError(QStringLiteral("Campo \"%1\" não encontrado.").arg(name));
    return index;
}

void TKVJSONTable::requireEditing() const
{
    if (!m_editing)
        throw EKVError(QStringLiteral("A tabela não está em edição."));
}

void TKVJSONTable::Next()
{
    // The last step goes one past the final row, which is what makes Eof true. An empty table
    // stays at -1.
    if (m_current >= 0 && m_current < RecordCount())
        ++m_current;
}

void TKVJSONTable::Append()
{
    if (!m_active)
        throw EKVError(QStringLiteral("A tabela não está aberta."));
    // The new row exists just in the buffer, all null, until Post; the current row does not move
    // yet.
    m_buffer.assign(m_fields.size(), QVariant());
    m_editing = true;
    m_appending = true;
}

void TKVJSONTable::Edit()
{
    if (Eof())
        throw EKVError(QStringLiteral("A tabela não tem registro atual para editar."));
    // Works on a copy, so Cancel has nothing to restore.
    m_buffer = m_rows[size_t(m_current)];
    m_editing = true;
    m_appending = false;
}

void TKVJSONTable::Post()
{
    requireEditing();
    if (m_appending) {
        m_rows.push_back(m_buffer);
        // The added row becomes the current one: posting a third row sets the index to 2.
        m_current = RecordCount() - 1;
    } else {
        // The target is the row that is current now, not one remembered by Edit, so the current
        // row must not be moved between Edit and Post.
        m_rows[size_t(m_current)] = m_buffer;
    }
    m_editing = false;
}

void TKVJSONTable::Cancel()
{
    m_editing = false;
    m_buffer.clear();
}

QVariant TKVJSONTable::FieldByName(const QString &name) const
{
    const int index = fieldIndexOrRaise(name);
    // Values just set can be read back before Post, even when the table has no rows yet.
    if (m_editing)
        return m_buffer[size_t(index)];
    if (Eof())
        return QVariant();
    return m_rows[size_t(m_current)][size_t(index)];
}

QString TKVJSONTable::FieldAsString(const QString &name) const
{
    const QVariant v = FieldByName(name);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as "0.3". The C locale
    // keeps '.' as the decimal point whatever the user's language.
    if (v.typeId() == QMetaType::Double)
        return QLocale::c().toString(v.toDouble(), 'g', 15);
    return v.toString();
}

void TKVJSONTable::SetFieldAsString(const QString &name, const QString &text)
{
    const int index = fieldIndexOrRaise(name);
    requireEditing();
    const Field &field = m_fields[size_t(index)];
    QVariant value;
    // Empty text skips the conversion and stores a null, whatever the column type.
    if (!text.isEmpty()) {
        switch (field.type) {
        case TKVJSONFieldType::Float: {
            bool ok = false;
            const double d = QLocale::c().toDouble(text.trimmed(), &ok);
            // Raising here leaves the buffer as it was, because the cell is assigned after the
            // conversion has succeeded.
            if (!ok)
                throw EKVError(QStringLiteral("\"%1\" não é um número válido.").arg(text));
            value = d;
            break;
        }
        case TKVJSONFieldType::Boolean:
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                value = true;
            else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                value = false;
            else
                throw EKVError(QStringLiteral("\"%1\" não é um valor lógico válido.").arg(text));
            break;
        case TKVJSONFieldType::String:
            value = text;
            break;
        }
    }
    m_buffer[size_t(index)] = value;
}

void TKVJSONTable::SetFieldByName(const QString &name, const QVariant &value)
{
    const int index = fieldIndexOrRaise(name);
    requireEditing();
    // Stored as given, with no conversion to the column's type.
    m_buffer[size_t(index)] = value;
}
