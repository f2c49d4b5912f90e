#include "framework/data/kv_data_query.h"

#include "framework/data/kv_data_connection.h"
#include "framework/system/kv_exception.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Replaces each ":name" outside literals, quoted names and comments by "?" and
// records the position of every name.
QString toPositional(const QString &sql, QHash<QString, std::vector<int>> &positions, QStringList &order)
{
    QString out;
    out.reserve(sql.size());
    int count = 0;
    const int n = static_cast<int>(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, qMin(j, n - 1) - i + 1);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = static_cast<int>(sql.indexOf(QLatin1Char('\n'), i));
            if (j < 0)
                j = n - 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = static_cast<int>(sql.indexOf(QStringLiteral("*/"), i + 2));
            j = j < 0 ? n - 1 : j + 1;
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1]) &&
            (i == 0 || (sql[i - 1] != QLatin1Char(':') && !isNameChar(sql[i - 1])))) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toLower();
            auto &list = positions[name];
            if (list.empty())
                order << name;
            list.push_back(count++);
            out += QLatin1Char('?');
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

TKVQuery::TKVQuery(TKVConnection *connection) : m_conn(connection) {}

TKVQuery::~TKVQuery() { Close(); }

void TKVQuery::SetConnection(TKVConnection *connection)
{
    Close();
    m_conn = connection;
    m_prepared = false;
}

TKVConnection *TKVQuery::connection()
{
    if (!m_conn)
        m_conn = TKVDBConnection::GetInstance()->GetConnection();
    return m_conn;
}

QString TKVQuery::SQLText() const
{
    if (SQL.size() == 1)
        return SQL.front();
    return SQL.join(QLatin1Char('\n'));
}

void TKVQuery::parse()
{
    const QString source = SQLText();
    if (m_parsed && source == m_parsedSource && ParamCheck == m_parsedParamCheck)
        return;
    QHash<QString, std::vector<int>> positions;
    QStringList order;
    m_engineText = ParamCheck ? toPositional(source, positions, order) : source;
    m_paramPositions = std::move(positions);
    m_paramOrder = order;
    // Values given before the text changed survive for the names still present.
    for (auto it = m_params.begin(); it != m_params.end();)
        it = m_paramPositions.contains(it.key()) ? std::next(it) : m_params.erase(it);
    m_parsedSource = source;
    m_parsedParamCheck = ParamCheck;
    m_parsed = true;
    m_prepared = false;
}

QStringList TKVQuery::ParamNames()
{
    parse();
    return m_paramOrder;
}

void TKVQuery::SetParam(const QString &name, const QVariant &value)
{
    parse();
    QString key = name.trimmed().toLower();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    auto it = m_paramPositions.constFind(key);
    if (it == m_paramPositions.constEnd())
        throw EKVError(QStringLiteral("Parâmetro não encontrado no comando SQL: ") + name.trimmed());
    m_params.insert(key, value);
    if (m_prepared)
        for (int pos : *it)
            m_query.bindValue(pos, value);
}

void TKVQuery::raise(const QString &purpose)
{
    const QString message = KVData::EngineMessage(m_query.lastError());
    m_prepared = false;
    throw EKVError(KVData::ErrorText(purpose, message));
}

void TKVQuery::ensurePrepared(const QString &purpose)
{
    TKVConnection *c = connection();
    if (m_prepared && m_preparedConn == c && m_preparedGeneration == c->Generation())
        return;
    m_query = QSqlQuery(c->Handle());
    m_query.setForwardOnly(true);
    m_query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    m_hasQuery = true;
    m_preparedConn = c;
    m_preparedGeneration = c->Generation();
    if (!ParamCheck) {
        m_prepared = true;
        return;
    }
    if (!m_query.prepare(m_engineText))
        raise(purpose);
    for (const QString &name : std::as_const(m_paramOrder)) {
        auto value = m_params.constFind(name);
        if (value == m_params.constEnd()) {
            m_prepared = false;
            throw EKVError(KVData::ErrorText(purpose, QStringLiteral("Parâmetro sem valor: ") + name));
        }
        for (int pos : m_paramPositions.value(name))
            m_query.bindValue(pos, *value);
    }
    m_prepared = true;
}

void TKVQuery::run(const QString &purpose, bool select)
{
    TKVConnection *c = connection();
    if (!c->Connected())
        throw EKVError(KVData::ErrorText(purpose, QStringLiteral("A conexão com o banco de dados não está aberta.")));
    if (m_active) {
        m_query.finish();
        m_active = false;
    }
    m_eof = true;
    parse();
    ensurePrepared(purpose);
    const bool ok = ParamCheck ? m_query.exec() : m_query.exec(m_engineText);
    if (!ok)
        raise(purpose);
    if (!select || !m_query.isSelect()) {
        if (m_query.isSelect())
            m_query.finish();
        if (select) {
            m_fieldNames.clear();
            m_fieldIndex.clear();
            m_active = true;
        }
        return;
    }
    const QSqlRecord record = m_query.record();
    m_fieldNames.clear();
    m_fieldIndex.clear();
    for (int i = 0; i < record.count(); ++i) {
        m_fieldNames << record.fieldName(i);
        m_fieldIndex.insert(record.fieldName(i).toLower(), i);
    }
    m_active = true;
    fetch(purpose);
}

void TKVQuery::fetch(const QString &purpose)
{
    m_eof = !m_query.next();
    // A failed fetch must not pass for the end of the records.
    if (m_eof && m_query.lastError().isValid()) {
        m_active = false;
        raise(purpose);
    }
}

int TKVQuery::RowsAffected() { return m_hasQuery ? m_query.numRowsAffected() : -1; }

void TKVQuery::Open(const QString &purpose) { run(purpose, true); }

void TKVQuery::ExecSQL(const QString &purpose) { run(purpose, false); }

void TKVQuery::Close()
{
    if (m_active && m_hasQuery)
        m_query.finish();
    m_active = false;
    m_eof = true;
}

QString TKVQuery::FieldName(int index) const { return m_fieldNames.value(index); }

int TKVQuery::FieldIndex(const QString &name) const { return m_fieldIndex.value(name.trimmed().toLower(), -1); }

QVariant TKVQuery::FieldValue(int index) const
{
    if (!m_active || m_eof || index < 0 || index >= FieldCount())
        return QVariant();
    return m_query.value(index);
}

void TKVQuery::SetFieldValue(int, const QVariant &) { raiseNotEditing(); }

void TKVQuery::First()
{
    // The result is read forwards only; going back runs the statement again.
    if (m_active)
        run(QString(), true);
}

void TKVQuery::Next()
{
    if (m_active && !m_eof)
        fetch(QStringLiteral("ler os registros"));
}
