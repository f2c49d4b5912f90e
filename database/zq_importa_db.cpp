/*
 * Copies chosen pairs of operator and quarter from another Firebird file into the open database.
 * Importar opens the source, requires equal versions, reads the target's catalogue into Table
 * records and then handles the pairs one after the other inside a single transaction. That
 * catalogue drives the rest: columns tell which rows belong to a pair, foreign keys give the order
 * in m_order, and integer keys are renumbered through each table's keyMap so that copied children
 * follow their parents. Replacing a pair deletes along m_order backwards before copying forwards.
 */
#include "database/zq_importa_db.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/system/kv_exception.h"

#include <algorithm>

// What loadCatalogue learns about one table of the target, plus the numbering state of the current
// run. m_tables owns the records and m_byName points to them.
struct TZQImportaDB::Table {
    QString name;
    int relationId = 0;
    QStringList columns; // insertable columns of the target, upper case
    // Each is empty when the table has no such column. copyPair and deletePair choose a table's
    // treatment from opCol, qCol and monthCol.
    QString opCol, qCol, monthCol, yearCol;
    QString keyCol;    // single integer primary key: given a new value in the target
    QString generator; // generator of the insert trigger that fills keyCol, if any
    // cols and parentCols run in step: the names at one index belong together. Both hold at least
    // one name, because loadCatalogue appends the key and its first pair of columns in the same
    // turn.
    struct Fk {
        QStringList cols;
        QString parent;
        QStringList parentCols;
    };
    QList<Fk> fks;
    // Kept out of m_order, so its rows are neither deleted nor copied. A foreign key to it does
    // not delay the child table, and the child's values are written unchanged.
    bool skip = false;
    // Set once next has been read from the target; from then on the numbering goes on in memory,
    // across pairs too.
    bool keyReady = false;
    qint64 next = 0;
    qint64 lastKey = 0;              // the largest key this run wrote, 0 when none
    QHash<QString, QVariant> keyMap; // source key -> target key, for the pair being copied
};

namespace {

const QString kOperadora = QStringLiteral("OPERADORA");
const QString kBeneficiario = QStringLiteral("SEGREGACAO_BENEFICIARIO");

// Identifiers below always come from the target's own catalogue, never from input.
struct ConnectionGuard {
    // Empty until the connection is registered, so nothing is deleted that was not added.
    QString id;
    ~ConnectionGuard()
    {
        if (!id.isEmpty())
            TKVDBConnection::GetInstance()->DeleteConnection(id);
    }
};

// Hands the connection to guard between registering and opening, so a file that fails to open
// still leaves the registry. The pointer is good only while guard lives; declare queries after the
// guard, since locals are destroyed in reverse order.
TKVConnection *openFile(const QString &fileName, const QString &id, ConnectionGuard &guard)
{
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), fileName, id);
    guard.id = id;
    TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection(id);
    conn->Open();
    return conn;
}

// Returns the query already open, so callers test Eof and read FieldValue at once. Parameter names
// go without the colon: the entry pAnoMes fills :pAnoMes.
TKVQueryPtr select(TKVConnection *conn,
                   const QString &sql,
                   const QMap<QString, QVariant> &params = {},
                   const QString &purpose = QString())
{
    auto qry = KVData::CreateQuery(conn);
    qry->SQL = QStringList{sql};
    for (auto it = params.begin(); it != params.end(); ++it)
        qry->SetParam(it.key(), it.value());
    qry->Open(purpose);
    return qry;
}

// The order of names is the order of preference, and the comparison is case sensitive, so both
// sides must be upper case. An empty string means that none was found.
QString pick(const QStringList &columns, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (columns.contains(QLatin1String(n)))
            return QString::fromLatin1(n);
    return QString();
}

// The three months of quarter YYYYQQ as YYYYMM.
QStringList monthsOf(const QString &quarter)
{
    // 202403 gives year 2024 and q 3, so m runs from 7 to 9 and the result is 202407, 202408,
    // 202409. A quarter outside 1 to 4 gives an empty list, and callers then touch no month.
    const QString year = quarter.left(4);
    const int q = quarter.mid(4).toInt();
    QStringList months;
    for (int m = 3 * q - 2; m <= 3 * q && q >= 1 && q <= 4; ++m)
        months << year + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return months;
}

// Reads the version stored in DBINFO, first row only. An empty table gives an empty string; a
// failing query is raised again with which telling the two databases apart.
QString engineVersion(TKVConnection *conn, const QString &which)
{
    try {
        auto qry = select(conn, QStringLiteral("SELECT VERSION FROM DBINFO"));
        return qry->Eof() ? QString() : qry->FieldValue(0).toString().trimmed();
    } catch (const EKVError &e) {
        throw EKVError(QStringLiteral("Não foi possível ler a versão do banco de dados ") + which +
                       QStringLiteral(".\r\n") + e.message());
    }
}

} // namespace

// Constructor and destructor are defined here, after Table, because destroying the unique_ptr
// records in m_tables needs the complete type.
TZQImportaDB::TZQImportaDB() = default;
TZQImportaDB::~TZQImportaDB() = default;

void TZQImportaDB::AdicionarOperadoraCompetencia(const TZQImportaOPCP &opcp) { m_pairs.append(opcp); }

// Importar leaves the list as it is, so a caller that reuses the object must clear it or the next
// run takes the same pairs again.
void TZQImportaDB::LimparOperadoraCompetencia() { m_pairs.clear(); }

// Compared with upper-case catalogue names, so an entry in lower case would match nothing.
// loadCatalogue adds exclusions of its own.
QStringList TZQImportaDB::TabelasNaoImportar()
{
    return {QStringLiteral("BALANCO_PATRIMONIAL"),
            QStringLiteral("CPRECEBERIDENTIFICADOR"),
            QStringLiteral("DE_PARA"),
            QStringLiteral("CALCULO_ATUARIAL"),
            QStringLiteral("CAPITAL_MINIMO"),
            QStringLiteral("DEMONSTRACAO_CONTABIL"),
            QStringLiteral("DEMONSTRACAO_RESULTADO"),
            QStringLiteral("DMPL"),
            QStringLiteral("INDICADOR_FINANCEIRO"),
            QStringLiteral("PEONA"),
            QStringLiteral("PESSOA"),
            QStringLiteral("TESTE"),
            QStringLiteral("DFC"),
            QStringLiteral("TMP_BALANCETE"),
            QStringLiteral("TMP_BALANCETEIN36"),
            QStringLiteral("A5RN209_LCTO"),
            QStringLiteral("A5RN209_OPCAO"),
            QStringLiteral("A5RN209_RESUMO"),
            QStringLiteral("PLANOCONTA"),
            QStringLiteral("PLANOCONTAESTRUTURA"),
            QStringLiteral("PLANOCONTAPERIODO"),
            QStringLiteral("CONSULTA1"),
            QStringLiteral("BACKUPCONFIG"),
            QStringLiteral("BALANCETETMP"),
            QStringLiteral("DBINFO"),
            QStringLiteral("VERSAO"),
            QStringLiteral("OPCAO")};
}

// Works on a connection of its own, apart from m_source. An operator appears once for each
// OPERADORA row, that is, for each quarter it has there.
QList<TZQImportaDB::Par> TZQImportaDB::ListarOperadorasCompetencias(const QString &fileName)
{
    ConnectionGuard guard;
    TKVConnection *conn = openFile(fileName, QStringLiteral("aux"), guard);
    auto qry = select(conn,
                      QStringLiteral("SELECT ID_OPERADORA, ID_TRIMESTRE, NOME, CPF_CNPJ FROM OPERADORA "
                                     "ORDER BY ID_OPERADORA, ID_TRIMESTRE"),
                      {},
                      QStringLiteral("ler as operadoras do banco de dados"));
    QList<Par> pairs;
    // Par is filled by position, so the column order of the SELECT must match the order of its
    // members.
    for (; !qry->Eof(); qry->Next())
        pairs.append({qry->FieldValue(0).toString(),
                      qry->FieldValue(1).toString(),
                      qry->FieldValue(2).toString(),
                      qry->FieldValue(3).toString()});
    return pairs;
}

// Rows are copied column by column under the same names, so both files need the same structure,
// and equal version text stands for that. A newer source is refused just like an older one.
void TZQImportaDB::checkVersion()
{
    const QString source = engineVersion(m_source, QStringLiteral("a ser importado"));
    const QString target = engineVersion(m_target, QStringLiteral("aberto"));
    if (source != target)
        throw EKVError(QStringLiteral("O banco de dados \"") + NomeDB + QStringLiteral("\" está na versão ") + source +
                       QStringLiteral(" e o banco de dados aberto na versão ") + target +
                       QStringLiteral(".\r\nAbra-o primeiro no programa para atualizá-lo e importe novamente."));
}

// Rebuilds the records from nothing, which also resets the numbering of an earlier run. Tables
// come first, since columns and foreign keys are attached through m_byName; the copy order comes
// last, since it needs the foreign keys and skip.
void TZQImportaDB::loadCatalogue()
{
    m_tables.clear();
    m_byName.clear();
    m_order.clear();
    QStringList skip = TabelasNaoImportar();
    skip << QStringLiteral("SYSSEQUENCE") << QStringLiteral("SYSSEQUENCELOG");

    auto rel = select(m_target,
                      QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$RELATION_ID FROM RDB$RELATIONS "
                                     "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                     "ORDER BY RDB$RELATION_ID"));
    for (; !rel->Eof(); rel->Next()) {
        auto t = std::make_unique<Table>();
        t->name = rel->FieldValue(0).toString().toUpper();
        t->relationId = rel->FieldValue(1).toInt();
        t->skip = skip.contains(t->name) || t->name.startsWith(QLatin1String("TB"));
        // The pointer is taken before the move and stays good afterwards: the record lives on the
        // heap, and only the unique_ptr moves, even when m_tables grows.
        m_byName.insert(t->name, t.get());
        m_tables.push_back(std::move(t));
    }

    QHash<QString, QHash<QString, int>> integerCols; // table -> integer column -> type
    auto cols = select(
        m_target,
        QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                       "COALESCE(F.RDB$FIELD_SCALE, 0), "
                       "CASE WHEN F.RDB$COMPUTED_BLR IS NULL THEN 0 ELSE 1 END "
                       "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
    for (; !cols->Eof(); cols->Next()) {
        Table *t = m_byName.value(cols->FieldValue(0).toString().toUpper());
        // Leaves out columns of views and system tables, which have no record here, and computed
        // columns, which cannot be inserted.
        if (!t || cols->FieldValue(4).toInt() != 0)
            continue;
        const QString col = cols->FieldValue(1).toString().toUpper();
        t->columns << col;
        const int type = cols->FieldValue(2).toInt();
        // Firebird's codes for SMALLINT, INTEGER and BIGINT. Decimal columns can share these
        // codes, so the scale is tested too: NUMERIC(9,2) is stored as type 8 with scale -2 and
        // does not count as an integer.
        if ((type == 7 || type == 8 || type == 16) && cols->FieldValue(3).toInt() == 0)
            integerCols[t->name].insert(col, type);
    }

    QHash<QString, QStringList> pk;
    auto keys = select(
        m_target,
        QStringLiteral("SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                       "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY 1, S.RDB$FIELD_POSITION"));
    for (; !keys->Eof(); keys->Next())
        pk[keys->FieldValue(0).toString().toUpper()] << keys->FieldValue(1).toString().toUpper();

    // One row per foreign key column, matched to the parent's column by its position in the index.
    // Sorting by constraint name keeps the rows of one key together, which the grouping below
    // relies on.
    auto fks = select(
        m_target,
        QStringLiteral("SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(RC.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME), "
                       "TRIM(P.RDB$RELATION_NAME), TRIM(PS.RDB$FIELD_NAME) "
                       "FROM RDB$RELATION_CONSTRAINTS RC "
                       "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                       "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                       "JOIN RDB$INDEX_SEGMENTS PS ON PS.RDB$INDEX_NAME = P.RDB$INDEX_NAME "
                       "AND PS.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
                       "WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' ORDER BY 1, S.RDB$FIELD_POSITION"));
    QString lastConstraint;
    for (; !fks->Eof(); fks->Next()) {
        Table *t = m_byName.value(fks->FieldValue(1).toString().toUpper());
        if (!t)
            continue;
        const QString constraint = fks->FieldValue(0).toString();
        // A new constraint name starts a new Fk, and further rows of that name only add columns. A
        // key over two columns thus becomes one entry with two names on each side.
        if (constraint != lastConstraint) {
            t->fks.append({{}, fks->FieldValue(3).toString().toUpper(), {}});
            lastConstraint = constraint;
        }
        t->fks.last().cols << fks->FieldValue(2).toString().toUpper();
        t->fks.last().parentCols << fks->FieldValue(4).toString().toUpper();
    }

    // Finds generators through what the triggers depend on: dependency type 14 is a generator and
    // trigger type 1 is BEFORE INSERT.
    auto gens = select(
        m_target,
        QStringLiteral(
            "SELECT TRIM(T.RDB$RELATION_NAME), TRIM(D.RDB$DEPENDED_ON_NAME) FROM RDB$TRIGGERS T "
            "JOIN RDB$DEPENDENCIES D ON D.RDB$DEPENDENT_NAME = T.RDB$TRIGGER_NAME "
            "WHERE D.RDB$DEPENDED_ON_TYPE = 14 AND T.RDB$TRIGGER_TYPE = 1 AND COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0"));
    QHash<QString, QString> generatorOf;
    for (; !gens->Eof(); gens->Next())
        generatorOf.insert(gens->FieldValue(0).toString().toUpper(), gens->FieldValue(1).toString().toUpper());

    for (auto &t : m_tables) {
        t->opCol = pick(t->columns, {"ID_OPERADORA", "OPERADORAID"});
        t->qCol = pick(t->columns, {"ID_TRIMESTRE", "TRIMESTREID"});
        // Looked up only when there is no quarter column, so a table with both is handled by
        // quarter.
        t->monthCol = t->qCol.isEmpty() ? pick(t->columns, {"ANOMES"}) : QString();
        t->yearCol = pick(t->columns, {"ID_EXERCICIO"});
        const QStringList key = pk.value(t->name);
        // Only a key of one integer column is given new numbers. For a composite key, or one of
        // another type, keyCol stays empty.
        if (key.size() == 1 && integerCols.value(t->name).contains(key.first())) {
            t->keyCol = key.first();
            t->generator = generatorOf.value(t->name);
        }
    }

    // Parents before children; among tables free to go, the catalogue's order.
    // The operator table goes first: every pair hangs from its row.
    QList<Table *> pending;
    for (auto &t : m_tables)
        if (!t->skip)
            pending << t.get();
    QSet<QString> placed;
    while (!pending.isEmpty()) {
        // A table may go once each parent that is itself copied has been placed. References to
        // itself, to skipped tables and to names without a record do not count, as waiting for
        // them would never end.
        auto ready = [&](Table *t) {
            for (const auto &fk : t->fks)
                if (fk.parent != t->name && m_byName.contains(fk.parent) && !m_byName.value(fk.parent)->skip &&
                    !placed.contains(fk.parent))
                    return false;
            return true;
        };
        // Each turn removes one table from pending, so the loop ends even with cycles. If A stands
        // before B in the catalogue but refers to it, A is not ready at first, B is taken, and A
        // follows.
        Table *next = nullptr;
        if (!placed.contains(kOperadora) && m_byName.contains(kOperadora) &&
            pending.contains(m_byName.value(kOperadora)))
            next = m_byName.value(kOperadora);
        for (int i = 0; !next && i < pending.size(); ++i)
            if (ready(pending.at(i)))
                next = pending.at(i);
        if (!next)
            next = pending.first(); // a cycle: keep the catalogue's order
        pending.removeOne(next);
        placed.insert(next->name);
        m_order << next->name;
    }
}

// where is appended straight to the table name, so it must start with a space; an empty one asks
// whether the table has any row at all. FIRST 1 ends the search at the first match.
bool TZQImportaDB::targetHas(const Table &t, const QString &where, const QMap<QString, QVariant> &params)
{
    return !select(m_target, QStringLiteral("SELECT FIRST 1 1 FROM ") + t.name + where, params)->Eof();
}

// The first call reads the starting point from the target, later ones only count up; t.keyCol must
// be set. With a largest key of 40 and a generator at 57 the first key is 58. An empty table
// without a generator starts at 1.
qint64 TZQImportaDB::nextKey(Table &t)
{
    if (!t.keyReady) {
        auto qry = select(m_target, QStringLiteral("SELECT MAX(") + t.keyCol + QStringLiteral(") FROM ") + t.name);
        t.next = (qry->Eof() || qry->FieldValue(0).isNull() ? 0 : qry->FieldValue(0).toLongLong()) + 1;
        if (!t.generator.isEmpty()) {
            // Above what the generator has handed out too; GEN_ID with step 0 moves nothing.
            const qint64 current = select(m_target,
                                          QStringLiteral("SELECT GEN_ID(") + t.generator +
                                              QStringLiteral(", 0) FROM RDB$DATABASE"))
                                       ->FieldValue(0)
                                       .toLongLong();
            t.next = std::max(t.next, current + 1);
        }
        t.keyReady = true;
    }
    t.lastKey = t.next;
    return t.next++;
}

void TZQImportaDB::advanceGenerators()
{
    // A generator is outside every transaction: moved during the copy, it would stay
    // moved after an error rolled the copy back. So it goes ahead of the keys written
    // only now, when the copy has succeeded.
    for (const auto &t : m_tables) {
        // A lastKey of 0 means that this run numbered no row here, so the generator has nothing to
        // catch up with.
        if (t->generator.isEmpty() || t->lastKey == 0)
            continue;
        // Read anew, as the value may have moved since nextKey saw it. At 57 with lastKey 60 the
        // step is 3; a generator already at or past lastKey is left alone, so it is not moved
        // back.
        const qint64 current = select(m_target,
                                      QStringLiteral("SELECT GEN_ID(") + t->generator +
                                          QStringLiteral(", 0) FROM RDB$DATABASE"))
                                   ->FieldValue(0)
                                   .toLongLong();
        if (current >= t->lastKey)
            continue;
        try {
            // Run for its side effect: evaluating GEN_ID moves the generator, and the result is
            // not read.
            select(m_target,
                   QStringLiteral("SELECT GEN_ID(") + t->generator +
                       QStringLiteral(", CAST(:pPasso AS BIGINT)) FROM RDB$DATABASE"),
                   {{QStringLiteral("pPasso"), t->lastKey - current}});
        } catch (const EKVError &e) {
            throw EKVError(QStringLiteral("Ocorreu um erro ao tentar Salvar o ID para a tabela ") + t->name +
                           QStringLiteral("\r\n\r\n") + e.message());
        }
    }
}

// Copies the selected source rows into the same table of the target. Parents must have been copied
// earlier for this pair, as their keyMap is read here. Rows already in the target are not looked
// for; that is left to the callers.
void TZQImportaDB::copyRows(Table &t, const QString &where, const QMap<QString, QVariant> &params)
{
    // A table the source lacks ends the run with the engine's message.
    auto src = select(m_source,
                      QStringLiteral("SELECT * FROM ") + t.name + where,
                      params,
                      QStringLiteral("ler a tabela ") + t.name + QStringLiteral(" do banco a ser importado"));
    if (src->Eof())
        return;
    QStringList fields;
    for (int i = 0; i < src->FieldCount(); ++i) {
        const QString f = src->FieldName(i).toUpper();
        // Field names come from the source file and go into the INSERT text, so each must first be
        // found among the target's columns. Stopping here also avoids dropping a column's data
        // silently.
        if (!t.columns.contains(f))
            throw EKVError(QStringLiteral("A tabela ") + t.name +
                           QStringLiteral(" do banco a ser importado tem a coluna ") + f +
                           QStringLiteral(", que o banco de dados aberto não tem."));
        fields << f;
    }
    // Parameters are numbered by field position: three fields give :p0, :p1, :p2, and the row loop
    // binds value i to the same number.
    QStringList names;
    for (int i = 0; i < fields.size(); ++i)
        names << QStringLiteral(":p") + QString::number(i);
    auto ins = KVData::CreateQuery(m_target);
    ins->SQL = QStringList{QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") +
                           fields.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           names.join(QStringLiteral(", ")) + QStringLiteral(")")};
    // Column -> parent table whose keys this import renumbers.
    QHash<QString, Table *> follows;
    for (const auto &fk : t.fks) {
        Table *parent = m_byName.value(fk.parent);
        // A parent that is skipped or has no keyCol gets no new keys here, so a column pointing to
        // it is copied unchanged.
        if (fk.cols.size() == 1 && parent && !parent->skip && !parent->keyCol.isEmpty() && parent != &t)
            follows.insert(fk.cols.first(), parent);
    }

    for (; !src->Eof(); src->Next()) {
        QString description;
        for (int i = 0; i < fields.size(); ++i) {
            const QString &f = fields.at(i);
            QVariant value = src->FieldValue(i);
            if (f == t.keyCol) {
                // If the source row has key 12 and the next free key is 58, keyMap records 58
                // under "12", and a child row carrying 12 is later written with 58.
                const QVariant newKey = nextKey(t);
                t.keyMap.insert(value.toString(), newKey);
                value = newKey;
            } else if (Table *parent = follows.value(f); parent && !value.isNull()) {
                // Written unchanged, the old number could point to an unrelated row of the target,
                // so a reference without an entry stops the run. NULL refers to nothing and is
                // copied as it is.
                if (!parent->keyMap.contains(value.toString()))
                    throw EKVError(QStringLiteral("Ocorreu um erro ao tentar importar a tabela: ") + t.name +
                                   QStringLiteral("\r\nA linha refere-se a um registro de ") + parent->name +
                                   QStringLiteral(" que não foi importado (") + f + QStringLiteral(": ") +
                                   value.toString() + QStringLiteral(")."));
                value = parent->keyMap.value(value.toString());
            }
            ins->SetParam(QStringLiteral("p") + QString::number(i), value);
            // Collected before the insert so that an error can show the whole row, with the values
            // as written, after renumbering.
            description += f + QStringLiteral(": ") + value.toString() + QStringLiteral("\r\n");
        }
        try {
            ins->ExecSQL(QStringLiteral("gravar a tabela ") + t.name);
        } catch (const EKVError &e) {
            throw EKVError(QStringLiteral("Ocorreu um erro ao tentar importar a tabela: ") + t.name +
                           QStringLiteral("\r\n") + description + QStringLiteral("\r\n\r\n") + e.message());
        }
    }
}

// The figure is kept per operator and year, so several quarters share one row and an existing row
// is updated, not left alone. Importing 202403 and then 202404 writes the row of 2024 twice, and
// the second value stays. Without a source row the target keeps its figure.
void TZQImportaDB::mergeBeneficiarios(const TZQImportaOPCP &pair)
{
    Table *t = m_byName.value(kBeneficiario);
    const QString year = pair.Competencia.left(4);
    const QMap<QString, QVariant> params{{QStringLiteral("pID_Operadora"), pair.OperadoraID},
                                         {QStringLiteral("pID_Exercicio"), year}};
    const QString where = QStringLiteral(" WHERE ID_OPERADORA = :pID_Operadora AND ID_EXERCICIO = :pID_Exercicio");
    auto src = select(m_source, QStringLiteral("SELECT QTD_BENEFICIARIO FROM SEGREGACAO_BENEFICIARIO") + where, params);
    if (src->Eof())
        return;
    auto qry = KVData::CreateQuery(m_target);
    if (targetHas(*t, where, params)) {
        qry->SQL = QStringList{
            QStringLiteral("UPDATE SEGREGACAO_BENEFICIARIO SET QTD_BENEFICIARIO = :pQtd_Beneficiario") + where};
    } else {
        qry->SQL = QStringList{
            QStringLiteral("INSERT INTO SEGREGACAO_BENEFICIARIO (SEGREGACAO_BENEFICIARIOID, ID_OPERADORA, "
                           "ID_EXERCICIO, QTD_BENEFICIARIO) "
                           "VALUES (:pSegregacao_BeneficiarioID, :pID_Operadora, :pID_Exercicio, :pQtd_Beneficiario)")};
        // Asked for only when inserting, so an update uses up no key.
        qry->SetParam(QStringLiteral("pSegregacao_BeneficiarioID"), nextKey(*t));
    }
    for (auto it = params.begin(); it != params.end(); ++it)
        qry->SetParam(it.key(), it.value());
    qry->SetParam(QStringLiteral("pQtd_Beneficiario"), src->FieldValue(0));
    qry->ExecSQL(QStringLiteral("gravar a tabela SEGREGACAO_BENEFICIARIO"));
}

// Clears the pair's rows so that copyPair finds their place empty. Tables with the operator but
// neither quarter nor month are left alone, since their rows are not tied to one quarter.
void TZQImportaDB::deletePair(const TZQImportaOPCP &pair)
{
    const QMap<QString, QVariant> pq{{QStringLiteral("pOperadoraID"), pair.OperadoraID},
                                     {QStringLiteral("pTrimestreID"), pair.Competencia}};
    auto exec = [&](const QString &sql, const QMap<QString, QVariant> &params, const QString &table) {
        auto qry = KVData::CreateQuery(m_target);
        qry->SQL = QStringList{sql};
        for (auto it = params.begin(); it != params.end(); ++it)
            qry->SetParam(it.key(), it.value());
        qry->ExecSQL(QStringLiteral("apagar os dados anteriores da tabela ") + table);
    };
    // Children first: the order of the copy, backwards.
    for (auto it = m_order.crbegin(); it != m_order.crend(); ++it) {
        Table *t = m_byName.value(*it);
        if (t->opCol.isEmpty())
            continue;
        if (!t->qCol.isEmpty()) {
            const QString pairWhere = t->opCol + QStringLiteral(" = :pOperadoraID AND ") + t->qCol +
                                      QStringLiteral(" = :pTrimestreID");
            // Rows that hang from this table's rows only by its key (no pair columns).
            if (!t->keyCol.isEmpty())
                for (const QString &childName : m_order) {
                    // These deletes must come before the one on t itself, because the subselect
                    // finds the child rows through t's rows. The outer loop passes over such
                    // children, as they have no operator column.
                    Table *c = m_byName.value(childName);
                    if (!c->opCol.isEmpty())
                        continue;
                    for (const auto &fk : c->fks)
                        if (fk.parent == t->name && fk.cols.size() == 1 && fk.parentCols.first() == t->keyCol)
                            exec(QStringLiteral("DELETE FROM ") + c->name + QStringLiteral(" WHERE ") +
                                     fk.cols.first() + QStringLiteral(" IN (SELECT ") + t->keyCol +
                                     QStringLiteral(" FROM ") + t->name + QStringLiteral(" WHERE ") + pairWhere +
                                     QStringLiteral(")"),
                                 pq,
                                 c->name);
                }
            exec(QStringLiteral("DELETE FROM ") + t->name + QStringLiteral(" WHERE ") + pairWhere, pq, t->name);
        } else if (!t->monthCol.isEmpty()) {
            // Only the months of this quarter that the source brings again.
            for (const QString &month : monthsOf(pair.Competencia)) {
                const QMap<QString, QVariant> pm{{QStringLiteral("pOperadoraID"), pair.OperadoraID},
                                                 {QStringLiteral("pAnoMes"), month}};
                const QString where = QStringLiteral(" WHERE ") + t->opCol + QStringLiteral(" = :pOperadoraID AND ") +
                                      t->monthCol + QStringLiteral(" = :pAnoMes");
                // If the source has only 202407 and 202408, the target's 202409 stays.
                if (!select(m_source, QStringLiteral("SELECT FIRST 1 1 FROM ") + t->name + where, pm)->Eof())
                    exec(QStringLiteral("DELETE FROM ") + t->name + where, pm, t->name);
            }
        }
    }
}

// Walks m_order so that parents are written, and their new keys known, before their children. The
// columns of each table decide which rows belong to the pair; outside the yearly figure and the
// child rows, data already in the target is kept and nothing is copied over it.
void TZQImportaDB::copyPair(const TZQImportaOPCP &pair)
{
    SubjectInfo().VarText = pair.Competencia;
    // Positions count from 0, so the last table's index equals Max.
    SubjectInfo().Max = static_cast<int>(m_order.size()) - 1;
    // The maps must hold this pair's keys only: entries left from an earlier pair would make the
    // child branch below copy that pair's rows again.
    for (auto &t : m_tables)
        t->keyMap.clear();
    const QMap<QString, QVariant> pq{{QStringLiteral("pOperadoraID"), pair.OperadoraID},
                                     {QStringLiteral("pTrimestreID"), pair.Competencia}};
    for (int i = 0; i < m_order.size(); ++i) {
        SubjectInfo().Position = i;
        NotifyObservers();
        Table &t = *m_byName.value(m_order.at(i));
        if (t.name == kBeneficiario) {
            mergeBeneficiarios(pair);
        } else if (!t.opCol.isEmpty() && !t.qCol.isEmpty()) {
            const QString where = QStringLiteral(" WHERE ") + t.opCol + QStringLiteral(" = :pOperadoraID AND ") +
                                  t.qCol + QStringLiteral(" = :pTrimestreID");
            if (!targetHas(t, where, pq))
                copyRows(t, where, pq);
        } else if (!t.opCol.isEmpty() && !t.monthCol.isEmpty()) {
            // Rows per operator and month: the months of this quarter that the target lacks.
            for (const QString &month : monthsOf(pair.Competencia)) {
                const QMap<QString, QVariant> pm{{QStringLiteral("pOperadoraID"), pair.OperadoraID},
                                                 {QStringLiteral("pAnoMes"), month}};
                const QString where = QStringLiteral(" WHERE ") + t.opCol + QStringLiteral(" = :pOperadoraID AND ") +
                                      t.monthCol + QStringLiteral(" = :pAnoMes");
                // Each month is judged alone: with 202407 already in the target, only 202408 and
                // 202409 are copied.
                if (!targetHas(t, where, pm))
                    copyRows(t, where, pm);
            }
        } else if (!t.opCol.isEmpty()) {
            // Rows of the operator as a whole: once they are in the target, a later pair of the
            // same operator leaves them as they are.
            const QMap<QString, QVariant> po{{QStringLiteral("pOperadoraID"), pair.OperadoraID}};
            const QString where = QStringLiteral(" WHERE ") + t.opCol + QStringLiteral(" = :pOperadoraID");
            if (!targetHas(t, where, po))
                copyRows(t, where, po);
        } else {
            // Rows that hang by key from rows copied for this pair follow them.
            bool child = false;
            for (const auto &fk : t.fks) {
                Table *parent = m_byName.value(fk.parent);
                if (fk.cols.size() != 1 || !parent || parent->skip || parent->opCol.isEmpty() ||
                    parent->keyCol != fk.parentCols.first())
                    continue;
                // Set even when the parent copied no row for this pair, so that the table is not
                // taken for a shared one and copied whole.
                child = true;
                // The map's keys are the source's keys, as the source query needs. copyRows adds
                // to t's map only, and t cannot be the parent, which has an operator column while
                // t has none, so the map does not change during the walk.
                for (auto it = parent->keyMap.cbegin(); it != parent->keyMap.cend(); ++it)
                    copyRows(t,
                             QStringLiteral(" WHERE ") + fk.cols.first() + QStringLiteral(" = :pChave"),
                             {{QStringLiteral("pChave"), it.key()}});
            }
            // Anything else is shared by every operator: copied only into an empty table.
            if (!child && !targetHas(t, QString(), {}))
                copyRows(t, QString(), {});
        }
    }
    NotifyObservers();
}

// NomeDB, the pairs and SubstituirOperadoCompetencia must be set before the call. One transaction
// spans the pairs, so an error in the last one also undoes the first. Failure is reported by
// EKVError; the only value returned is true.
bool TZQImportaDB::Importar()
{
    ConnectionGuard guard;
    m_target = TKVDBConnection::GetInstance()->GetConnection();
    try {
        m_source = openFile(NomeDB, QStringLiteral("ImportaDB"), guard);
    } catch (const EKVError &e) {
        throw EKVError(QStringLiteral("Não foi possível abrir o Banco de Dados \"") + NomeDB +
                       QStringLiteral("\".\r\n") + e.message());
    }
    // Both steps only read and come before the transaction, so a refused file has changed nothing.
    checkVersion();
    loadCatalogue();

    TKVTransaction tx(m_target);
    SubjectInfo().GlobalMax = static_cast<int>(m_pairs.size()) - 1;
    for (int i = 0; i < m_pairs.size(); ++i) {
        const TZQImportaOPCP &pair = m_pairs.at(i);
        SubjectInfo().GlobalPosition = i;
        NotifyObservers();
        const bool exists = targetHas(
            *m_byName.value(kOperadora),
            QStringLiteral(" WHERE ID_OPERADORA = :pOperadoraID AND ID_TRIMESTRE = :pTrimestreID"),
            {{QStringLiteral("pOperadoraID"), pair.OperadoraID}, {QStringLiteral("pTrimestreID"), pair.Competencia}});
        // The OPERADORA row decides for the whole pair: when it is there and replacing is off,
        // none of the pair's other tables is looked at.
        if (exists && !SubstituirOperadoCompetencia)
            continue;
        if (exists)
            deletePair(pair);
        copyPair(pair);
    }
    // Comes before the commit, so that a generator that cannot be moved stops the run while the
    // copied rows can still be undone.
    advanceGenerators();
    tx.Commit();
    NotifyObservers();
    return true;
}
