/*
 * Turns a model and its table description into SQL and runs it. Writes collect their lines and
 * values in a TStatement, and execute() sends them, raising a new error with the readable
 * statement when the run fails. Counts and reads use a TStatement only as the WHERE clause and
 * open their query directly, so their errors pass through unchanged. Operations that match a key
 * check that key before they build any SQL. Nothing is kept between calls, and each statement gets
 * its own query.
 */
#include "entities/model/kv_entity_mananger.h"

#include "entities/model/entity_amount.h"
#include "entities/model/kv_entity_base.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <QSqlError>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One statement being built: the engine text (with :pN parameters), the same
// lines with literals for the error message, and the values to bind.
struct TStatement {
    // lines and literalLines grow together, one entry each per add call, so the failure text has
    // the same layout as the SQL that was sent.
    QStringList lines;
    QStringList literalLines;
    // The position in this list is the parameter's number: the value at index 0 is bound to :p0,
    // the next to :p1. Values may therefore only be appended, never removed or reordered.
    QList<QVariant> values;

    void addFixed(const QString &text)
    {
        lines << text;
        literalLines << text;
    }
    // prefix + parameter (or literal) + suffix as one line.
    void addValue(const QString &prefix, TKVPropertyKind kind, const QVariant &value, const QString &suffix = QString())
    {
        // The size is read before the append below, so it is the index the new value will take:
        // with two values stored, this line gets :p2. Swapping the two statements would shift
        // every name away from the value bind() gives it.
        const QString param = QStringLiteral(":p%1").arg(values.size());
        values << bindValue(kind, value);
        lines << prefix + param + suffix;
        literalLines << prefix + literal(kind, value) + suffix;
    }
    // The literal only shows a failed statement; the engine gets the bound value.
    static QString literal(TKVPropertyKind kind, const QVariant &value)
    {
        // An empty date is passed on as an invalid QVariant, to mirror the null that bindValue()
        // binds for it.
        const QVariant v = kind == TKVPropertyKind::Date && TKVTableModel::IsEmptyDate(value.toDate()) ? QVariant()
                                                                                                       : value;
        return TEntityProperties::VariantToString(TKVTableModel::KindName(kind), v);
    }
    // Brings the value to the type its kind is stored as. Booleans are stored as the texts S and
    // N. A null Boolean becomes N and a null Integer or BigInt becomes 0, not NULL, so a caller
    // that wants the column left alone must leave the value out, as Insert does.
    static QVariant bindValue(TKVPropertyKind kind, const QVariant &value)
    {
        switch (kind) {
        case TKVPropertyKind::Boolean:
            return QVariant(value.toBool() ? QStringLiteral("S") : QStringLiteral("N"));
        case TKVPropertyKind::Date: {
            const QDate d = value.toDate();
            // The null keeps the QDate type, so the parameter is still typed as a date though it
            // has no value.
            return TKVTableModel::IsEmptyDate(d) ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(d);
        }
        case TKVPropertyKind::Integer:
            return QVariant(value.toInt());
        case TKVPropertyKind::BigInt:
            return QVariant(value.toLongLong());
        case TKVPropertyKind::Currency:
            return KVEntityAmount::ToParam(KVEntityAmount::FromVariant(value, 4), KVAmountColumnDecimals);
        case TKVPropertyKind::String:
            return QVariant(value.toString());
        }
        return value;
    }
    void bind(TKVQuery &q) const
    {
        // Rebuilds the names that addValue() wrote, without the colon, from the index alone. Both
        // places must keep the same numbering.
        for (int i = 0; i < values.size(); ++i)
            q.SetParam(QStringLiteral("p%1").arg(i), values[i]);
    }
    QString failureText(const QString &engineMessage) const
    {
        // The query's text starts with an empty line, every line ends with a line break.
        QString text = QStringLiteral("Falha ao executar método.") + kCrLf + engineMessage + kCrLf + kCrLf;
        for (const QString &l : literalLines)
            text += l + kCrLf;
        return text;
    }
};

QString engineMessage(TKVQuery &q, const EKVError &e)
{
    // A failure before the engine (no connection, a missing value) keeps the query's own text.
    QString msg = KVData::EngineMessage(q.Raw().lastError(), KVData::TKVEngineText::DatabaseOnly);
    if (msg.isEmpty())
        msg = e.message();
    return msg;
}

void execute(const TStatement &st, const QString &purpose)
{
    TKVQueryPtr q = KVData::CreateQuery();
    // ParamCheck is on only when there are values to bind, and it is set before the SQL text is
    // assigned. Statements made of fixed lines, such as those of ExecuteSQL() and DeleteAll(), run
    // with it off.
    q->ParamCheck = !st.values.isEmpty();
    q->SQL = st.lines;
    st.bind(*q);
    // Only the run itself is covered: an error while the query is created or bound leaves without
    // the statement text. The query is declared outside the try so that the handler can still read
    // its last error.
    try {
        q->ExecSQL(purpose);
    } catch (const EKVError &e) {
        throw EKVError(st.failureText(engineMessage(*q, e)));
    }
}

// Statements written by the caller; the failure text starts with an empty line as the others.
void executeLines(const QStringList &lines, const QString &purpose)
{
    TStatement st;
    st.addFixed(QString());
    for (const QString &l : lines)
        st.addFixed(l);
    execute(st, purpose);
}

const TKVTableDescription &desc(const TKVTableModel &m) { return m.TableDescription(); }

// Guards statements meant to reach one record. It throws when no key is defined, and also when
// KeyIdentifiesRow is false, since a WHERE over such a key could match several rows. The method
// argument only feeds the message.
void requireKey(const TKVTableModel &m, const QString &method)
{
    const TKVTableDescription &d = desc(m);
    if (d.KeyNames.isEmpty())
        throw EKVError(
            QStringLiteral("Erro no método %1. Não foi definido o nome do campo de Chave Primária.").arg(method));
    if (!d.KeyIdentifiesRow)
        throw EKVError(QStringLiteral("Erro no método %1. A chave da tabela %2 não identifica um único registro.")
                           .arg(method, d.TableName));
}

// Key column -> property of the model that holds its value.
const TKVPropertyDescription &keyProperty(const TKVTableDescription &d, const QString &keyName, int *index)
{
    // A key name must also be listed among the properties, because the model's values are reached
    // by property index. Callers that need only the description pass a null index.
    const int i = d.PropertyIndex(keyName);
    if (i < 0)
        throw EKVError(QStringLiteral("A classe %1 não tem a propriedade da chave %2.").arg(d.ModelClass, keyName));
    if (index)
        *index = i;
    return d.Properties[static_cast<size_t>(i)];
}

QString keyColumn(const TKVTableDescription &d, const QString &keyName)
{
    return keyProperty(d, keyName, nullptr).ColumnName();
}

// "WHERE a = :p1 AND b = :p2" over every row-key column, values from the model.
void addModelWhere(TStatement &st, const TKVTableModel &m, const QString &keyword)
{
    const TKVTableDescription &d = desc(m);
    const QStringList keys = d.RowKey();
    // An empty key list would add no WHERE line and leave the statement open to the whole table,
    // so callers run requireKey() first.
    for (int k = 0; k < keys.size(); ++k) {
        int idx = -1;
        const TKVPropertyDescription &p = keyProperty(d, keys[k], &idx);
        // The first key takes the caller's keyword, later ones take AND. With two keys on an empty
        // statement the parameters are :p0 and :p1; after an UPDATE with five SET values they are
        // :p5 and :p6.
        const QString prefix = (k == 0 ? keyword + QLatin1Char(' ') : QStringLiteral("AND ")) + p.ColumnName() +
                               QStringLiteral(" = ");
        st.addValue(prefix, p.Kind, m.ValueAt(idx));
    }
}

// The single key column for operations given one key value; refuses a composite key.
const TKVPropertyDescription &singleKey(const TKVTableModel &m, const QString &method)
{
    // Runs first so that a missing key gets its own message and is not reported as a composite
    // one.
    requireKey(m, method);
    const TKVTableDescription &d = desc(m);
    const QStringList keys = d.RowKey();
    if (keys.size() != 1)
        throw EKVError(
            QStringLiteral("Erro no método %1. A tabela %2 tem chave composta (%3): informe o registro completo.")
                .arg(method, d.TableName, keys.join(QStringLiteral(", "))));
    return keyProperty(d, keys.first(), nullptr);
}

// True for the key column that the database numbers itself. Insert and Update both leave it out of
// the columns they write.
bool isGeneratedKey(const TKVTableDescription &d, const TKVPropertyDescription &p)
{
    return d.Generator == TIDGenerator::IdentityOrSequence && KVString::Equals(p.Name, d.KeyName());
}

// The sql text must name its result QtdRegistros, the name read back below, and must hold no
// parameters, because those of the WHERE clause start at :p0. A null where counts without a
// filter.
int countRows(const QString &table, const QString &sql, const TStatement *where)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL = QStringList{sql};
    if (where) {
        q->SQL << where->lines;
        where->bind(*q);
    }
    q->Open(QStringLiteral("contar os registros de ") + table);
    return q->Eof() ? 0 : q->FieldByName(QStringLiteral("QtdRegistros")).toInt();
}

} // namespace

namespace KVEntityMananger {

std::unique_ptr<TEntityProperties> GetEntityProperties(const TKVTableModel &obj) { return obj.GetEntityProperties(); }

// The lines form one statement, not a batch: they go to the engine in a single call.
bool ExecuteSQLList(const QStringList &lines)
{
    executeLines(lines, QStringLiteral("executar o comando no banco de dados"));
    return true;
}

bool ExecuteSQL(const QString &sql) { return ExecuteSQLList(QStringList{sql}); }

QString GetTableName(const TKVTableModel &model) { return desc(model).TableName; }
QString GetKeyName(const TKVTableModel &model) { return desc(model).KeyName(); }
TIDGenerator GetIDGenerator(const TKVTableModel &model)
{
    // A model without a key reports None, whatever generator its description holds.
    return desc(model).KeyNames.isEmpty() ? TIDGenerator::None : desc(model).Generator;
}

// Chooses the columns first, then walks that one list twice, for the names and for the values, so
// both stay in the same order. For three plain columns holding 5, null and 7, it names the first
// and third and binds :p0 and :p1. The model is const, so a generated key is not written back to
// it.
bool Insert(const TKVTableModel &model)
{
    const TKVTableDescription &d = desc(model);
    QStringList columns;
    QList<int> kept;
    for (size_t i = 0; i < d.Properties.size(); ++i) {
        const TKVPropertyDescription &p = d.Properties[i];
        const QVariant &v = model.ValueAt(static_cast<int>(i));
        // A generated key is skipped even when the model holds a value for it.
        if (!p.IsColumn || isGeneratedKey(d, p))
            continue;
        // An empty date can be a non-null QVariant, so the isNull() test alone would let it
        // through.
        if (p.Kind == TKVPropertyKind::Date && TKVTableModel::IsEmptyDate(v.toDate()))
            continue;
        if (v.isNull())
            continue;
        kept << static_cast<int>(i);
    }
    TStatement st;
    st.addFixed(QStringLiteral("INSERT INTO ") + d.TableName + QStringLiteral("("));
    for (int n = 0; n < kept.size(); ++n)
        st.addFixed((n == 0 ? QString() : QStringLiteral(", ")) +
                    d.Properties[static_cast<size_t>(kept[n])].ColumnName());
    st.addFixed(QStringLiteral(")"));
    st.addFixed(QStringLiteral("VALUES("));
    for (int n = 0; n < kept.size(); ++n) {
        const TKVPropertyDescription &p = d.Properties[static_cast<size_t>(kept[n])];
        st.addValue(n == 0 ? QString() : QStringLiteral(", "), p.Kind, model.ValueAt(kept[n]));
    }
    st.addFixed(QStringLiteral(")"));
    execute(st, QStringLiteral("incluir o registro em ") + d.TableName);
    return true;
}

bool Update(const TKVTableModel &model)
{
    requireKey(model, QStringLiteral("Update"));
    const TKVTableDescription &d = desc(model);
    TStatement st;
    st.addFixed(QStringLiteral("UPDATE ") + d.TableName + QStringLiteral(" SET "));
    int n = 0;
    for (size_t i = 0; i < d.Properties.size(); ++i) {
        const TKVPropertyDescription &p = d.Properties[i];
        if (!p.IsColumn || isGeneratedKey(d, p))
            continue;
        // Null values are written too, unlike in Insert, so a model that was only partly filled
        // overwrites the other columns as well. The comma depends on n, not i, because the first
        // properties may be skipped.
        st.addValue((n++ == 0 ? QString() : QStringLiteral(", ")) + p.ColumnName() + QLatin1Char('='),
                    p.Kind,
                    model.ValueAt(static_cast<int>(i)));
    }
    // Added after the SET lines so that the parameter numbers continue from there. A key that is
    // not generated stands in both SET and WHERE with the same value, so Update cannot change a
    // key.
    addModelWhere(st, model, QStringLiteral("WHERE"));
    execute(st, QStringLiteral("alterar o registro de ") + d.TableName);
    // The number of affected rows is not read: true means the statement ran, even when no row had
    // this key.
    return true;
}

bool InsertOrUpdate(const TKVTableModel &model)
{
    requireKey(model, QStringLiteral("Exists()"));
    TStatement where;
    addModelWhere(where, model, QStringLiteral("WHERE"));
    const TKVTableDescription &d = desc(model);
    const int found = countRows(
        d.TableName, QStringLiteral("SELECT COUNT(*) AS QtdRegistros FROM ") + d.TableName, &where);
    // With a generated key, Insert ignores the model's key value: a model holding key 12 that is
    // not in the table gets a new number, not 12.
    return found > 0 ? Update(model) : Insert(model);
}

// The row is chosen by keyValue, not by the key value inside the model, which supplies only the
// table and the key column. True is returned also when no row matched.
bool Delete(const TKVTableModel &model, const QVariant &keyValue)
{
    const TKVPropertyDescription &key = singleKey(model, QStringLiteral("Delete"));
    TStatement st;
    st.addValue(QStringLiteral("DELETE FROM ") + desc(model).TableName + QStringLiteral(" where ") + key.ColumnName() +
                    QStringLiteral(" = "),
                key.Kind,
                TKVTableModel::Convert(key.Kind, keyValue));
    execute(st, QStringLiteral("excluir o registro de ") + desc(model).TableName);
    return true;
}

// Needs no key and adds no WHERE, so the values held by the model play no part.
bool DeleteAll(const TKVTableModel &model)
{
    executeLines({QStringLiteral("DELETE FROM ") + desc(model).TableName},
                 QStringLiteral("excluir os registros de ") + desc(model).TableName);
    return true;
}

int RecordCount(const TKVTableModel &model)
{
    const TKVTableDescription &d = desc(model);
    const QString counted = d.KeyNames.isEmpty() ? QStringLiteral("*") : keyColumn(d, d.KeyName());
    return countRows(d.TableName,
                     QStringLiteral("SELECT Count(") + counted + QStringLiteral(") as QtdRegistros from ") +
                         d.TableName,
                     nullptr);
}

// Rows whose counted key column is null are not seen here: a table holding only such rows is
// reported as empty.
bool IsEmpty(const TKVTableModel &model) { return RecordCount(model) <= 0; }

bool Exists(const TKVTableModel &model, const QVariant &keyValue)
{
    const TKVPropertyDescription &key = singleKey(model, QStringLiteral("Exists()"));
    TStatement where;
    where.addValue(QStringLiteral("WHERE ") + key.ColumnName() + QStringLiteral(" = "),
                   key.Kind,
                   TKVTableModel::Convert(key.Kind, keyValue));
    return countRows(desc(model).TableName,
                     QStringLiteral("SELECT COUNT(") + key.ColumnName() + QStringLiteral(") AS QtdRegistros FROM ") +
                         desc(model).TableName,
                     &where) > 0;
}

namespace {
bool findWhere(TKVTableModel &model, const TStatement &where)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL = QStringList{QStringLiteral("SELECT * FROM ") + desc(model).TableName} + where.lines;
    where.bind(*q);
    q->Open(QStringLiteral("ler o registro de ") + desc(model).TableName);
    // Leaving before the values are copied is what keeps the model unchanged when no row matches.
    if (q->Eof())
        return false;
    model.GetValuesFromDataset(*q);
    return true;
}
} // namespace

bool Find(TKVTableModel &model, const QVariant &keyValue)
{
    // This is also how a model with a composite key can use this overload; with a non-null value
    // it would be refused by singleKey().
    if (keyValue.isNull() || !keyValue.isValid())
        return Find(model);
    const TKVPropertyDescription &key = singleKey(model, QStringLiteral("Find()"));
    const QVariant v = TKVTableModel::Convert(key.Kind, keyValue);
    // Tested after the conversion, so a value that turns into empty text is caught too. Other
    // kinds are not tested: an Integer key of 0 does run the query.
    if (key.Kind == TKVPropertyKind::String && v.toString().isEmpty())
        return false;
    TStatement where;
    where.addValue(QStringLiteral("WHERE ") + key.ColumnName() + QStringLiteral(" = "), key.Kind, v);
    return findWhere(model, where);
}

bool Find(TKVTableModel &model)
{
    requireKey(model, QStringLiteral("Find()"));
    const TKVTableDescription &d = desc(model);
    // An empty text key finds nothing and runs no query.
    for (const QString &k : d.RowKey()) {
        int idx = -1;
        const TKVPropertyDescription &p = keyProperty(d, k, &idx);
        // One empty text part is enough: a filled first key with an empty second one returns
        // false.
        if (p.Kind == TKVPropertyKind::String && model.ValueAt(idx).toString().isEmpty())
            return false;
    }
    TStatement where;
    addModelWhere(where, model, QStringLiteral("WHERE"));
    return findWhere(model, where);
}

} // namespace KVEntityMananger
