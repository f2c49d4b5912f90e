#include "database/foltra_db_update_steps.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/data/kv_db_update.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_io.h"
#include "framework/files/kv_reference_folder.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "database/foltra_db_update.h"
#include "database/shell_database_services.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>

namespace {

using Step = TFOLTRADBUpdateContext;
namespace Svc = ShellDatabaseServices;

// The literals hold accented Portuguese, so they are decoded as UTF-8; descriptions such as
// "Médico-Hospitalar" are stored in rows and must arrive there unchanged.
QString u8(const char *text) { return QString::fromUtf8(text); }

// Statements whose failure changes nothing and lets the step go on.
void ignored(Step &s, std::initializer_list<const char *> statements)
{
    // The statements are independent of each other here: one that fails does not keep the next
    // from being tried. ScriptSwallowed behaves differently, as it leaves out everything after the
    // first failure.
    for (const char *sql : statements)
        s.Command(u8(sql), true);
}

// Statements whose failure ends the step.
void raised(Step &s, std::initializer_list<const char *> statements)
{
    // Command raises at the first failure, so the statements after it are not run and the
    // exception leaves the step, unless the caller wrapped the work in swallowed().
    for (const char *sql : statements)
        s.Command(u8(sql));
}

// Builds the exception without throwing it; callers write "throw stepError(...)". It serves the
// cases where the step itself finds the data unfit and the engine has no message to give. The
// statement is the one the step could not go on to run, shown with the message; it may stay empty.
EFOLTRADBUpdateStepError stepError(const QString &message, const QString &statement = QString())
{
    return EFOLTRADBUpdateStepError(QStringLiteral("EKVError"), message, statement);
}

// The generator and trigger that number the key K of table T on insert.
QString scriptAutoIncremento(const QString &t, const QString &k)
{
    // For T = SYSSEQUENCE and K = SYSSEQUENCEID the names are GEN_SYSSEQUENCE and TGR_SYSSEQUENCE.
    // The trigger fills the key only when an insert leaves it null, so a key given by the program
    // is stored as it is and does not move the generator.
    const QString gen = QStringLiteral("GEN_") + t;
    return QStringList{QStringLiteral("CREATE GENERATOR ") + gen + u';',
                       QStringLiteral("CREATE TRIGGER TGR_") + t + QStringLiteral("  FOR ") + t +
                           QStringLiteral(" BEFORE INSERT AS"),
                       QStringLiteral("BEGIN"),
                       QStringLiteral("   IF (NEW.") + k + QStringLiteral(" IS NULL)  THEN"),
                       QStringLiteral("      NEW.") + k + QStringLiteral("  = GEN_ID(") + gen + QStringLiteral(", 1);"),
                       QStringLiteral("END;")}
        .join(u'\n');
}

// The cascading foreign key FK<T> from T to R; a failure changes nothing.
void criarReferenciaCascata(
    Step &s, const QString &t, const QString &r, const QString &columnsT, const QString &columnsR)
{
    // Rows of T without a partner in R make the engine refuse the constraint, and as the statement
    // is ignorable the table would then simply stay without its key. That is why v4010 deletes
    // such rows with excluirSemOperadoraTrimestre before it comes here. On a repeated run the name
    // FK<T> is already taken and the failure is passed over.
    s.Command(QStringLiteral("ALTER TABLE ") + t + QStringLiteral("\n   ADD CONSTRAINT FK") + t +
                  QStringLiteral("\n   FOREIGN KEY (") + columnsT + QStringLiteral(")\n   REFERENCES ") + r + u'(' +
                  columnsR + QStringLiteral(")\nON UPDATE Cascade ON DELETE Cascade"),
              true);
}

// Goes from the table's primary key constraint to the segments of its index, so a column also
// counts when it is one part of a key of several columns. The names are put in upper case because
// Firebird stores unquoted names that way in its catalogue. An unknown table gives no row and so
// false.
bool primaryKeyOn(Step &s, const QString &table, const QString &column)
{
    return s
        .Value(QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS rc JOIN RDB$INDEX_SEGMENTS seg ON "
                              "seg.RDB$INDEX_NAME = rc.RDB$INDEX_NAME WHERE rc.RDB$RELATION_NAME = ? AND "
                              "rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND seg.RDB$FIELD_NAME = ?"),
               {table.toUpper(), column.toUpper()})
        .isValid();
}

// Gives table T the key column C, numbered 1, 2, … over the stored rows. Each part is
// committed before the next uses it and is skipped when found done, so the step can
// run again after a failure. The primary key is tried at most 30 times, a second
// apart (the engine may still hold the table), and then its error ends the step.
void criarIdAutoNumerado(Step &s, const QString &c, const QString &t, bool dropFirst)
{
    // Asked first so that a missing table ends the step with a plain message before anything has
    // been changed or committed.
    if (!s.HasTable(t))
        throw stepError(QStringLiteral("A tabela ") + t + QStringLiteral(" não existe neste banco de dados."));
    // A primary key on the column is the last thing this function makes, so finding it means an
    // earlier run got through. The test must stay ahead of the dropFirst branch: otherwise a
    // repeated step would throw away a finished key column and number the rows again.
    if (primaryKeyOn(s, t, c))
        return;
    if (dropFirst && s.HasColumn(t, c)) {
        s.Command(QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" DROP ") + c);
        // The drop is committed before ScriptOnce looks at the table; if the old column were still
        // found there, the ADD would be passed over as already done.
        s.Commit();
    }
    // The generator is named after the column, not the table, and only helps to number the stored
    // rows; it is dropped below. No trigger is made here, so this function gives later inserts no
    // automatic number.
    const QString gen = QStringLiteral("GEN_") + c.toUpper();
    // The first COMMIT makes the new column and the generator visible to the UPDATE. Three stored
    // rows get 1, 2 and 3, in whatever order the engine visits them. WHERE ... IS NULL makes the
    // UPDATE repeatable: rows numbered by an earlier run that stopped later keep their numbers.
    s.ScriptOnce(
        QStringList{QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ADD ") + c + QStringLiteral(" INTEGER;"),
                    QStringLiteral("CREATE GENERATOR ") + gen + u';',
                    QStringLiteral("COMMIT;"),
                    QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + c + QStringLiteral(" = GEN_ID(") + gen +
                        QStringLiteral(", 1) WHERE ") + c + QStringLiteral(" IS NULL;"),
                    QStringLiteral("COMMIT;")}
            .join(u'\n'));
    // Ignorable because the numbers are already stored: a helper generator that cannot be dropped
    // does no harm to them and should not end the step.
    s.Command(QStringLiteral("DROP GENERATOR ") + gen, true);
    // Firebird refuses a primary key on a column that may be null, so NOT NULL is set and
    // committed before the key is tried. ScriptOnce leaves a column alone that an earlier run
    // already made NOT NULL.
    s.ScriptOnce(QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ALTER COLUMN ") + c +
                 QStringLiteral(" SET NOT NULL;\nCOMMIT;"));
    // Puts the key first in the table's column order, which is what a SELECT * shows; the stored
    // values are not touched.
    s.Command(QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ALTER COLUMN ") + c +
              QStringLiteral(" POSITION 1"));
    s.Commit();
    const QString pk = QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ADD PRIMARY KEY (") + c + u')';
    for (int attempt = 1;; ++attempt) {
        if (s.Command(pk, true))
            break;
        if (attempt == 30)
            s.Command(pk); // raises the engine's error
        // The wait blocks the thread on which the pass runs. An ignorable failure changes nothing,
        // so the same statement can be tried again as it is after the pause.
        QThread::sleep(1);
    }
    s.Commit();
}

// Deletes the rows of T whose operator and quarter have no row in OPERADORA.
void excluirSemOperadoraTrimestre(Step &s, const QString &t)
{
    // A row whose operator or quarter is null equals no row of OPERADORA and is deleted too.
    // OPERADORA itself is not touched. The alias x is needed because both tables use the same
    // column names.
    s.Command(QStringLiteral("DELETE FROM ") + t +
              QStringLiteral(" x WHERE NOT EXISTS (SELECT 1 FROM OPERADORA o WHERE o.ID_OPERADORA = x.ID_OPERADORA "
                             "AND o.ID_TRIMESTRE = x.ID_TRIMESTRE)"));
}

// The chart of accounts of a resource, read from memory.
QByteArray chartBytes(const QString &resource, bool *found)
{
    // A built-in chart wins over a text of the same name in the reference folder. For PLANO_RN390
    // the search goes to :/planos/PLANO_RN390 and then to PLANO_RN390.txt. An empty result alone
    // says nothing, since an empty chart and a missing one look the same; callers must read found,
    // which is set on each way out and may not be null.
    QFile builtIn(QStringLiteral(":/planos/") + resource);
    if (builtIn.open(QIODevice::ReadOnly)) {
        *found = true;
        return builtIn.readAll();
    }
    // The built-in name has no extension while the file in the folder has .txt, which is added
    // only here; callers pass the bare resource name.
    const QString path = KVReferenceFolder::FindFile(resource + QStringLiteral(".txt"));
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        *found = true;
        return file.readAll();
    }
    *found = false;
    return {};
}

// Collects the chart in the pass instead of showing a message at once, so the user gets one notice
// for the whole update.
void noteChartMissing(Step &s, const QString &description, const QString &resource)
{
    const QString entry = description + QStringLiteral(" (") + resource + QStringLiteral(".txt)");
    if (!s.Pass().chartsMissing.contains(entry))
        s.Pass().chartsMissing << entry;
}

// TFOLTRADBUpdate.CarregarPlanoConta: the chart, its year and its accounts. A chart
// this version does not carry keeps the accounts it has; false then.
bool carregarPlanoConta(
    Step &s, const QString &id, const QString &description, const QString &resource, const QString &year)
{
    // The chart and its year are entered before anyone asks whether the accounts can be loaded, so
    // a chart this program does not carry still has its row and year. Call commits around each
    // service, and these entries therefore stay when the loading of the accounts fails later.
    s.Call(Svc::InserirNovoPlanoConta, id, description);
    s.Call(Svc::InserirNovoPlanoContaPeriodo, id, year);
    // Asked before the service below is called, because that service replaces the accounts:
    // without a source to read, the stored ones must not be given up.
    if (!FOLTRADBUpdateSteps::ChartCarried(resource)) {
        noteChartMissing(s, description, resource);
        return false;
    }
    s.Call(Svc::CriarNovoPlanoContaEstrutura, id, resource, description);
    // The answer is for callers that build on the new accounts: rn390 rebuilds trial balances only
    // after true, while the other callers ignore it.
    return true;
}

// The accounts of a chart into one of the first chart tables (account, description,
// sign). Nothing is deleted when the chart is not carried.
bool loadLegacyChart(Step &s,
                     const QString &table,
                     const QString &resource,
                     const QString &description,
                     int descriptionLength,
                     bool trim,
                     bool reportBadLine,
                     const QString &badLineCaption)
{
    bool found = false;
    const QByteArray bytes = chartBytes(resource, &found);
    // This return stands before the DELETE, so a chart that cannot be read leaves the table as it
    // was found.
    if (!found) {
        noteChartMissing(s, description, resource);
        return false;
    }
    s.Commit(); // the table may have been created by this step
    // The DELETE and the inserts below share one transaction, begun by the commit above. If a line
    // raises, the roll-back brings the former accounts back as well.
    s.Command(QStringLiteral("DELETE FROM ") + table);
    const QStringList lines = KVReferenceFolder::DecodeLines(bytes, false).lines;
    for (const QString &line : lines) {
        QStringList f = line.split(u';');
        // Passes over lines with fewer than three fields, lines without an account and the
        // heading, whose first field is CODIGO in upper or lower case. After it f[0], f[1] and
        // f[2] exist, which the insert relies on.
        if (f.size() < 3 || f[0].trimmed().isEmpty() || f[0].trimmed().compare(u"CODIGO", Qt::CaseInsensitive) == 0)
            continue;
        // Trimming has to come before the cut to two characters below: " +-" ends as "+-" after a
        // trim and as " +" without one. The account is trimmed at the insert in both cases, so the
        // flag only decides about the description and the sign.
        if (trim)
            for (QString &x : f)
                x = x.trimmed();
        // reportBadLine is passed on as the ignorable flag. When true, an account the engine
        // refuses, for instance one that stands twice in the chart and meets the primary key,
        // changes nothing and is reported below. When false, Command raises, the step ends and the
        // message is not reached.
        const bool ok = s.Command(QStringLiteral("INSERT INTO ") + table +
                                      QStringLiteral(" (ID_CONTA, DESCRICAO, SINAL) VALUES (?, ?, ?)"),
                                  {f[0].trimmed(), f[1].left(descriptionLength), f[2].left(2)},
                                  reportBadLine);
        // Only the account is shown as the text; the caption comes from the step. The loop goes on
        // afterwards, so a chart with several refused lines shows one box for each.
        if (!ok)
            s.Message(f[0], badLineCaption, KVMsg::OK | KVMsg::IconWarning);
    }
    return true;
}

// Trial balances of the quarter rebuilt, only when the chart they come from was loaded.
void recriarBalancete(Step &s, bool chartLoaded, const QString &quarter)
{
    // Rebuilding from a chart that was not loaded would only work over the former accounts, so
    // nothing happens then. A quarter is written as year and two digits, "201201" for 2012/01, and
    // therefore sorts in time order as text.
    if (chartLoaded)
        s.Call(Svc::RecriarBalancete, quarter);
}

// An account the table does not have matches no row, which is no failure, so the lists may name
// more accounts than a given database holds. A missing table does raise; callers check for it
// first.
void setSigns(Step &s, const QString &table, const QString &sign, const QStringList &accounts)
{
    for (const QString &a : accounts)
        s.Command(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET SINAL = ? WHERE ID_CONTA = ?"), {sign, a});
}

// Keeps long account lists readable as one literal. Empty parts are skipped, so a doubled space
// between two literals cannot produce an empty account.
QStringList words(const char *list) { return u8(list).split(u' ', Qt::SkipEmptyParts); }

// Rows of the template's reference lists, carried with the program.
QList<QStringList> templateRows(const QString &file)
{
    // The lists are built into the program, so a missing one ends the step, where a missing chart
    // is only noted for the closing notice.
    QFile f(QStringLiteral(":/database/rows/") + file);
    if (!f.open(QIODevice::ReadOnly))
        throw stepError(QStringLiteral("A lista ") + file + QStringLiteral(" não está neste programa."));
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    // Starts at 1 to leave out the heading. Trimming also takes off the carriage return of a text
    // with Windows line ends. The split knows no quoting, so a semicolon separates fields wherever
    // it stands, and a line may give fewer fields than the table has columns; callers read them
    // with value(n), which yields an empty text then.
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.isEmpty())
            rows << line.split(u';');
    }
    return rows;
}

// The operators and quarters of OPERADORA from a quarter on.
QList<QVariantList> quartersFrom(Step &s, const char *quarter)
{
    // The quarter is compared as text, which works because it is written year first with a fixed
    // width. Rows returns a finished list and not an open query, so callers can commit or hand the
    // connection over to a service inside their loop.
    return s.Rows(QStringLiteral("SELECT ID_OPERADORA, ID_TRIMESTRE FROM OPERADORA WHERE ID_TRIMESTRE >= ? "
                                 "ORDER BY ID_OPERADORA, ID_TRIMESTRE"),
                  {u8(quarter)});
}

// ---- 2.0.6.0 … 2.7.9.0: statements of the time of the older engine; errors ignored unless said.

void v2060(Step &s)
{
    // The town code is compared as a number here and as text in OPERADORA_MUNICIPIO below. Towns
    // caught by their description alone are not looked up in the second table, where only the two
    // codes named are deleted, and only from 201003 on.
    s.Command(QStringLiteral("DELETE FROM TB_MUNICIPIO WHERE ID_MUNICIPIO IN (200010, 431453) OR "
                             "UPPER(DESCRICAO) LIKE '%TRANSF.%' OR UPPER(DESCRICAO) LIKE '%IGNORADO%'"),
              true);
    s.Command(QStringLiteral("DELETE FROM OPERADORA_MUNICIPIO WHERE ID_MUNICIPIO IN ('200010', '431453') AND "
                             "ID_TRIMESTRE >= '201003'"),
              true);
}

// Drops tables one at a time, each failure passed over, since a given database may lack some of
// them. The chart table is then created if it is not there and loaded.
void v2070(Step &s)
{
    for (const char *t : {"BALANCO_PATRIMONIAL",
                          "CALCULO_ATUARIAL",
                          "CAPITAL_MINIMO",
                          "DEMONSTRACAO_CONTABIL",
                          "DEMONSTRACAO_RESULTADO",
                          "DFC",
                          "DMPL",
                          "INDICADOR_FINANCEIRO",
                          "PEONA",
                          "PESSOA",
                          "TESTE"})
        s.Command(QStringLiteral("DROP TABLE ") + u8(t), true);
    // An existing table makes this fail, which is passed over; loadLegacyChart then replaces its
    // rows, so both cases end with the same accounts.
    ignored(s,
            {"CREATE TABLE TB_PLANO_CONTA_IN46 (ID_CONTA VARCHAR(20) NOT NULL, DESCRICAO VARCHAR(100), "
             "SINAL VARCHAR(2), PRIMARY KEY (ID_CONTA))"});
    // The last flag but one is false, so an account the engine refuses ends the step and the
    // caption stays unused.
    loadLegacyChart(s,
                    QStringLiteral("TB_PLANO_CONTA_IN46"),
                    QStringLiteral("PLANO_IN46"),
                    QStringLiteral("IN-46"),
                    100,
                    false,
                    false,
                    QStringLiteral("Arquivo não encontrado"));
}

// The account gains a final zero, 12421921 becoming 124219210, in the chart and in trial balances
// from 201101 on. Earlier quarters keep the old code, so a search across years has to know both.
void v2080(Step &s)
{
    ignored(s,
            {"UPDATE TB_PLANO_CONTA_IN46 SET ID_CONTA = '124219210' WHERE ID_CONTA = '12421921'",
             "UPDATE BALANCETE SET ID_CONTA = '124219210' WHERE ID_CONTA = '12421921' AND ID_TRIMESTRE >= '201101'"});
}

// SALDO_IN46 is dropped and made again, so its rows are lost. The other two tables are only
// created, and where they exist the failure is passed over and their rows stay.
void v2090(Step &s)
{
    ignored(s,
            {"CREATE TABLE SEGREGACAO (ID_OPERADORA VARCHAR(6) NOT NULL, ID_TRIMESTRE VARCHAR(6) NOT NULL, "
             "VALOR_ATE_30DIAS DECIMAL(15,2), VALOR_MAIS_30DIAS DECIMAL(15,2))",
             "CREATE TABLE CORRESPONSABILIDADE (ID_OPERADORA VARCHAR(6) NOT NULL, ID_TRIMESTRE VARCHAR(6) NOT NULL, "
             "TIPO VARCHAR(1), ID_OPERADORA_ANS VARCHAR(6), SALDO DECIMAL(15,2))",
             "DROP TABLE SALDO_IN46",
             "CREATE TABLE SALDO_IN46 (ID_OPERADORA VARCHAR(6) NOT NULL, ID_TRIMESTRE VARCHAR(6) NOT NULL, "
             "ID_CONTA VARCHAR(20) NOT NULL, DESCRICAO VARCHAR(255), SALDO DECIMAL(15,2))"});
}

void v2100(Step &s)
{
    // Only a table still without the column is rebuilt: its rows go through the copy.
    if (s.HasTable(QStringLiteral("TB_OPERADORA")) &&
        !s.HasColumn(QStringLiteral("TB_OPERADORA"), QStringLiteral("OPERADORA_ANS"))) {
        // The column is allowed one character, S or N; the rows get it in two passes further down.
        ignored(s, {"ALTER TABLE TB_OPERADORA ADD OPERADORA_ANS VARCHAR(1)"});
        // A statement can name a new column only after the ALTER is committed, so the updates wait
        // for this.
        s.Commit();
        // The first statement gives N to all rows, the second turns those with an operator code
        // into S; swapping them would leave N everywhere. COALESCE lets a null code count as
        // blank, so such a row stays N.
        ignored(s,
                {"UPDATE TB_OPERADORA SET OPERADORA_ANS = 'N'",
                 "UPDATE TB_OPERADORA SET OPERADORA_ANS = 'S' WHERE TRIM(COALESCE(ID_OPERADORA, '')) <> ''"});
    }
    if (s.HasTable(QStringLiteral("INTERCAMBIO")) &&
        !s.HasColumn(QStringLiteral("INTERCAMBIO"), QStringLiteral("CNPJ"))) {
        ignored(
            s,
            {"ALTER TABLE INTERCAMBIO ADD OPERADORA_ANS VARCHAR(1)", "ALTER TABLE INTERCAMBIO ADD CNPJ VARCHAR(14)"});
        // Makes OPERADORA_ANS and CNPJ visible to the UPDATE, which names both.
        s.Commit();
        // FIRST 1 keeps the subquery to a single value when TB_OPERADORA has several rows for one
        // code; without it the engine would refuse the statement. A code with no row there leaves
        // CNPJ null.
        raised(s,
               {"UPDATE INTERCAMBIO i SET OPERADORA_ANS = 'S', CNPJ = (SELECT FIRST 1 t.CPF_CNPJ FROM TB_OPERADORA t "
                "WHERE t.ID_OPERADORA = i.ID_OPERADORA_ANS)"});
    }
}

// Adds the missing columns to OPCAO and gives the stored row or rows a first value. An invalid
// QVariant, written {} by several steps, means no first value, and the column then stays null.
void addOptions(Step &s, const QStringList &columns, const QString &type, const QVariant &value)
{
    for (const QString &c : columns) {
        // A column already there is left with its content, so a setting the user has changed is
        // not put back when the step meets it again.
        if (s.HasColumn(QStringLiteral("OPCAO"), c))
            continue;
        s.Command(QStringLiteral("ALTER TABLE OPCAO ADD ") + c + u' ' + type, true);
        // Only a column with a first value needs the commit, as nothing else here names it. Steps
        // that add a column without a value and go on to use it must commit themselves or use
        // Call, which does.
        if (value.isValid()) {
            s.Commit();
            s.Command(QStringLiteral("UPDATE OPCAO SET ") + c + QStringLiteral(" = ?"), {value}, true);
        }
    }
}

void v2110(Step &s)
{
    addOptions(s, {QStringLiteral("ENVIAR_XML_SEM_VALIDAR")}, QStringLiteral("VARCHAR(1)"), QStringLiteral("N"));
}

// Replaces the table of one name by a table of another and fills it with the chart. A refused line
// ends the step, because reportBadLine is false.
void v2140(Step &s)
{
    ignored(s,
            {"DROP TABLE TB_PLANO_CONTA_290",
             "CREATE TABLE TB_PLANO_CONTA_RN290 (ID_CONTA VARCHAR(20) NOT NULL, DESCRICAO VARCHAR(255), "
             "SINAL VARCHAR(2), PRIMARY KEY (ID_CONTA))"});
    const bool loaded = loadLegacyChart(s,
                                        QStringLiteral("TB_PLANO_CONTA_RN290"),
                                        QStringLiteral("PLANO_RN290"),
                                        QStringLiteral("RN-290"),
                                        255,
                                        true,
                                        false,
                                        QStringLiteral("Arquivo não encontrado"));
    // Comes after the load because the balances are made from the chart. Call commits the accounts
    // first, so the service, which works on the program's own connection, can see them.
    recriarBalancete(s, loaded, QStringLiteral("201201"));
}

// The DELETE is not ignorable, so each table is looked for first; a database without it would
// otherwise stop at this version.
void v2150(Step &s)
{
    for (const char *t : {"IDADE_SALDO_ATIVO_IN24", "IDADE_SALDO_PASSIVO_IN24"})
        if (s.HasTable(u8(t)))
            s.Command(QStringLiteral("DELETE FROM ") + u8(t) + QStringLiteral(" WHERE ID_TRIMESTRE = '201201'"));
}

void v2160(Step &s)
{
    ignored(s,
            {"DROP TABLE CONTRATO_ESTIPULADO",
             "CREATE TABLE CONTRATO_ESTIPULADO (ID_OPERADORA VARCHAR(6), ID_TRIMESTRE VARCHAR(6), "
             "ID_OPERADORA_ANS VARCHAR(6), TOTAL DECIMAL(15,2))",
             "CREATE UNIQUE INDEX PRIMARYKEY ON CONTRATO_ESTIPULADO (ID_OPERADORA, ID_TRIMESTRE, ID_OPERADORA_ANS)",
             "CREATE TABLE SEGREGACAO_BENEFICIARIO (ID_OPERADORA VARCHAR(6), ID_EXERCICIO VARCHAR(6), "
             "QTD_BENEFICIARIO INTEGER)"});
}

// setSigns would raise on a missing table, so a database without this chart passes the step with
// nothing done.
void v2170(Step &s)
{
    if (!s.HasTable(QStringLiteral("TB_PLANO_CONTA_RN290")))
        return;
    setSigns(s,
             QStringLiteral("TB_PLANO_CONTA_RN290"),
             QStringLiteral("+-"),
             words("122119140 122119440 122119840 122129140 122129440 122139440 122139840 122189840 122219140 "
                   "122219440 122219840 122229140 122229440 122239440 122239840 122289140 131119114 131119144 "
                   "131119184 131119214 131119244 131119344 131119384 131119884 131129114 131129144 131129184 "
                   "131129214 131129244 131129344 131129384 131129884"));
}

// The insert serves charts that lack account 127819500; where it exists the insert fails, is
// passed over, and the next statement renames the stored row. Balances follow only in quarter
// 201201, the one recalculated below.
void v2180(Step &s)
{
    ignored(s,
            {"UPDATE TB_PLANO_CONTA_RN290 SET SINAL = '+-' WHERE ID_CONTA IN ('44', '441')",
             "INSERT INTO TB_PLANO_CONTA_RN290 (ID_CONTA, DESCRICAO, SINAL) VALUES ('127819500', 'Adiantamentos', '+')",
             "UPDATE TB_PLANO_CONTA_RN290 SET ID_CONTA = '1278195' WHERE ID_CONTA = '127819500'",
             "UPDATE BALANCETE SET ID_CONTA = '1278195' WHERE ID_CONTA = '127819500' AND ID_TRIMESTRE = '201201'"});
    // Stands before the return below on purpose: the option is needed also by a database that has
    // no quarter 201201.
    addOptions(s, {QStringLiteral("IMPORTAR_SEM_VALIDAR_SINAL")}, QStringLiteral("VARCHAR(1)"), QStringLiteral("N"));
    const QList<QVariantList> quarters = s.Rows(
        QStringLiteral("SELECT DISTINCT ID_OPERADORA, ID_TRIMESTRE FROM OPERADORA WHERE ID_TRIMESTRE = '201201' "
                       "ORDER BY ID_OPERADORA"));
    // Without that quarter there is nothing to recalculate, so the user is not troubled with the
    // notice either.
    if (quarters.isEmpty())
        return;
    s.Message(QStringLiteral("A conta 127819500 do plano de contas RN-290 passou a ser 1278195. O balancete do "
                             "trimestre 2012/01 será recalculado."),
              QStringLiteral("Atenção"),
              KVMsg::OK | KVMsg::IconWarning);
    // Operator and quarter are set as application variables and also given as arguments. The
    // variables are not put back after the loop and keep the last pair.
    for (const QVariantList &q : quarters) {
        TKVApplication::GetInstance()->SetVar(QString(KVAppVars::IdOperadora), q[0].toString());
        TKVApplication::GetInstance()->SetVar(QString(KVAppVars::IdTrimestre), q[1].toString());
        s.Call(Svc::RecalcularSaldo, q[0].toString(), q[1].toString());
    }
}

// Builds the column names instead of listing them: D9_0 to D9_9, five fixed ones and D1213_01 to
// D1213_13, 28 flags that start as N. Ten text columns D9_DESC0 to D9_DESC9 follow without a first
// value.
void v2190(Step &s)
{
    QStringList flags;
    for (int i = 0; i <= 9; ++i)
        flags << QStringLiteral("D9_%1").arg(i);
    flags << QStringLiteral("D10_1") << QStringLiteral("D10_2") << QStringLiteral("D11_1") << QStringLiteral("D11_3")
          << QStringLiteral("D11_4");
    // arg(i, 2, 10, '0') pads to two digits, so 1 gives D1213_01 and 13 gives D1213_13; the
    // padding is part of the column name.
    for (int i = 1; i <= 13; ++i)
        flags << QStringLiteral("D1213_%1").arg(i, 2, 10, QLatin1Char('0'));
    addOptions(s, flags, QStringLiteral("VARCHAR(1)"), QStringLiteral("N"));
    QStringList texts;
    for (int i = 0; i <= 9; ++i)
        texts << QStringLiteral("D9_DESC%1").arg(i);
    addOptions(s, texts, QStringLiteral("VARCHAR(255)"), QVariant());
}

void v2220(Step &s)
{
    ignored(s, {"UPDATE TB_PLANO_CONTA_RN290 SET SINAL = '+-' WHERE ID_CONTA LIKE '441%' OR ID_CONTA = '44'"});
}

void v2240(Step &s)
{
    ignored(s,
            {"ALTER TABLE CONTROLADA ALTER COLUMN QUANTIDADE_ACOES TYPE DOUBLE PRECISION",
             "ALTER TABLE CONTROLADA ALTER COLUMN TOTAL_ACOES TYPE DOUBLE PRECISION"});
}

void rn322(Step &s, const QString &caption)
{
    ignored(s,
            {"DROP TABLE TB_PLANO_CONTA_RN322",
             "CREATE TABLE TB_PLANO_CONTA_RN322 (ID_CONTA VARCHAR(20) NOT NULL, DESCRICAO VARCHAR(255), "
             "SINAL VARCHAR(2), PRIMARY KEY (ID_CONTA))"});
    loadLegacyChart(s,
                    QStringLiteral("TB_PLANO_CONTA_RN322"),
                    QStringLiteral("PLANO_RN322"),
                    QStringLiteral("RN-322"),
                    255,
                    true,
                    true,
                    caption);
}

void v2250(Step &s) { rn322(s, QStringLiteral("Arquivo não encontrado")); }

void v2260(Step &s)
{
    ignored(s,
            {"ALTER TABLE ACIONISTA ALTER COLUMN QUANTIDADE TYPE DOUBLE PRECISION",
             "ALTER TABLE ACIONISTA_TOTAL ALTER COLUMN QUOTAS_TOTAL TYPE DOUBLE PRECISION",
             "ALTER TABLE ACIONISTA_TOTAL ALTER COLUMN QUOTAS_USADAS TYPE DOUBLE PRECISION",
             "ALTER TABLE ACIONISTA_TOTAL ALTER COLUMN QUOTAS_RESTANTE TYPE DOUBLE PRECISION"});
}

void v2270(Step &s)
{
    addOptions(s, {QStringLiteral("MOSTRARNOMEAPLICATIVO")}, QStringLiteral("VARCHAR(3)"), QStringLiteral("Sim"));
}

// Brings trial balances from 201301 on in line with the RN-322 chart: new descriptions, renamed
// accounts, removed accounts, then accounts added. Quarters before 201301 are left alone by all
// four parts.
void v2280(Step &s)
{
    rn322(s, QStringLiteral("Erro"));
    struct Text {
        const char *conta, *descricao;
    };
    static const Text descriptions[] = {
        {"13161", "ATIVO FISCAL DIFERIDO"},
        {"313129", "Taxa de Administração de Benefícios - Contratos Estipulados/Não Estipulados"},
        {"31312901", "Taxa de Administração de Benefícios - Contratos Estipulados/Não Estipulados"},
        {"33213", "RECEITAS COM OPERAÇÕES DE ASSISTÊNCIA MÉDICO-HOSPITALAR (SUS)"},
        {"332139", "Receitas com Operações de Assistência Médico-Hospitalar (SUS)"},
        {"33213901", "Receitas com Operações de Assistência Médico-Hospitalar (SUS)"},
        {"33214", "RECEITAS COM OPERAÇÕES DE ASSISTÊNCIA ODONTOLÓGICA (SUS)"},
        {"332149", "Receitas com Operações de Assistência Odontológica (SUS)"},
        {"33214901", "Receitas com Operações de Assistência Odontológica (SUS)"},
        {"43112201", "Cobertura Assistencial com Preço Pós-estabelecido"},
        {"441319016", "Reclamações Judiciais Não Cobertas no Contrato - Beneficiários de Planos de Saúde"},
        {"465119", "Impostos"},
        {"46511901", "Impostos"},
    };
    // The account is the last value bound, after the description, following the order of the
    // question marks and not that of the struct.
    for (const Text &t : descriptions)
        s.Command(QStringLiteral("UPDATE BALANCETE SET DESCRICAO = ? WHERE ID_CONTA = ? AND ID_TRIMESTRE >= '201301'"),
                  {u8(t.descricao), u8(t.conta)});
    // The struct is used again with another meaning: conta holds the old account and descricao the
    // new one. So 34121 becomes 34112, and descricao is bound first as the value to set.
    static const Text renames[] = {{"132499031", "132419031"},
                                   {"34121", "34112"},
                                   {"341219", "341129"},
                                   {"34121901", "34112901"},
                                   {"341219011", "341129011"},
                                   {"341219012", "341129012"},
                                   {"341219013", "341129013"}};
    for (const Text &r : renames)
        s.Command(QStringLiteral("UPDATE BALANCETE SET ID_CONTA = ? WHERE ID_CONTA = ? AND ID_TRIMESTRE >= '201301'"),
                  {u8(r.descricao), u8(r.conta)});
    // Not ignorable: a failure here ends the step. The accounts removed are the group 21388 and
    // those below it, named one by one.
    s.Command(QStringLiteral("DELETE FROM BALANCETE WHERE ID_TRIMESTRE >= '201301' AND ID_CONTA IN "
                             "('21388', '213889', '21388908', '213889081', '213889082')"));
    static const Text inserted[] = {
        {"131618", "Crédito Tributário sobre Diferenças Temporárias"},
        {"13161801", "Crédito Tributário sobre Diferenças Temporárias"},
        {"131618011", "Imposto de Renda (IRPJ)"},
        {"131618012", "Contribuição Social Sobre o Lucro Líquido (CSLL)"},
        {"211119035", "Rede Própria"},
        {"211129035", "Rede Própria"},
        {"231119035", "Rede Própria"},
        {"231129035", "Rede Própria"},
        {"21381", "OUTROS DÉBITOS DE OPERAÇÕES COM PLANOS DE ASSISTÊNCIA MÉDICO HOSPITALAR"},
        {"213819", "Outros Débitos de Operações com Planos de Assistência Médico-Hospitalar"},
        {"213819081", "Outros Débitos de Operações com Planos de Assistência Médico-Hospitalar"},
        {"21381908", "Outros Débitos de Operações com Planos de   Assistência Médico-Hospitalar"},
        {"21382", "OUTROS DÉBITOS DE OPERAÇÕES COM PLANOS DE ASSISTÊNCIA ODONTOLÓGICA"},
        {"213829", "Outros Débitos de Operações com Planos de Assistência Odontológica"},
        {"213829081", "Outros Débitos de Operações com Planos de Assistência Odontológica"},
        {"21382908", "Outros Débitos de Operações com Planos de   Assistência Odontológica"},
        {"341", "(-) TRIBUTOS DIRETOS DE OUTRAS ATIVIDADES DE ASSISTÊNCIA À SAÚDE"},
        {"358319", "Receitas com Depósitos Judiciais e Fiscais"},
    };
    // Each of the 18 accounts is offered to each operator and quarter from 201301 on. The insert
    // is ignorable, so a row the engine refuses is passed over and the loop goes on. The amounts
    // are not named and take whatever the columns default to.
    for (const QVariantList &q : quartersFrom(s, "201301"))
        for (const Text &t : inserted)
            s.Command(QStringLiteral("INSERT INTO BALANCETE (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA, DESCRICAO) "
                                     "VALUES (?, ?, ?, ?)"),
                      {q[0], q[1], u8(t.conta), u8(t.descricao)},
                      true);
}

void v2290(Step &s)
{
    ignored(s,
            {"UPDATE TB_PLANO_CONTA_RN322 SET SINAL = '-' WHERE ID_CONTA = '132419031'",
             "UPDATE TB_PLANO_CONTA_RN322 SET SINAL = '+-' WHERE ID_CONTA LIKE '4419%' AND CHAR_LENGTH(ID_CONTA) < 9"});
}

void v2310(Step &s)
{
    // An if around the signs, not an early return as in v2170, because the option below is added
    // whether or not the chart table exists.
    if (s.HasTable(QStringLiteral("TB_PLANO_CONTA_RN322"))) {
        setSigns(s,
                 QStringLiteral("TB_PLANO_CONTA_RN322"),
                 QStringLiteral("-"),
                 words("311112018 311112028 311112038 311112048 311112058 311112068 311122018 311122028 311122038 "
                       "311122048 311122058 311122068 133419029"));
        setSigns(s,
                 QStringLiteral("TB_PLANO_CONTA_RN322"),
                 QStringLiteral("+"),
                 words("4419 44191 441919 44191901 44191902 44191903 44191904 44191905 4419290 44192 441929 44192901 "
                       "44192902 44192903 44192904 44192905 13341909 133419091 133419099"));
    }
    addOptions(s, {QStringLiteral("RN322_7ODIG")}, QStringLiteral("VARCHAR(1)"), QVariant());
}

void v2340(Step &s)
{
    ignored(s,
            {"DROP TABLE DFC",
             "DROP TABLE CALCULO_ATUARIAL",
             "DROP TABLE DEMONSTRACAO_CONTABIL",
             "DROP TABLE INTERCAMBIO_BACKUP"});
    // The deletes raise on failure, so the tables are looked for first. Both lose their rows from
    // 201301 on; older quarters stay.
    for (const char *t : {"CORRESPONSABILIDADE", "INTERCAMBIO"})
        if (s.HasTable(u8(t)))
            s.Command(QStringLiteral("DELETE FROM ") + u8(t) + QStringLiteral(" WHERE ID_TRIMESTRE >= '201301'"));
    ignored(s,
            {"ALTER TABLE IDADE_SALDO_PASSIVO_IN24 ADD EVENTOSSUS DECIMAL(15,2)",
             "ALTER TABLE IDADE_SALDO_PASSIVO_IN24 ADD TITULOSENCARGOS DECIMAL(15,2)"});
    // The missing table is the sign that the work is still to be done. Once it exists, a repeated
    // step neither creates it nor calls the service again, so rows the user has filled in are not
    // made anew.
    if (!s.HasTable(QStringLiteral("COBERT_ASSIST"))) {
        ignored(s,
                {"CREATE TABLE COBERT_ASSIST (ID_OPERADORA VARCHAR(6) NOT NULL, ID_TRIMESTRE VARCHAR(6) NOT NULL, "
                 "ID_CONTA VARCHAR(20) NOT NULL, DESCRICAO VARCHAR(255))"});
        // Commits the new table before its first use. The service runs on the program's
        // connection, to which an uncommitted table does not exist.
        s.Commit();
        for (const QVariantList &q : quartersFrom(s, "201301"))
            s.Call(Svc::CriarCoberturaAssistencial, q[0].toString(), q[1].toString());
    }
    // These two tables are created with raised(), which would end the step on an existing one;
    // that is why the catalogue is asked, unlike for the tables created with ignored().
    if (!s.HasTable(QStringLiteral("TRIBUTO_CONTA")))
        raised(s,
               {"CREATE TABLE TRIBUTO_CONTA (ID_OPERADORA VARCHAR(6) NOT NULL, ID_TRIMESTRE VARCHAR(6) NOT NULL, "
                "ID_CONTA VARCHAR(20) NOT NULL, DESCRICAO VARCHAR(255), VALORSALDOFINALTRIM DECIMAL(14,2))"});
    if (!s.HasTable(QStringLiteral("TRIBUTO_SALDO")))
        raised(s,
               {"CREATE TABLE TRIBUTO_SALDO (ID_OPERADORA VARCHAR(6) NOT NULL, ID_TRIMESTRE VARCHAR(6) NOT NULL, "
                "ID_CONTA VARCHAR(20) NOT NULL, SEQUENCIA INTEGER NOT NULL)"});
    ignored(s,
            {"CREATE TABLE INTERCAMBIO_EVENTUAL (ID_OPERADORA VARCHAR(6), ID_TRIMESTRE VARCHAR(6), "
             "CNPJ VARCHAR(14), NOME VARCHAR(100), VALOR DECIMAL(15,2))"});
}

// Gives one more digit to the column that v2340 creates as DECIMAL(14,2), so the amounts have the
// 15 digits used in the other tables.
void v2350(Step &s) { ignored(s, {"ALTER TABLE TRIBUTO_CONTA ALTER COLUMN VALORSALDOFINALTRIM TYPE DECIMAL(15,2)"}); }

void v2360(Step &s)
{
    if (s.HasTable(QStringLiteral("INTERCAMBIO_EVENTUAL")) &&
        !s.HasColumn(QStringLiteral("INTERCAMBIO_EVENTUAL"), QStringLiteral("DATAVENCIMENTO")))
        ignored(s, {"ALTER TABLE INTERCAMBIO_EVENTUAL ADD DATAVENCIMENTO DATE"});
}

// dropFirst is false because the condition has just shown that the column ID does not exist. The
// table gets its numbers and its primary key in the same way as those of 4.0.1.0.
void v2370(Step &s)
{
    if (s.HasTable(QStringLiteral("INTERCAMBIO_EVENTUAL")) &&
        !s.HasColumn(QStringLiteral("INTERCAMBIO_EVENTUAL"), QStringLiteral("ID")))
        criarIdAutoNumerado(s, QStringLiteral("ID"), QStringLiteral("INTERCAMBIO_EVENTUAL"), false);
}

void v2380(Step &s)
{
    if (s.HasTable(QStringLiteral("ADMINISTRADOR")) &&
        !s.HasColumn(QStringLiteral("ADMINISTRADOR"), QStringLiteral("ADMINISTRADORID"))) {
        ignored(s,
                {"ALTER TABLE ADMINISTRADOR ADD ADMINISTRADORID INTEGER",
                 "ALTER TABLE ADMINISTRADOR ADD ESTRANGEIRO VARCHAR(1)"});
        s.Commit();
        ignored(s, {"UPDATE ADMINISTRADOR SET ESTRANGEIRO = 'N'"});
    }
}

// Creates the three tables the later charts share: one row per chart, the years a chart serves,
// and its accounts. The unique index allows an account once within a chart, while the same account
// may stand in several charts. Descriptions have 120 characters here and 255 after rn390.
void v2390(Step &s)
{
    ignored(s,
            {"CREATE TABLE PLANOCONTA (PLANOCONTAID VARCHAR(10) NOT NULL, DESCRICAO VARCHAR(20), "
             "CONSTRAINT PLANOCONTA_PKEY PRIMARY KEY (PLANOCONTAID))",
             "CREATE TABLE PLANOCONTAPERIODO (PLANOCONTAPERIODOID INTEGER NOT NULL, PLANOCONTAID VARCHAR(10), "
             "PERIODO VARCHAR(4), CONSTRAINT PLANOCONTAPERIODO_PKEY PRIMARY KEY (PLANOCONTAPERIODOID))",
             "CREATE TABLE PLANOCONTAESTRUTURA (PLANOCONTAESTRUTURAID INTEGER NOT NULL, PLANOCONTAID VARCHAR(10), "
             "ID_CONTA VARCHAR(20), DESCRICAO VARCHAR(120), SINAL VARCHAR(2), "
             "CONSTRAINT PLANOCONTAESTRUTURA_PKEY PRIMARY KEY (PLANOCONTAESTRUTURAID))",
             "CREATE UNIQUE INDEX IDX_PLANOCONTA ON PLANOCONTAESTRUTURA (PLANOCONTAID, ID_CONTA)"});
}

// Ties one more year to a chart without loading accounts, so the chart serves that year as it
// stands. Being a Call, it commits what the step did before it.
void chartPeriod(Step &s, const char *chart, const char *year)
{
    s.Call(Svc::InserirNovoPlanoContaPeriodo, u8(chart), u8(year));
}

void v2420(Step &s)
{
    for (const char *c : {"VALORODONTOLOGICORP",
                          "VALORODONTOLOGICORC",
                          "VALORODONTOLOGICORE",
                          "VALORODONTOLOGICOIE",
                          "VALORODONTOLOGICOTT"})
        s.Command(QStringLiteral("ALTER TABLE COBERT_ASSIST ADD ") + u8(c) + QStringLiteral(" DECIMAL(15,2)"), true);
    // The updates raise, so each table is looked for first; the wording is changed both in the
    // list of lines and in the lines stored for the quarters.
    for (const char *t : {"TB_SOLVENCIA_PATRIMONIO", "SOLVENCIA_PATRIMONIO"})
        if (s.HasTable(u8(t)))
            s.Command(QStringLiteral("UPDATE ") + u8(t) + QStringLiteral(" SET DESCRICAO = ? WHERE SEQUENCIA = '03'"),
                      {QStringLiteral("Ajustes por efeitos econômicos")});
    // Firebird does not shorten a text column. Where this one is already wider than 20 the
    // statement fails, is passed over, and the wider column stays.
    for (const char *t : {"DEPENDENCIA", "REPRESENTANTE"})
        if (s.HasTable(u8(t)))
            s.Command(QStringLiteral("ALTER TABLE ") + u8(t) +
                          QStringLiteral(" ALTER COLUMN COMPLEMENTO_ENDERECO TYPE VARCHAR(20)"),
                      true);
}

void v2470(Step &s)
{
    ignored(s,
            {"CREATE TABLE A5RN209_OPCAO (ID_OPERADORA VARCHAR(6), ID_TRIMESTRE VARCHAR(6), OPCAO VARCHAR(1))",
             "CREATE TABLE A5RN209_LCTO (ID_OPERADORA VARCHAR(6), ID_TRIMESTRE VARCHAR(6), ID_CONTA VARCHAR(20), "
             "VALOR DECIMAL(15,2))",
             "CREATE TABLE A5RN209_RESUMO (ID_OPERADORA VARCHAR(6), ID_TRIMESTRE VARCHAR(6), DESCRICAO VARCHAR(100), "
             "VALOR DECIMAL(15,2))"});
}

// The service comes last because the two columns must exist for it. addOptions does not commit
// when there is no first value, but Call does before it hands over, so the program's connection
// sees the columns.
void v2490(Step &s)
{
    addOptions(s, {QStringLiteral("OPCAOID")}, QStringLiteral("INTEGER"), QVariant());
    addOptions(s, {QStringLiteral("TEMA")}, QStringLiteral("VARCHAR(50)"), QVariant());
    s.Call(Svc::CorrigirTabelaOpcao);
}

void v2700(Step &s)
{
    ignored(s,
            {"CREATE TABLE BALANCETETMP (BALANCETETMPID INTEGER NOT NULL, OPERADORAID VARCHAR(6), "
             "COMPETENCIA VARCHAR(6), DESCRICAO VARCHAR(255), CONTA VARCHAR(20), SALDOANTERIOR DECIMAL(15,2), "
             "DEBITO DECIMAL(15,2), CREDITO DECIMAL(15,2), SALDOFINAL DECIMAL(15,2), LINHA INTEGER, "
             "TIPOALERTA VARCHAR(1), LINHALIDA VARCHAR(1000), ERRO VARCHAR(1000), PRIMARY KEY (BALANCETETMPID))"});
}

void v2710(Step &s)
{
    ignored(s,
            {"CREATE TABLE BACKUPCONFIG (OPERADORAID VARCHAR(6) NOT NULL, BACKUPAUTOMATICO VARCHAR(1), "
             "DIASBACKUP INTEGER, DATASTART TIMESTAMP, DATAPREVISTA TIMESTAMP, PASTA VARCHAR(255), "
             "DATAULTIMOBACKUP DATE, HORAULTIMOBACKUP TIME, PRIMARY KEY (OPERADORAID))"});
}

// The accounts' description is widened first, before the load brings in the chart's texts, and a
// failure there ends the step. BALANCETE is widened before its rebuild for the same reason, but a
// failure there is passed over.
void rn390(Step &s)
{
    // The chart's accounts are replaced by its load; a chart not carried keeps them.
    s.Command(QStringLiteral("ALTER TABLE PLANOCONTAESTRUTURA ALTER COLUMN DESCRICAO TYPE VARCHAR(255)"));
    const bool loaded = carregarPlanoConta(
        s, QStringLiteral("RN390"), QStringLiteral("RN-390"), QStringLiteral("PLANO_RN390"), QStringLiteral("2016"));
    s.Command(QStringLiteral("ALTER TABLE BALANCETE ALTER COLUMN DESCRICAO TYPE VARCHAR(255)"), true);
    // With loaded false the balances stay as they are, in keeping with the accounts that were
    // kept.
    recriarBalancete(s, loaded, QStringLiteral("201601"));
}

void v2790(Step &s)
{
    // Removes repeated pairs before the unique index is asked for; the query further down checks
    // that none is left.
    s.Call(Svc::DeletarDuplicadosSegregacaoBeneficiario);
    // Kept in a variable because it is used twice: run at the end, or shown with the error as the
    // statement that could not be run.
    const QString sql = QStringLiteral(
        "CREATE UNIQUE INDEX IDX_SEGREGACAO_BENEFICIARIO ON SEGREGACAO_BENEFICIARIO(ID_OPERADORA,ID_EXERCICIO)");
    // Repeated pairs would only show at the commit: look first, changing nothing.
    const QVariant repeated = s.Value(
        QStringLiteral("SELECT FIRST 1 ID_OPERADORA || '/' || ID_EXERCICIO FROM SEGREGACAO_BENEFICIARIO "
                       "GROUP BY ID_OPERADORA, ID_EXERCICIO HAVING COUNT(*) > 1"));
    // The message names the first repeated pair as operator/exercise and the version the database
    // is at, so the user can find the rows. Nothing of the index has been tried at this point.
    if (repeated.isValid())
        throw stepError(QStringLiteral("Ocorreu um erro ao tentar criar um índice único na tabela "
                                       "Segregacao_Beneficiario.\nVersão do Banco: ") +
                            TFOLTRADBUpdate::NormalizeVersion(s.Updater().GetDBVersion()) +
                            QStringLiteral("\n\nErro: a operadora e o exercício ") + repeated.toString() +
                            QStringLiteral(" aparecem em mais de uma linha."),
                        sql);
    // Through ScriptOnce, so an index left by an earlier run is not created again. The semicolon
    // is added here because a script needs it and the text shown to the user does not.
    s.ScriptOnce(sql + u';');
}

// ---- 2.8.0.0 … 4.7.5.0: statements raised unless said.

void v2800(Step &s)
{
    if (!s.HasColumn(QStringLiteral("CPREPASSAR"), QStringLiteral("TRIMESTREID")) &&
        s.HasColumn(QStringLiteral("CPREPASSAR"), QStringLiteral("ANOMES")))
        return; // already in the form of 3.1.6.0
    ignored(s,
            {"Drop Table CPRepassar",
             "CREATE TABLE CPRepassar (CPRepassarID BIGINT NOT NULL, OperadoraID VARCHAR(6), TrimestreID VARCHAR(6), "
             "Descricao VARCHAR(50), Identificador VARCHAR(20), ValorMes1 DECIMAL(15,2), ValorMes2 DECIMAL(15,2), "
             "valorMes3 DECIMAL(15,2), CONSTRAINT CPRepassar_pkey PRIMARY KEY (CPRepassarID))",
             "ALTER TABLE CPRepassar ADD CONSTRAINT fk_cprepassar_1 FOREIGN KEY (OperadoraID, TrimestreID) "
             "REFERENCES Operadora(id_operadora, id_trimestre) ON UPDATE CASCADE ON DELETE CASCADE"});
    // These objects are needed by the inserts that follow, hence the closing COMMIT. ScriptOnce
    // passes over the ones an earlier run has already made.
    s.ScriptOnce(QStringLiteral(
        "CREATE UNIQUE INDEX CPRepassar_idx0 ON CPRepassar(OperadoraID,TrimestreID,Identificador);\n"
        "CREATE TABLE CPRepassarIdentificador (CPRepassarIdentificadorID INTEGER NOT NULL, "
        "Ano VARCHAR(4), Identificador VARCHAR(50), Descricao VARCHAR(200), Sequencia INTEGER, "
        "CONSTRAINT CPRepassarIdentificador_pkey PRIMARY KEY (CPRepassarIdentificadorID));\n"
        "CREATE UNIQUE INDEX CPRepassarIdentificador_idx0 ON CPRepassarIdentificador(Ano, Identificador);\n"
        "COMMIT;"));
    struct Id {
        const char *id, *descricao;
    };
    static const Id ids[] = {{"A_VENCER", "A Vencer"},
                             {"VENCIDOS_30", "Vencidos até 30 dias"},
                             {"VENCIDOS_30_60", "Vencidos há mais de 30 dias e até 60 dias"},
                             {"VENCIDOS_60_90", "Vencidos há mais de 60 dias e até 90 dias"},
                             {"VENCIDOS_MAIS_90", "Vencidos há mais de 90 dias"},
                             {"TOTAL", "Total"}};
    // Clearing the year first makes the filling repeatable: the fixed keys 1 to 6 and the unique
    // pair of Ano and Identificador would refuse a second set.
    s.Command(QStringLiteral("DELETE FROM CPRepassarIdentificador WHERE Ano = '2016'"));
    // One counter serves as key and as order of display, A_VENCER being 1 and TOTAL 6, so the
    // order of the array above is the order of the lines.
    int seq = 1;
    for (const Id &i : ids) {
        s.Command(QStringLiteral("INSERT INTO CPRepassarIdentificador (CPRepassarIdentificadorID, Ano, Identificador, "
                                 "Descricao, Sequencia) VALUES (?, '2016', ?, ?, ?)"),
                  {seq, u8(i.id), u8(i.descricao), seq});
        ++seq;
    }
}

void v2810(Step &s)
{
    ignored(s,
            {"CREATE TABLE CPReceberIdentificador (CPReceberIdentificadorID bigint not null, Normativa VARCHAR(10), "
             "Identificador VARCHAR(50), Descricao VARCHAR(200), Sequencia INTEGER, "
             "CONSTRAINT CPReceberIdentificador_pkey PRIMARY KEY (CPReceberIdentificadorID))",
             "CREATE INDEX CPReceberIdentificador_idx0 ON CPReceberIdentificador(Normativa, Identificador)"});
}

void v2820(Step &s)
{
    ignored(s,
            {"CREATE TABLE CPReceber (CPReceberID bigint not null, OperadoraID VARCHAR(6) not null, "
             "TrimestreID VARCHAR(6) not null, ReceitaProRata VARCHAR(1), CONSTRAINT CPReceber_pkey PRIMARY KEY "
             "(CPReceberID))",
             "ALTER TABLE CPReceber ADD CONSTRAINT fk_cpreceber_1 FOREIGN KEY (OperadoraID, TrimestreID) "
             "REFERENCES Operadora(id_operadora, id_trimestre) ON UPDATE CASCADE ON DELETE CASCADE"});
}

void cpReceberLancamento(Step &s)
{
    s.ScriptOnce(QStringLiteral(
        "CREATE TABLE CPReceberLancamento (CPReceberLancamentoID bigint not null, CPReceberID bigint not null, "
        "AnoMes VARCHAR(6), Identificador VARCHAR(50), ContraprestacaoIndividual DECIMAL(15,2), "
        "ContraprestacaoColetivo DECIMAL(15,2), ProvisionadoIndividual DECIMAL(15,2), ProvisionadoColetivo "
        "DECIMAL(15,2), "
        "CONSTRAINT CPReceberLancamento_pkey PRIMARY KEY (CPReceberLancamentoID));\n"
        "ALTER TABLE CPReceberLancamento ADD CONSTRAINT fk_CPReceberLancamento0 FOREIGN KEY (CPReceberID) "
        "REFERENCES CPReceber(CPReceberID) ON UPDATE CASCADE ON DELETE CASCADE;"));
}

void movPESLLancamento(Step &s)
{
    ignored(s,
            {"CREATE TABLE MovPESLLancamento (MovPESLLancamentoID bigint not null, ID_operadora Varchar(6), "
             "AnoMes VARCHAR(6), Valor DECIMAL(15,2), Identificador VARCHAR(50), "
             "CONSTRAINT MovPESLLancamento_pkey PRIMARY KEY (MovPESLLancamentoID))",
             "CREATE INDEX MovPESLLancamento_idx0 ON MovPESLLancamento(ID_Operadora, AnoMes, Identificador)"});
}

void v2840(Step &s)
{
    ignored(
        s,
        {"CREATE TABLE MovPESLIdentificador (MovPESLIdentificadorID INTEGER not null, Normativa VARCHAR(10) not null, "
         "Identificador VARCHAR(50) not null, Descricao VARCHAR(180), Sequencia INTEGER, "
         "CONSTRAINT MovPESLIdentificador_pkey PRIMARY KEY (MovPESLIdentificadorID))",
         "CREATE UNIQUE INDEX MovPESLIdentificador_idx0 ON MovPESLIdentificador(Normativa, Identificador)"});
    movPESLLancamento(s);
}

void v2870(Step &s)
{
    // Only the tables of the first form go: a table already carrying the later form keeps its rows.
    if (s.HasTable(QStringLiteral("MOVPESLIDENTIFICADOR")))
        ignored(s, {"DROP TABLE MOVPESL", "DROP TABLE MOVPESLlancamento", "DROP TABLE MOVPESLIdentificador"});
    // The drops must be committed before the same name is created again in movPESLLancamento.
    s.Commit();
    movPESLLancamento(s);
}

void v2880(Step &s)
{
    // The table of identifiers marks the first form. It goes together with the entries, so a
    // repeated step no longer finds it and leaves the new CPReceberLancamento with its rows.
    if (s.HasTable(QStringLiteral("CPRECEBERIDENTIFICADOR")))
        ignored(s, {"DROP TABLE CPReceberLancamento", "DROP TABLE CPReceberIdentificador"});
    // Ends the drops before the table of the same name is created; ScriptOnce would otherwise take
    // the old one for the new.
    s.Commit();
    cpReceberLancamento(s);
}

// The older TB_Fluxo_Caixa is dropped and TB_FluxoCaixa, without the second underscore, takes its
// place. The service is called after the table exists, and Call commits the table before the
// service runs.
void v2900(Step &s)
{
    ignored(
        s,
        {"DROP TABLE TB_Fluxo_Caixa",
         "CREATE TABLE TB_FluxoCaixa (TB_FluxoCaixaID INTEGER not null, Ano VARCHAR(4), ID_Identificador VARCHAR(40), "
         "ID_Sequencia VARCHAR(3), Descricao VARCHAR(80), CONSTRAINT TB_FluxoCaixa_pkey PRIMARY KEY (TB_FluxoCaixaID))",
         "CREATE UNIQUE INDEX TB_FluxoCaixa_idx0 ON TB_FluxoCaixa(Ano, ID_Identificador)"});
    s.Call(Svc::AtualizarTabelaTBFluxoCaixa);
}

void v3040(Step &s)
{
    ignored(s,
            {"CREATE TABLE MOVIMENTACAODIOPS (MOVIMENTACAODIOPSID INTEGER NOT NULL, ANO VARCHAR(4), CODIGO INTEGER "
             "NOT NULL, "
             "IDENTIFICADOR VARCHAR(60), DESCRICAO VARCHAR(255))",
             "ALTER TABLE MOVIMENTACAODIOPS ADD PRIMARY KEY (MOVIMENTACAODIOPSID)",
             "CREATE UNIQUE INDEX IDX_MOVIMENTACAODIOPS ON MOVIMENTACAODIOPS(ANO, CODIGO)"});
    // DESCRICAO exists only in the older form of CPREPASSAR, so it tells whether the rows still
    // have to be adapted. The rows called TOTAL are deleted and committed before the column goes.
    if (s.HasColumn(QStringLiteral("CPREPASSAR"), QStringLiteral("DESCRICAO"))) {
        s.Command(QStringLiteral("DELETE FROM CPREPASSAR WHERE IDENTIFICADOR = 'TOTAL'"));
        s.Commit();
        ignored(s, {"ALTER TABLE CPREPASSAR DROP DESCRICAO"});
    }
    // Takes away the table that v2800 created and filled; CPREPASSAR itself stays.
    ignored(s, {"DROP TABLE CPREPASSARIDENTIFICADOR"});
    // Later steps read MOVIMENTACAODIOPS rows of the year 2016: v3500 joins on them and
    // copyMovementCodes takes them over into 2017. This call therefore has to stay ahead of those.
    s.Call(Svc::IncluirDadosParaAnoMovimentacaoDIOPS, QStringLiteral("2016"));
}

void v3070(Step &s)
{
    // The column is committed before the service is called. The rows are then deleted, and as Call
    // commits first, the service meets an empty table that has CODIGO.
    if (!s.HasColumn(QStringLiteral("TB_FLUXOCAIXA"), QStringLiteral("CODIGO"))) {
        ignored(s, {"ALTER TABLE TB_FLUXOCAIXA ADD CODIGO INTEGER"});
        s.Commit();
    }
    ignored(s, {"DELETE FROM TB_FLUXOCAIXA"});
    s.Call(Svc::AtualizarTabela2TBFluxoCaixa);
}

void v3080(Step &s)
{
    // A table without CODIGO is dropped whole rather than altered: its lines are written again
    // below, so no row has to be saved.
    if (!s.HasColumn(QStringLiteral("TB_LUCRO_PREJUIZO"), QStringLiteral("CODIGO"))) {
        ignored(s, {"DROP TABLE TB_LUCRO_PREJUIZO"});
        s.Commit();
        s.ScriptOnce(
            QStringLiteral("CREATE TABLE TB_LUCRO_PREJUIZO (ID_IDENTIFICADOR VARCHAR(35), CODIGO INTEGER, "
                           "ANO VARCHAR(4), ID_SEQUENCIA VARCHAR(2), DESCRICAO VARCHAR(50));\n"
                           "CREATE UNIQUE INDEX IDX_TB_LUCRO_PREJUIZO ON TB_LUCRO_PREJUIZO(ID_IDENTIFICADOR,ANO);\n"
                           "COMMIT;"));
    }
    // The lines are written here with the columns the table has at this version: its
    // key column only comes with 4.0.1.0.
    const QStringList lines = KVServiceRegistry::Get(Svc::TabelaTBLucroPrejuizo)();
    const bool withId = s.HasColumn(QStringLiteral("TB_LUCRO_PREJUIZO"), QStringLiteral("TB_LUCRO_PREJUIZOID"));
    // The list was fetched straight from the registry and not through Call, so no commit falls
    // between this DELETE and the inserts. If a line fails, the roll-back brings the former lines
    // back.
    s.Command(QStringLiteral("DELETE FROM TB_LUCRO_PREJUIZO"));
    qint64 id = 1;
    for (const QString &line : lines) {
        const QStringList f = line.split(u';');
        // The fields of a line stand in the order of the statement: code, sequence, identifier,
        // description, year. value(n) gives an empty text for a field the line does not have, so a
        // short line does not break the loop.
        QVariantList values{f.value(0), f.value(1), f.value(2), f.value(3), f.value(4)};
        // The key goes in front because the six-column statement names it first; the numbers run
        // from 1 in the order of the list.
        if (withId)
            values.prepend(id++);
        s.Command(withId ? QStringLiteral("INSERT INTO TB_LUCRO_PREJUIZO (TB_LUCRO_PREJUIZOID, CODIGO, ID_SEQUENCIA, "
                                          "ID_IDENTIFICADOR, DESCRICAO, ANO) VALUES (?, ?, ?, ?, ?, ?)")
                         : QStringLiteral("INSERT INTO TB_LUCRO_PREJUIZO (CODIGO, ID_SEQUENCIA, ID_IDENTIFICADOR, "
                                          "DESCRICAO, ANO) VALUES (?, ?, ?, ?, ?)"),
                  values);
    }
}

// Shortens the answers Sim and Não to S and N. Other values, null included, match neither
// statement and stay. The second text is bound as a value because of its accent.
void v3100(Step &s)
{
    raised(s, {"UPDATE ATIVO_IMOBILIARIO SET REDE_PROPRIA = 'S' WHERE REDE_PROPRIA = 'Sim'"});
    s.Command(QStringLiteral("UPDATE ATIVO_IMOBILIARIO SET REDE_PROPRIA = 'N' WHERE REDE_PROPRIA = ?"),
              {QStringLiteral("Não")});
}

void v3110(Step &s)
{
    // The issuer's text goes with the column; the column comes back wider.
    s.ScriptOnce(QStringLiteral("ALTER TABLE ATIVO_INVESTIMENTO DROP EMISSOR;\nCOMMIT;\n"
                                "ALTER TABLE ATIVO_INVESTIMENTO ADD EMISSOR Varchar(60);"));
}

void v3120(Step &s)
{
    static const char *renames[][2] = {{"VALOROUTRASCONS", "VALORCONSULTAOU"},
                                       {"VALOROUTROSEXAMES", "VALOREXAMEOU"},
                                       {"VALOROUTRASTERAPIA", "VALORTERAPIAOU"},
                                       {"VALOROUTRASINTERN", "VALORINTERNOU"},
                                       {"VALOROUTROSATEND", "VALORATENDIMENTOOU"},
                                       {"VALOROUTRASDESP", "VALORDESPESASOU"},
                                       {"VALORTTOUTRAS", "TOTALOU"}};
    for (const auto &r : renames)
        if (s.HasColumn(QStringLiteral("COBERT_ASSIST"), u8(r[0])))
            s.Command(QStringLiteral("ALTER TABLE COBERT_ASSIST ALTER COLUMN ") + u8(r[0]) + QStringLiteral(" TO ") +
                      u8(r[1]));
}

void v3140(Step &s)
{
    s.Command(QStringLiteral("UPDATE TB_FLUXOCAIXA SET DESCRICAO = ? WHERE ANO = '2008' AND ID_SEQUENCIA = 'A09'"),
              {QStringLiteral("Pagamentos de Processos Judiciais (-) (Cíveis/Trabalhistas/Tributárias")});
    s.Command(QStringLiteral("UPDATE TB_FLUXOCAIXA SET DESCRICAO = ? WHERE ANO = '2008' AND ID_SEQUENCIA = 'B08'"),
              {QStringLiteral("Pagamentos Relativos ao Ativo Intangível (-)")});
}

void v3160(Step &s)
{
    // TRIMESTREID marks the quarterly form, whose rows are dropped with the table since the new
    // form holds one amount per month and identifier. A table already in the monthly form is not
    // dropped, and ScriptOnce leaves it as it is.
    if (s.HasColumn(QStringLiteral("CPREPASSAR"), QStringLiteral("TRIMESTREID"))) {
        ignored(s, {"DROP TABLE CPREPASSAR"});
        s.Commit();
    }
    s.ScriptOnce(
        QStringLiteral("CREATE TABLE CPREPASSAR (CPREPASSARID BIGINT NOT NULL, OPERADORAID VARCHAR(6), "
                       "ANOMES VARCHAR(6), IDENTIFICADOR VARCHAR(50), VALOR DECIMAL(15,2), "
                       "CONSTRAINT CPREPASSAR_PKEY PRIMARY KEY (CPREPASSARID));\n"
                       "CREATE UNIQUE INDEX CPREPASSAR_IDX0 ON CPREPASSAR(OPERADORAID, ANOMES, IDENTIFICADOR);\n"
                       "COMMIT;"));
    // Called after the script's COMMIT, so that the program's connection finds the new table.
    s.Call(Svc::RecriarEstruturaCPRepassar);
}

void v3170(Step &s)
{
    raised(s,
           {"UPDATE FLUXO_CAIXA SET ID_SEQUENCIA = 'C00' WHERE ID_SEQUENCIA = 'C'",
            "UPDATE TB_FLUXOCAIXA SET ID_SEQUENCIA = 'C00' WHERE ID_SEQUENCIA = 'C'"});
}

void v3180(Step &s)
{
    if (s.HasColumn(QStringLiteral("ATIVO_INVESTIMENTO"), QStringLiteral("ID")) ||
        s.HasColumn(QStringLiteral("ATIVO_INVESTIMENTO"), QStringLiteral("ATIVO_INVESTIMENTOID")))
        return;
    // The stored rows are numbered by the same generator the trigger uses, so with five rows
    // numbered 1 to 5 the next insert gets 6. The COMMIT makes the column visible to the UPDATE,
    // and the null test lets the script run twice without renumbering.
    s.ScriptOnce(
        QStringLiteral("ALTER TABLE ATIVO_INVESTIMENTO ADD ID INTEGER;\n"
                       "CREATE GENERATOR ATIVO_INVESTIMENTO_ID_GEN;\nCOMMIT;\n"
                       "UPDATE ATIVO_INVESTIMENTO SET ID = GEN_ID(ATIVO_INVESTIMENTO_ID_GEN, 1) WHERE ID IS NULL;\n"
                       "CREATE TRIGGER BI_ATIVO_INVESTIMENTO_ID FOR ATIVO_INVESTIMENTO ACTIVE BEFORE INSERT "
                       "POSITION 0 AS\nBEGIN\n  IF (NEW.ID IS NULL) THEN\n    NEW.ID = "
                       "GEN_ID(ATIVO_INVESTIMENTO_ID_GEN, 1);\nEND;"));
}

void v3190(Step &s)
{
    s.ScriptOnce(
        QStringLiteral("CREATE TABLE MOVPESLVALIDACAO (MOVPESLVALIDACAOID INTEGER NOT NULL, OPERADORAID VARCHAR(6), "
                       "COBERTURA VARCHAR(2), OUTRASFORMASPAGAMENTO VARCHAR(1), RESSARCIMENTOSUS VARCHAR(1), "
                       "CONSTRAINT MOVPESLVALIDACAO_PKEY PRIMARY KEY (MOVPESLVALIDACAOID));\nCOMMIT;"));
    // The service is called only for an empty table, so a repeated step does not add a second set
    // of rows to one already filled.
    if (s.Value(QStringLiteral("SELECT COUNT(*) FROM MOVPESLVALIDACAO")).toInt() == 0)
        s.Call(Svc::CriarTodosMovPESLValidacao);
}

void v3300(Step &s)
{
    // Each Call commits, so quarters already done stay done when a later one fails; the repeated
    // step goes through them all again from the first.
    for (const QVariantList &q : quartersFrom(s, "201601")) {
        s.Call(Svc::RecalcularTotaisMensaisFluxoCaixa, q[0].toString(), q[1].toString());
        s.Call(Svc::RecalcularTotaisFluxoCaixa, q[0].toString(), q[1].toString());
    }
}

// ScriptOnce goes by the column's name: one that is already there is left as it is, also when its
// type differs from the one given.
void addColumnOnce(Step &s, const char *table, const char *column, const char *type)
{
    s.ScriptOnce(QStringLiteral("ALTER TABLE ") + u8(table) + QStringLiteral(" ADD ") + u8(column) + u' ' + u8(type) +
                 u';');
}

void v3500(Step &s)
{
    // Pairs each stored amount with the code that its identifier has in the year 2016. Entries
    // without an amount, or with an identifier unknown in that year, are not returned and keep
    // their value.
    const QList<QVariantList> rows = s.Rows(QStringLiteral(
        "SELECT l.MOVPESLLANCAMENTOID, m.CODIGO, l.VALOR FROM MOVPESLLANCAMENTO l JOIN MOVIMENTACAODIOPS m "
        "ON m.IDENTIFICADOR = l.IDENTIFICADOR AND m.ANO = '2016' WHERE l.VALOR IS NOT NULL ORDER BY 1"));
    if (rows.isEmpty())
        return;
    // Taken from the registry and not run through Call, because it is given a record in memory and
    // not the database: the step's transaction stays open, and the updates are stored together or
    // not at all.
    const auto configurarSinal = KVServiceRegistry::Get(Svc::ConfigurarSinalMovPESL);
    // A table of one record, made to hand the service a code and an amount. The amount is a text
    // field, so it does not pass through a floating point number on the way.
    TKVMemTable line;
    line.AddField(QStringLiteral("Codigo"), TKVDataType::Integer);
    line.AddField(QStringLiteral("Valor"), TKVDataType::String, 20);
    line.Open();
    for (const QVariantList &r : rows) {
        // Emptied for each row, so the table holds just the row in hand and field values read
        // afterwards belong to it.
        line.ClearRecords();
        line.Append();
        line.SetFieldValue(0, r[1]);
        line.SetFieldValue(1, r[2].toString());
        line.Post();
        configurarSinal(line, QStringLiteral("Valor"));
        // If the service leaves the record open for editing, it is posted here, before the value
        // is read back.
        if (line.State() != TKVDataSetState::Browse)
            line.Post();
        const QString value = line.FieldValue(1).toString();
        // Compares the texts before and after, so only amounts the service changed are written. A
        // mere change of format would count as a change and store the same amount again.
        if (value != r[2].toString())
            s.Command(QStringLiteral("UPDATE MOVPESLLANCAMENTO SET VALOR = ? WHERE MOVPESLLANCAMENTOID = ?"),
                      {value, r[0]});
    }
}

void v3600(Step &s)
{
    const QList<QVariantList> months = s.Rows(
        QStringLiteral("SELECT DISTINCT ID_OPERADORA, ANOMES FROM MOVPESLLANCAMENTO ORDER BY ID_OPERADORA, ANOMES"));
    if (months.isEmpty())
        return;
    // The three services are fetched before the hand-over. One that nobody registered thus raises
    // while the step has committed nothing.
    const auto getValor = KVServiceRegistry::Get(Svc::GetValorMovPESL);
    const auto getTotal = KVServiceRegistry::Get(Svc::GetTotalAnoMesMovPESL);
    const auto salvar = KVServiceRegistry::Get(Svc::SalvarMovPESL);
    // One hand-over for the whole loop instead of one per call: the connection goes over to the
    // program once, and TakeBack follows also when a service raises.
    s.OnProgramConnection([&] {
        for (const QVariantList &m : months) {
            // The services below get only the month as an argument, so the operator can reach them
            // only through this variable; it has to be set before the first of them is called.
            TKVApplication::GetInstance()->SetVar(QString(KVAppVars::IdOperadora), m[0].toString());
            const QString anoMes = m[1].toString();
            // The balance is the month's SI_MES value plus the totals of three ranges, 33 to 46,
            // 47 to 60 and 65 to 78; 61 to 64 are left out. The sum is stored as SL_PSL of the
            // same month.
            const TKVCurrency saldo = getValor(anoMes, QStringLiteral("SI_MES")) + getTotal(anoMes, 33, 46) +
                                      getTotal(anoMes, 47, 60) + getTotal(anoMes, 65, 78);
            salvar(anoMes, QStringLiteral("SL_PSL"), saldo);
        }
    });
}

void v3610(Step &s)
{
    static const char *texts[][2] = {
        {"TT_PAGO_AVISADO_MES", "Total de eventos pagos no mês para os eventos avisados no mês n-0"},
        {"NOVOS_AVISOS_MES", "Novos avisos referentes a eventos ocorridos no mês n-0"},
        {"BAIXA_GLOSA_MES", "Baixa de evento por glosa referentes a eventos ocorridos no mês n-0"},
        {"OUTROS_OCCORIDO_MES", "Outras recuperações referentes a eventos ocorridos no mês n-0"},
        {"TT_CP_VENCIMENTO_MES", "Total de contraprestações recebidas no mês com vencimento dentro do mês n-0"},
        {"TT_CONST_VENC_MES", "Novas constituições referentes a provisão para perda com vencimento nesse mês n-0"}};
    // The pairs hold identifier and text, while the statement wants the text first, hence t[1]
    // before t[0]. No year is named, so the lines of each year that has the identifier get the new
    // text.
    for (const auto &t : texts)
        s.Command(QStringLiteral("UPDATE MOVIMENTACAODIOPS SET DESCRICAO = ? WHERE IDENTIFICADOR = ?"),
                  {u8(t[1]), u8(t[0])});
}

void v3650(Step &s)
{
    raised(s,
           {"UPDATE TB_LUCRO_PREJUIZO SET ID_SEQUENCIA = '08' WHERE ID_IDENTIFICADOR = 'OUTROS'",
            "UPDATE LUCRO_PREJUIZO SET ID_SEQUENCIA = '08' WHERE ID_IDENTIFICADOR = 'OUTROS'"});
}

void v3670(Step &s)
{
    const QList<QVariantList> quarters = s.Rows(QStringLiteral(
        "SELECT DISTINCT ID_OPERADORA, ID_TRIMESTRE FROM LUCRO_PREJUIZO ORDER BY ID_OPERADORA, ID_TRIMESTRE"));
    for (const QVariantList &q : quarters)
        s.Call(Svc::RecalcularLucroPrejuizo, q[0].toString(), q[1].toString());
}

// Dropping VALIDOUBALANCETE and adding it again empties it in all rows of OPCAO. The commit in
// between is needed because the same name cannot be added while the old column is still there.
void v3740(Step &s)
{
    ignored(s, {"ALTER TABLE OPCAO ADD BALANCETEZEROESQ VARCHAR(1)"});
    if (s.HasColumn(QStringLiteral("OPCAO"), QStringLiteral("VALIDOUBALANCETE"))) {
        ignored(s, {"ALTER TABLE OPCAO DROP VALIDOUBALANCETE"});
        s.Commit();
    }
    ignored(s, {"ALTER TABLE OPCAO ADD VALIDOUBALANCETE VARCHAR(1)"});
}

void v3770(Step &s)
{
    static const QRegularExpression punctuation(QStringLiteral("[./-]"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QList<QVariantList> rows = s.Rows(QStringLiteral(
        "SELECT DISTINCT ID_OPERADORA, ID_TRIMESTRE, EMISSOR FROM ATIVO_INVESTIMENTO WHERE ID_TRIMESTRE >= '201601' "
        "AND EMISSOR IS NOT NULL"));
    // Fills CNPJEMISSOR from issuers that were entered as a number: "12.345.678/0001-00" becomes
    // "12345678000100". An issuer that still holds a letter or a space after the punctuation is
    // gone is a name and is passed over.
    for (const QVariantList &r : rows) {
        const QString cnpj = r[2].toString().trimmed().remove(punctuation);
        if (cnpj.isEmpty() || !digits.match(cnpj).hasMatch())
            continue;
        // The WHERE uses the issuer as stored, untrimmed, so it matches the rows it was read from.
        // left(14) keeps the value within the column, and EMISSOR itself is not changed.
        s.Command(QStringLiteral("UPDATE ATIVO_INVESTIMENTO SET CNPJEMISSOR = ? WHERE ID_OPERADORA = ? AND "
                                 "ID_TRIMESTRE = ? AND EMISSOR = ?"),
                  {cnpj.left(14), r[0], r[1], r[2]});
    }
}

void v3790(Step &s)
{
    // Gives each column the type varchar(10) by way of a second one: NUMERO is renamed NUMERO2, a
    // new NUMERO is added, the values are copied back and NUMERO2 is dropped. Each stage is
    // committed and looks at the catalogue first, so a repeated run goes on from where the last
    // one stopped.
    for (const QString &c : {QStringLiteral("NUMERO"), QStringLiteral("NUMERO_CORRESPONDENCIA")}) {
        const QString old = c + u'2';
        if (!s.HasColumn(QStringLiteral("OPERADORA"), old)) {
            s.Command(QStringLiteral("ALTER TABLE OPERADORA ALTER COLUMN ") + c + QStringLiteral(" TO ") + old, true);
            s.Commit();
        }
        if (!s.HasColumn(QStringLiteral("OPERADORA"), c)) {
            s.Command(QStringLiteral("ALTER TABLE OPERADORA add ") + c + QStringLiteral(" varchar(10)"), true);
            s.Commit();
        }
        // Skipped when the rename did not succeed and there is nothing to copy from. The UPDATE is
        // not ignorable: a number too long for the new column ends the step while the full text is
        // still in the old one.
        if (s.HasColumn(QStringLiteral("OPERADORA"), old)) {
            s.Command(QStringLiteral("UPDATE OPERADORA SET ") + c + QStringLiteral(" = ") + old);
            // The copy is committed before the source is dropped, so the values exist in at least
            // one of the two columns at any moment.
            s.Commit();
            s.Command(QStringLiteral("ALTER TABLE OPERADORA DROP ") + old, true);
            s.Commit();
        }
    }
}

// Drops an object unless the catalogue shows it is already gone; any other failure ends the step.
void dropIfPresent(Step &s, const QString &kind, const QString &name, const QString &table = QString())
{
    // Names are compared as the catalogue stores them, so callers give triggers and generators in
    // upper case. A kind that is not TRIGGER, GENERATOR or TABLE is looked up as a column, and
    // then table must be given.
    bool present = false;
    if (kind == u"TRIGGER")
        present = s.Value(QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"), {name}).isValid();
    else if (kind == u"GENERATOR")
        present =
            s.Value(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"), {name}).isValid();
    else if (kind == u"TABLE")
        present = s.HasTable(name);
    else
        present = s.HasColumn(table, name);
    if (!present)
        return;
    if (kind == u"COLUMN")
        s.Command(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP ") + name);
    else
        s.Command(QStringLiteral("DROP ") + kind + u' ' + name);
}

void v4010(Step &s)
{
    // The triggers go before the generators below, because Firebird does not drop a generator that
    // a trigger still uses; the commit after the loop settles that.
    for (const char *t : {"BI_ADMINISTRADORID",
                          "BI_ATIVO_INVESTIMENTO_ID",
                          "BI_BALANCETETMPID",
                          "BI_ID",
                          "BI_PLANOCONTAESTRUTURAID",
                          "BI_PLANOCONTAPERIODOID"})
        dropIfPresent(s, QStringLiteral("TRIGGER"), u8(t));
    s.Commit();
    for (const char *g : {"ADMINISTRADORID_GEN",
                          "ATIVO_INVESTIMENTO_ID_GEN",
                          "BALANCETETMPID_GEN",
                          "ID_GEN",
                          "PLANOCONTAESTRUTURAID_GEN",
                          "PLANOCONTAPERIODOID_GEN"})
        dropIfPresent(s, QStringLiteral("GENERATOR"), u8(g));
    dropIfPresent(s, QStringLiteral("TABLE"), QStringLiteral("CPRECEBERIDENTIFICADOR"));
    dropIfPresent(s, QStringLiteral("COLUMN"), QStringLiteral("ID"), QStringLiteral("ATIVO_INVESTIMENTO"));
    // Phone rows of a quarter that no longer exists would make the engine refuse the foreign keys
    // added at the end of this step.
    for (const char *t : {"OPERADORA_TELEFONE", "DEPENDENCIA_TELEFONE", "REPRESENTANTE_TELEFONE"})
        excluirSemOperadoraTrimestre(s, u8(t));
    s.Commit();
    static const struct {
        const char *column, *table;
        bool dropFirst;
    } keys[] = {{"ADMINISTRADORID", "ADMINISTRADOR", true},
                {"ATIVO_INVESTIMENTOID", "ATIVO_INVESTIMENTO", false},
                {"CONTRATO_ESTIPULADOID", "CONTRATO_ESTIPULADO", false},
                {"DE_PARAID", "DE_PARA", false},
                {"DEPENDENCIA_TELEFONEID", "DEPENDENCIA_TELEFONE", false},
                {"INTERCAMBIOID", "INTERCAMBIO", false},
                {"OPCAOID", "OPCAO", true},
                {"OPERADORA_TELEFONEID", "OPERADORA_TELEFONE", false},
                {"REPRESENTANTE_TELEFONEID", "REPRESENTANTE_TELEFONE", false},
                {"SEGREGACAO_BENEFICIARIOID", "SEGREGACAO_BENEFICIARIO", false},
                {"TB_LUCRO_PREJUIZOID", "TB_LUCRO_PREJUIZO", false},
                {"TB_TIPO_CUSTODIAID", "TB_TIPO_CUSTODIA", false}};
    // Each table is committed in several parts, so when one fails the tables before it keep their
    // keys. The next run finds those keys through primaryKeyOn and goes on with the first
    // unfinished table.
    for (const auto &k : keys)
        criarIdAutoNumerado(s, u8(k.column), u8(k.table), k.dropFirst);
    for (const char *t : {"OPERADORA_TELEFONE", "DEPENDENCIA_TELEFONE", "REPRESENTANTE_TELEFONE"})
        criarReferenciaCascata(s,
                               u8(t),
                               QStringLiteral("OPERADORA"),
                               QStringLiteral("id_operadora, id_trimestre"),
                               QStringLiteral("id_operadora, id_trimestre"));
}

void v4020(Step &s)
{
    // The script stops at its first failure. Where SYSSEQUENCE already exists, the CREATE fails
    // and its generator and trigger are not tried either; the table is left as it was found.
    s.ScriptSwallowed(QStringLiteral("CREATE TABLE SYSSEQUENCE (SYSSEQUENCEID INTEGER NOT NULL, TABLENAME VARCHAR(60) "
                                     "NOT NULL, CURRENTVALUE BIGINT NOT NULL, INCREMENT INTEGER NOT NULL, "
                                     "CONSTRAINT SYSSEQUENCE_PKEY PRIMARY KEY (SYSSEQUENCEID));\n") +
                      scriptAutoIncremento(QStringLiteral("SYSSEQUENCE"), QStringLiteral("SYSSEQUENCEID")));
    // SYSSEQUENCELOG refers to SYSSEQUENCE by a foreign key, so the first table is committed
    // before the second is made.
    s.Commit();
    s.ScriptSwallowed(
        QStringLiteral("CREATE TABLE SYSSEQUENCELOG (SYSSEQUENCELOGID INTEGER NOT NULL, SYSSEQUENCEID "
                       "INTEGER NOT NULL, NEXTVALUE BIGINT NOT NULL, CONSTRAINT SYSSEQUENCELOG_PKEY "
                       "PRIMARY KEY (SYSSEQUENCELOGID));\nALTER TABLE SYSSEQUENCELOG ADD CONSTRAINT "
                       "SYSSEQUENCELOG_fk FOREIGN KEY (SYSSEQUENCEID) REFERENCES SYSSEQUENCE(SYSSEQUENCEID) "
                       "ON UPDATE CASCADE ON DELETE CASCADE;\n") +
        scriptAutoIncremento(QStringLiteral("SYSSEQUENCELOG"), QStringLiteral("SYSSEQUENCELOGID")));
}

void v4030(Step &s)
{
    // The row with the key 0 is added only where it is missing, so the step can be repeated
    // without meeting the key. Nothing but the key is given.
    if (!s.Value(QStringLiteral("SELECT 1 FROM TB_TIPO_BEM_INVESTIMENTO WHERE ID_TIPO_BEM_INVESTIMENTO = 0")).isValid())
        raised(s, {"insert into TB_TIPO_BEM_INVESTIMENTO (ID_TIPO_BEM_INVESTIMENTO) values (0)"});
}

// Catches EKVError and what derives from it, the step error included; other exceptions pass
// through. After a catch the step carries on and its version can be recorded, so the skipped work
// is not tried again later. Nothing is rolled back here: statements that ran before the failure
// stay part of the step.
void swallowed(Step &s, const std::function<void()> &work)
{
    try {
        work();
    } catch (const EKVError &) {
        // This step's failures stop only the step's own work.
        (void)s;
    }
}

void deleteEmptyPESL(Step &s)
{
    s.Command(QStringLiteral("delete from MovPESLLancamento where valor is null and ANOMES >= '201601'"), true);
}

void v4080(Step &s)
{
    static const char *towns[][3] = {{"150475", "PA", "Mojuí dos Campos"},
                                     {"220672", "PI", "Nazária"},
                                     {"422000", "SC", "Balneário Rincão"},
                                     {"421265", "SC", "Pescaria Brava"},
                                     {"431454", "RS", "Pinto Bandeira"},
                                     {"500627", "MS", "Paraíso das Águas"}};
    // Each town is looked up by its code first, so those a database already has are neither
    // doubled nor renamed. The code is converted to a number because ID_MUNICIPIO is compared as
    // one.
    for (const auto &t : towns)
        if (!s.Value(QStringLiteral("SELECT 1 FROM TB_MUNICIPIO WHERE ID_MUNICIPIO = ?"), {u8(t[0]).toInt()}).isValid())
            s.Command(QStringLiteral("INSERT INTO TB_MUNICIPIO (ID_MUNICIPIO, ID_UF, DESCRICAO) VALUES (?, ?, ?)"),
                      {u8(t[0]).toInt(), u8(t[1]), u8(t[2])});
}

// A unique rule over columns that repeated rows would break only at the commit:
// the step stops first, naming the repeated values, and nothing changes.
void refuseRepeated(Step &s, const QString &table, const QString &columns, const QString &statement)
{
    // One group with more than one row is enough, so the query stops at the first. The table and
    // column names are built into the statement as text, which is fine for the fixed names given
    // here and wrong for anything typed in. The statement passed along is only shown with the
    // error, not run.
    const QVariant repeated = s.Value(QStringLiteral("SELECT FIRST 1 1 FROM ") + table + QStringLiteral(" GROUP BY ") +
                                      columns + QStringLiteral(" HAVING COUNT(*) > 1"));
    if (repeated.isValid())
        throw stepError(QStringLiteral("A tabela ") + table + QStringLiteral(" tem linhas repetidas em ") + columns +
                            QStringLiteral(". Deixe uma só linha para cada valor e abra o banco de dados novamente."),
                        statement);
}

void v4100(Step &s)
{
    // Has to come before the check for repeated rows, so that empty entries are gone and do not
    // stop the step.
    deleteEmptyPESL(s);
    const QString sql = QStringLiteral(
        "ALTER TABLE MovPESLLancamento ADD CONSTRAINT UQ_MOVPESLLANCAMENTO UNIQUE (ID_OPERADORA,ANOMES,IDENTIFICADOR)");
    // Looks for a unique constraint by its type and not by its name, so one that was created under
    // another name also counts and no second one is added.
    if (s.Value(QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'MOVPESLLANCAMENTO' "
                               "AND RDB$CONSTRAINT_TYPE = 'UNIQUE'"))
            .isValid())
        return;
    // Looks at the same three columns the constraint covers; the two lists have to be kept alike.
    refuseRepeated(s, QStringLiteral("MOVPESLLANCAMENTO"), QStringLiteral("ID_OPERADORA, ANOMES, IDENTIFICADOR"), sql);
    s.ScriptOnce(sql + u';');
}

// The movement codes of one year copied into another, each code only once.
void copyMovementCodes(Step &s, const QString &from, const QString &to, const QString &condition)
{
    // NextId is asked once, giving the highest key plus one, and the loop counts on from there.
    // With a highest key of 80 the copies get 81, 82 and so on.
    qint64 id = s.NextId(QStringLiteral("MOVIMENTACAODIOPS"), QStringLiteral("MOVIMENTACAODIOPSID"));
    // The condition is SQL text that begins with AND, or is left empty to copy the whole year. NOT
    // EXISTS leaves out codes the target year already has, so a second run adds nothing. The rows
    // are read completely before the first insert.
    const QList<QVariantList> rows = s.Rows(
        QStringLiteral("SELECT CODIGO, IDENTIFICADOR, DESCRICAO FROM MOVIMENTACAODIOPS m WHERE ANO = ? ") + condition +
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM MOVIMENTACAODIOPS n WHERE n.ANO = ? AND "
                           "n.CODIGO = m.CODIGO) ORDER BY CODIGO"),
        {from, to});
    for (const QVariantList &r : rows)
        s.Command(QStringLiteral("INSERT INTO MOVIMENTACAODIOPS (MOVIMENTACAODIOPSID, ANO, CODIGO, IDENTIFICADOR, "
                                 "DESCRICAO) VALUES (?, ?, ?, ?, ?)"),
                  {id++, to, r[0], r[1], r[2]});
}

void copy2016Into2017(Step &s)
{
    swallowed(s, [&] {
        s.Command(QStringLiteral("DELETE FROM MOVPESLLANCAMENTO WHERE IDENTIFICADOR IN (SELECT IDENTIFICADOR FROM "
                                 "MOVIMENTACAODIOPS WHERE ANO = '2017' AND CODIGO BETWEEN 0 AND 32)"));
        copyMovementCodes(s,
                          QStringLiteral("2016"),
                          QStringLiteral("2017"),
                          QStringLiteral("AND (CODIGO BETWEEN 33 AND 60 OR CODIGO > 64)"));
    });
}

void v4130(Step &s)
{
    if (!s.ScriptSwallowed(QStringLiteral(
            "CREATE TABLE QUADROANALITICO (QUADROANALITICOID INTEGER NOT NULL, ID_OPERADORA VARCHAR(6) NOT NULL, "
            "ID_TRIMESTRE VARCHAR(6) NOT NULL, CODIGO INTEGER NOT NULL, DESCRICAO VARCHAR(60), "
            "VLADESAOCONTRAPRESTACAO DECIMAL(15,2), VLADESAOEVENTO DECIMAL(15,2), "
            "VLEMPRESARIALCONTRAPRESTACAO DECIMAL(15,2), VLEMPRESARIALEVENTO DECIMAL(15,2), "
            "CONSTRAINT QUADROANALITICO_PKEY PRIMARY KEY (QUADROANALITICOID));\n"
            "ALTER TABLE QUADROANALITICO ADD CONSTRAINT fk_quadroanalitico_1 FOREIGN KEY (ID_OPERADORA, ID_TRIMESTRE) "
            "REFERENCES OPERADORA (ID_OPERADORA, ID_TRIMESTRE) ON UPDATE CASCADE ON DELETE CASCADE;")))
        return; // a table already there keeps its rows
    // Only reached when the script made the table just now. It is committed so that the service,
    // called for each operator and quarter from 201701 on, can use it.
    s.Commit();
    for (const QVariantList &q : quartersFrom(s, "201701"))
        s.Call(Svc::CriarNovoQuadroAnalitico, q[0].toString(), q[1].toString());
}

void v4160(Step &s)
{
    // The number moves on only when a code is really inserted, since id++ stands inside the
    // guarded statement; a database that has code 80 already gives the first free key to 81.
    qint64 id = s.NextId(QStringLiteral("MOVIMENTACAODIOPS"), QStringLiteral("MOVIMENTACAODIOPSID"));
    static const char *codes[][3] = {{"80", "CONTRATOS_AGREGADOS", "Contratos Agregados ao Pool de Risco"},
                                     {"81", "DEMAIS_AGREGADOS", "Demais Contratos"}};
    for (const auto &c : codes)
        if (!s.Value(QStringLiteral("SELECT 1 FROM MOVIMENTACAODIOPS WHERE ANO = '2017' AND CODIGO = ?"),
                     {u8(c[0]).toInt()})
                 .isValid())
            s.Command(QStringLiteral("INSERT INTO MOVIMENTACAODIOPS (MOVIMENTACAODIOPSID, ANO, CODIGO, IDENTIFICADOR, "
                                     "DESCRICAO) VALUES (?, '2017', ?, ?, ?)"),
                      {id++, u8(c[0]).toInt(), u8(c[1]), u8(c[2])});
}

void v4170(Step &s)
{
    copy2016Into2017(s);
    // Only the older table (Identificador and descricao, no Codigo) is reshaped.
    const QString t = QStringLiteral("QUADROANALITICO");
    if (!s.HasTable(t) || s.HasColumn(t, QStringLiteral("CODIGO")) ||
        !s.HasColumn(t, QStringLiteral("IDENTIFICADOR")) || !s.HasColumn(t, QStringLiteral("DESCRICAO")))
        return;
    s.Command(QStringLiteral("ALTER TABLE QuadroAnalitico ADD Codigo integer"));
    s.Commit();
    raised(s,
           {"update QuadroAnalitico set Codigo=80 where Identificador='01'",
            "update QuadroAnalitico set Codigo=81 where Identificador='02'",
            "update QuadroAnalitico set Codigo=-1 where Identificador='03'"});
    // The codes are stored before the columns they came from are dropped.
    s.Commit();
    raised(s, {"Alter TABLE QuadroAnalitico DROP Identificador", "Alter TABLE QuadroAnalitico DROP descricao"});
}

void v4180(Step &s)
{
    const QStringList accounts = words("411111099 411112099 411121099 411122099 41111109 41111209 41112109 41112209");
    // Puts the eight accounts into the form ('411111099', '411112099', ...) for use after IN. They
    // are literals of this function, so they can be joined into the statement; operator and
    // quarter are bound instead.
    const QString in = QStringLiteral("('") + accounts.join(QStringLiteral("', '")) + QStringLiteral("')");
    // If the chart has none of these accounts, the correction is done or was not needed, and the
    // balances are neither recalculated nor is the user told anything.
    if (!s.Value(QStringLiteral(
                     "SELECT FIRST 1 1 FROM PLANOCONTAESTRUTURA WHERE PLANOCONTAID = 'RN418' AND ID_CONTA IN ") +
                 in)
             .isValid())
        return;
    s.Command(QStringLiteral("DELETE FROM PLANOCONTAESTRUTURA WHERE PLANOCONTAID = 'RN418' AND ID_CONTA IN ") + in);
    const QList<QVariantList> quarters = s.Rows(
        QStringLiteral("SELECT DISTINCT ID_OPERADORA, ID_TRIMESTRE FROM BALANCETE WHERE ID_TRIMESTRE >= '201701' "
                       "ORDER BY ID_OPERADORA, ID_TRIMESTRE"));
    // Shown once, before the loop, and only when there are balances from 201701 on to recalculate.
    if (!quarters.isEmpty())
        s.Message(QStringLiteral("O plano de contas teve uma alteração recente. Por isso é necessário que seja "
                                 "efetuado um recálculo do balancete para que o mesmo seja corrigido."),
                  QStringLiteral("Recálculo Balancete"),
                  KVMsg::OK | KVMsg::IconInformation);
    // The rows of the removed accounts go before the recalculation of the same quarter. Call
    // commits the DELETE first, so the service no longer sees them.
    for (const QVariantList &q : quarters) {
        s.Command(QStringLiteral("DELETE FROM BALANCETE WHERE ID_OPERADORA = ? AND ID_TRIMESTRE = ? AND ID_CONTA IN ") +
                      in,
                  {q[0], q[1]});
        s.Call(Svc::RecalcularSaldo, q[0].toString(), q[1].toString());
    }
}

void v4190(Step &s)
{
    // A table already there keeps its rows, and the copying below is not done a second time on top
    // of them.
    if (s.HasTable(QStringLiteral("MOVEVENTOINDENIZAVEL")))
        return;
    if (!s.ScriptSwallowed(QStringLiteral(
            "CREATE TABLE MOVEVENTOINDENIZAVEL (MOVEVENTOINDENIZAVELID BIGINT NOT NULL, ID_OPERADORA VARCHAR(6), "
            "ANOMES VARCHAR(6), VALOR DECIMAL(15,2), IDENTIFICADOR VARCHAR(50), "
            "CONSTRAINT MOVEVENTOINDENIZAVEL_PKEY PRIMARY KEY (MOVEVENTOINDENIZAVELID), "
            "CONSTRAINT UQ_MOVEVENTOINDENIZAVEL_IDX0 UNIQUE (ID_OPERADORA, ANOMES, IDENTIFICADOR));\n"
            "CREATE UNIQUE INDEX MOVEVENTOINDENIZAVEL_IDX0 ON MOVEVENTOINDENIZAVEL (ID_OPERADORA, ANOMES, "
            "IDENTIFICADOR);")))
        return;
    // Reached only when the whole script ran; Call commits the new table before the service works
    // on it.
    s.Call(Svc::CopiarDadosParaMovIndenizavel, QString());
}

void v4220(Step &s)
{
    const QString sql = QStringLiteral(
        "ALTER TABLE QuadroAnalitico add CONSTRAINT UQ_QUADROANALITICO UNIQUE(id_operadora, id_trimestre, CODIGO)");
    // Searches by the constraint's own name, while v4100 searches by type. A unique rule under
    // another name is therefore not noticed here.
    if (s.Value(
             QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'UQ_QUADROANALITICO'"))
            .isValid())
        return;
    // A refusal at this point leaves the table unchanged and tells the user which columns to put
    // right before opening the database again.
    refuseRepeated(s, QStringLiteral("QUADROANALITICO"), QStringLiteral("ID_OPERADORA, ID_TRIMESTRE, CODIGO"), sql);
    s.Command(sql);
}

void v4230(Step &s)
{
    swallowed(s, [&] {
        const QList<QVariantList> ops = s.Rows(
            QStringLiteral("SELECT ID_OPERADORA FROM OPERADORA WHERE ID_TRIMESTRE = '201701' ORDER BY ID_OPERADORA"));
        // An operator without rows in 201701 has them made by the service. Where there are more
        // than three, the three with the lowest numbers stay: of 5, 8, 9, 12 and 14 the rows 12
        // and 14 are deleted. One, two or three rows are left as they are.
        for (const QVariantList &o : ops) {
            const QList<QVariantList> ids = s.Rows(
                QStringLiteral("SELECT QUADROANALITICOID FROM QUADROANALITICO WHERE ID_OPERADORA = ? AND "
                               "ID_TRIMESTRE = '201701' ORDER BY QUADROANALITICOID"),
                {o[0]});
            if (ids.isEmpty())
                s.Call(Svc::CriarQuadroAnalitico, o[0].toString(), QStringLiteral("201701"));
            for (int i = 3; i < ids.size(); ++i)
                s.Command(QStringLiteral("DELETE FROM QUADROANALITICO WHERE QUADROANALITICOID = ?"), {ids[i][0]});
        }
    });
}

// New accounts of chart RN418 and, where trial balances already use their groups,
// the four rows of each in every quarter from 201701.
void newRN418Accounts(Step &s, const QStringList &lines)
{
    // The lines read chart;account;description;sign. The new keys continue from the highest one
    // stored.
    qint64 id = s.NextId(QStringLiteral("PLANOCONTAESTRUTURA"), QStringLiteral("PLANOCONTAESTRUTURAID"));
    for (const QString &line : lines) {
        const QStringList f = line.split(u';');
        if (s.Value(QStringLiteral("SELECT 1 FROM PLANOCONTAESTRUTURA WHERE PLANOCONTAID = ? AND ID_CONTA = ?"),
                    {f[0], f[1]})
                .isValid())
            continue;
        // The counter moves only after an insert that succeeded, so a refused account leaves no
        // gap and the next one is tried with the same key.
        if (s.Command(QStringLiteral("INSERT INTO PLANOCONTAESTRUTURA (PLANOCONTAESTRUTURAID, PLANOCONTAID, ID_CONTA, "
                                     "DESCRICAO, SINAL) VALUES (?, ?, ?, ?, ?)"),
                      {id, f[0], f[1], f[2], f[3]},
                      true))
            ++id;
    }
    // One trial balance row with either account, in whatever quarter, is taken as the sign that
    // balances need the new accounts; otherwise only the chart changes.
    if (!s.Value(QStringLiteral("SELECT FIRST 1 1 FROM BALANCETE WHERE ID_CONTA IN ('3116', '4661')")).isValid())
        return;
    swallowed(s, [&] {
        for (const QVariantList &q : quartersFrom(s, "201701")) {
            for (const QString &line : lines) {
                const QStringList f = line.split(u';');
                QStringList variants{f[1]};
                // Makes three accounts beside the given one by setting the seventh digit to 1, 2
                // or 7. 46611 is shorter than seven digits, so the digit is appended: 466111,
                // 466112, 466117. In 31161201 the seventh digit is replaced: 31161211, 31161221,
                // 31161271.
                for (const QChar c : {u'1', u'2', u'7'}) {
                    QString a = f[1];
                    if (a.size() < 7)
                        a += c;
                    else
                        a[6] = c;
                    variants << a;
                }
                // Ignorable, so a row the engine refuses does not stop the others. The amounts are
                // not named here; the recalculation below comes after all rows of the quarter are
                // in.
                for (const QString &a : variants)
                    s.Command(QStringLiteral("INSERT INTO BALANCETE (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA, DESCRICAO) "
                                             "VALUES (?, ?, ?, ?)"),
                              {q[0], q[1], a, f[2]},
                              true);
            }
            s.Call(Svc::RecalcularSaldo, q[0].toString(), q[1].toString());
            s.Call(Svc::ExcluirContaSemMovimento, q[0].toString(), q[1].toString(), true);
        }
    });
}

// Ties the year 2018 to chart RN418, once. The row takes the key 12 if it is free, and otherwise
// the next after the highest, so a key used by another chart's year does not stop the step.
void v4300(Step &s)
{
    if (s.Value(QStringLiteral("SELECT 1 FROM PLANOCONTAPERIODO WHERE PLANOCONTAID = 'RN418' AND PERIODO = '2018'"))
            .isValid())
        return;
    const bool idFree =
        !s.Value(QStringLiteral("SELECT 1 FROM PLANOCONTAPERIODO WHERE PLANOCONTAPERIODOID = 12")).isValid();
    s.Command(
        QStringLiteral(
            "insert into PlanoContaPeriodo (PlanoContaPeriodoID, PlanoContaID, Periodo) values (?, 'RN418', '2018')"),
        QVariantList{idFree ? qint64(12)
                            : s.NextId(QStringLiteral("PLANOCONTAPERIODO"), QStringLiteral("PLANOCONTAPERIODOID"))});
}

void v4350(Step &s)
{
    s.Call(Svc::Atualizar2018MovimentacaoDIOPS);
    // IDENTIFICADOR is the last thing the script removes, so a run that stopped before the end
    // still finds it and does the whole again, while a finished one does not.
    if (!s.HasColumn(QStringLiteral("SEGREGACAOCORRESP"), QStringLiteral("IDENTIFICADOR")))
        return;
    // Replaces the text identifier by a number: 01 becomes 82, 02 becomes 83 and 03 becomes -1.
    // The first COMMIT makes CODIGO visible to the updates, the second stores the codes before
    // their source is dropped. If run again, ScriptOnce passes over the ADD and the updates give
    // the same result.
    s.ScriptOnce(QStringLiteral("ALTER TABLE SEGREGACAOCORRESP ADD CODIGO INTEGER;\nCOMMIT;\n"
                                "UPDATE SEGREGACAOCORRESP SET CODIGO = 82 WHERE IDENTIFICADOR = '01';\n"
                                "UPDATE SEGREGACAOCORRESP SET CODIGO = 83 WHERE IDENTIFICADOR = '02';\n"
                                "UPDATE SEGREGACAOCORRESP SET CODIGO = -1 WHERE IDENTIFICADOR = '03';\nCOMMIT;\n"
                                "ALTER TABLE SEGREGACAOCORRESP DROP IDENTIFICADOR;"));
}

void v4360(Step &s)
{
    if (!s.HasColumn(QStringLiteral("COMPOSICAOPFCDA"), QStringLiteral("TIPO")))
        return;
    // Moves TIPO into PARTFUNDO and DENOMINACAO into PROGRAMAFUNDO, then translates OPS into FCP
    // and ADM into FCA; other kinds are kept as they were. The copy must precede the translation,
    // and both are committed before the old columns go.
    s.ScriptOnce(
        QStringLiteral("ALTER TABLE COMPOSICAOPFCDA ADD PARTFUNDO varchar(3);\n"
                       "ALTER TABLE COMPOSICAOPFCDA ADD PROGRAMAFUNDO varchar(255);\nCOMMIT;\n"
                       "UPDATE COMPOSICAOPFCDA SET PARTFUNDO = TIPO, PROGRAMAFUNDO = DENOMINACAO;\n"
                       "UPDATE COMPOSICAOPFCDA SET PARTFUNDO = 'FCP' WHERE PARTFUNDO = 'OPS';\n"
                       "UPDATE COMPOSICAOPFCDA SET PARTFUNDO = 'FCA' WHERE PARTFUNDO = 'ADM';\nCOMMIT;\n"
                       "ALTER TABLE COMPOSICAOPFCDA DROP TIPO;\nALTER TABLE COMPOSICAOPFCDA DROP DENOMINACAO;"));
}

void v4380(Step &s)
{
    const QVariant scale = s.Value(
        QStringLiteral("SELECT f.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
                       "rf.RDB$FIELD_SOURCE "
                       "WHERE rf.RDB$RELATION_NAME = 'COBERT_ASSIST' AND rf.RDB$FIELD_NAME = 'VALORTERAPIAAC'"));
    if (scale.isValid() && scale.toInt() == -2)
        return;
    // The column is dropped and added again, so the amounts it held are not kept. Where it does
    // not exist at all, ScriptOnce passes over the drop and only adds it.
    s.ScriptOnce(QStringLiteral("ALTER TABLE COBERT_ASSIST DROP VALORTERAPIAAC;\nCOMMIT;\n"
                                "ALTER TABLE COBERT_ASSIST ADD VALORTERAPIAAC DECIMAL(15,2);"));
}

void v4400(Step &s)
{
    // The old key to TRIBUTO_CONTA is found through the catalogue, whatever its name.
    for (const QString &key : s.Constraints(QStringLiteral("TRIBUTO_SALDO"), QStringLiteral("FOREIGN KEY")))
        if (key == u"FK_TRIBUTO_SALDO_1" ||
            (key != u"FK_TRIBUTO_SALDO" && s.Constraints(QStringLiteral("TRIBUTO_SALDO"),
                                                         QStringLiteral("FOREIGN KEY"),
                                                         QStringLiteral("TRIBUTO_CONTA"))
                                               .contains(key)))
            s.Command(QStringLiteral("ALTER TABLE TRIBUTO_SALDO DROP CONSTRAINT ") + key);
    // The loop above leaves a key called FK_TRIBUTO_SALDO in place, and ScriptOnce then passes
    // over this statement. The new key cascades: deleting or renumbering an account in
    // TRIBUTO_CONTA carries over to its rows here.
    s.ScriptOnce(QStringLiteral("ALTER TABLE TRIBUTO_SALDO ADD CONSTRAINT FK_TRIBUTO_SALDO FOREIGN KEY "
                                "(ID_OPERADORA, ID_TRIMESTRE, ID_CONTA) REFERENCES TRIBUTO_CONTA "
                                "(ID_OPERADORA, ID_TRIMESTRE, ID_CONTA) ON UPDATE CASCADE ON DELETE CASCADE;"));
}

void v4440(Step &s)
{
    s.ScriptOnce(QStringLiteral(
        "CREATE TABLE TAP (TAPID BIGINT NOT NULL, ID_OPERADORA VARCHAR(6) NOT NULL, ID_TRIMESTRE VARCHAR(6) NOT NULL, "
        "DESCRICAO VARCHAR(150), SEQUENCIAL INTEGER NOT NULL, AJUSTEBIOMETRICO VARCHAR(1), TAXACANCELAMENTO "
        "DECIMAL(15,2), "
        "INFLACAOESTIMADA DECIMAL(15,2), REAJUSTEESTIMADOINDIVIDUAL DECIMAL(15,2), REAJUSTEESTIMADOCOLETIVO "
        "DECIMAL(15,2), "
        "UTILIZAFAIXAETARIA VARCHAR(1), METODOINTERPOLACAO VARCHAR(150), ESTIMATIVACONCCORENTE DECIMAL(15,2), "
        "CONSTRAINT TAP_PKEY PRIMARY KEY (TAPID), CONSTRAINT UQ_TAP_IDX0 UNIQUE (ID_OPERADORA, ID_TRIMESTRE, "
        "SEQUENCIAL));\n"
        "CREATE UNIQUE INDEX TAP_IDX0 ON TAP (ID_OPERADORA, ID_TRIMESTRE, SEQUENCIAL);\n"
        "ALTER TABLE TAP ADD CONSTRAINT FK_TAP_1 FOREIGN KEY (ID_OPERADORA, ID_TRIMESTRE) REFERENCES OPERADORA "
        "(ID_OPERADORA, ID_TRIMESTRE) ON UPDATE CASCADE ON DELETE CASCADE;"));
}

// Writes one ALTER for each column, so ScriptOnce can decide for each by itself: a set that was
// added in part is completed. The columns are appended in the order given.
void addColumns(Step &s, const char *table, std::initializer_list<const char *> columns, const char *type)
{
    QStringList script;
    for (const char *c : columns)
        script << QStringLiteral("ALTER TABLE ") + u8(table) + QStringLiteral(" ADD ") + u8(c) + u' ' + u8(type) + u';';
    s.ScriptOnce(script.join(u'\n'));
}

// The chart's years, accounts and row removed; the accounts stay when the chart
// cannot be loaded again by this version.
void removeChart(Step &s, const QString &id, const QString &resource)
{
    s.Command(QStringLiteral("DELETE FROM PLANOCONTAPERIODO WHERE PLANOCONTAID = ? AND PERIODO = '2019'"), {id});
    if (resource.isEmpty() || FOLTRADBUpdateSteps::ChartCarried(resource)) {
        s.Command(QStringLiteral("DELETE FROM PLANOCONTAESTRUTURA WHERE PLANOCONTAID = ?"), {id});
        s.Command(QStringLiteral("DELETE FROM PLANOCONTA WHERE PLANOCONTAID = ?"), {id});
    }
}

void v4640(Step &s)
{
    // The column on TAP is added further down in the same script, so its absence shows that this
    // step has not done its work yet. CPPERIODOCOBERTURA then goes with its rows and is made again
    // from the template; once the column exists a repeated step leaves the table alone.
    if (s.HasTable(QStringLiteral("CPPERIODOCOBERTURA")) &&
        !s.HasColumn(QStringLiteral("TAP"), QStringLiteral("TIPOAGREGACAOCONTRATO"))) {
        s.Command(QStringLiteral("DROP TABLE CPPERIODOCOBERTURA"));
        s.Commit();
    }
    s.ScriptOnce(TFOLTRADBUpdate::TemplateObjects({QStringLiteral("CPPERIODOCOBERTURA")}) +
                 QStringLiteral("\nALTER TABLE TAP ADD TIPOAGREGACAOCONTRATO VARCHAR(3);\nCOMMIT;"));
    static const char *kinds[] = {"CID", "CAD", "CEM", "CAP"};
    // The kind follows from the position: SEQUENCIAL 1 gets CID, 2 CAD, 3 CEM and 4 CAP. Rows with
    // another number keep a null kind.
    for (int i = 0; i < 4; ++i)
        s.Command(QStringLiteral("UPDATE TAP SET TIPOAGREGACAOCONTRATO = ? WHERE SEQUENCIAL = ?"),
                  {u8(kinds[i]), i + 1});
    s.ScriptOnce(TFOLTRADBUpdate::TemplateObjects({QStringLiteral("MODELOPADRAOCAPITAL")}));
}

void v4660(Step &s)
{
    // The COMMIT at the end separates the new column from the corrections to chart RN435 below,
    // which are stored together with the balance rows or not at all.
    s.ScriptOnce(QStringLiteral("ALTER TABLE OPERADORA ADD DTREGISTROCORRESPCEDIDA DATE;\nCOMMIT;"));
    // Account 31111203 is deleted in the last statement to be inserted again below with its new
    // text; with the old row still there, the unique index over chart and account would refuse the
    // new one.
    raised(s,
           {"UPDATE PLANOCONTAESTRUTURA SET DESCRICAO = '(-) Ajuste por Glosa', SINAL = '-' WHERE "
            "PLANOCONTAID = 'RN435' AND ID_CONTA IN ('311112088', '311122088')",
            "DELETE FROM PLANOCONTAESTRUTURA WHERE PLANOCONTAID = 'RN435' AND ID_CONTA IN "
            "('311111066', '311112036', '311112046', '311112056', '311112066')",
            "DELETE FROM BALANCETE WHERE ID_TRIMESTRE >= '201901' AND ID_CONTA IN "
            "('311111066', '311112036', '311112046', '311112056', '311112066')",
            "DELETE FROM PLANOCONTAESTRUTURA WHERE PLANOCONTAID = 'RN435' AND ID_CONTA = '31111203'"});
    const QString adesao = QStringLiteral("Planos Coletivos por Adesão");
    s.Command(
        QStringLiteral("INSERT INTO PLANOCONTAESTRUTURA (PLANOCONTAESTRUTURAID, PLANOCONTAID, ID_CONTA, DESCRICAO, "
                       "SINAL) VALUES (?, 'RN435', '31111203', ?, '+')"),
        {s.NextId(QStringLiteral("PLANOCONTAESTRUTURA"), QStringLiteral("PLANOCONTAESTRUTURAID")), adesao});
    // Operators that have balances in 201901 get a row with zero amounts for the account put back
    // above. The insert is ignorable, so a row the engine refuses is passed over and the next
    // operator follows.
    for (const QVariantList &o : s.Rows(QStringLiteral(
             "SELECT DISTINCT ID_OPERADORA FROM BALANCETE WHERE ID_TRIMESTRE = '201901' ORDER BY ID_OPERADORA")))
        s.Command(
            QStringLiteral("INSERT INTO BALANCETE (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA, DESCRICAO, SALDO_ANTERIOR, "
                           "DEBITO, CREDITO, SALDO_FINAL) VALUES (?, '201901', '31111203', ?, 0, 0, 0, 0)"),
            {o[0], adesao},
            true);
}

void v4670(Step &s)
{
    // Compares quarters as text, so 201902 and later go while 201901 itself stays. Tables that
    // refer to OPERADORA with a cascading key lose their rows of those quarters along with it.
    s.Command(QStringLiteral("delete from operadora where id_trimestre > ?"), {QStringLiteral("201901")});
    const QList<QVariantList> ops = s.Rows(
        QStringLiteral("SELECT ID_OPERADORA FROM OPERADORA WHERE ID_TRIMESTRE = '201901' ORDER BY ID_OPERADORA"));
    for (const QVariantList &o : ops)
        s.Call(Svc::CriarCoberturaAssistencial, o[0].toString(), QStringLiteral("201901"));
}

void v4700(Step &s)
{
    // The two tables are replaced with their rows. The generators are dropped as well, since
    // ScriptOnce would keep one it finds and the new table would go on counting from the old
    // number.
    ignored(s,
            {"DROP TABLE CONTRAPCORRESP2018",
             "DROP TABLE CONTRAPEVENTO2018",
             "DROP GENERATOR GEN_CONTRAPCORRESP2018",
             "DROP GENERATOR GEN_CONTRAPEVENTO2018"});
    // ScriptOnce asks the catalogue what exists, so the drops are committed before it looks.
    s.Commit();
    s.ScriptOnce(
        TFOLTRADBUpdate::TemplateObjects({QStringLiteral("CONTRAPCORRESP2018"), QStringLiteral("CONTRAPEVENTO2018")}));
}

// Enters a further year for chart RN435 with its own statement, not through the service as
// chartPeriod does. A failure is shown to the user and the step goes on, so the database still
// reaches the version.
void chartYear(Step &s, const char *year)
{
    if (!s.Command(QStringLiteral(
                       "Insert Into PlanoContaPeriodo (PlanoContaPeriodoID, PlanoContaID, Periodo) values (?, ?, ?)"),
                   {s.NextId(QStringLiteral("PLANOCONTAPERIODO"), QStringLiteral("PLANOCONTAPERIODOID")),
                    QStringLiteral("RN435"),
                    u8(year)},
                   true))
        s.Message(QStringLiteral("Erro: ") + s.LastError(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconStop);
}

void v4720(Step &s)
{
    static const QRegularExpression minus(QStringLiteral("\\(-\\)"));
    static const QRegularExpression premium(QStringLiteral("Contraprestação"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QVariantList &r :
         s.Rows(QStringLiteral("SELECT CONTRAPCORRESP2018ID, DESCRICAO FROM CONTRAPCORRESP2018 ORDER BY 1"))) {
        // The order of the two replacements matters: the second writes a "(-)" that the first
        // would turn into "(+)". "Contraprestação Emitida" becomes "(-)Contraprestação Emitida",
        // while a "(-)" that stood there before becomes " (+)".
        QString d = r[1].toString();
        d.replace(minus, QStringLiteral(" (+)"));
        d.replace(premium, QStringLiteral("(-)Contraprestação"));
        // The four amounts change their sign, so doing this twice would undo it. The step contains
        // no commit of its own: the rows are turned all together with the version, or none of them
        // is. A null description is written back as null and not as an empty text.
        s.Command(QStringLiteral(
                      "UPDATE CONTRAPCORRESP2018 SET DESCRICAO = ?, VLPRECCPRE = -VLPRECCPRE, VLPRECCPOS = "
                      "-VLPRECCPOS, VLPOSCCPRE = -VLPOSCCPRE, VLPOSCCPOS = -VLPOSCCPOS WHERE CONTRAPCORRESP2018ID = ?"),
                  {r[1].isNull() ? QVariant() : QVariant(d), r[0]});
    }
}

void v4733(Step &s)
{
    // Drops the two tables, their two lists of lines and the generators, so that the template can
    // make them in their present form; stored rows are not carried over.
    ignored(s,
            {"DROP TABLE CREDITOS_DEBITOS_CRC",
             "DROP TABLE CREDITOS_DEBITOS_CRC_TPL",
             "DROP TABLE FUNDOS_INVESTIMENTOS_CRC",
             "DROP TABLE FUNDOS_INVESTIMENTOS_CRC_TPL",
             "DROP GENERATOR GEN_CREDITOS_DEBITOS_CRC",
             "DROP GENERATOR GEN_FUNDOS_INVESTIMENTOS_CRC"});
    s.Commit();
    s.ScriptOnce(TFOLTRADBUpdate::TemplateObjects({QStringLiteral("CREDITOS_DEBITOS_CRC"),
                                                   QStringLiteral("CREDITOS_DEBITOS_CRC_TPL"),
                                                   QStringLiteral("FUNDOS_INVESTIMENTOS_CRC"),
                                                   QStringLiteral("FUNDOS_INVESTIMENTOS_CRC_TPL")}) +
                 QStringLiteral("\nCOMMIT;"));
    // The drops above are ignorable, so a list may still be there with its rows; emptying both
    // makes the filling below start from nothing.
    s.Command(QStringLiteral("DELETE FROM CREDITOS_DEBITOS_CRC_TPL"));
    s.Command(QStringLiteral("DELETE FROM FUNDOS_INVESTIMENTOS_CRC_TPL"));
    // The fields stand in the order of the columns. value(n) covers a short line, and a sequence
    // that is missing or not a number becomes 0.
    for (const QStringList &r : templateRows(QStringLiteral("creditos_debitos_crc_tpl.csv")))
        s.Command(QStringLiteral("INSERT INTO CREDITOS_DEBITOS_CRC_TPL (CAMPO, SEQUENCIA, DESCRICAO) VALUES (?, ?, ?)"),
                  {r.value(0), r.value(1).toInt(), r.value(2)});
    for (const QStringList &r : templateRows(QStringLiteral("fundos_investimentos_crc_tpl.csv")))
        s.Command(QStringLiteral("INSERT INTO FUNDOS_INVESTIMENTOS_CRC_TPL (CAMPO, SEQUENCIA, TITULO, DESCRICAO) "
                                 "VALUES (?, ?, ?, ?)"),
                  {r.value(0), r.value(1).toInt(), r.value(2), r.value(3)});
}

// Replaces a table by its form in the template; the rows are given up. The generator goes too, so
// numbering starts again with the table. Both drops are ignorable because a database may have
// neither, and they are committed before ScriptOnce looks at what exists.
void recreateFromTemplate(Step &s, const QString &table)
{
    s.Command(QStringLiteral("DROP TABLE ") + table, true);
    s.Command(QStringLiteral("DROP GENERATOR GEN_") + table, true);
    s.Commit();
    s.ScriptOnce(TFOLTRADBUpdate::TemplateObjects({table}));
}

void v4743(Step &s)
{
    const QVariant sign = s.Value(
        QStringLiteral("SELECT sinal FROM planocontaestrutura WHERE PlanoContaID = ? and id_conta = ?"),
        {QStringLiteral("RN472"), QStringLiteral("41412")});
    if (sign.isValid() && sign.toString() != u"+-")
        carregarPlanoConta(s,
                           QStringLiteral("RN472"),
                           QStringLiteral("RN-472"),
                           QStringLiteral("PLANO_RN472"),
                           QStringLiteral("2022"));
}

void v4744(Step &s)
{
    const QString sql = QStringLiteral(
        "UPDATE PlanoContaEstrutura SET sinal = ? WHERE PlanoContaID = 'RN472' AND id_conta = ?");
    // Accounts are named one by one, levels above included, as a sign is not passed on from an
    // upper account. One that the chart lacks matches no row and is no failure.
    for (const QString &a : words("251 2511 25113 251139 25113901 251139011"))
        s.Command(sql, {QStringLiteral("+"), a});
    for (const QString &a : words("6 61 611 6111 61111 611119 61111901 611119011 6112 61121 611219 61121901 611219011 "
                                  "6119 61191 611919 61191901 611919011 612 6121 61211 612119 61211901 612119011 "
                                  "612119012 612119019 69 691 6911 69111 691119 69111901 691119011"))
        s.Command(sql, {QStringLiteral("+-"), a});
}

void v4747(Step &s)
{
    bool found = false;
    const QByteArray list = FOLTRADBUpdateSteps::MarketRiskList(&found);
    // Without the list the stored accounts are put back as they were.
    QList<QVariantList> kept;
    if (!found && s.HasTable(QStringLiteral("RISCO_MERCADO_CONTA")))
        kept = s.Rows(QStringLiteral("SELECT CONTA, DESCRICAO, PERCENTUAL FROM RISCO_MERCADO_CONTA ORDER BY CONTA"));
    // The drops come after the stored accounts have been read into memory; the commit below
    // settles them before the tables are made again.
    ignored(s, {"DROP TABLE RISCO_MERCADO", "DROP TABLE RISCO_MERCADO_CONTA", "DROP GENERATOR GEN_RISCO_MERCADO"});
    s.Commit();
    s.ScriptOnce(
        TFOLTRADBUpdate::TemplateObjects({QStringLiteral("RISCO_MERCADO_CONTA"), QStringLiteral("RISCO_MERCADO")}) +
        QStringLiteral("\nCOMMIT;"));
    const QString insert = QStringLiteral(
        "INSERT INTO RISCO_MERCADO_CONTA(CONTA, DESCRICAO, PERCENTUAL) VALUES(?, ?, ?)");
    if (!found) {
        // Noted in the pass for the closing notice. The accounts read before the drop are written
        // back, and an error there ends the step instead of losing a row quietly.
        s.Pass().marketRiskListMissing = true;
        for (const QVariantList &r : kept)
            s.Command(insert, r);
        return;
    }
    const QStringList lines = KVReferenceFolder::DecodeLines(list, true).lines;
    // Starts at 1 because the first line is a heading.
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u';');
        if (lines[i].trimmed().isEmpty())
            continue;
        bool ok = f.size() >= 3;
        // The percentage is read by the rules of the system first, so with a decimal comma "0,08"
        // gives 0.08. ok is changed by the conversion and then tells whether that worked; a line
        // with too few fields does not get this far.
        const double percent = ok ? QLocale::system().toDouble(f[2].trimmed(), &ok) : 0;
        // Passed on as text with six decimals and a point, 0.08 becoming "0.080000", so neither
        // the system's decimal mark nor the binary form of the number reaches the statement.
        QVariant value = ok ? QVariant(QString::number(percent, 'f', 6)) : QVariant();
        if (!ok && f.size() >= 3) {
            bool plain = false;
            const double p = f[2].trimmed().toDouble(&plain);
            if (plain)
                value = QString::number(p, 'f', 6);
        }
        if (f.size() < 3 || !value.isValid())
            s.Message(QStringLiteral("A linha %1 da lista não tem conta, descrição e percentual. Conta: ").arg(i + 1) +
                          f.value(0),
                      QStringLiteral("Erro"),
                      KVMsg::OK | KVMsg::IconStop);
        else if (!s.Command(insert, {f[0].trimmed(), f[1].trimmed(), value}, true))
            s.Message(s.LastError() + QStringLiteral(" Conta: ") + f[0].trimmed(),
                      QStringLiteral("Erro"),
                      KVMsg::OK | KVMsg::IconStop);
    }
}

void v4750(Step &s)
{
    // The column is committed before the updates name it; a repeated run passes over the ADD.
    s.ScriptOnce(QStringLiteral("ALTER TABLE fluxo_caixa ADD codigo VARCHAR(3);\nCOMMIT;"));
    QStringList pairs;
    // Builds pairs of sequence and code: A00 to A15 give 100 to 115 and B00 to B10 give 200 to
    // 210. The C lines are written out because their sequences have gaps while the codes have
    // none, C03 being 303 and C06 304.
    for (int i = 0; i <= 15; ++i)
        pairs << QStringLiteral("A%1 %2").arg(i, 2, 10, QLatin1Char('0')).arg(100 + i);
    for (int i = 0; i <= 10; ++i)
        pairs << QStringLiteral("B%1 %2").arg(i, 2, 10, QLatin1Char('0')).arg(200 + i);
    pairs << QStringLiteral("C00 300") << QStringLiteral("C01 301") << QStringLiteral("C02 302")
          << QStringLiteral("C03 303") << QStringLiteral("C06 304") << QStringLiteral("C07 305")
          << QStringLiteral("C08 306") << QStringLiteral("C09 307") << QStringLiteral("C11 308")
          << QStringLiteral("T00 400");
    for (const QString &p : pairs) {
        const QStringList f = p.split(u' ');
        if (!s.Command(
                QStringLiteral("UPDATE fluxo_caixa SET codigo = ? WHERE id_sequencia = ?"), {f[1], f[0]}, true)) {
            // One message and an end to the loop, as the same statement is used for all pairs and
            // the user should not see a box for each. The step itself goes on with the script
            // below.
            s.Message(QStringLiteral("Erro: ") + s.LastError(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconStop);
            break;
        }
    }
    // Only the four headings A00, B00, C00 and T00 are set in the list of lines. Script raises at
    // the first failure, unlike the updates above.
    s.Script(QStringLiteral("UPDATE tb_fluxocaixa SET codigo = 100 WHERE id_sequencia = 'A00';\n"
                            "UPDATE tb_fluxocaixa SET codigo = 200 WHERE id_sequencia = 'B00';\n"
                            "UPDATE tb_fluxocaixa SET codigo = 300 WHERE id_sequencia = 'C00';\n"
                            "UPDATE tb_fluxocaixa SET codigo = 400 WHERE id_sequencia = 'T00';"));
}

// Makes a step out of plain statements. With ignore true it behaves like ignored(), with false
// like raised().
auto sql(std::initializer_list<const char *> statements, bool ignore)
{
    // The texts are copied into a list that the returned function owns. The initializer_list ends
    // with the call that builds the register, long before the pass runs the step, and must not be
    // captured.
    QStringList list;
    for (const char *st : statements)
        list << u8(st);
    return [list, ignore](Step &s) {
        for (const QString &st : list)
            s.Command(st, ignore);
    };
}

} // namespace

namespace FOLTRADBUpdateSteps {

// Reads the chart through the same search as a later load and throws the bytes away, so the answer
// and the load cannot look in different places. Steps ask it before they delete accounts.
bool ChartCarried(const QString &resource)
{
    bool found = false;
    chartBytes(resource, &found);
    return found;
}

// Searches in the same order as the charts do, built-in first. found tells a list that is empty
// from one that is not there, which decides in v4747 whether the stored accounts are replaced or
// put back. It may not be null.
QByteArray MarketRiskList(bool *found)
{
    QFile builtIn(QStringLiteral(":/riscomercado/RISCO_MERCADO_CONTAS"));
    if (builtIn.open(QIODevice::ReadOnly)) {
        *found = true;
        return builtIn.readAll();
    }
    const QString path = KVReferenceFolder::FindFile(QStringLiteral("RISCO_MERCADO_CONTAS.txt"));
    QFile file(path);
    *found = !path.isEmpty() && file.open(QIODevice::ReadOnly);
    return *found ? file.readAll() : QByteArray();
}

QList<TFOLTRADBUpdateStep> UpTo4750()
{
    // The key is held by reference, so only the lasting keys of ShellDatabaseServices may be given
    // here, not a temporary. The service is looked up when the step runs, so the register can be
    // built before the services are registered.
    auto service = [](const auto &key) { return [&key](Step &s) { s.Call(key); }; };
    // Captures the pointer, not a copy of the text; that is enough for string literals, which live
    // as long as the program.
    auto movementYear = [](const char *year) {
        return [year](Step &s) { s.Call(Svc::IncluirDadosParaAnoMovimentacaoDIOPS, u8(year)); };
    };
    // Loads a whole chart as a step. Its four texts are captured as pointers, so they too have to
    // be literals. Whether the chart was carried is not passed on; the pass has noted it.
    auto chartStep = [](const char *id, const char *description, const char *resource, const char *year) {
        return [=](Step &s) { carregarPlanoConta(s, u8(id), u8(description), u8(resource), u8(year)); };
    };
    return {
        {QStringLiteral("2.0.6.0"), v2060},
        {QStringLiteral("2.0.7.0"), v2070},
        {QStringLiteral("2.0.8.0"), v2080},
        {QStringLiteral("2.0.9.0"), v2090},
        {QStringLiteral("2.1.0.0"), v2100},
        {QStringLiteral("2.1.1.0"), v2110},
        {QStringLiteral("2.1.4.0"), v2140},
        {QStringLiteral("2.1.5.0"), v2150},
        {QStringLiteral("2.1.6.0"), v2160},
        {QStringLiteral("2.1.7.0"), v2170},
        {QStringLiteral("2.1.8.0"), v2180},
        {QStringLiteral("2.1.9.0"), v2190},
        {QStringLiteral("2.2.2.0"), v2220},
        {QStringLiteral("2.2.4.0"), v2240},
        {QStringLiteral("2.2.5.0"), v2250},
        {QStringLiteral("2.2.6.0"), v2260},
        {QStringLiteral("2.2.7.0"), v2270},
        {QStringLiteral("2.2.8.0"), v2280},
        {QStringLiteral("2.2.9.0"), v2290},
        {QStringLiteral("2.3.1.0"), v2310},
        {QStringLiteral("2.3.4.0"), v2340},
        {QStringLiteral("2.3.5.0"), v2350},
        {QStringLiteral("2.3.6.0"), v2360},
        {QStringLiteral("2.3.7.0"), v2370},
        {QStringLiteral("2.3.8.0"), v2380},
        {QStringLiteral("2.3.9.0"), v2390},
        {QStringLiteral("2.4.0.0"), [](Step &s) { chartPeriod(s, "RN322", "2014"); }},
        {QStringLiteral("2.4.1.0"),
         [](Step &s) { addOptions(s, {QStringLiteral("GERATAGPESL")}, QStringLiteral("VARCHAR(1)"), {}); }},
        {QStringLiteral("2.4.2.0"), v2420},
        {QStringLiteral("2.4.3.0"),
         [](Step &s) { addOptions(s, {QStringLiteral("GERATAGCOBERTURA")}, QStringLiteral("VARCHAR(1)"), {}); }},
        {QStringLiteral("2.4.4.0"),
         [](Step &s) { addOptions(s, {QStringLiteral("GERATAGCOBERTURA")}, QStringLiteral("VARCHAR(1)"), {}); }},
        {QStringLiteral("2.4.7.0"), v2470},
        {QStringLiteral("2.4.8.0"), [](Step &s) { chartPeriod(s, "RN322", "2015"); }},
        {QStringLiteral("2.4.9.0"), v2490},
        {QStringLiteral("2.5.0.0"),
         [](Step &s) { addOptions(s, {QStringLiteral("PASTAIMPORTABALANCETE")}, QStringLiteral("VARCHAR(255)"), {}); }},
        {QStringLiteral("2.6.0.0"),
         [](Step &s) {
             // Existing rows of OPCAO start with "O" in the first column, while MUNICIPIOID stays
             // null until it is set.
             addOptions(s, {QStringLiteral("OPCAOMUNICIPIO")}, QStringLiteral("VARCHAR(1)"), QStringLiteral("O"));
             addOptions(s, {QStringLiteral("MUNICIPIOID")}, QStringLiteral("INTEGER"), {});
         }},
        {QStringLiteral("2.7.0.0"), v2700},
        {QStringLiteral("2.7.1.0"), v2710},
        {QStringLiteral("2.7.2.0"), sql({"ALTER TABLE OPERADORA ADD VALIDOUBALANCETE VARCHAR(1)"}, true)},
        {QStringLiteral("2.7.3.0"), sql({"ALTER TABLE OPCAO ADD TIPORELBALANCETE VARCHAR(1)"}, true)},
        {QStringLiteral("2.7.5.0"), rn390},
        {QStringLiteral("2.7.6.0"),
         sql({"CREATE INDEX IDX_PLANOCONTAESTRUTURA ON PLANOCONTAESTRUTURA(PLANOCONTAID,ID_CONTA)",
              "CREATE INDEX IDX_BALANCETETMP ON BALANCETETMP(CONTA,COMPETENCIA)"},
             true)},
        {QStringLiteral("2.7.7.0"),
         sql({"ALTER TABLE ACIONISTA ALTER COLUMN QUANTIDADE TYPE BIGINT",
              "ALTER TABLE ACIONISTA_TOTAL ALTER COLUMN QUOTAS_TOTAL TYPE BIGINT",
              "ALTER TABLE ACIONISTA_TOTAL ALTER COLUMN QUOTAS_USADAS TYPE BIGINT",
              "ALTER TABLE ACIONISTA_TOTAL ALTER COLUMN QUOTAS_RESTANTE TYPE BIGINT"},
             true)},
        {QStringLiteral("2.7.8.0"),
         [](Step &s) {
             if (!s.Pass().ran.contains(QStringLiteral("2.7.5.0")))
                 rn390(s);
         }},
        {QStringLiteral("2.7.9.0"), v2790},
        {QStringLiteral("2.8.0.0"), v2800},
        {QStringLiteral("2.8.1.0"), v2810},
        {QStringLiteral("2.8.2.0"), v2820},
        {QStringLiteral("2.8.3.0"), cpReceberLancamento},
        {QStringLiteral("2.8.4.0"), v2840},
        {QStringLiteral("2.8.5.0"),
         sql({"ALTER TABLE ATIVO_IMOBILIARIO ADD ASSISTENCIAL VARCHAR(1)",
              "ALTER TABLE ATIVO_INVESTIMENTO ADD EMISSOR VARCHAR(20)"},
             true)},
        {QStringLiteral("2.8.6.0"), sql({"ALTER TABLE OPERADORA ADD DTREGISTRO DATE"}, true)},
        {QStringLiteral("2.8.7.0"), v2870},
        {QStringLiteral("2.8.8.0"), v2880},
        {QStringLiteral("2.9.0.0"), v2900},
        {QStringLiteral("3.0.0.0"), service(Svc::AtualizarSequencia2016FluxoCaixa)},
        {QStringLiteral("3.0.1.0"),
         sql({"ALTER TABLE COBERT_ASSIST ADD ValorOutrasCons DECIMAL(15,2)",
              "ALTER TABLE COBERT_ASSIST ADD ValorOutrosExames DECIMAL(15,2)",
              "ALTER TABLE COBERT_ASSIST ADD ValorOutrasTerapia DECIMAL(15,2)",
              "ALTER TABLE COBERT_ASSIST ADD ValorOutrasIntern DECIMAL(15,2)",
              "ALTER TABLE COBERT_ASSIST ADD ValorOutrosAtend DECIMAL(15,2)",
              "ALTER TABLE COBERT_ASSIST ADD ValorOutrasDesp DECIMAL(15,2)",
              "ALTER TABLE COBERT_ASSIST ADD ValorTTOutras DECIMAL(15,2)"},
             true)},
        {QStringLiteral("3.0.4.0"), v3040},
        {QStringLiteral("3.0.6.0"), sql({"Delete from MovPESLLancamento", "DROP TABLE MovPESLIdentificador"}, true)},
        {QStringLiteral("3.0.7.0"), v3070},
        {QStringLiteral("3.0.8.0"), v3080},
        {QStringLiteral("3.0.9.0"),
         [](Step &s) { addColumnOnce(s, "ATIVO_INVESTIMENTO", "TIPOCUSTODIA", "Varchar(1)"); }},
        {QStringLiteral("3.1.0.0"), v3100},
        {QStringLiteral("3.1.1.0"), v3110},
        {QStringLiteral("3.1.2.0"), v3120},
        {QStringLiteral("3.1.3.0"),
         [](Step &s) { s.ScriptOnce(QStringLiteral("ALTER TABLE ATIVO_INVESTIMENTO DROP TIPOCUSTODIA;")); }},
        {QStringLiteral("3.1.4.0"), v3140},
        {QStringLiteral("3.1.5.0"), service(Svc::RecriarEstruturaCPReceber)},
        {QStringLiteral("3.1.6.0"), v3160},
        {QStringLiteral("3.1.7.0"), v3170},
        {QStringLiteral("3.1.8.0"), v3180},
        {QStringLiteral("3.1.9.0"), v3190},
        {QStringLiteral("3.3.0.0"), v3300},
        {QStringLiteral("3.4.0.0"), [](Step &s) { addColumnOnce(s, "MOVPESLVALIDACAO", "MODALIDADE", "varchar(3)"); }},
        {QStringLiteral("3.5.0.0"), v3500},
        {QStringLiteral("3.6.0.0"), v3600},
        {QStringLiteral("3.6.1.0"), v3610},
        {QStringLiteral("3.6.2.0"), service(Svc::RecalcularTodosTrimestresCPReceber)},
        {QStringLiteral("3.6.3.0"), service(Svc::ConfigurarSinalCPReceber)},
        {QStringLiteral("3.6.4.0"), service(Svc::VerificarEstruturaMovPESL)},
        {QStringLiteral("3.6.5.0"), v3650},
        {QStringLiteral("3.6.6.0"), [](Step &s) { addColumnOnce(s, "OPCAO", "CALCMOVPESLAUTO", "VARCHAR(1)"); }},
        {QStringLiteral("3.6.7.0"), v3670},
        {QStringLiteral("3.6.8.0"),
         sql({"DELETE FROM CPRECEBER c WHERE (SELECT COUNT(*) FROM CPRECEBER d WHERE d.OPERADORAID = c.OPERADORAID AND "
              "d.TRIMESTREID = c.TRIMESTREID) > 1"},
             false)},
        {QStringLiteral("3.6.9.0"),
         [](Step &s) { addColumnOnce(s, "MOVPESLVALIDACAO", "OUTRASRECCOP", "varchar(1)"); }},
        {QStringLiteral("3.7.0.0"),
         sql({"DELETE FROM COBERT_ASSIST WHERE ID_TRIMESTRE >= '201601' AND ID_CONTA NOT IN ('41111101', '41111102', "
              "'41111103', '41111104', '41111105', '41111106')"},
             false)},
        {QStringLiteral("3.7.1.0"), service(Svc::VerificarEstruturaMovPESL)},
        {QStringLiteral("3.7.2.0"),
         sql({"CREATE UNIQUE INDEX IDX_MOVIMENTACAODIOPS ON MOVIMENTACAODIOPS(ANO,CODIGO)",
              "CREATE UNIQUE INDEX IDX_CPRECEBER ON CPRECEBER(OPERADORAID,TRIMESTREID)"},
             true)},
        {QStringLiteral("3.7.3.0"), sql({"ALTER TABLE ATIVO_INVESTIMENTO ADD VINCULADO varchar(1)"}, true)},
        {QStringLiteral("3.7.4.0"), v3740},
        {QStringLiteral("3.7.5.0"),
         sql({"ALTER TABLE OPCAO ALTER COLUMN NOME_ARQUIVO_BALANCETE TYPE VARCHAR(255)"}, false)},
        {QStringLiteral("3.7.6.0"),
         [](Step &s) { addColumnOnce(s, "ATIVO_INVESTIMENTO", "CNPJEMISSOR", "VARCHAR(14)"); }},
        {QStringLiteral("3.7.7.0"), v3770},
        {QStringLiteral("3.7.8.0"), service(Svc::VerificarEstruturaMovPESL)},
        {QStringLiteral("3.7.9.0"), v3790},
        {QStringLiteral("3.8.0.0"), [](Step &s) { addColumnOnce(s, "OPCAO", "PASTAIMPORTAXML", "VARCHAR(255)"); }},
        {QStringLiteral("3.9.0.0"), service(Svc::ExcluirArquivosTemporariosAtualizacao)},
        {QStringLiteral("4.0.0.0"), [](Step &) {}},
        {QStringLiteral("4.0.1.0"), v4010},
        {QStringLiteral("4.0.2.0"), v4020},
        {QStringLiteral("4.0.3.0"), v4030},
        {QStringLiteral("4.0.4.0"), sql({"Delete from opcao where opcaoID <> 1"}, false)},
        {QStringLiteral("4.0.5.0"),
         [](Step &s) { s.ScriptOnce(QStringLiteral("ALTER TABLE OPCAO DROP PASTAIMPORTABALANCETE;")); }},
        {QStringLiteral("4.0.6.0"),
         [](Step &s) {
             // A failure while this chart is loaded does not keep the database below 4.0.6.0. A
             // chart that is merely not carried raises nothing and is noted by carregarPlanoConta.
             swallowed(s, [&] {
                 carregarPlanoConta(s,
                                    QStringLiteral("RN418"),
                                    QStringLiteral("RN-418"),
                                    QStringLiteral("PLANO_RN418"),
                                    QStringLiteral("2017"));
             });
         }},
        {QStringLiteral("4.0.7.0"), deleteEmptyPESL},
        {QStringLiteral("4.0.8.0"), v4080},
        {QStringLiteral("4.0.9.0"),
         sql({"update MOVPESLVALIDACAO set COBERTURA = 'AM', Modalidade = 'PRE', RessarcimentoSUS = 'N', "
              "OutrasFormasPagamento = 'S', OutrasRecCop = 'S'"},
             false)},
        {QStringLiteral("4.1.0.0"), v4100},
        {QStringLiteral("4.1.2.0"), copy2016Into2017},
        {QStringLiteral("4.1.3.0"), v4130},
        {QStringLiteral("4.1.4.0"),
         [](Step &s) {
             // The updater reports a failure by returning false, which alone would let the step
             // pass as done; it is turned into a step error so that the version is not recorded.
             // The key is stored in lower case.
             if (!s.Updater().UpdateAPPKey(TKVApplication::GetInstance()->ProductKey().toLower()))
                 throw stepError(QStringLiteral("Não foi possível gravar a chave do produto no banco de dados."));
         }},
        {QStringLiteral("4.1.6.0"), v4160},
        {QStringLiteral("4.1.7.0"), v4170},
        {QStringLiteral("4.1.8.0"), v4180},
        {QStringLiteral("4.1.9.0"), v4190},
        {QStringLiteral("4.2.0.0"), service(Svc::ExcluirArquivosTemporariosAtualizacao)},
        {QStringLiteral("4.2.2.0"), v4220},
        {QStringLiteral("4.2.3.0"), v4230},
        {QStringLiteral("4.2.6.0"),
         [](Step &s) {
             // The account 46611 is shorter than seven digits and 31161201 longer, so they take
             // the two different ways in which newRN418Accounts forms the accompanying accounts.
             newRN418Accounts(s,
                              {QStringLiteral("RN418;46611;MULTAS ADMINISTRATIVAS;+-"),
                               QStringLiteral("RN418;31161201;COBERTURA ASSISTENCIAL COM PREÇO PRÉ-ESTABELECIDO;+")});
         }},
        {QStringLiteral("4.2.7.0"),
         [](Step &s) {
             newRN418Accounts(s,
                              {QStringLiteral("RN418;31162201;COBERTURA ASSISTENCIAL COM PREÇO PÓS-ESTABELECIDO;+-")});
         }},
        {QStringLiteral("4.2.8.0"),
         [](Step &s) { addColumnOnce(s, "OPERADORA", "BLOQUEAR_ENVIO_FINANCEIRO", "VARCHAR(1)"); }},
        {QStringLiteral("4.2.9.0"),
         [](Step &s) {
             // clang-format off
             addColumns(s, "COBERT_ASSIST", {"VALORCONSULTAAC", "VALOREXAMEAC"}, "DECIMAL(15,2)");
             addColumns(s, "COBERT_ASSIST", {"VALORTERAPIAAC"}, "DECIMAL(15,1)");
             addColumns(s, "COBERT_ASSIST", {"VALORINTERNAC", "VALORATENDIMENTOAC", "VALORDESPESASAC", "TOTALAC"},
                        "DECIMAL(15,2)");
             // clang-format on
         }},
        {QStringLiteral("4.3.0.0"), v4300},
        {QStringLiteral("4.3.1.0"),
         [](Step &s) { copyMovementCodes(s, QStringLiteral("2017"), QStringLiteral("2018"), QString()); }},
        {QStringLiteral("4.3.2.0"),
         [](Step &s) {
             addColumns(s, "SEGREGACAO", {"VALOR_ATE_30DIASCA", "VALOR_MAIS_30DIASCA"}, "DECIMAL(15,2)");
         }},
        {QStringLiteral("4.3.3.0"),
         [](Step &s) {
             s.ScriptOnce(QStringLiteral(
                 "CREATE TABLE SEGREGACAOCORRESP (SEGREGACAOCORRESPID INTEGER NOT NULL, ID_OPERADORA VARCHAR(6), "
                 "ID_TRIMESTRE VARCHAR(6), IDENTIFICADOR VARCHAR(2), DESPESAESAVISADO DECIMAL(15,2), PEONA "
                 "DECIMAL(15,2), "
                 "PRIMARY KEY (SEGREGACAOCORRESPID));\n"
                 "ALTER TABLE SEGREGACAOCORRESP ADD CONSTRAINT FK_SEGREGACAOCORRESP FOREIGN KEY (ID_OPERADORA, "
                 "ID_TRIMESTRE) "
                 "REFERENCES OPERADORA (ID_OPERADORA, ID_TRIMESTRE) ON UPDATE CASCADE ON DELETE CASCADE;"));
         }},
        {QStringLiteral("4.3.4.0"),
         [](Step &s) {
             s.ScriptOnce(QStringLiteral(
                 "CREATE TABLE COMPOSICAOPFCDA (COMPOSICAOPFCDAID INTEGER NOT NULL, ID_OPERADORA VARCHAR(6) NOT NULL, "
                 "ID_TRIMESTRE VARCHAR(6) NOT NULL, DENOMINACAO VARCHAR(255), SALDOCREDOR DECIMAL(15,2), "
                 "SALDODEVEDOR DECIMAL(15,2), TIPO VARCHAR(3) NOT NULL, IDENTIFICADOR VARCHAR(14) NOT NULL, "
                 "PRIMARY KEY (COMPOSICAOPFCDAID));\n"
                 "ALTER TABLE COMPOSICAOPFCDA ADD CONSTRAINT FK_COMPOSICAOPFCDA FOREIGN KEY (ID_OPERADORA, "
                 "ID_TRIMESTRE) "
                 "REFERENCES OPERADORA (ID_OPERADORA, ID_TRIMESTRE) ON UPDATE CASCADE ON DELETE CASCADE;"));
         }},
        {QStringLiteral("4.3.5.0"), v4350},
        {QStringLiteral("4.3.6.0"), v4360},
        {QStringLiteral("4.3.7.0"),
         [](Step &s) {
             addColumns(
                 s, "IDADE_SALDO_ATIVO_IN24", {"CREDITO_OPERADORAS_PRE", "CREDITO_OPERADORAS_POS"}, "DECIMAL(15,2)");
         }},
        {QStringLiteral("4.3.8.0"), v4380},
        {QStringLiteral("4.4.0.0"), v4400},
        {QStringLiteral("4.4.2.0"), [](Step &s) { s.ScriptOnce(QStringLiteral("drop table CPPrecuniaria;")); }},
        {QStringLiteral("4.4.3.0"),
         [](Step &s) { s.ScriptOnce(TFOLTRADBUpdate::TemplateObjects({QStringLiteral("CPPERIODOCOBERTURA")})); }},
        {QStringLiteral("4.4.4.0"), v4440},
        {QStringLiteral("4.4.5.0"),
         [](Step &s) {
             addColumns(s,
                        "COBERT_ASSIST",
                        {"VALORCONSULTACC",
                         "VALOREXAMECC",
                         "VALORINTERNCC",
                         "VALORATENDIMENTOCC",
                         "VALORDESPESASCC",
                         "TOTALCC"},
                        "DECIMAL(15,2)");
         }},
        {QStringLiteral("4.4.6.0"), movementYear("2019")},
        {QStringLiteral("4.4.8.0"),
         [](Step &s) { addColumns(s, "COBERT_ASSIST", {"VALORTERAPIACC"}, "DECIMAL(15, 2)"); }},
        {QStringLiteral("4.4.9.0"),
         [](Step &s) {
             addColumns(s,
                        "COBERT_ASSIST",
                        {"VALORCONSULTAEI",
                         "VALORTERAPIAEI",
                         "VALOREXAMEEI",
                         "VALORINTERNEI",
                         "VALORATENDIMENTOEI",
                         "VALORDESPESASEI",
                         "TOTALEI"},
                        "DECIMAL(15,2)");
         }},
        {QStringLiteral("4.5.0.0"), [](Step &s) { removeChart(s, QStringLiteral("RNXXX"), QString()); }},
        {QStringLiteral("4.6.1.0"),
         [](Step &s) { removeChart(s, QStringLiteral("RN435"), QStringLiteral("PLANO_RN435")); }},
        {QStringLiteral("4.6.2.0"),
         [](Step &s) {
             removeChart(s, QStringLiteral("RN435"), QStringLiteral("PLANO_RN435"));
             carregarPlanoConta(s,
                                QStringLiteral("RN435"),
                                QStringLiteral("RN-435"),
                                QStringLiteral("PLANO_RN435"),
                                QStringLiteral("2019"));
         }},
        {QStringLiteral("4.6.3.0"),
         [](Step &s) {
             addColumns(s, "QUADROANALITICO", {"VLADESAOCCEDIDA", "VLEMPRESARIALCCEDIDA"}, "DECIMAL(15,2)");
         }},
        {QStringLiteral("4.6.4.0"), v4640},
        {QStringLiteral("4.6.5.0"),
         [](Step &s) { s.ScriptOnce(TFOLTRADBUpdate::TemplateObjects({QStringLiteral("CORRESPCEDIDA")})); }},
        {QStringLiteral("4.6.6.0"), v4660},
        {QStringLiteral("4.6.7.0"), v4670},
        {QStringLiteral("4.6.8.0"), movementYear("2019")},
        {QStringLiteral("4.7.0.0"), v4700},
        {QStringLiteral("4.7.1.0"), [](Step &s) { chartYear(s, "2020"); }},
        {QStringLiteral("4.7.2.0"), v4720},
        {QStringLiteral("4.7.3.0"), movementYear("2020")},
        {QStringLiteral("4.7.3.1"), [](Step &s) { chartYear(s, "2021"); }},
        {QStringLiteral("4.7.3.2"), movementYear("2021")},
        {QStringLiteral("4.7.3.3"), v4733},
        {QStringLiteral("4.7.3.7"), chartStep("RN472", "RN-472", "PLANO_RN472", "2022")},
        {QStringLiteral("4.7.3.8"), movementYear("2022")},
        {QStringLiteral("4.7.3.9"), [](Step &s) { recreateFromTemplate(s, QStringLiteral("INADIMPLENCIA_ADMBN")); }},
        {QStringLiteral("4.7.4.1"), [](Step &s) { recreateFromTemplate(s, QStringLiteral("CONTRATO")); }},
        {QStringLiteral("4.7.4.2"), [](Step &s) { recreateFromTemplate(s, QStringLiteral("SALDO_PESL")); }},
        {QStringLiteral("4.7.4.3"), v4743},
        {QStringLiteral("4.7.4.4"), v4744},
        {QStringLiteral("4.7.4.5"), [](Step &s) { chartPeriod(s, "RN472", "2023"); }},
        {QStringLiteral("4.7.4.6"), movementYear("2023")},
        {QStringLiteral("4.7.4.7"), v4747},
        {QStringLiteral("4.7.4.8"), sql({"DROP INDEX CONTA_CONTABIL_UIDX"}, true)},
        {QStringLiteral("4.7.4.9"),
         [](Step &s) {
             chartPeriod(s, "RN472", "2024");
             s.Call(Svc::IncluirDadosParaAnoMovimentacaoDIOPS, QStringLiteral("2024"));
         }},
        {QStringLiteral("4.7.5.0"), v4750},
    };
}

} // namespace FOLTRADBUpdateSteps
