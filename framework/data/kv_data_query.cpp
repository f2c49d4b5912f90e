#include "framework/data/kv_data_query.h"

#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data_connection.h"
#include "framework/system/kv_exception.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVarLengthArray>

#include <ibase.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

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

// Decimals of a column as the driver reads it: a scaled integer is given as a double
// (with QSql::HighPrecision, as its decimal text) and its scale is the column's; -1 for
// the other columns.
int describedScale(const XSQLVAR &column)
{
    switch (column.sqltype & ~1) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return column.sqlscale < 0 ? -column.sqlscale : -1;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return column.sqlscale != 0 ? qAbs(column.sqlscale) : -1;
    default:
        return -1;
    }
}

// The engine's statement behind an executed query of the engine's driver; 0 for another.
isc_stmt_handle statementOf(const QSqlQuery &query)
{
    const QSqlDriver *driver = query.driver();
    const QSqlResult *result = query.result();
    if (!driver || !result || driver->dbmsType() != QSqlDriver::Interbase)
        return 0;
    const QVariant handle = result->handle();
    if (handle.metaType() != QMetaType::fromType<isc_stmt_handle>())
        return 0;
    return *static_cast<const isc_stmt_handle *>(handle.constData());
}

// The statement's own description of its result, in storage; nullptr when the engine
// gives none.
XSQLDA *describeStatement(isc_stmt_handle statement, std::vector<std::max_align_t> &storage)
{
    // Room for most selects at once; a wider one is described again with its own count.
    short room = 32;
    for (;;) {
        storage.assign((XSQLDA_LENGTH(room) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t), {});
        auto *description = reinterpret_cast<XSQLDA *>(storage.data());
        description->version = SQLDA_VERSION1;
        description->sqln = room;
        ISC_STATUS_ARRAY status{};
        if (isc_dsql_describe(status, &statement, SQL_DIALECT_V6, description))
            return nullptr;
        if (description->sqld <= description->sqln)
            return description;
        room = description->sqld;
    }
}

// Names and scales of the columns of an executed select, from the statement's own
// description (kept in storage). The driver's record() gives the same, but asks the
// catalogue again for every scaled column (a statement of its own each time); the
// description already carries the scale. False when the query is not one of the
// engine's driver.
bool describeFromStatement(const QSqlQuery &query,
                           QStringList &names,
                           std::vector<int> &scales,
                           std::vector<std::max_align_t> &storage)
{
    isc_stmt_handle statement = statementOf(query);
    if (!statement)
        return false;
    const XSQLDA *description = describeStatement(statement, storage);
    if (!description)
        return false;
    names.clear();
    scales.clear();
    for (int i = 0; i < description->sqld; ++i) {
        const XSQLVAR &column = description->sqlvar[i];
        // The driver's own reading of the name, so that names stay what they were.
        names << QString::fromLatin1(column.aliasname, column.aliasname_length).simplified();
        scales.push_back(describedScale(column));
    }
    return true;
}

// The engine's number of the UTF8 character set, in the low byte of a text column's subtype.
constexpr int kCharsetUtf8 = 4;

bool isDirectText(const XSQLVAR &column)
{
    return (column.sqltype & ~1) == SQL_VARYING && (column.sqlsubtype & 0xFF) == kCharsetUtf8;
}

bool isDirectDecimal(const XSQLVAR &column)
{
    const int type = column.sqltype & ~1;
    return (type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64) && column.sqlscale < 0;
}

// The exact decimal text of value / 10^decimals without trailing zeros or a negative
// zero: what RoundDecimalText makes of the driver's text of the same amount.
QString exactDecimalText(qint64 value, int decimals)
{
    const bool negative = value < 0;
    quint64 magnitude = negative ? 0 - quint64(value) : quint64(value);
    // The digits from the last, at least one in front of the point.
    char16_t digits[24];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count <= decimals)
        digits[count++] = u'0';
    int last = 0;
    while (last < decimals && digits[last] == u'0')
        ++last;
    char16_t text[28];
    int size = 0;
    // A negative value is never zero.
    if (negative)
        text[size++] = u'-';
    for (int i = count - 1; i >= decimals; --i)
        text[size++] = digits[i];
    if (last < decimals) {
        text[size++] = u'.';
        for (int i = decimals - 1; i >= last; --i)
            text[size++] = digits[i];
    }
    return QString(reinterpret_cast<const QChar *>(text), size);
}

} // namespace

// A result read by the query itself: the statement's description, pointed at buffers
// of the query's own that the engine fills one row at a time.
struct TKVQuery::TLeituraDireta {
    // The description when every column can be read this way; nullptr otherwise.
    static std::unique_ptr<TLeituraDireta> Para(isc_stmt_handle statement, std::vector<std::max_align_t> description)
    {
        auto *sqlda = reinterpret_cast<XSQLDA *>(description.data());
        std::size_t room = 0;
        for (int i = 0; i < sqlda->sqld; ++i) {
            const XSQLVAR &column = sqlda->sqlvar[i];
            if (!isDirectText(column) && !isDirectDecimal(column))
                return nullptr;
            room += (sizeof(short) + std::size_t(column.sqllen) + sizeof(std::max_align_t) - 1) /
                    sizeof(std::max_align_t);
        }
        std::unique_ptr<TLeituraDireta> direta(new TLeituraDireta);
        direta->statement = statement;
        direta->description = std::move(description);
        direta->buffers.resize(room);
        direta->nulls.resize(std::size_t(sqlda->sqld));
        std::max_align_t *at = direta->buffers.data();
        for (int i = 0; i < sqlda->sqld; ++i) {
            XSQLVAR &column = sqlda->sqlvar[i];
            // A VARCHAR comes as its length (a short) and its bytes.
            column.sqldata = reinterpret_cast<char *>(at);
            column.sqlind = &direta->nulls[std::size_t(i)];
            at += (sizeof(short) + std::size_t(column.sqllen) + sizeof(std::max_align_t) - 1) /
                  sizeof(std::max_align_t);
        }
        return direta;
    }

    XSQLDA *Sqlda() { return reinterpret_cast<XSQLDA *>(description.data()); }
    const XSQLDA *Sqlda() const { return reinterpret_cast<const XSQLDA *>(description.data()); }

    // The next row into the buffers; false at the end. Raises the engine's message.
    bool Next(const QString &purpose)
    {
        ISC_STATUS_ARRAY status{};
        const ISC_STATUS result = isc_dsql_fetch(status, &statement, SQL_DIALECT_V6, Sqlda());
        if (result == 100)
            return false;
        if (result != 0)
            throw EKVError(KVData::ErrorText(purpose, KVData::EngineStatusText(status)));
        return true;
    }

    // The column of the current row as the driver's reading and FieldValue make it: a
    // text, a decimal's exact text; a null as a null text, as the driver gives both.
    QVariant Value(int index) const
    {
        const XSQLVAR &column = Sqlda()->sqlvar[index];
        if ((column.sqltype & 1) && *column.sqlind == -1)
            return QVariant(QMetaType::fromType<QString>());
        const char *data = column.sqldata;
        if (isDirectText(column)) {
            short length = 0;
            std::memcpy(&length, data, sizeof length);
            return QString::fromUtf8(data + sizeof(short), length);
        }
        qint64 value = 0;
        switch (column.sqltype & ~1) {
        case SQL_SHORT: {
            qint16 v = 0;
            std::memcpy(&v, data, sizeof v);
            value = v;
            break;
        }
        case SQL_LONG: {
            qint32 v = 0;
            std::memcpy(&v, data, sizeof v);
            value = v;
            break;
        }
        default:
            std::memcpy(&value, data, sizeof value);
            break;
        }
        return exactDecimalText(value, -column.sqlscale);
    }

    isc_stmt_handle statement = 0;
    std::vector<std::max_align_t> description;
    std::vector<std::max_align_t> buffers;
    std::vector<short> nulls;
};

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
    // An exact amount goes to the engine as its decimal text, which it stores as written.
    const QVariant bound = KVDataAmount::IsAmount(value) ? QVariant(value.value<TKVCurrency>().ToDecimalText(4))
                                                         : value;
    m_params.insert(key, bound);
    if (m_prepared)
        for (int pos : *it)
            m_query.bindValue(pos, bound);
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
    m_direta.reset();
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
            m_fieldScales.clear();
            m_active = true;
        }
        return;
    }
    m_fieldNames.clear();
    m_fieldIndex.clear();
    m_fieldScales.clear();
    std::vector<std::max_align_t> description;
    if (describeFromStatement(m_query, m_fieldNames, m_fieldScales, description)) {
        // The driver has opened the cursor and read nothing of it yet: from here the
        // rows come into the query's buffers, and the driver is never asked for one.
        if (LeituraDireta)
            m_direta = TLeituraDireta::Para(statementOf(m_query), std::move(description));
    } else {
        m_fieldNames.clear();
        m_fieldScales.clear();
        const QSqlRecord record = m_query.record();
        for (int i = 0; i < record.count(); ++i) {
            const QSqlField field = record.field(i);
            m_fieldNames << field.name();
            // A scaled integer column is described as a double with the scale as its precision.
            const bool scaled = field.metaType().id() == QMetaType::Double && field.precision() > 0;
            m_fieldScales.push_back(scaled ? field.precision() : -1);
        }
    }
    for (int i = 0; i < m_fieldNames.size(); ++i)
        m_fieldIndex.insert(m_fieldNames.at(i).toLower(), i);
    m_active = true;
    fetch(purpose);
}

void TKVQuery::fetch(const QString &purpose)
{
    if (m_direta) {
        try {
            m_eof = !m_direta->Next(purpose);
        } catch (const EKVError &) {
            m_active = false;
            m_eof = true;
            throw;
        }
        return;
    }
    m_eof = !m_query.next();
    // A failed fetch must not pass for the end of the records.
    if (m_eof && m_query.lastError().isValid()) {
        m_active = false;
        raise(purpose);
    }
}

int TKVQuery::RowsAffected() { return m_hasQuery ? m_query.numRowsAffected() : -1; }

void TKVQuery::Open(const QString &purpose)
{
    m_readPurpose = purpose;
    run(purpose, true);
}

void TKVQuery::ExecSQL(const QString &purpose) { run(purpose, false); }

void TKVQuery::Close()
{
    if (m_active && m_hasQuery)
        m_query.finish();
    m_direta.reset();
    m_active = false;
    m_eof = true;
}

QString TKVQuery::FieldName(int index) const { return m_fieldNames.value(index); }

int TKVQuery::FieldIndex(const QString &name) const { return m_fieldIndex.value(name.trimmed().toLower(), -1); }

QVariant TKVQuery::FieldValue(int index) const
{
    if (!m_active || m_eof || index < 0 || index >= FieldCount())
        return QVariant();
    if (m_direta)
        return m_direta->Value(index);
    const QVariant value = m_query.value(index);
    const int scale = static_cast<size_t>(index) < m_fieldScales.size() ? m_fieldScales[static_cast<size_t>(index)]
                                                                        : -1;
    if (scale < 0 || value.isNull() || value.typeId() != QMetaType::QString)
        return value;
    QString exact;
    return KVData::RoundDecimalText(value.toString(), scale, exact) ? QVariant(exact) : value;
}

void TKVQuery::SetFieldValue(int, const QVariant &) { raiseNotEditing(); }

void TKVQuery::First()
{
    // The result is read forwards only; going back runs the statement again.
    if (m_active)
        run(m_readPurpose, true);
}

void TKVQuery::Next()
{
    if (m_active && !m_eof)
        fetch(m_readPurpose);
}

namespace {

// RoundDecimalText for the text the driver nearly always gives: an optional sign, ASCII
// digits and at most one point, no exponent and no surrounding space. The same rules,
// worked on one buffer instead of a pattern match and several texts. False when the
// text is not of that plain form (the general reading decides it then).
bool roundPlainDecimalText(const QString &text, int decimals, QString &result)
{
    const char16_t *c = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = c + text.size();
    bool negative = false;
    if (c != end && (*c == u'+' || *c == u'-')) {
        negative = *c == u'-';
        ++c;
    }
    const auto isDigit = [](char16_t x) { return x >= u'0' && x <= u'9'; };
    const char16_t *wholeBegin = c;
    while (c != end && isDigit(*c))
        ++c;
    const char16_t *wholeEnd = c;
    const char16_t *fractionBegin = c;
    if (c != end && *c == u'.') {
        fractionBegin = ++c;
        while (c != end && isDigit(*c))
            ++c;
    }
    const char16_t *fractionEnd = c;
    const qsizetype whole = wholeEnd - wholeBegin;
    const qsizetype fractionDigits = fractionEnd - fractionBegin;
    if (c != end || whole + fractionDigits == 0 || decimals < 0)
        return false;
    // digits: the whole part, then the decimals kept (padded with zeros), one place
    // in front for a carry.
    const qsizetype keep = whole + decimals;
    QVarLengthArray<char16_t, 64> digits(keep + 1);
    char16_t *out = digits.data() + 1;
    std::copy(wholeBegin, wholeEnd, out);
    const qsizetype kept = std::min<qsizetype>(decimals, fractionDigits);
    std::copy(fractionBegin, fractionBegin + kept, out + whole);
    std::fill(out + whole + kept, out + keep, u'0');
    // The rest decides the rounding, halves to the even neighbour.
    const char16_t *rest = fractionBegin + kept;
    bool up = false;
    if (rest != fractionEnd && *rest >= u'5') {
        const bool beyondHalf = *rest > u'5' ||
                                std::any_of(rest + 1, fractionEnd, [](char16_t x) { return x != u'0'; });
        const bool lastOdd = keep > 0 && (out[keep - 1] - u'0') % 2 != 0;
        up = beyondHalf || lastOdd;
    }
    qsizetype point = whole;
    if (up) {
        qsizetype i = keep - 1;
        for (; i >= 0 && out[i] == u'9'; --i)
            out[i] = u'0';
        if (i >= 0) {
            ++out[i];
        } else {
            --out;
            *out = u'1';
            ++point;
        }
    }
    const char16_t *integer = out;
    const char16_t *integerEnd = out + point;
    while (integerEnd - integer > 1 && *integer == u'0')
        ++integer;
    const char16_t *fraction = integerEnd;
    const char16_t *fractionStop = out + (keep + (point - whole));
    while (fractionStop != fraction && fractionStop[-1] == u'0')
        --fractionStop;
    const bool integerEmpty = integer == integerEnd;
    const bool zero = (integerEmpty || (integerEnd - integer == 1 && *integer == u'0')) && fraction == fractionStop;
    QString rounded;
    rounded.reserve((integerEnd - integer) + (fractionStop - fraction) + 3);
    if (negative && !zero)
        rounded += u'-';
    if (integerEmpty)
        rounded += u'0';
    else
        rounded.append(reinterpret_cast<const QChar *>(integer), integerEnd - integer);
    if (fraction != fractionStop) {
        rounded += u'.';
        rounded.append(reinterpret_cast<const QChar *>(fraction), fractionStop - fraction);
    }
    result = std::move(rounded);
    return true;
}

} // namespace

bool KVData::RoundDecimalText(const QString &text, int decimals, QString &result)
{
    if (roundPlainDecimalText(text, decimals, result))
        return true;
    // Sign, ASCII digits with an optional point, optional exponent, blanks around: the
    // exponent is applied to the point and the plain form rounded.
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]{1,3}))?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch() || decimals < 0 || m.capturedLength(2) + m.capturedLength(3) == 0)
        return false;
    QString digits = m.captured(2) + m.captured(3);
    // Position of the decimal point in digits once the exponent is applied.
    qsizetype point = m.capturedLength(2) + m.captured(4).toInt();
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (point > digits.size())
        digits.append(QString(point - digits.size(), QLatin1Char('0')));
    digits.insert(point, QLatin1Char('.'));
    return roundPlainDecimalText(m.captured(1) + digits, decimals, result);
}
