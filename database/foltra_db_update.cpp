#include "database/foltra_db_update.h"

#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_db_update.h"
#include "framework/data/kv_sql_script.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_file_error.h"
#include "framework/system/kv_secret_store.h"
#include "framework/system/kv_user_interface.h"
#include "framework/files/kv_reference_folder.h"
#include "database/foltra_db_template.h"
#include "database/foltra_db_update_steps.h"
#include "database/foltra_reference_lists.h"
#include "database/kv_data_fbe_fix.h"
#include "database/shell_database_services.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kEngineErrorClass = KVData::EngineErrorClass();

QString engineMessage(const QSqlError &error)
{
    return KVData::EngineMessage(error, KVData::TKVEngineText::DriverAndDatabase);
}

// The statement that takes back what a statement made (empty when it makes nothing a
// failed step must remove); *removes tells whether it removes an object.
QString undoOf(const QString &statement, bool *removes)
{
    using RE = QRegularExpression;
    const auto opts = RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption;
    static const RE createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"), opts);
    static const RE generator(QStringLiteral("^\\s*CREATE\\s+(?:GENERATOR|SEQUENCE)\\s+(\\w+)"), opts);
    static const RE index(QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?(?:ASC\\w*\\s+|DESC\\w*\\s+)?INDEX\\s+(\\w+)"),
                          opts);
    static const RE trigger(QStringLiteral("^\\s*CREATE\\s+TRIGGER\\s+(\\w+)"), opts);
    static const RE addConstraint(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+CONSTRAINT\\s+(\\w+)"), opts);
    static const RE addColumn(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+(?!CONSTRAINT\\b|PRIMARY\\b|"
                                             "UNIQUE\\b|FOREIGN\\b|CHECK\\b)(\\w+)\\s"),
                              opts);
    static const RE dropping(
        QStringLiteral("^\\s*(?:DROP\\s+TABLE\\b|ALTER\\s+TABLE\\s+\\w+\\s+DROP\\s+(?!CONSTRAINT\\b))"), opts);
    *removes = dropping.match(statement).hasMatch();
    if (auto m = createTable.match(statement); m.hasMatch())
        return QStringLiteral("DROP TABLE ") + m.captured(1);
    if (auto m = generator.match(statement); m.hasMatch())
        return QStringLiteral("DROP GENERATOR ") + m.captured(1);
    if (auto m = index.match(statement); m.hasMatch())
        return QStringLiteral("DROP INDEX ") + m.captured(1);
    if (auto m = trigger.match(statement); m.hasMatch())
        return QStringLiteral("DROP TRIGGER ") + m.captured(1);
    if (auto m = addConstraint.match(statement); m.hasMatch())
        return QStringLiteral("ALTER TABLE ") + m.captured(1) + QStringLiteral(" DROP CONSTRAINT ") + m.captured(2);
    if (auto m = addColumn.match(statement); m.hasMatch())
        return QStringLiteral("ALTER TABLE ") + m.captured(1) + QStringLiteral(" DROP ") + m.captured(2);
    return QString();
}

// The table whose rows the statement deletes or drops, when they are the user's:
// the reference lists that steps load again (TB_…, charts, codes, templates) and the
// import's work table (the last import's scratch rows) are not announced.
QString userTableEmptied(const QString &statement, bool *drops)
{
    using RE = QRegularExpression;
    const auto opts = RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption;
    static const RE del(QStringLiteral("^\\s*DELETE\\s+FROM\\s+(\\w+)"), opts);
    static const RE drop(QStringLiteral("^\\s*DROP\\s+TABLE\\s+(\\w+)\\s*$"), opts);
    static const RE reference(
        QStringLiteral(
            "^(TB_\\w*|PLANOCONTA\\w*|MOVIMENTACAODIOPS|RISCO_MERCADO_CONTA|\\w+_TPL|DBINFO|VERSAO|BALANCETETMP)$"),
        RE::CaseInsensitiveOption);
    QString table;
    if (auto m = del.match(statement); m.hasMatch()) {
        table = m.captured(1).toUpper();
        *drops = false;
    } else if (auto d = drop.match(statement); d.hasMatch()) {
        table = d.captured(1).toUpper();
        *drops = true;
    }
    return reference.match(table).hasMatch() ? QString() : table;
}

// 4.7.6.0: the tables of the monthly edition, dropped (with their rows) and created
// again. Each table goes before its generator, which its trigger uses.
void recreateMonthlyTables(TFOLTRADBUpdateContext &step)
{
    const char *drops[] = {"DROP TABLE valida_item",
                           "DROP GENERATOR gen_valida_item",
                           "DROP TABLE valida",
                           "DROP TABLE balancete_mensal",
                           "DROP GENERATOR gen_balancete_mensal",
                           "DROP TABLE fluxo_caixa_mensal",
                           "DROP GENERATOR gen_fluxo_caixa_mensal",
                           "DROP TABLE competencia_mensal",
                           "DROP TABLE opcao_mensal"};
    for (const char *sql : drops)
        step.Command(QString::fromLatin1(sql), true);
    step.Script(KVSqlScript::Section(FOLTRADBTemplate::SchemaScript(), QStringLiteral("4.7.6.0")));
}

// 4.7.6.1: the trigger that keeps the number of characters of a monthly account.
void recreateDigitCountTrigger(TFOLTRADBUpdateContext &step)
{
    step.Command(QStringLiteral("DROP TRIGGER ATRIBUIR_QUANTIDADE_DIGITO"), true);
    step.Script(KVSqlScript::Section(FOLTRADBTemplate::SchemaScript(), QStringLiteral("4.7.6.1")));
}

// 4.7.6.2: room for the encrypted proxy and SMTP passwords, and the clear values an
// older version stored encrypted in the same step. Their clear copies left in the
// file's old record versions go when the pass rebuilds the file at its end.
void widenPasswordColumns(TFOLTRADBUpdateContext &step)
{
    step.Script(KVSqlScript::Section(FOLTRADBTemplate::SchemaScript(), QStringLiteral("4.7.6.2")));
    // The wider columns take the protected text only after the change is committed.
    step.Commit();
    const auto clear = [](const QVariant &v) {
        return !v.isNull() && !v.toString().isEmpty() && !KVSecret::IsProtected(v.toString());
    };
    const QList<QVariantList> rows = step.Rows(
        QStringLiteral("SELECT OPCAOID, PROXYSENHA, SMTPSENHA FROM OPCAO ORDER BY OPCAOID"));
    for (const QVariantList &r : rows) {
        if (!clear(r[1]) && !clear(r[2]))
            continue;
        const auto protect = [&clear](const QVariant &v) {
            return clear(v) ? QVariant(KVSecret::Protect(v.toString())) : v;
        };
        step.Command(QStringLiteral("UPDATE OPCAO SET PROXYSENHA = ?, SMTPSENHA = ? WHERE OPCAOID = ?"),
                     {protect(r[1]), protect(r[2]), r[0]});
        step.Pass().passwordsProtected = true;
    }
}

// 4.7.6.3: the other-institution register keyed by a number of its own. Safe to run
// again: the parts already done are skipped and no row is ever removed.
void keyInstitutionRegister(TFOLTRADBUpdateContext &step)
{
    // A repeated registration would only show when the unique index is committed, and a
    // failed commit cannot be rolled back cleanly: stop first, changing nothing.
    const QString repeated = QStringLiteral("SELECT FIRST 1 ID_OPERADORA FROM TB_OPERADORA WHERE ID_OPERADORA <> '' "
                                            "GROUP BY ID_OPERADORA HAVING COUNT(*) > 1 ORDER BY ID_OPERADORA");
    QSqlQuery q(step.Updater().Connection());
    if (!q.exec(repeated))
        throw EFOLTRADBUpdateStepError(kEngineErrorClass, engineMessage(q.lastError()), repeated);
    if (q.next())
        throw EFOLTRADBUpdateStepError(
            QStringLiteral("EKVError"),
            QStringLiteral("O cadastro de Operadoras e Instituições (TB_OPERADORA) tem o Registro ANS ") +
                q.value(0).toString().trimmed() +
                QStringLiteral(" em mais de uma linha. Deixe uma só linha para cada Registro ANS e abra o banco de "
                               "dados novamente."),
            repeated);
    q.finish();
    // The old key is found through the catalogue: an older database may carry it under
    // a name the engine made. A key already on the new column stays.
    QString script = KVSqlScript::Section(FOLTRADBTemplate::SchemaScript(), QStringLiteral("4.7.6.3"));
    static const QString oldKeyDrop = QStringLiteral("ALTER TABLE TB_OPERADORA DROP CONSTRAINT TB_OPERADORA_PKEY;");
    QString drops;
    for (const QString &key : step.Constraints(QStringLiteral("TB_OPERADORA"), QStringLiteral("PRIMARY KEY")))
        if (step.ColumnsOf(key) != u"TB_OPERADORAID")
            drops += QStringLiteral("ALTER TABLE TB_OPERADORA DROP CONSTRAINT ") + key + u';';
    script.replace(oldKeyDrop, drops);
    step.ScriptOnce(script);
}

// 4.7.6.5: what the history of the steps leaves different from a new database. A
// database that went through the older steps keeps the legacy version table, a
// register without the index of the template's, the description and the NOT NULL code of the analytic table of 4.1.3.0,
// and cascading keys of the phone tables that a new database does not have; one of a version before 2.8 also lacks
// unique keys a new database has, keeps a year of the movement codes that may be empty and the own-network mark of real
// estate three characters wide. Each part is skipped when found done, so the step can run at every opening.

// Deletes the rows that repeat the values of the columns of another row with a higher
// key, which keep a unique key from being made on them: the last row written stays.
// The engine's unique keys take an empty value as equal to another empty one, unless
// every column is empty. They are counted for the update's notice, the program's own
// lists too.
void removeRowsBreakingKey(TFOLTRADBUpdateContext &step,
                           const QString &table,
                           const QString &key,
                           const QString &columns)
{
    // Every name here is the program's own, never input.
    QStringList same;
    QStringList filled;
    for (const QString &c : columns.split(u',')) {
        const QString column = c.trimmed();
        same << QStringLiteral("o.") + column + QStringLiteral(" IS NOT DISTINCT FROM d.") + column;
        filled << QStringLiteral("d.") + column + QStringLiteral(" IS NOT NULL");
    }
    const QString repeated = u'(' + filled.join(QStringLiteral(" OR ")) +
                             QStringLiteral(") AND EXISTS (SELECT 1 FROM ") + table + QStringLiteral(" o WHERE ") +
                             same.join(QStringLiteral(" AND ")) + QStringLiteral(" AND o.") + key +
                             QStringLiteral(" > d.") + key + u')';
    const qint64 rows = step.Value(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" d WHERE ") +
                                   repeated)
                            .toLongLong();
    if (rows == 0)
        return;
    const QString sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" d WHERE ") + repeated;
    step.Command(sql);
    // The user's tables are counted as every step's deletions are.
    bool drops = false;
    if (userTableEmptied(sql, &drops).isEmpty())
        step.Pass().rowsRemovedStep[table.toUpper()] += rows;
}

// The pair a new database has on the columns of a table (the unique constraint
// UQ_<table>_IDX0 and the unique index <table>_IDX0), in place of the unique index an
// older step made on them under another name, or of a plain index of that name. Rows
// that would break it go first (removeRowsBreakingKey).
void uniquePair(TFOLTRADBUpdateContext &step, const QString &table, const QString &key, const QString &columns)
{
    const QString wanted = QString(columns).remove(u' ');
    bool constraint = false;
    for (const QString &c : step.Constraints(table, QStringLiteral("UNIQUE")))
        constraint = constraint || step.ColumnsOf(c) == wanted;
    const QString index = table + QStringLiteral("_IDX0");
    const QVariant unique = step.Value(QStringLiteral("SELECT COALESCE(RDB$UNIQUE_FLAG, 0) FROM RDB$INDICES WHERE "
                                                      "RDB$INDEX_NAME = ?"),
                                       {index});
    if (constraint && unique.toInt() == 1)
        return;
    removeRowsBreakingKey(step, table, key, columns);
    if (unique.isValid() && unique.toInt() != 1)
        step.Command(QStringLiteral("DROP INDEX ") + index);
    if (!constraint)
        step.Command(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD CONSTRAINT UQ_") + table +
                     QStringLiteral("_IDX0 UNIQUE (") + columns + u')');
    step.ScriptOnce(QStringLiteral("CREATE UNIQUE INDEX ") + index + QStringLiteral(" ON ") + table +
                    QStringLiteral(" (") + columns + QStringLiteral(");"));
    const QList<QVariantList> others = step.Rows(
        QStringLiteral("SELECT TRIM(i.RDB$INDEX_NAME) FROM RDB$INDICES i WHERE i.RDB$RELATION_NAME = ? AND "
                       "i.RDB$UNIQUE_FLAG = 1 AND i.RDB$INDEX_NAME <> ? AND NOT EXISTS (SELECT 1 FROM "
                       "RDB$RELATION_CONSTRAINTS rc WHERE rc.RDB$INDEX_NAME = i.RDB$INDEX_NAME)"),
        {table, QString(table + QStringLiteral("_IDX0"))});
    for (const QVariantList &o : others)
        if (step.ColumnsOf(o.value(0).toString()) == wanted)
            step.Command(QStringLiteral("DROP INDEX ") + o.value(0).toString());
}

// The own-network mark of real estate, "S" or "N", in the one character a new database
// gives it: the older words become their letter, any other value longer than that is
// emptied and counted for the notice. The old column steps aside under another name,
// the new one is made and filled from it and takes its place; a step stopped halfway
// goes on from where it stopped.
void narrowOwnNetworkMark(TFOLTRADBUpdateContext &step)
{
    const QString table = QStringLiteral("ATIVO_IMOBILIARIO");
    const QString sizeSql = QStringLiteral(
        "SELECT f.RDB$CHARACTER_LENGTH, rf.RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON "
        "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = ? AND rf.RDB$FIELD_NAME = ?");
    const QList<QVariantList> mark = step.Rows(sizeSql, {table, QStringLiteral("REDE_PROPRIA")});
    QList<QVariantList> wide = step.Rows(sizeSql, {table, QStringLiteral("REDE_PROPRIA_LARGA")});
    const bool narrow = !mark.isEmpty() && mark.first().value(0).toInt() <= 1;
    if (narrow && wide.isEmpty())
        return;
    if (!mark.isEmpty() && !narrow) {
        if (!wide.isEmpty())
            throw EFOLTRADBUpdateStepError(
                QStringLiteral("EKVError"),
                QStringLiteral("A tabela ATIVO_IMOBILIARIO tem as colunas REDE_PROPRIA e REDE_PROPRIA_LARGA; a "
                               "atualização não sabe qual delas guarda a marca de rede própria."),
                QString());
        step.Command(QStringLiteral("ALTER TABLE ATIVO_IMOBILIARIO ALTER COLUMN REDE_PROPRIA TO REDE_PROPRIA_LARGA"));
        step.Commit();
        wide = step.Rows(sizeSql, {table, QStringLiteral("REDE_PROPRIA_LARGA")});
    }
    if (wide.isEmpty())
        throw EFOLTRADBUpdateStepError(QStringLiteral("EKVError"),
                                       QStringLiteral("A tabela ATIVO_IMOBILIARIO não tem a coluna REDE_PROPRIA."),
                                       QString());
    const int position = wide.first().value(1).toInt() + 1;
    step.Command(QStringLiteral("UPDATE ATIVO_IMOBILIARIO SET REDE_PROPRIA_LARGA = 'S' WHERE "
                                "UPPER(TRIM(REDE_PROPRIA_LARGA)) IN ('S', 'SIM')"));
    step.Command(QStringLiteral("UPDATE ATIVO_IMOBILIARIO SET REDE_PROPRIA_LARGA = 'N' WHERE "
                                "UPPER(TRIM(REDE_PROPRIA_LARGA)) IN ('N', 'NAO', 'NÃO')"));
    const qint64 unfit =
        step.Value(QStringLiteral(
                       "SELECT COUNT(*) FROM ATIVO_IMOBILIARIO WHERE CHAR_LENGTH(TRIM(REDE_PROPRIA_LARGA)) > 1"))
            .toLongLong();
    if (unfit > 0)
        step.Pass().valuesClearedStep[QStringLiteral("ATIVO_IMOBILIARIO.REDE_PROPRIA")] += unfit;
    step.ScriptOnce(QStringLiteral("ALTER TABLE ATIVO_IMOBILIARIO ADD REDE_PROPRIA VARCHAR(1);\nCOMMIT;"));
    step.Command(
        QStringLiteral("UPDATE ATIVO_IMOBILIARIO SET REDE_PROPRIA = IIF(CHAR_LENGTH(TRIM(REDE_PROPRIA_LARGA)) > 1, "
                       "NULL, NULLIF(TRIM(REDE_PROPRIA_LARGA), ''))"));
    step.Commit();
    step.Command(QStringLiteral("ALTER TABLE ATIVO_IMOBILIARIO DROP REDE_PROPRIA_LARGA"));
    step.Commit();
    step.Command(QStringLiteral("ALTER TABLE ATIVO_IMOBILIARIO ALTER COLUMN REDE_PROPRIA POSITION ") +
                 QString::number(position));
}

void reconcileWithNewDatabase(TFOLTRADBUpdateContext &step)
{
    if (step.HasTable(QStringLiteral("VERSAO")))
        step.Command(QStringLiteral("DROP TABLE VERSAO"));
    // The register the updater made for a database without one lacks the template's index.
    step.ScriptOnce(QStringLiteral("CREATE UNIQUE INDEX DBINFO_IDX0 ON DBINFO (DBINFOID);"));
    if (step.HasColumn(QStringLiteral("QUADROANALITICO"), QStringLiteral("DESCRICAO")))
        step.Command(QStringLiteral("ALTER TABLE QUADROANALITICO DROP DESCRICAO"));
    if (step.Value(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'QUADROANALITICO' "
                                  "AND RDB$FIELD_NAME = 'CODIGO' AND RDB$NULL_FLAG = 1"))
            .isValid())
        step.Command(QStringLiteral("ALTER TABLE QUADROANALITICO ALTER CODIGO DROP NOT NULL"));
    // A movement code without its year belongs to no year's catalogue.
    if (!step.Value(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'MOVIMENTACAODIOPS' "
                                   "AND RDB$FIELD_NAME = 'ANO' AND RDB$NULL_FLAG = 1"))
             .isValid()) {
        const qint64 withoutYear =
            step.Value(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTACAODIOPS WHERE ANO IS NULL")).toLongLong();
        if (withoutYear > 0) {
            step.Command(QStringLiteral("DELETE FROM MOVIMENTACAODIOPS WHERE ANO IS NULL"));
            step.Pass().rowsRemovedStep[QStringLiteral("MOVIMENTACAODIOPS")] += withoutYear;
        }
        step.Command(QStringLiteral("ALTER TABLE MOVIMENTACAODIOPS ALTER ANO SET NOT NULL"));
    }
    // clang-format off
    uniquePair(step, QStringLiteral("MOVIMENTACAODIOPS"), QStringLiteral("MOVIMENTACAODIOPSID"),
               QStringLiteral("ANO, CODIGO"));
    uniquePair(step, QStringLiteral("CPRECEBER"), QStringLiteral("CPRECEBERID"),
               QStringLiteral("OPERADORAID, TRIMESTREID"));
    uniquePair(step, QStringLiteral("TB_LUCRO_PREJUIZO"), QStringLiteral("TB_LUCRO_PREJUIZOID"),
               QStringLiteral("ID_IDENTIFICADOR, ANO"));
    uniquePair(step, QStringLiteral("CPREPASSAR"), QStringLiteral("CPREPASSARID"),
               QStringLiteral("OPERADORAID, ANOMES, IDENTIFICADOR"));
    // clang-format on
    // The key's own index a new database has beside its primary key.
    step.ScriptOnce(QStringLiteral("CREATE UNIQUE INDEX CPREPASSAR_IDX1 ON CPREPASSAR (CPREPASSARID);"));
    uniquePair(step,
               QStringLiteral("TB_FLUXOCAIXA"),
               QStringLiteral("TB_FLUXOCAIXAID"),
               QStringLiteral("ANO, ID_IDENTIFICADOR"));
    uniquePair(step,
               QStringLiteral("MOVPESLLANCAMENTO"),
               QStringLiteral("MOVPESLLANCAMENTOID"),
               QStringLiteral("ID_OPERADORA, ANOMES, IDENTIFICADOR"));
    narrowOwnNetworkMark(step);
    for (const char *table : {"OPERADORA_TELEFONE", "DEPENDENCIA_TELEFONE", "REPRESENTANTE_TELEFONE"})
        for (const QString &key : step.Constraints(QString::fromLatin1(table), QStringLiteral("FOREIGN KEY")))
            step.Command(QStringLiteral("ALTER TABLE ") + QString::fromLatin1(table) +
                         QStringLiteral(" DROP CONSTRAINT ") + key);
}

// 4.7.6.4: the years 2025 and 2026 under the chart in force RN472, each with the
// movement catalogue of its year. A year that already has its chart or its codes keeps
// them, so the step may run again (a database made from the template carries both years).
void addYears2025And2026(TFOLTRADBUpdateContext &step)
{
    for (const char *year : {"2025", "2026"}) {
        const QString ano = QString::fromLatin1(year);
        const QVariant chart = step.Value(
            QStringLiteral("SELECT FIRST 1 PlanoContaID FROM PlanoContaPeriodo WHERE Periodo = ?"), {ano});
        if (chart.isNull())
            step.Call(ShellDatabaseServices::InserirNovoPlanoContaPeriodo, QStringLiteral("RN472"), ano);
        const QVariant codes = step.Value(QStringLiteral("SELECT COUNT(*) FROM MovimentacaoDIOPS WHERE Ano = ?"),
                                          {ano});
        if (codes.toInt() == 0)
            step.Call(ShellDatabaseServices::IncluirDadosParaAnoMovimentacaoDIOPS, ano);
    }
}

// True when the catalogue query (names bound as parameters) returns a row.
bool catalogueHas(const QSqlDatabase &db, const QString &sql, const QStringList &names)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QString &n : names)
        q.addBindValue(n.toUpper());
    if (!q.exec())
        throw EFOLTRADBUpdateStepError(kEngineErrorClass, engineMessage(q.lastError()), sql);
    return q.next();
}

// 4.7.6.6: the work table of the trial-balance import as a temporary table of each
// connection (what it holds is the last import's scratch rows). Done when the catalogue
// shows it so, which is also how an opening tells that the step has nothing to do.
bool importWorkTableIsTemporary(const QSqlDatabase &db)
{
    // Relation types 4 and 5: a global temporary table (rows kept to the connection's end, or to the commit).
    return catalogueHas(db,
                        QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ? "
                                       "AND RDB$RELATION_TYPE IN (4, 5)"),
                        {QStringLiteral("BALANCETETMP")});
}

void importWorkTableTemporary(TFOLTRADBUpdateContext &step)
{
    if (importWorkTableIsTemporary(step.Updater().Connection()))
        return;
    step.Command(QStringLiteral("DROP TABLE BALANCETETMP"));
    step.Script(KVSqlScript::Section(FOLTRADBTemplate::SchemaScript(), QStringLiteral("4.7.6.6")));
}

// The statements of a script a step runs; an empty script ends the step.
QList<KVSqlScript::Statement> statementsOf(const QString &script)
{
    auto statements = KVSqlScript::Split(script);
    if (statements.isEmpty())
        throw EFOLTRADBUpdateStepError(QStringLiteral("EKVError"), QStringLiteral("O script está vazio."), script);
    return statements;
}

// Whether what the statement makes is already in the database (or what it drops is gone).
bool alreadyInPlace(const QSqlDatabase &db, const QString &statement)
{
    using RE = QRegularExpression;
    const auto opts = RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption;
    static const RE addConstraint(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+CONSTRAINT\\s+(\\w+)\\b"), opts);
    static const RE dropConstraint(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+DROP\\s+CONSTRAINT\\s+(\\w+)\\s*$"),
                                   opts);
    static const RE addColumn(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+(\\w+)\\s"), opts);
    static const RE setNotNull(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ALTER\\s+(?:COLUMN\\s+)?(\\w+)\\s+SET\\s+NOT\\s+NULL\\s*$"), opts);
    static const RE generator(QStringLiteral("^CREATE\\s+(?:GENERATOR|SEQUENCE)\\s+(\\w+)\\s*$"), opts);
    static const RE index(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(?:ASC\\w*\\s+|DESC\\w*\\s+)?INDEX\\s+(\\w+)\\s"),
                          opts);
    static const RE trigger(QStringLiteral("^CREATE\\s+TRIGGER\\s+(\\w+)\\s"), opts);
    static const RE createTable(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)\\s*\\("), opts);
    static const RE dropTable(QStringLiteral("^DROP\\s+TABLE\\s+(\\w+)\\s*$"), opts);
    static const RE dropColumn(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+DROP\\s+(?!CONSTRAINT\\b)(\\w+)\\s*$"),
                               opts);
    const QString tableSql = QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
    const QString columnSql = QStringLiteral(
        "SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?");
    if (auto m = createTable.match(statement); m.hasMatch())
        return catalogueHas(db, tableSql, {m.captured(1)});
    if (auto m = dropTable.match(statement); m.hasMatch())
        return !catalogueHas(db, tableSql, {m.captured(1)});
    if (auto m = dropColumn.match(statement); m.hasMatch())
        return !catalogueHas(db, columnSql, {m.captured(1), m.captured(2)});
    const QString constraintSql = QStringLiteral(
        "SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = ? AND RDB$CONSTRAINT_NAME = ?");
    if (auto m = addConstraint.match(statement); m.hasMatch())
        return catalogueHas(db, constraintSql, {m.captured(1), m.captured(2)});
    if (auto m = dropConstraint.match(statement); m.hasMatch())
        return !catalogueHas(db, constraintSql, {m.captured(1), m.captured(2)});
    if (auto m = setNotNull.match(statement); m.hasMatch())
        return catalogueHas(db,
                            QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                           "AND RDB$FIELD_NAME = ? AND RDB$NULL_FLAG = 1"),
                            {m.captured(1), m.captured(2)});
    if (auto m = addColumn.match(statement); m.hasMatch())
        return catalogueHas(db,
                            QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                           "AND RDB$FIELD_NAME = ?"),
                            {m.captured(1), m.captured(2)});
    if (auto m = generator.match(statement); m.hasMatch())
        return catalogueHas(
            db, QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"), {m.captured(1)});
    if (auto m = index.match(statement); m.hasMatch())
        return catalogueHas(db, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"), {m.captured(1)});
    if (auto m = trigger.match(statement); m.hasMatch())
        return catalogueHas(
            db, QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"), {m.captured(1)});
    return false;
}

// For the last step taken again at its version: whether the import's work table is still to
// be made temporary.
bool importWorkTableNotTemporary(const QSqlDatabase &db) { return !importWorkTableIsTemporary(db); }

// The register: the steps up to 4.7.5.0, then those of this program's own schema, each
// version with its step, oldest first.
QList<TFOLTRADBUpdateStep> productSteps()
{
    QList<TFOLTRADBUpdateStep> steps = FOLTRADBUpdateSteps::UpTo4750();
    // clang-format off
    const TFOLTRADBUpdateStep newer[] = {
        // version,                  step,                      taken again at its version, pending there
        {QStringLiteral("4.7.6.0"), recreateMonthlyTables},
        {QStringLiteral("4.7.6.1"), recreateDigitCountTrigger, true},
        {QStringLiteral("4.7.6.2"), widenPasswordColumns,      true},
        {QStringLiteral("4.7.6.3"), keyInstitutionRegister,    true},
        {QStringLiteral("4.7.6.4"), addYears2025And2026,       true},
        {QStringLiteral("4.7.6.5"), reconcileWithNewDatabase,  true},
        {QStringLiteral("4.7.6.6"), importWorkTableTemporary,  true, importWorkTableNotTemporary},
    };
    // clang-format on
    for (const TFOLTRADBUpdateStep &step : newer)
        steps.append(step);
    return steps;
}

} // namespace

EFOLTRADBUpdateStepError::EFOLTRADBUpdateStepError(const QString &errorClass,
                                                   const QString &message,
                                                   const QString &statement)
    : EKVError(TKVDBUpdate::ScriptErrorText(errorClass, message, statement)), statement(statement)
{
}

void TFOLTRADBUpdateContext::BeforeStatement(const QString &sql)
{
    bool drops = false;
    const QString table = userTableEmptied(sql, &drops);
    m_dropCount = -1;
    if (drops && HasTable(table)) {
        // Counted on a connection of its own: a table read by the step's transaction
        // could not be dropped in it.
        TKVDBUpdate other(m_updater.Connection());
        QSqlQuery q(other.Connection());
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next())
            m_dropCount = q.value(0).toLongLong();
    }
}

void TFOLTRADBUpdateContext::AfterStatement(const QString &sql, const QSqlQuery &done)
{
    bool removes = false;
    const QString undo = undoOf(sql, &removes);
    if (!undo.isEmpty())
        m_pass.undoPending << undo;
    m_pass.removedPending = m_pass.removedPending || removes;
    bool drops = false;
    const QString table = userTableEmptied(sql, &drops);
    if (table.isEmpty())
        return;
    const qint64 rows = drops ? m_dropCount : done.numRowsAffected();
    if (rows > 0)
        m_pass.rowsRemovedStep[table] += rows;
}

void TFOLTRADBUpdateContext::Committed()
{
    m_pass.undoCommitted << m_pass.undoPending;
    m_pass.undoPending.clear();
    m_pass.removedCommitted = m_pass.removedCommitted || m_pass.removedPending;
    m_pass.removedPending = false;
}

bool TFOLTRADBUpdateContext::Command(const QString &sql, bool ignorable)
{
    QSqlQuery q(m_updater.Connection());
    BeforeStatement(sql);
    const bool ran = q.exec(sql);
    return settle(q, sql, ran, ignorable);
}

bool TFOLTRADBUpdateContext::settle(const QSqlQuery &q, const QString &sql, bool ran, bool ignorable)
{
    if (ran) {
        AfterStatement(sql, q);
        return true;
    }
    if (ignorable) {
        m_lastError = engineMessage(q.lastError());
        return false;
    }
    throw EFOLTRADBUpdateStepError(kEngineErrorClass, engineMessage(q.lastError()), sql);
}

void TFOLTRADBUpdateContext::Script(const QString &script)
{
    const auto statements = statementsOf(script);
    for (const KVSqlScript::Statement &st : statements)
        Command(st.text, false);
}

void TFOLTRADBUpdateContext::Commit()
{
    QSqlDatabase db = m_updater.Connection();
    if (!db.commit()) {
        m_pass.commitRefused = true;
        throw EFOLTRADBUpdateStepError(kEngineErrorClass, engineMessage(db.lastError()), QStringLiteral("COMMIT"));
    }
    Committed();
    if (!db.transaction())
        throw EFOLTRADBUpdateStepError(kEngineErrorClass, engineMessage(db.lastError()), QString());
}

void TFOLTRADBUpdateContext::ScriptOnce(const QString &script)
{
    const auto statements = statementsOf(script);
    for (const KVSqlScript::Statement &st : statements) {
        if (st.text.compare(u"COMMIT", Qt::CaseInsensitive) == 0)
            Commit();
        else if (!alreadyInPlace(m_updater.Connection(), st.text))
            Command(st.text, false);
    }
}

bool TFOLTRADBUpdateContext::Command(const QString &sql, const QVariantList &values, bool ignorable)
{
    QSqlQuery q(m_updater.Connection());
    BeforeStatement(sql);
    bool ran = q.prepare(sql);
    if (ran) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        ran = q.exec();
    }
    return settle(q, sql, ran, ignorable);
}

bool TFOLTRADBUpdateContext::ScriptSwallowed(const QString &script)
{
    for (const KVSqlScript::Statement &st : KVSqlScript::Split(script)) {
        if (!Command(st.text, true))
            return false;
    }
    return true;
}

QList<QVariantList> TFOLTRADBUpdateContext::Rows(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(m_updater.Connection());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql))
        throw EFOLTRADBUpdateStepError(kEngineErrorClass, engineMessage(q.lastError()), sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw EFOLTRADBUpdateStepError(kEngineErrorClass, engineMessage(q.lastError()), sql);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

QVariant TFOLTRADBUpdateContext::Value(const QString &sql, const QVariantList &values)
{
    const QList<QVariantList> rows = Rows(sql, values);
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

bool TFOLTRADBUpdateContext::HasTable(const QString &table)
{
    return catalogueHas(
        m_updater.Connection(), QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {table});
}

QStringList TFOLTRADBUpdateContext::Constraints(const QString &table, const QString &type, const QString &references)
{
    QStringList names;
    const QList<QVariantList> rows = Rows(
        QStringLiteral("SELECT TRIM(rc.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS rc "
                       "LEFT JOIN RDB$REF_CONSTRAINTS r ON r.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME "
                       "LEFT JOIN RDB$RELATION_CONSTRAINTS u ON u.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ "
                       "WHERE rc.RDB$RELATION_NAME = ? AND rc.RDB$CONSTRAINT_TYPE = ? "
                       "AND (COALESCE(CAST(? AS VARCHAR(63)), '') = '' OR u.RDB$RELATION_NAME = ?) ORDER BY 1"),
        {table.toUpper(), type.toUpper(), references.toUpper(), references.toUpper()});
    for (const QVariantList &r : rows)
        names << r.value(0).toString();
    return names;
}

QString TFOLTRADBUpdateContext::ColumnsOf(const QString &constraintOrIndex)
{
    QStringList columns;
    const QList<QVariantList> rows = Rows(
        QStringLiteral(
            "SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS s WHERE s.RDB$INDEX_NAME = COALESCE("
            "(SELECT rc.RDB$INDEX_NAME FROM RDB$RELATION_CONSTRAINTS rc WHERE rc.RDB$CONSTRAINT_NAME = ?), ?) "
            "ORDER BY s.RDB$FIELD_POSITION"),
        {constraintOrIndex.toUpper(), constraintOrIndex.toUpper()});
    for (const QVariantList &r : rows)
        columns << r.value(0).toString();
    return columns.join(u',');
}

bool TFOLTRADBUpdateContext::HasColumn(const QString &table, const QString &column)
{
    return catalogueHas(m_updater.Connection(),
                        QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                       "AND RDB$FIELD_NAME = ?"),
                        {table, column});
}

qint64 TFOLTRADBUpdateContext::NextId(const QString &table, const QString &field)
{
    const QVariant max = Value(QStringLiteral("SELECT MAX(") + field + QStringLiteral(") FROM ") + table);
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

int TFOLTRADBUpdateContext::Message(const QString &text, const QString &caption, int flags)
{
    return KVUserInterface::Current().MessageBox(text, caption, flags);
}

void TFOLTRADBUpdateContext::HandOver()
{
    QSqlDatabase db = m_updater.Connection();
    if (!db.commit()) {
        m_pass.commitRefused = true;
        throw EFOLTRADBUpdateStepError(kEngineErrorClass, engineMessage(db.lastError()), QStringLiteral("COMMIT"));
    }
    Committed();
}

void TFOLTRADBUpdateContext::TakeBack()
{
    QSqlDatabase db = m_updater.Connection();
    if (!db.transaction())
        throw EFOLTRADBUpdateStepError(kEngineErrorClass, engineMessage(db.lastError()), QString());
}

QString TFOLTRADBUpdate::TemplateObjects(const QStringList &tables)
{
    using RE = QRegularExpression;
    const auto opts = RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption;
    static const RE table(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)\\s*\\("), opts);
    static const RE constraint(QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+CONSTRAINT\\b"), opts);
    static const RE index(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(?:ASC\\w*\\s+|DESC\\w*\\s+)?INDEX\\s+\\w+\\s+ON\\s+(\\w+)\\b"),
        opts);
    static const RE trigger(QStringLiteral("^CREATE\\s+TRIGGER\\s+\\w+\\s+FOR\\s+(\\w+)\\b"), opts);
    static const RE usesGenerator(QStringLiteral("GEN_ID\\s*\\(\\s*(\\w+)"), opts);
    static const RE generator(QStringLiteral("^CREATE\\s+(?:GENERATOR|SEQUENCE)\\s+(\\w+)\\s*$"), opts);

    QSet<QString> wanted;
    for (const QString &t : tables)
        wanted.insert(t.toUpper());
    const auto statements = KVSqlScript::Split(
        KVSqlScript::Section(FOLTRADBTemplate::SchemaScript(), QStringLiteral("template")));
    QSet<QString> generators;
    for (const KVSqlScript::Statement &st : statements) {
        if (auto m = trigger.match(st.text); m.hasMatch() && wanted.contains(m.captured(1).toUpper())) {
            if (auto g = usesGenerator.match(st.text); g.hasMatch())
                generators.insert(g.captured(1).toUpper());
        }
    }
    QStringList out;
    for (const KVSqlScript::Statement &st : statements) {
        bool take = false;
        for (const RE *re : {&table, &constraint, &index, &trigger}) {
            if (auto m = re->match(st.text); m.hasMatch()) {
                take = wanted.contains(m.captured(1).toUpper());
                break;
            }
        }
        if (auto m = generator.match(st.text); m.hasMatch())
            take = generators.contains(m.captured(1).toUpper());
        if (take)
            out << st.text + QStringLiteral(";");
    }
    return out.join(u'\n');
}

namespace {

// The one notice of a pass about the reference lists this version does not carry.
void tellWhatIsNotCarried(const TFOLTRADBUpdatePass &pass)
{
    QStringList parts;
    QString whatTheyAre;
    if (!pass.chartsMissing.isEmpty()) {
        parts << QStringLiteral("os planos de contas ") + pass.chartsMissing.join(QStringLiteral(", "));
        whatTheyAre += QStringLiteral(" Os planos são os planos de contas padrão da ANS, em texto, com uma linha "
                                      "\"conta;descrição;sinal\" por conta e o sinal +, - ou +-: em UTF-8 com marca de "
                                      "ordem de bytes e a primeira linha \"CODIGO;DESCRICAO;SINAL DIOPS\", ou em "
                                      "Windows-1252.");
    }
    if (pass.marketRiskListMissing) {
        parts << QStringLiteral("a lista de contas do risco de mercado (RISCO_MERCADO_CONTAS.txt)");
        whatTheyAre += QStringLiteral(" A lista de contas do risco de mercado é a lista da ANS para o quadro do risco "
                                      "de mercado do capital baseado em riscos, em texto UTF-8 com marca de ordem de "
                                      "bytes, a primeira linha \"conta;descricao;percentual\" e uma linha por conta.");
    }
    if (parts.isEmpty())
        return;
    KVUserInterface::Current().MessageBox(
        QStringLiteral("Esta versão do programa não traz ") + parts.join(QStringLiteral(" nem ")) +
            QStringLiteral(". O banco de dados foi atualizado e as contas já gravadas ficaram como estavam; "
                           "coloque os arquivos na pasta de referência e carregue-os quando precisar deles.") +
            whatTheyAre + QLatin1Char(' ') + KVReferenceFolder::FolderHint(),
        QStringLiteral("Atenção"),
        KVMsg::OK | KVMsg::IconWarning);
}

// The engine's number of the connection's attachment.
qint64 attachmentOf(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")) || !q.next())
        throw EKVError(QStringLiteral("Não foi possível ler a conexão do banco de dados.\n\n") +
                       engineMessage(q.lastError()));
    return q.value(0).toLongLong();
}

// A commit the engine refuses leaves the transaction open inside the engine, out of
// the driver's reach, holding what the step did. Ending the updater's attachment from
// another one rolls it back; the program's own connection is not touched.
void endAttachment(const QSqlDatabase &connection, qint64 attachment)
{
    try {
        TKVDBUpdate other(connection);
        QSqlQuery q(other.Connection());
        q.prepare(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"));
        q.addBindValue(attachment);
        q.exec();
    } catch (const EKVError &) {
        // Nothing more can be done here; the pass is already stopping with its error.
    }
}

} // namespace

TFOLTRADBUpdate::TFOLTRADBUpdate() : m_steps(Steps()) {}

TFOLTRADBUpdate::TFOLTRADBUpdate(QList<TFOLTRADBUpdateStep> steps) : m_steps(std::move(steps)) {}

const QList<TFOLTRADBUpdateStep> &TFOLTRADBUpdate::Steps()
{
    static const QList<TFOLTRADBUpdateStep> steps = productSteps();
    return steps;
}

QString TFOLTRADBUpdate::CurrentVersion() { return Steps().last().version; }

QString TFOLTRADBUpdate::NormalizeVersion(const QString &version)
{
    return version.count(u'.') < 3 ? version + QStringLiteral(".0") : version;
}

bool TFOLTRADBUpdate::VersionBelow(const QString &a, const QString &b) { return QString::compare(a, b) < 0; }

namespace {

// The version the database records, read without changing anything ("" when it has
// neither DBINFO nor VERSAO, which the pass reports itself).
QString recordedVersion(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT VERSION FROM DBINFO")))
        return q.next() ? q.value(0).toString().trimmed() : QString();
    if (q.exec(QStringLiteral("SELECT VERSAO FROM VERSAO")))
        return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("0.0.0.0");
    return QString();
}

// Whether the database holds anything of the user's: a new database made from the
// template holds no operator and no monthly period, and needs no copy.
bool holdsUserRows(const QSqlDatabase &db)
{
    for (const char *sql : {"SELECT FIRST 1 1 FROM OPERADORA", "SELECT FIRST 1 1 FROM COMPETENCIA_MENSAL"}) {
        QSqlQuery q(db);
        if (q.exec(QString::fromLatin1(sql)) && q.next())
            return true;
    }
    return false;
}

// Copies the closed database file beside it, readable by its owner only, under a name
// with the version it had and the date. Raises EKVError when the copy cannot be made.
QString keepCopy(const QString &database, const QString &version)
{
    const QFileInfo info(database);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("fdb") : info.suffix();
    const QString name = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("-versao-") + version +
                         u'-' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'.' +
                         suffix;
    QFile in(database);
    QFile out(name);
    bool ok = in.open(QIODevice::ReadOnly) &&
              out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    while (ok && !in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        ok = !block.isEmpty() && out.write(block) == block.size();
    }
    ok = ok && in.error() == QFileDevice::NoError && out.flush();
    const QString cause = in.error() != QFileDevice::NoError ? KVFileError::Texto(in) : KVFileError::Texto(out);
    out.close();
    if (!ok) {
        QFile::remove(name);
        throw EKVError(QStringLiteral("Não foi possível guardar uma cópia do Banco de Dados \"") + database +
                       QStringLiteral("\" antes de atualizá-lo da versão ") + version + QStringLiteral(" em \"") +
                       name + QStringLiteral("\". O banco de dados não foi alterado.\n\n") + cause);
    }
    return name;
}

// The one notice of a pass that changed an older database: where its copy is and
// which rows the steps removed.
QString updateNotice(const QString &database, const QString &from, const QString &copy, const TFOLTRADBUpdatePass &pass)
{
    const QMap<QString, qint64> &removed = pass.rowsRemoved;
    const bool passwordsProtected = pass.passwordsProtected;
    const auto lines = [](qint64 n) { return n == 1 ? QStringLiteral(" linha") : QStringLiteral(" linhas"); };
    QString text = QStringLiteral("O Banco de Dados \"") + database + QStringLiteral("\" foi atualizado da versão ") +
                   from + QStringLiteral(" para a versão ") + TFOLTRADBUpdate::CurrentVersion() + u'.';
    if (!copy.isEmpty())
        text += QStringLiteral("\n\nUma cópia dele como estava antes da atualização foi guardada em \"") + copy +
                QStringLiteral("\".") +
                (passwordsProtected ? QStringLiteral(" Ela guarda as senhas das opções como a versão anterior as "
                                                     "gravava, em claro: apague-a depois de conferir a atualização.")
                                    : QString());
    if (!removed.isEmpty()) {
        text += QStringLiteral("\n\nA atualização removeu, como pedem as mudanças desta versão:");
        for (auto it = removed.cbegin(); it != removed.cend(); ++it)
            text += QStringLiteral("\n- ") + it.key() + QStringLiteral(": ") + QString::number(it.value()) +
                    lines(it.value());
    }
    if (!pass.valuesCleared.isEmpty()) {
        text += QStringLiteral("\n\nA atualização deixou em branco os valores que não cabem na coluna de um banco de "
                               "dados novo:");
        for (auto it = pass.valuesCleared.cbegin(); it != pass.valuesCleared.cend(); ++it)
            text += QStringLiteral("\n- ") + it.key() + QStringLiteral(": ") + QString::number(it.value()) +
                    lines(it.value());
    }
    return text;
}

// Takes back, on the given connection, what a failed step made and committed; each
// statement on its own, as one that fails must not keep the others from running.
void takeBack(QSqlDatabase db, const QStringList &undo)
{
    for (auto it = undo.crbegin(); it != undo.crend(); ++it) {
        if (!db.transaction())
            return;
        QSqlQuery q(db);
        if (q.exec(*it))
            db.commit();
        else
            db.rollback();
    }
}

// The clear passwords the update protected still lie in the file's old record
// versions: the closed file is rebuilt from its current rows. A failure is told, not
// raised, as the update itself is complete.
void sweepClearPasswords(const QString &database)
{
    QString cause;
    try {
        TKVFBEFix fix;
        if (!fix.Compactar(database))
            cause = fix.GetLog().trimmed();
    } catch (const EKVError &e) {
        cause = e.message();
    }
    if (!cause.isEmpty())
        KVUserInterface::Current().MessageBox(
            QStringLiteral("As senhas gravadas por uma versão anterior foram cifradas, mas cópias antigas delas, em "
                           "claro, podem continuar no arquivo do banco de dados. Compacte o banco de dados em "
                           "\"Manutenção de Banco de Dados\" para eliminá-las.\r\n\r\n") +
                cause,
            QStringLiteral("Atenção"),
            KVMsg::OK | KVMsg::IconWarning);
}

} // namespace

bool TFOLTRADBUpdate::anyStepPending(const QSqlDatabase &connection, const QString &version) const
{
    // Without DBINFO the pass has the register to make first.
    if (version.isEmpty() || version == u".0" ||
        !catalogueHas(connection,
                      QStringLiteral("SELECT 1 FROM RDB$RELATIONS "
                                     "WHERE RDB$RELATION_NAME = ?"),
                      {QStringLiteral("DBINFO")}))
        return true;
    for (const TFOLTRADBUpdateStep &step : m_steps) {
        if (VersionBelow(version, step.version))
            return true;
        if (step.rerunAtItsVersion && version == step.version && (!step.pending || step.pending(connection)))
            return true;
    }
    return false;
}

bool TFOLTRADBUpdate::Execute(QSqlDatabase &connection)
{
    const QString database = connection.databaseName();
    const QString from = NormalizeVersion(recordedVersion(connection));
    m_stepsRan = false;
    // Every opening of a database at the current version comes here: nothing to take, so
    // no connection of the pass's own and no closing and opening again.
    if (!anyStepPending(connection, from)) {
        FOLTRAReferenceLists::LoadAllAndReport(connection);
        return true;
    }
    m_stepsRan = true;
    // A database that a step will change for the first time is copied first, closed.
    QString copy;
    bool older = false;
    for (const TFOLTRADBUpdateStep &step : m_steps)
        older = older || VersionBelow(from, step.version);
    if (older && holdsUserRows(connection)) {
        connection.close();
        try {
            copy = keepCopy(database, from.isEmpty() || from == u".0" ? QStringLiteral("0.0.0.0") : from);
        } catch (const EKVError &e) {
            if (!connection.open())
                throw EKVError(QStringLiteral("Não foi possível abrir o Banco de Dados \"") + database +
                               QStringLiteral("\".\n\n") + engineMessage(connection.lastError()));
            KVUserInterface::Current().ShowGlobalError(e.message());
            return false;
        }
        if (!connection.open())
            throw EKVError(QStringLiteral("Não foi possível abrir o Banco de Dados \"") + database +
                           QStringLiteral("\".\n\n") + engineMessage(connection.lastError()));
    }
    TFOLTRADBUpdatePass pass;
    {
        TKVDBUpdate updater(connection);

        if (!updater.ExistTableDBInfo()) {
            updater.CreateTableDBInfo();
            QSqlQuery legacy(updater.Connection());
            if (!legacy.exec(QStringLiteral("select versao from versao")))
                throw EKVError(QStringLiteral("Erro ao ler a versão do banco de dados na tabela VERSAO.\n\n") +
                               engineMessage(legacy.lastError()));
            const QString old = legacy.next() ? legacy.value(0).toString().trimmed() : QStringLiteral("0.0.0.0");
            legacy.finish();
            updater.UpdateDBVersion(old);
            updater.UpdateAPPKey(TKVApplication::GetInstance()->ProductKey().toLower());
        }

        // Every step compares with the version the database had at the start.
        const QString version = NormalizeVersion(updater.GetDBVersion());
        QSqlDatabase db = updater.Connection();
        const qint64 attachment = attachmentOf(db);
        QList<const TFOLTRADBUpdateStep *> taken;
        for (const TFOLTRADBUpdateStep &step : m_steps) {
            if (VersionBelow(version, step.version) || (step.rerunAtItsVersion && version == step.version))
                taken << &step;
        }
        m_progress.SubjectInfo().Max = static_cast<int>(taken.size()) - 1;
        for (int position = 0; position < taken.size(); ++position) {
            const TFOLTRADBUpdateStep &step = *taken[position];
            m_progress.SubjectInfo().Text = QStringLiteral("Atualizando Banco de Dados... Aguarde... (versão ") +
                                            step.version + u')';
            m_progress.SubjectInfo().Position = position;
            m_progress.NotifyObservers();
            pass.undoPending.clear();
            pass.undoCommitted.clear();
            pass.removedPending = pass.removedCommitted = false;
            pass.rowsRemovedStep.clear();
            pass.valuesClearedStep.clear();
            try {
                if (!step.actions)
                    throw EFOLTRADBUpdateStepError(
                        QStringLiteral("EKVError"),
                        QStringLiteral("Esta versão do programa não atualiza um banco de dados da versão ") + version +
                            QStringLiteral(": falta a etapa ") + step.version + u'.',
                        QString());
                if (!db.transaction())
                    throw EFOLTRADBUpdateStepError(kEngineErrorClass, engineMessage(db.lastError()), QString());
                TFOLTRADBUpdateContext context(updater, pass);
                step.actions(context);
                QSqlQuery record(db);
                record.prepare(QStringLiteral("UPDATE DBINFO SET VERSION = ?"));
                record.addBindValue(step.version);
                if (!record.exec())
                    throw EFOLTRADBUpdateStepError(
                        kEngineErrorClass, engineMessage(record.lastError()), record.lastQuery());
                if (record.numRowsAffected() == 0) {
                    record.prepare(QStringLiteral("INSERT INTO DBINFO (DBINFOID, VERSION) VALUES (1, ?)"));
                    record.addBindValue(step.version);
                    if (!record.exec())
                        throw EFOLTRADBUpdateStepError(
                            kEngineErrorClass, engineMessage(record.lastError()), record.lastQuery());
                }
                record.finish();
                if (!db.commit()) {
                    pass.commitRefused = true;
                    throw EFOLTRADBUpdateStepError(
                        kEngineErrorClass, engineMessage(db.lastError()), QStringLiteral("COMMIT"));
                }
                pass.ran << step.version;
                for (auto it = pass.rowsRemovedStep.cbegin(); it != pass.rowsRemovedStep.cend(); ++it)
                    pass.rowsRemoved[it.key()] += it.value();
                for (auto it = pass.valuesClearedStep.cbegin(); it != pass.valuesClearedStep.cend(); ++it)
                    pass.valuesCleared[it.key()] += it.value();
            } catch (const EKVError &e) {
                db.rollback();
                if (pass.commitRefused)
                    endAttachment(connection, attachment);
                // What the step made in parts already committed goes again, so that the
                // next opening runs it from its start; not when a committed part removed
                // what was there before, as the new objects may hold what it moved.
                if (!pass.removedCommitted && !pass.undoCommitted.isEmpty()) {
                    if (pass.commitRefused) {
                        try {
                            TKVDBUpdate other(connection);
                            takeBack(other.Connection(), pass.undoCommitted);
                        } catch (const EKVError &) {
                            // The error below is shown all the same.
                        }
                    } else {
                        takeBack(db, pass.undoCommitted);
                    }
                }
                const QString previous = pass.ran.isEmpty() ? version : pass.ran.last();
                QString text = QStringLiteral("A atualização do Banco de Dados \"") + database +
                               QStringLiteral("\" falhou na etapa da versão ") + step.version +
                               QStringLiteral(".\nO banco de dados ficou na versão ") + previous +
                               QStringLiteral(", a da última etapa concluída; a etapa ") + step.version +
                               QStringLiteral(" será executada de novo na próxima abertura.");
                if (!copy.isEmpty())
                    text += QStringLiteral(
                                "\nUma cópia do banco de dados como estava antes da atualização está em \"") +
                            copy + QStringLiteral("\".");
                KVUserInterface::Current().ShowGlobalError(text + QStringLiteral("\n\n") + e.message());
                tellWhatIsNotCarried(pass);
                return false;
            }
        }
        if (!copy.isEmpty() || !pass.rowsRemoved.isEmpty() || !pass.valuesCleared.isEmpty())
            KVUserInterface::Current().MessageBox(updateNotice(database, version, copy, pass),
                                                  QStringLiteral("Banco de Dados atualizado"),
                                                  KVMsg::OK | KVMsg::IconInformation);
        tellWhatIsNotCarried(pass);
    }
    // The rest of the program must see the new metadata.
    connection.close();
    if (pass.passwordsProtected)
        sweepClearPasswords(database);
    if (!connection.open())
        throw EKVError(QStringLiteral("Não foi possível abrir o Banco de Dados \"") + connection.databaseName() +
                       QStringLiteral("\".\n\n") + engineMessage(connection.lastError()));
    // Code lists still empty in this database, from the installation's reference folder.
    FOLTRAReferenceLists::LoadAllAndReport(connection);
    return true;
}

bool TFOLTRADBUpdate::Execute()
{
    TKVConnection *connection = TKVDBConnection::GetInstance()->GetConnection();
    connection->Open();
    {
        // Let go before the connection closes: closing removes it, and a handle still
        // held would be cut off under its holder.
        QSqlDatabase handle = connection->Handle();
        if (!Execute(handle))
            return false;
    }
    if (m_stepsRan) {
        connection->Close();
        connection->Open();
    }
    return true;
}
