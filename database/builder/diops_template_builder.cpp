// Build-time tool: creates the template of a new database with the embedded
// engine from the "template" section of the schema script and loads every
// reference list found under the resources folder. A list is a file named after
// its table in lower case with the extension .csv (UTF-8, ';' between fields,
// first line the column names, an empty field is NULL). When a list leaves out
// a one-column integer primary key, its rows are numbered from 1. --resources may
// be given more than once (lists generated at build time live in the build tree).
//
// --scratch names a second file: an empty database of the same page size and character
// set, which the program opens once at its start to warm the engine up.
//
//   diops_template_builder --schema schema.sql --resources DIR [--resources DIR] --out FILE
//                          [--scratch FILE]
#include "framework/data/kv_engine_lock_folder.h"
#include "framework/data/kv_sql_script.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <ibase.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Goes into sqlsubtype of the text descriptors in select and Statement::execute, so text crosses
// the API as UTF-8 in both directions.
constexpr short kCharsetUtf8 = 4;

// The one exception type thrown here. Its text is UTF-8, which is why loadList and run read what()
// back with QString::fromUtf8 when they put the file and line in front of a message; main prints
// the bytes as they are.
struct Failure : std::runtime_error {
    explicit Failure(const char *message) : std::runtime_error(message) {}
    explicit Failure(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Joins the messages of a status vector. fb_interpret moves p one message forward on each call and
// returns 0 after the last, so a copy of the pointer is walked and the vector stays as it was.
QString statusText(const ISC_STATUS *status)
{
    QStringList parts;
    char buffer[1024];
    const ISC_STATUS *p = status;
    while (fb_interpret(buffer, sizeof buffer, &p))
        parts << QString::fromUtf8(buffer);
    return parts.join(QStringLiteral(" / "));
}

// Holds one attachment and at most one transaction, each handle 0 while there is none. The order
// of use is create or attach, begin, execute or select or Statement, then commit. The calls share
// m_status, so a failure must be reported before the next engine call overwrites it.
class Database {
public:
    ~Database() { detach(); }

    // The parameter block is a version byte followed by items of tag, length and value. Template
    // and scratch file both come through here, which is what gives them the same page size and
    // character set.
    void create(const QString &path, bool forcedWrites)
    {
        QByteArray dpb;
        dpb.append(char(isc_dpb_version1));
        addString(dpb, isc_dpb_user_name, "SYSDBA");
        addInt(dpb, isc_dpb_page_size, 4096);
        addInt(dpb, isc_dpb_sql_dialect, 3);
        addString(dpb, isc_dpb_set_db_charset, "UTF8");
        addString(dpb, isc_dpb_lc_ctype, "UTF8");
        // With forced writes off, pages may stay in the system's cache, which speeds up the bulk
        // load. The setting is stored in the database file, so it lasts until an attach changes
        // it.
        addInt(dpb, isc_dpb_force_write, forcedWrites ? 1 : 0);
        const QByteArray file = path.toLocal8Bit();
        if (isc_create_database(m_status, 0, file.constData(), &m_db, short(dpb.size()), dpb.constData(), 0))
            fail(QStringLiteral("criar o banco de dados ") + path);
    }

    // A negative forcedWrites leaves the file's own setting alone; 0 or 1 is stored in the file
    // and outlives this attachment.
    void attach(const QString &path, int forcedWrites)
    {
        QByteArray dpb;
        dpb.append(char(isc_dpb_version1));
        addString(dpb, isc_dpb_user_name, "SYSDBA");
        addString(dpb, isc_dpb_lc_ctype, "UTF8");
        if (forcedWrites >= 0)
            addInt(dpb, isc_dpb_force_write, forcedWrites);
        const QByteArray file = path.toLocal8Bit();
        if (isc_attach_database(m_status, 0, file.constData(), &m_db, short(dpb.size()), dpb.constData()))
            fail(QStringLiteral("abrir o banco de dados ") + path);
    }

    // The rollback comes first because the engine will not detach while a transaction is open.
    // Results are ignored, since this also runs from the destructor while an exception unwinds,
    // and the zeroed handles make a second call do nothing.
    void detach()
    {
        if (m_tr)
            isc_rollback_transaction(m_status, &m_tr);
        if (m_db)
            isc_detach_database(m_status, &m_db);
        m_tr = 0;
        m_db = 0;
    }

    // No parameter block is passed, so the engine's default transaction options apply. The
    // previous transaction must have ended, as m_tr has to be 0 here.
    void begin()
    {
        if (isc_start_transaction(m_status, &m_tr, 1, &m_db, 0, nullptr))
            fail(QStringLiteral("iniciar a transação"));
    }

    // Success sets m_tr back to 0, ready for the next begin. After a failure the handle remains
    // and detach rolls the transaction back.
    void commit()
    {
        if (isc_commit_transaction(m_status, &m_tr))
            fail(QStringLiteral("gravar a transação"));
    }

    // For a single statement with neither parameters nor result rows, inside an open transaction.
    // The 3 is the SQL dialect, the same one create asks for.
    void execute(const QString &sql)
    {
        const QByteArray text = sql.toUtf8();
        if (isc_dsql_execute_immediate(m_status, &m_db, &m_tr, 0, text.constData(), 3, nullptr))
            fail(QStringLiteral("executar:\n") + sql);
    }

    // Rows of a query without parameters, every value as text (NULL as empty).
    QList<QStringList> select(const QString &sql)
    {
        Statement st(*this, sql);
        XSQLDA *out = st.output();
        // The descriptors keep raw pointers into these vectors, so both get their full size before
        // any address is taken and must not grow afterwards.
        std::vector<std::vector<char>> buffers(out->sqld);
        std::vector<short> nulls(out->sqld);
        for (int c = 0; c < out->sqld; ++c) {
            XSQLVAR &v = out->sqlvar[c];
            // Overriding the described type makes the engine convert each column to text, so a
            // SMALLINT 16 arrives as "16". The added 1 marks the column as nullable, which makes
            // the engine fill sqlind. The buffer is two bytes longer than sqllen for the length
            // that precedes the text.
            v.sqltype = SQL_VARYING + 1;
            v.sqlsubtype = kCharsetUtf8;
            v.sqllen = 1024;
            buffers[c].resize(1024 + sizeof(short));
            v.sqldata = buffers[c].data();
            v.sqlind = &nulls[c];
        }
        if (isc_dsql_execute(m_status, &m_tr, &st.handle, 1, nullptr))
            fail(QStringLiteral("executar:\n") + sql);
        QList<QStringList> rows;
        ISC_STATUS rc;
        // A fetch returns 0 for a row and 100 after the last one; any other code is an error, told
        // apart once the loop ends.
        while ((rc = isc_dsql_fetch(m_status, &st.handle, 1, out)) == 0) {
            QStringList row;
            for (int c = 0; c < out->sqld; ++c) {
                short len = 0;
                // The length is copied out because a char buffer need not be aligned for a short.
                // "16" is stored as the length 2 followed by its two characters.
                std::memcpy(&len, buffers[c].data(), sizeof len);
                row << (nulls[c] ? QString() : QString::fromUtf8(buffers[c].data() + sizeof(short), len).trimmed());
            }
            rows << row;
        }
        if (rc != 100)
            fail(QStringLiteral("ler:\n") + sql);
        return rows;
    }

    // Prepared statement whose parameters are all passed as text.
    class Statement {
    public:
        // Needs an open transaction. Each descriptor area starts with one slot; the engine reports
        // the real number in sqld, and if that exceeds sqln the area is allocated again and
        // described again. An INSERT with three parameters gives sqld 3 against sqln 1, so m_in is
        // rebuilt with three slots.
        Statement(Database &db, const QString &sql) : m_db(db), m_sql(sql)
        {
            m_out.reset(allocate(1));
            if (isc_dsql_allocate_statement(db.m_status, &db.m_db, &handle))
                db.fail(QStringLiteral("preparar:\n") + sql);
            const QByteArray text = sql.toUtf8();
            if (isc_dsql_prepare(db.m_status, &db.m_tr, &handle, 0, text.constData(), 3, m_out.get()))
                db.fail(QStringLiteral("preparar:\n") + sql);
            if (m_out->sqld > m_out->sqln) {
                m_out.reset(allocate(m_out->sqld));
                isc_dsql_describe(db.m_status, &handle, 1, m_out.get());
            }
            m_in.reset(allocate(1));
            isc_dsql_describe_bind(db.m_status, &handle, 1, m_in.get());
            if (m_in->sqld > m_in->sqln) {
                m_in.reset(allocate(m_in->sqld));
                isc_dsql_describe_bind(db.m_status, &handle, 1, m_in.get());
            }
        }
        ~Statement()
        {
            // A status vector of its own keeps this cleanup from overwriting the one in Database.
            ISC_STATUS_ARRAY status;
            if (handle)
                isc_dsql_free_statement(status, &handle, DSQL_drop);
        }
        XSQLDA *output() { return m_out.get(); }

        // Can be called repeatedly on the one prepared statement. Each value is sent as text and
        // converted by the engine to the column's type, so a value that does not convert fails
        // here, on its own row.
        void execute(const QList<QByteArray> &values)
        {
            XSQLDA *in = m_in.get();
            if (values.size() != in->sqld)
                throw Failure("número de valores diferente do número de parâmetros");
            // These must live until isc_dsql_execute returns, as the descriptors point into them.
            // The next call sets every pointer anew.
            std::vector<std::vector<char>> buffers(values.size());
            std::vector<short> nulls(values.size());
            for (int c = 0; c < in->sqld; ++c) {
                XSQLVAR &v = in->sqlvar[c];
                const QByteArray &value = values[c];
                v.sqltype = SQL_VARYING + 1;
                v.sqlsubtype = kCharsetUtf8;
                // The description may have left a NUMERIC column's scale here, which has no place
                // on a descriptor now typed as text.
                v.sqlscale = 0;
                v.sqllen = short(value.size());
                buffers[c].resize(value.size() + sizeof(short));
                const short len = short(value.size());
                std::memcpy(buffers[c].data(), &len, sizeof len);
                std::memcpy(buffers[c].data() + sizeof(short), value.constData(), value.size());
                v.sqldata = buffers[c].data();
                // Null and empty differ: a null QByteArray is stored as NULL, while an empty one
                // that is not null would be stored as an empty string.
                nulls[c] = value.isNull() ? -1 : 0;
                v.sqlind = &nulls[c];
            }
            if (isc_dsql_execute(m_db.m_status, &m_db.m_tr, &handle, 1, in))
                m_db.fail(QStringLiteral("executar:\n") + m_sql);
        }

        // Public because select executes and fetches through it directly.
        isc_stmt_handle handle = 0;

    private:
        // XSQLDA ends in a variable number of slots, so its size depends on n, which must be at
        // least 1. calloc leaves the slots zeroed; sqln tells the engine how many there are.
        static XSQLDA *allocate(int n)
        {
            auto *d = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
            d->version = SQLDA_VERSION1;
            d->sqln = short(n);
            return d;
        }
        // Memory from calloc has to go back through free, not the delete that unique_ptr uses by
        // default.
        struct Free {
            void operator()(XSQLDA *d) const { std::free(d); }
        };
        Database &m_db;
        QString m_sql;
        std::unique_ptr<XSQLDA, Free> m_out;
        std::unique_ptr<XSQLDA, Free> m_in;
    };

private:
    // Reads m_status, so it must directly follow the call that failed.
    [[noreturn]] void fail(const QString &what)
    {
        throw Failure((QStringLiteral("Erro ao ") + what + QStringLiteral("\n") + statusText(m_status)));
    }
    // The length takes a single byte, so a value can have at most 255 bytes.
    static void addString(QByteArray &dpb, int tag, const char *value)
    {
        dpb.append(char(tag));
        dpb.append(char(std::strlen(value)));
        dpb.append(value);
    }
    // Writes four bytes, lowest first, whatever the machine's byte order: 4096 becomes 00 10 00
    // 00.
    static void addInt(QByteArray &dpb, int tag, int value)
    {
        dpb.append(char(tag));
        dpb.append(char(4));
        for (int i = 0; i < 4; ++i)
            dpb.append(char((value >> (8 * i)) & 0xff));
    }

    ISC_STATUS_ARRAY m_status{};
    isc_db_handle m_db = 0;
    isc_tr_handle m_tr = 0;
};

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Failure(("Não foi possível ler " + path));
    QByteArray data = f.readAll();
    // A byte order mark left in place would stick to the first column name of a list and make it
    // fail the identifier check.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    return QString::fromUtf8(data);
}

// The primary key of a table as run collects it, one result row per key column. With several
// columns, name and integer describe just the last one read, so they count only when columns is 1;
// 0 means no primary key.
struct KeyColumn {
    QString name;
    bool integer = false;
    int columns = 0;
};

// Loads one reference list into its table; returns the number of rows.
int loadList(Database &db, const QString &table, const QString &path, const KeyColumn &key)
{
    // Column names are joined into the INSERT text, since SQL takes no parameters for them, so
    // only plain identifiers are let through.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    const QStringList lines = readText(path).split(u'\n');
    if (lines.isEmpty() || lines.first().trimmed().isEmpty())
        throw Failure((path + ": falta a linha com os nomes das colunas"));
    QStringList header = lines.first().trimmed().split(u';');
    for (QString &h : header) {
        h = h.trimmed().toUpper();
        if (!identifier.match(h).hasMatch())
            throw Failure((path + ": nome de coluna inválido \"" + h + "\""));
    }
    // The header was upper-cased above to compare with the name in the system tables. For a key ID
    // and a header "nome;uf" the statement becomes INSERT (ID, NOME, UF) with three marks.
    const bool numbered = key.columns == 1 && key.integer && !header.contains(key.name);
    QStringList columns = header;
    if (numbered)
        columns.prepend(key.name);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // Must precede the Statement, which is prepared inside the transaction. The whole list is one
    // transaction: an exception on any row leaves it uncommitted, and detach rolls it back.
    db.begin();
    Database::Statement insert(db,
                               QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                   columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                   marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
    int count = 0;
    // Index 0 is the header, so line n of the list is line n + 1 of the file, the number used in
    // the messages.
    for (int n = 1; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // There is no quoting: every ';' separates, so a field cannot contain one.
        const QStringList fields = line.split(u';');
        if (fields.size() != header.size())
            throw Failure(QStringLiteral("%1:%2: %3 campos, esperados %4")
                              .arg(path)
                              .arg(n + 1)
                              .arg(fields.size())
                              .arg(header.size()));
        QList<QByteArray> values;
        if (numbered)
            values << QByteArray::number(count + 1);
        for (const QString &f : fields)
            values << (f.isEmpty() ? QByteArray() : f.toUtf8());
        try {
            insert.execute(values);
        } catch (const Failure &e) {
            throw Failure(QStringLiteral("%1:%2: %3").arg(path).arg(n + 1).arg(QString::fromUtf8(e.what())));
        }
        ++count;
    }
    db.commit();
    return count;
}

// Builds under a temporary name: schema first, then the keys read back from the system tables,
// then the lists. Only a finished database takes the name out, so a failure before that leaves an
// earlier template in place.
int run(const QString &schemaPath, const QStringList &resourceFolders, const QString &out)
{
    const QString script = KVSqlScript::Section(readText(schemaPath), QStringLiteral("template"));
    if (script.isEmpty())
        throw Failure("o script não tem a seção \"template\"");

    const QString partial = out + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        // The inner block ends the connection before the file is renamed.
        Database db;
        db.create(partial, false);
        for (const KVSqlScript::Statement &st : KVSqlScript::Split(script)) {
            // One transaction per statement, because the engine completes schema changes at commit
            // and later statements may use the tables created by earlier ones.
            db.begin();
            try {
                db.execute(st.text);
            } catch (const Failure &e) {
                throw Failure(
                    QStringLiteral("%1:%2: %3").arg(schemaPath).arg(st.line).arg(QString::fromUtf8(e.what())));
            }
            db.commit();
        }

        db.begin();
        // The first query enters every relation that is not a system one, so a table without a
        // primary key can still take a list; the second adds the key columns to those entries.
        QHash<QString, KeyColumn> keys;
        for (const QStringList &r : db.select(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
            keys.insert(r[0], KeyColumn());
        for (const QStringList &r :
             db.select(QStringLiteral("SELECT TRIM(rc.RDB$RELATION_NAME), TRIM(s.RDB$FIELD_NAME), f.RDB$FIELD_TYPE "
                                      "FROM RDB$RELATION_CONSTRAINTS rc "
                                      "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME "
                                      "JOIN RDB$RELATION_FIELDS rf ON rf.RDB$RELATION_NAME = rc.RDB$RELATION_NAME "
                                      " AND rf.RDB$FIELD_NAME = s.RDB$FIELD_NAME "
                                      "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                      "WHERE rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"))) {
            KeyColumn &k = keys[r[0]];
            k.name = r[1];
            // The RDB$FIELD_TYPE codes of SMALLINT, INTEGER and BIGINT, compared as text because
            // select returns every value that way.
            k.integer = r[2] == u"7" || r[2] == u"8" || r[2] == u"16";
            ++k.columns;
        }
        db.commit();

        // Every list under the resources folders, in a stable order.
        QMap<QString, QString> lists; // table -> file
        for (const QString &resources : resourceFolders) {
            QDirIterator it(resources, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                const QString table = QFileInfo(file).completeBaseName().toUpper();
                // A file whose name matches no table is skipped without a message.
                if (!keys.contains(table))
                    continue;
                // The same table may turn up in two folders, or in two subfolders of one; neither
                // file silently wins.
                if (lists.contains(table))
                    throw Failure(("duas listas para a tabela " + table + ": " + lists[table] + " e " + file));
                lists.insert(table, file);
            }
        }
        QStringList summary;
        // QMap iterates by table name, so the order does not depend on how the folders are walked.
        // Each list is committed before the next, so a foreign key must find its rows in a table
        // already filled.
        for (auto l = lists.cbegin(); l != lists.cend(); ++l)
            summary << QStringLiteral("%1 %2").arg(l.key()).arg(loadList(db, l.key(), l.value(), keys[l.key()]));
        std::printf("template: %s\n", summary.join(QStringLiteral(", ")).toUtf8().constData());
        // attach needs m_db back at 0, so the building connection is closed before the file is
        // opened again.
        db.detach();

        // The copies made from the template must write to disk synchronously.
        db.attach(partial, 1);
        db.detach();
    }
    // QFile::rename refuses to replace an existing file, so the old one goes first.
    QFile::remove(out);
    if (!QFile::rename(partial, out))
        throw Failure(("Não foi possível gravar " + out));
    return 0;
}

// An empty database, nothing but the engine's own tables, written to out.
void writeScratch(const QString &out)
{
    const QString partial = out + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        // Same path as the template, through a .partial file and a rename, but with no statement
        // run in between.
        Database db;
        db.create(partial, false);
        db.detach();
    }
    QFile::remove(out);
    if (!QFile::rename(partial, out))
        throw Failure(("Não foi possível gravar " + out));
}

} // namespace

int main(int argc, char **argv)
{
    QString schema, out, scratch;
    QStringList resources;
    // Options are read in pairs. --resources adds to the list, while for the others the last value
    // given counts.
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString opt = QString::fromLocal8Bit(argv[i]);
        const QString val = QString::fromLocal8Bit(argv[i + 1]);
        if (opt == u"--schema")
            schema = val;
        else if (opt == u"--resources")
            resources << val;
        else if (opt == u"--out")
            out = val;
        else if (opt == u"--scratch")
            scratch = val;
    }
    if (schema.isEmpty() || resources.isEmpty() || out.isEmpty()) {
        std::fprintf(stderr,
                     "uso: diops_template_builder --schema ARQUIVO --resources PASTA --out ARQUIVO "
                     "[--scratch ARQUIVO]\n");
        // 2 is for wrong usage, 1 for a refusal or a failure while building. --scratch is optional
        // and so not checked.
        return 2;
    }
    // The engine keeps its lock files where the program's would, never in a folder
    // another user of this computer made.
    if (const KVEngineLockFolder::TChoice &lock = KVEngineLockFolder::ForThisProcess(); lock.path.empty()) {
        std::fprintf(stderr, "diops_template_builder: %s\n", lock.refusal.c_str());
        return 1;
    }
    try {
        // The scratch file is finished before the template is begun, so it stays even if the
        // template then fails.
        if (!scratch.isEmpty())
            writeScratch(QFileInfo(scratch).absoluteFilePath());
        return run(schema, resources, QFileInfo(out).absoluteFilePath());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "diops_template_builder: %s\n", e.what());
        return 1;
    }
}
