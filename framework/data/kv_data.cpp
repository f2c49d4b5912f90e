/*
 * Queries are created and prepared here, and values are moved between records, objects and
 * in-memory tables. The CreateQuery overloads all end in the one with a purpose, which settles the
 * connection and has PrepareQuery load the SQL through QuoteRule. The two data set copies walk an
 * object's Qt properties and pair them with fields by name, so renaming a property or a column
 * silently ends its copying. GetNextId checks its names against the database catalogue before they
 * become part of a statement.
 */
#include "framework/data/kv_data.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_objects.h"
#include "framework/system/kv_system_strings.h"

#include <QMetaProperty>
#include <QObject>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlRecord>

namespace {

// Takes a letter or underscore and up to 62 more letters, digits, underscores or dollar signs, 63
// characters in all. An empty name, or one with quotes, spaces or dots inside, fails, so a name
// that passes can be joined into a statement as a single identifier.
bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
    return re.match(name).hasMatch();
}

TKVConnection *orDefault(TKVConnection *conn) { return conn ? conn : TKVDBConnection::GetInstance()->GetConnection(); }

// What ExistField answers for a plain identifier (an unquoted name, stored in upper
// case), asked in one statement instead of listing every table and then the columns.
bool userColumnExists(TKVConnection *c, const QString &table, const QString &field)
{
    if (!c->Connected())
        throw EKVError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    // The casts give both parameters room for the 63 characters isPlainIdentifier lets through,
    // whatever the length of the catalogue's own name columns. A null system flag counts as a user
    // table, like 0.
    auto q = KVData::CreateQuery(
        QStringLiteral("select 1 from rdb$relations r join rdb$relation_fields f on f.rdb$relation_name = "
                       "r.rdb$relation_name where r.rdb$relation_name = cast(:t as varchar(100)) and "
                       "(r.rdb$system_flag = 0 or r.rdb$system_flag is null) and upper(trim(f.rdb$field_name)) = "
                       "cast(:f as varchar(100))"),
        c);
    q->SetParam(QStringLiteral("t"), table.toUpper());
    q->SetParam(QStringLiteral("f"), field.toUpper());
    q->Open(QStringLiteral("conferir a tabela ") + table);
    return !q->Eof();
}

} // namespace

namespace KVData {

TKVQueryPtr CreateQuery() { return CreateQuery(QString(), nullptr); }

TKVQueryPtr CreateQuery(TKVConnection *conn) { return CreateQuery(QString(), conn); }

TKVQueryPtr CreateQuery(const QString &sql, TKVConnection *conn) { return CreateQuery(sql, false, QString(), conn); }

TKVQueryPtr CreateQuery(const QString &sql, bool toOpen, const QString &purpose, TKVConnection *conn)
{
    // The connection is settled here, so PrepareQuery's own fallback to the default one matters
    // for queries built elsewhere.
    auto qry = std::make_unique<TKVQuery>(orDefault(conn));
    PrepareQuery(*qry, sql, toOpen, purpose);
    return qry;
}

void PrepareQuery(TKVQuery &qry) { PrepareQuery(qry, QString(), false, QString()); }

void PrepareQuery(TKVQuery &qry, const QString &sql, bool toOpen, const QString &purpose)
{
    if (!qry.Connection())
        qry.SetConnection(TKVDBConnection::GetInstance()->GetConnection());
    // Closed before the text changes, so that no result of the old statement stays open under a
    // new one.
    qry.Close();
    qry.SQL.clear();
    // An empty text adds no line, which leaves SQL empty for the caller to fill. Lines appended
    // later do not pass through this call of QuoteRule.
    if (!sql.isEmpty())
        qry.SQL << QuoteRule(sql);
    if (toOpen)
        qry.Open(purpose);
}

// Turns select "S" from t where n = 'a "b"' into select 'S' from t where n = 'a "b"'. A
// double-quoted identifier becomes a string too, so statements passed through here must name their
// columns without quotes. One character replaces one, so the length and the positions stay the
// same.
QString QuoteRule(const QString &sql)
{
    QString out = sql;
    bool inLiteral = false;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c == QLatin1Char('\'')) {
            // Inside a literal, '' is one quote character and does not close it.
            if (inLiteral && i + 1 < out.size() && out[i + 1] == QLatin1Char('\'')) {
                // Steps over the second quote of the pair and leaves inLiteral set: in 'd''água'
                // the literal ends at the last quote, not at the d.
                ++i;
                continue;
            }
            inLiteral = !inLiteral;
        } else if (c == QLatin1Char('"') && !inLiteral) {
            out[i] = QLatin1Char('\'');
        }
    }
    return out;
}

bool ExistTable(TKVConnection *connection, const QString &tableName)
{
    TKVConnection *c = orDefault(connection);
    if (!c->Connected())
        throw EKVError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    const QString wanted = tableName.trimmed();
    const QStringList tables = c->Handle().tables(QSql::TableType(QSql::Tables | QSql::Views));
    for (const QString &t : tables)
        if (t.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ExistField(TKVConnection *connection, const QString &tableName, const QString &fieldName)
{
    TKVConnection *c = orDefault(connection);
    // Asked first because it raises when the connection is closed, and so that a missing table
    // answers false without its columns being read.
    if (!ExistTable(c, tableName))
        return false;
    const QSqlRecord record = c->Handle().record(tableName.trimmed().toUpper());
    const QString wanted = fieldName.trimmed();
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The number is read, not reserved: until a row with it is inserted, a second call gives the same
// one. With codes 3 and 7 in the table the answer is 8.
qint64 GetNextId(const QString &tableName, const QString &fieldName, TKVConnection *conn)
{
    TKVConnection *c = orDefault(conn);
    const QString table = tableName.trimmed();
    const QString field = fieldName.trimmed();
    // The names go into the statement's text, so they must be known columns.
    if (!isPlainIdentifier(table) || !isPlainIdentifier(field) || !userColumnExists(c, table, field))
        throw EKVError(QStringLiteral("Tabela ou campo desconhecido: ") + table + QLatin1Char('.') + field);
    auto qry = CreateQuery(QStringLiteral("select max(") + field + QStringLiteral(") as id_max from ") + table, c);
    qry->Open(QStringLiteral("obter o próximo código de ") + table);
    if (qry->Eof())
        return 1;
    const QVariant v = qry->FieldByName(QStringLiteral("id_max"));
    // max over an empty table still returns one row, holding null, so this is the test that gives
    // an empty table its first code. A column holding nothing but nulls ends here as well.
    if (v.isNull())
        return 1;
    bool ok = false;
    const qint64 max = v.toLongLong(&ok);
    // A maximum that does not convert to a whole number stops the caller; taken as 0 it would hand
    // out code 1.
    if (!ok)
        throw EKVError(QStringLiteral("O maior código de ") + table + QStringLiteral(" não é um número inteiro."));
    return max + 1;
}

QStringList GetListUF()
{
    return {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
            QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
            QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
            QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
            QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
            QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
            QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
}

void SetValuesToDataset(const QObject *obj, TKVDataSet &dataset)
{
    const QMetaObject *m = obj->metaObject();
    // Starts past QObject's own properties, so objectName is not written to a field that happens
    // to share its name.
    for (int i = QObject::staticMetaObject.propertyCount(); i < m->propertyCount(); ++i) {
        const QMetaProperty p = m->property(i);
        const int index = dataset.FieldIndex(QString::fromLatin1(p.name()));
        // A property without a field, a read-only field and an unreadable property are passed over
        // without an error.
        if (index < 0 || dataset.FieldReadOnly(index) || !p.isReadable())
            continue;
        const QVariant v = p.read(obj);
        switch (KVObject::KindOf(p)) {
        case KVObject::PropertyKind::Boolean:
            dataset.SetFieldValue(index, v.toBool() ? QStringLiteral("S") : QStringLiteral("N"));
            break;
        case KVObject::PropertyKind::String:
        case KVObject::PropertyKind::Integer:
        case KVObject::PropertyKind::Double:
            dataset.SetFieldValue(index, v);
            break;
        case KVObject::PropertyKind::Date:
            // An invalid date is written as a null variant, which clears the field instead of
            // storing an odd value.
            dataset.SetFieldValue(index, v.toDate().isValid() ? v : QVariant());
            break;
        case KVObject::PropertyKind::Other:
            break;
        }
    }
}

void GetValuesFromDataset(const TKVDataSet &dataset, QObject *obj)
{
    const QMetaObject *m = obj->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < m->propertyCount(); ++i) {
        const QMetaProperty p = m->property(i);
        const int index = dataset.FieldIndex(QString::fromLatin1(p.name()));
        if (index < 0 || !p.isWritable())
            continue;
        const QVariant v = dataset.FieldValue(index);
        switch (KVObject::KindOf(p)) {
        case KVObject::PropertyKind::Boolean:
            // Reads back the "S" or "N" that SetValuesToDataset writes, by way of the field's
            // text.
            p.write(obj, KVString::ToBoolean(v.toString()));
            break;
        case KVObject::PropertyKind::String:
            p.write(obj, v.isNull() ? QString() : v.toString());
            break;
        case KVObject::PropertyKind::Integer:
            p.write(obj, KVObject::ToInteger(v, p.name()));
            break;
        case KVObject::PropertyKind::Double:
            p.write(obj, KVObject::ToDouble(v, p.name()));
            break;
        case KVObject::PropertyKind::Date: {
            QDate d;
            // The field may hold a date, a timestamp, whose time is dropped, or text. Text is
            // tried in the short form first and then as ISO, such as "2009-04-30"; the second try
            // assigns d anew, so nothing a failed first one left in it survives. A null leaves d
            // invalid, and writing it empties the property.
            if (v.metaType().id() == QMetaType::QDate)
                d = v.toDate();
            else if (v.metaType().id() == QMetaType::QDateTime)
                d = v.toDateTime().date();
            else if (!v.isNull() && !KVDate::TryParseShortDate(v.toString(), d))
                d = QDate::fromString(v.toString().trimmed(), Qt::ISODate); // not a date: stays empty
            p.write(obj, d);
            break;
        }
        case KVObject::PropertyKind::Other:
            break;
        }
    }
}

void GetValuesFromObj(const QObject *objSource, QObject *objTarget) { KVObject::CopyObject(objSource, objTarget); }

void CreateTempTable(TKVMemTable &virtualTable, const TKVFieldList &fieldList)
{
    // Cleared first, so that building the same table twice does not add its fields a second time.
    virtualTable.Clear();
    for (const auto &f : fieldList)
        virtualTable.AddField(f->FieldName.toLower(), f->GetTFieldType(), f->Length, false);
}

} // namespace KVData
