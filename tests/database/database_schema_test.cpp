// A new database, brought to the current version, against the schema script and
// the rules its constraints and triggers must keep.
#include "framework/data/kv_sql_script.h"
#include "framework/system/kv_user_interface.h"
#include "database/foltra_db_template.h"
#include "database/foltra_db_update.h"
#include "tests/support/test_database.h"
#include "tests/support/test_support.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace database_schema_test {

namespace {

using namespace diops::test;

// Fixture whose tests share one real database file per suite. Rows written by one test stay for
// the next, so a test that inserts must delete its rows again, because several checks count a
// whole table or expect the first number a generator hands out.
class SchemaTest : public ::testing::Test {
protected:
    // Runs once before the first test of a suite, and again for SchemaConstraints, which inherits
    // it. The order matters: the scripted user interface is installed before the template and
    // update code run, the folder must exist before the file path is built, and the update needs
    // the open handle. If the update returns false, the fatal assertion marks the suite as failed.
    static void SetUpTestSuite()
    {
        KVUserInterface::Install(std::make_unique<TKVScriptedUserInterface>());
        folder = new TempFolder;
        const QString file = folder->file(QStringLiteral("schema.foltrad"));
        FOLTRADBTemplate::CreateDatabase(file);
        db = new TestDatabase(TExistingFile{file});
        QSqlDatabase h = db->handle();
        ASSERT_TRUE(TFOLTRADBUpdate().Execute(h));
    }
    // The database file lies inside the folder, so the object that has it open goes first. The
    // pointers are not reset, which is harmless because SetUpTestSuite assigns both before another
    // suite uses them.
    static void TearDownTestSuite()
    {
        delete db;
        delete folder;
    }
    // Every value comes back as text, so numbers and strings compare alike. Trimming removes the
    // padding of CHAR columns, and a NULL becomes an empty string, the same as an empty value.
    static QList<QStringList> rows(const QString &sql)
    {
        QSqlQuery q = db->query(sql);
        QList<QStringList> out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i).toString().trimmed();
            out << r;
        }
        return out;
    }
    // Takes the first column of the first row. The marker text for an empty result keeps "no row"
    // apart from a row holding NULL or an empty string, and shows up readably in a failed
    // comparison.
    static QString scalar(const QString &sql)
    {
        const auto r = rows(sql);
        return r.isEmpty() ? QStringLiteral("<sem linha>") : r.first().first();
    }
    // First column of the result as a set, so the order of rows and any duplicates do not count in
    // the comparisons.
    static QSet<QString> column(const QString &sql)
    {
        QSet<QString> out;
        for (const auto &r : rows(sql))
            out.insert(r.first());
        return out;
    }
    // Joins the template section and the later version steps in ascending order. The catalogue
    // test replays these statements one after another, so a step must come after the statements it
    // alters. A new step that changes the schema needs its section added here too, or the expected
    // side falls behind the updated database.
    static QString script()
    {
        const QString all = FOLTRADBTemplate::SchemaScript();
        return KVSqlScript::Section(all, QStringLiteral("template")) + u'\n' +
               KVSqlScript::Section(all, QStringLiteral("4.7.6.0")) + u'\n' +
               KVSqlScript::Section(all, QStringLiteral("4.7.6.1")) + u'\n' +
               KVSqlScript::Section(all, QStringLiteral("4.7.6.2")) + u'\n' +
               KVSqlScript::Section(all, QStringLiteral("4.7.6.3")) + u'\n' +
               KVSqlScript::Section(all, QStringLiteral("4.7.6.6"));
    }
    static TempFolder *folder;
    static TestDatabase *db;
};
TempFolder *SchemaTest::folder = nullptr;
TestDatabase *SchemaTest::db = nullptr;

// Turns the numeric type codes of the Firebird catalogue back into the spelling the script uses,
// in upper case, so both sides compare as plain text.
QString catalogueType(const QStringList &r)
{
    // r: type, sub type, length in characters, precision, scale
    const int type = r[0].toInt(), sub = r[1].toInt(), scale = r[4].toInt();
    // Decimals are stored as scaled integers with a negative scale, so this test must precede the
    // switch. Type 16 with precision 15 and scale -2 gives DECIMAL(15,2), while the same type with
    // sub type 0 and scale 0 falls through to BIGINT. The sub type check catches decimals without
    // decimal places, whose scale is 0.
    if ((type == 7 || type == 8 || type == 16) && (scale < 0 || sub > 0))
        return QStringLiteral("DECIMAL(%1,%2)").arg(r[3]).arg(-scale);
    switch (type) {
    case 7:
        return QStringLiteral("SMALLINT");
    case 8:
        return QStringLiteral("INTEGER");
    case 16:
        return QStringLiteral("BIGINT");
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(r[2]);
    case 14:
        return QStringLiteral("CHAR(%1)").arg(r[2]);
    case 12:
        return QStringLiteral("DATE");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 261:
        return QStringLiteral("BLOB SUB_TYPE %1").arg(sub);
    }
    // An unmapped code gives text such as "?23", which matches no script type, so the comparison
    // fails and shows which code needs a case above.
    return QStringLiteral("?%1").arg(type);
}

// Replays the script with regular expressions to build the expected tables, constraints, indexes,
// generators and triggers, then reads the same things from the system tables and compares. The
// patterns are case sensitive and anchored at the start, so a statement written in another form is
// not recognised.
TEST_F(SchemaTest, CatalogueMatchesTheSchemaScript)
{
    QMap<QString, QStringList> expectedColumns;
    QSet<QString> constraints, indexes, generators, triggers;
    // The dot has to match line breaks here, since the column list of a table spans many lines.
    static const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression named(QStringLiteral("CONSTRAINT (\\w+)"));
    static const QRegularExpression usingIndex(QStringLiteral("USING INDEX (\\w+)"));
    static const QRegularExpression index(QStringLiteral("^CREATE (?:UNIQUE )?INDEX (\\w+)"));
    static const QRegularExpression generator(QStringLiteral("^CREATE GENERATOR (\\w+)"));
    static const QRegularExpression trigger(QStringLiteral("^CREATE TRIGGER (\\w+)"));
    static const QRegularExpression alterType(QStringLiteral("^ALTER TABLE (\\w+) ALTER COLUMN (\\w+) TYPE (.+)$"));
    // The lookahead keeps ADD CONSTRAINT from being read as a new column called CONSTRAINT.
    static const QRegularExpression addColumn(QStringLiteral("^ALTER TABLE (\\w+) ADD (?!CONSTRAINT )(\\w+) (.+)$"));
    static const QRegularExpression setNotNull(QStringLiteral("^ALTER TABLE (\\w+) ALTER COLUMN (\\w+) SET NOT NULL$"));
    static const QRegularExpression dropConstraint(QStringLiteral("^ALTER TABLE \\w+ DROP CONSTRAINT (\\w+)$"));
    // A table made again as a temporary one (the same columns and key) has only the indexes made after it.
    static const QRegularExpression temporary(QStringLiteral("^CREATE GLOBAL TEMPORARY TABLE (\\w+) \\("));
    // Indexes by table, filled only from CREATE INDEX statements, so that a table made again can
    // give up exactly those. Names that come from USING INDEX are not recorded here and stay
    // expected.
    QMap<QString, QStringList> indexesOf;
    static const QRegularExpression indexOn(QStringLiteral("^CREATE (?:UNIQUE )?INDEX (\\w+) ON (\\w+)"));
    for (const auto &st : KVSqlScript::Split(script())) {
        if (auto m = temporary.match(st.text); m.hasMatch()) {
            // take() also empties the entry, so indexes created afterwards start a fresh list. The
            // expected columns and constraints stay as the first CREATE TABLE left them.
            for (const QString &i : indexesOf.take(m.captured(1).toUpper()))
                indexes.remove(i);
            continue;
        }
        if (auto m = indexOn.match(st.text); m.hasMatch())
            indexesOf[m.captured(2).toUpper()] << m.captured(1).toUpper();
        // Later steps add columns, make them required and drop constraints.
        if (auto m = addColumn.match(st.text); m.hasMatch())
            expectedColumns[m.captured(1).toUpper()]
                << (m.captured(2).toUpper() + u' ' + m.captured(3).trimmed().toUpper());
        // Compares only the first word of the entry, the column name, so "ID" does not match
        // "ID_CONTA". The suffix check keeps NOT NULL from being added twice.
        if (auto m = setNotNull.match(st.text); m.hasMatch())
            for (QString &col : expectedColumns[m.captured(1).toUpper()])
                if (col.section(u' ', 0, 0) == m.captured(2).toUpper() && !col.endsWith(QStringLiteral(" NOT NULL")))
                    col += QStringLiteral(" NOT NULL");
        // Must come before the search for constraint names: "DROP CONSTRAINT X" also contains
        // "CONSTRAINT X", and without the continue the name just removed would be put back.
        if (auto m = dropConstraint.match(st.text); m.hasMatch()) {
            constraints.remove(m.captured(1).toUpper());
            continue;
        }
        // One CREATE TABLE can name several constraints, hence the global match. The same search
        // picks up ALTER TABLE ... ADD CONSTRAINT.
        for (auto m = named.globalMatch(st.text); m.hasNext();)
            constraints.insert(m.next().captured(1).toUpper());
        for (auto m = usingIndex.globalMatch(st.text); m.hasNext();)
            indexes.insert(m.next().captured(1).toUpper());
        if (auto m = index.match(st.text); m.hasMatch())
            indexes.insert(m.captured(1).toUpper());
        if (auto m = generator.match(st.text); m.hasMatch())
            generators.insert(m.captured(1).toUpper());
        if (auto m = trigger.match(st.text); m.hasMatch())
            triggers.insert(m.captured(1).toUpper());
        if (auto m = alterType.match(st.text); m.hasMatch()) {
            // A later step changes a column's type.
            for (QString &col : expectedColumns[m.captured(1).toUpper()])
                if (col.section(u' ', 0, 0) == m.captured(2).toUpper())
                    col = m.captured(2).toUpper() + u' ' + m.captured(3).trimmed().toUpper();
        }
        if (auto m = table.match(st.text); m.hasMatch()) {
            QStringList cols;
            // Splitting by line rather than by comma keeps DECIMAL(15,2) whole. It also means that
            // each column needs its own line and that a constraint must not run on to a second
            // one, which would be read as a column.
            for (QString line : m.captured(2).split(u'\n')) {
                line = line.trimmed();
                if (line.endsWith(u','))
                    line.chop(1);
                if (line.isEmpty() || line.startsWith(QStringLiteral("CONSTRAINT")) ||
                    line.startsWith(QStringLiteral("PRIMARY KEY")))
                    continue;
                // The segment size is dropped because catalogueType gives only the sub type of a
                // blob.
                line.replace(QRegularExpression(QStringLiteral(" SEGMENT SIZE \\d+")), QString());
                // Runs of spaces shrink to one, so "id   varchar(6)  not null" becomes "ID
                // VARCHAR(6) NOT NULL", the form built from the catalogue.
                const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")));
                cols << (parts.first().toUpper() + u' ' + parts.mid(1).join(u' ').toUpper());
            }
            expectedColumns.insert(m.captured(1).toUpper(), cols);
        }
    }
    // Stops here if the patterns missed a table or an ALTER created an entry for an unknown one,
    // since the comparisons below would mean little. The number has to change when a table is
    // added to the script.
    ASSERT_EQ(expectedColumns.size(), 91);

    QMap<QString, QStringList> actualColumns;
    // Columns 2 to 6 of each row are the five values catalogueType expects, in its order, and
    // column 7 is the NOT NULL flag. Ordering by position makes column order part of the check.
    for (const auto &r :
         rows(QStringLiteral("SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
                             "COALESCE(f.RDB$FIELD_SUB_TYPE, 0), COALESCE(f.RDB$CHARACTER_LENGTH, 0), "
                             "COALESCE(f.RDB$FIELD_PRECISION, 0), "
                             "COALESCE(f.RDB$FIELD_SCALE, 0), COALESCE(rf.RDB$NULL_FLAG, 0) "
                             "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                             "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                             "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, rf.RDB$FIELD_POSITION")))
        actualColumns[r[0]] << (r[1] + u' ' + catalogueType(r.mid(2, 5)) +
                                (r[7] == u"1" ? QStringLiteral(" NOT NULL") : QString()));
    // QMap keeps its keys sorted, so both lists are in the same order and a table missing on
    // either side shows up here.
    EXPECT_EQ(actualColumns.keys(), expectedColumns.keys());
    // Each table is compared as one line of text, so a failure prints all of its columns side by
    // side. A table absent from the catalogue gives an empty string.
    for (auto it = expectedColumns.cbegin(); it != expectedColumns.cend(); ++it)
        EXPECT_EQ(actualColumns.value(it.key()).join(QStringLiteral(", ")).toStdString(),
                  it.value().join(QStringLiteral(", ")).toStdString());

    // Firebird gives unnamed constraints names starting with INTEG_, which the script cannot list,
    // so they are left out. The type filter also drops NOT NULL and CHECK entries.
    EXPECT_EQ(column(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                    "WHERE RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') "
                                    "AND RDB$CONSTRAINT_NAME NOT STARTING 'INTEG_' "
                                    "AND RDB$RELATION_NAME NOT STARTING 'RDB$'")),
              constraints);
    const QSet<QString> catalogueIndexes = column(
        QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                       "AND RDB$INDEX_NAME NOT STARTING 'RDB$'"));
    // Only containment is checked, because Firebird creates further indexes of its own to back
    // keys and foreign keys. The message lists the expected names that were not found.
    EXPECT_TRUE(catalogueIndexes.contains(indexes)) << (indexes - catalogueIndexes).values().join(u' ').toStdString();
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
              generators);
    // Equal sets could both be empty if the pattern matched nothing, so the count is fixed as
    // well. The same goes for the triggers below.
    EXPECT_EQ(generators.size(), 14);
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
              triggers);
    EXPECT_EQ(triggers.size(), 15);
}

// One constraint to look up by name and the text the query must build for it, such as
// "BALANCETE_MENSAL FOREIGN KEY CASCADE/CASCADE", with the update rule before the delete rule.
struct ConstraintCase {
    const char *name;
    const char *expected; // table, type, and for a foreign key its rules
};

// Inherits the database set-up, so this suite builds its own database, separate in time from that
// of the SchemaTest cases.
class SchemaConstraints : public SchemaTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(SchemaConstraints, AreDeclaredAsTheSchemaSays)
{
    // Only foreign keys have a row in RDB$REF_CONSTRAINTS. For a primary or unique key the left
    // join yields NULL, which makes the whole rule text NULL, and COALESCE turns it into nothing,
    // leaving "DBINFO PRIMARY KEY". An unknown name returns no row, so scalar gives its marker and
    // the case fails.
    const QString sql = QStringLiteral("SELECT TRIM(c.RDB$RELATION_NAME) || ' ' || TRIM(c.RDB$CONSTRAINT_TYPE) || "
                                       "COALESCE(' ' || TRIM(r.RDB$UPDATE_RULE) || '/' || TRIM(r.RDB$DELETE_RULE), '') "
                                       "FROM RDB$RELATION_CONSTRAINTS c LEFT JOIN RDB$REF_CONSTRAINTS r ON "
                                       "r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
                                       "WHERE c.RDB$CONSTRAINT_NAME = '") +
                        QString::fromLatin1(GetParam().name) + u'\'';
    EXPECT_EQ(scalar(sql), QString::fromLatin1(GetParam().expected));
}

// Names must be in upper case, as Firebird stores unquoted identifiers, and spelled exactly as in
// the catalogue: CORRESPECEDIDA_PKEY belongs to CORRESPCEDIDA. They also become the test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SchemaConstraints,
    ::testing::Values(ConstraintCase{"DBINFO_PKEY", "DBINFO PRIMARY KEY"},
                      ConstraintCase{"CORRESPECEDIDA_PKEY", "CORRESPCEDIDA PRIMARY KEY"},
                      ConstraintCase{"FK_PLANOCONTAESTRUTURA0", "PLANOCONTAESTRUTURA FOREIGN KEY NO ACTION/NO ACTION"},
                      ConstraintCase{"FK_SOLVENCIA_PARTICIPACAO_1",
                                     "SOLVENCIA_PARTICIPACAO FOREIGN KEY CASCADE/CASCADE"},
                      ConstraintCase{"FK__SYSSEQUENCELOG_1", "SYSSEQUENCELOG FOREIGN KEY CASCADE/CASCADE"},
                      ConstraintCase{"FK_RISCO_MERCADO_2", "RISCO_MERCADO FOREIGN KEY CASCADE/CASCADE"},
                      ConstraintCase{"UK_CREDITOS_DEBITOS_CRC", "CREDITOS_DEBITOS_CRC UNIQUE"},
                      ConstraintCase{"UQ_MOVIMENTACAODIOPS_IDX0", "MOVIMENTACAODIOPS UNIQUE"},
                      ConstraintCase{"BALANCETE_MENSAL_FK", "BALANCETE_MENSAL FOREIGN KEY CASCADE/CASCADE"},
                      ConstraintCase{"PK_TB_OPERADORA", "TB_OPERADORA PRIMARY KEY"}),
    [](const ::testing::TestParamInfo<ConstraintCase> &info) { return std::string(info.param.name); });

// Follows one operator with dependent rows through a change of quarter and then a deletion. The
// parent row goes in first, because a BALANCETE line without it is refused, as the last check
// shows.
TEST_F(SchemaTest, DeletingAQuarterCascadesAndMovingItCarriesItsRows)
{
    db->query(
        QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME) VALUES ('123456', '202401', 'X')"));
    db->query(QStringLiteral(
        "INSERT INTO BALANCETE (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA) VALUES ('123456', '202401', '1')"));
    db->query(QStringLiteral(
        "INSERT INTO CONTROLADA (ID_OPERADORA, ID_TRIMESTRE, CPF_CNPJ) VALUES ('123456', '202401', '11')"));
    db->query(QStringLiteral("INSERT INTO SOLVENCIA_PARTICIPACAO (ID_OPERADORA, ID_TRIMESTRE, CPF_CNPJ, TIPO_EMPRESA) "
                             "VALUES ('123456', '202401', '11', 'Operadora')"));
    db->query(QStringLiteral("INSERT INTO OPERADORA_TELEFONE (OPERADORA_TELEFONEID, ID_OPERADORA, ID_TRIMESTRE) "
                             "VALUES (1, '123456', '202401')"));
    // Changes part of the parent's key from 202401 to 202402. The dependent rows are never updated
    // directly, so the new quarter read from them can only come from the cascade.
    db->query(QStringLiteral("UPDATE OPERADORA SET ID_TRIMESTRE = '202402' WHERE ID_OPERADORA = '123456'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_TRIMESTRE FROM BALANCETE")), QStringLiteral("202402"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_TRIMESTRE FROM SOLVENCIA_PARTICIPACAO")), QStringLiteral("202402"));
    db->query(QStringLiteral("DELETE FROM OPERADORA WHERE ID_OPERADORA = '123456'"));
    EXPECT_EQ(db->rowCount(QStringLiteral("BALANCETE")), 0);
    EXPECT_EQ(db->rowCount(QStringLiteral("CONTROLADA")), 0);
    EXPECT_EQ(db->rowCount(QStringLiteral("SOLVENCIA_PARTICIPACAO")), 0);
    // The telephone row outlives its operator, unlike the other three tables, so it has to be
    // deleted separately to leave the table empty.
    EXPECT_EQ(db->rowCount(QStringLiteral("OPERADORA_TELEFONE")), 1);
    db->query(QStringLiteral("DELETE FROM OPERADORA_TELEFONE"));
    // The operator 999999 was never inserted, so the foreign key rejects the line. This relies on
    // query throwing std::runtime_error when a statement fails.
    EXPECT_THROW(db->query(QStringLiteral("INSERT INTO BALANCETE (ID_OPERADORA, ID_TRIMESTRE, ID_CONTA) "
                                          "VALUES ('999999', '202401', '1')")),
                 std::runtime_error);
}

// The inserts name neither quantidade_digito nor id, so the database has to fill both. The account
// 1234567 must give 7, and changing it to 123456789 must give 9, which shows the count follows
// updates as well as inserts.
TEST_F(SchemaTest, MonthlyLineCountsTheDigitsOfItsAccount)
{
    db->query(QStringLiteral(
        "INSERT INTO competencia_mensal (id, registro_ans, competencia, nome, cnpj, modalidade_id, status) "
        "VALUES ('c1', '123456', '202401', 'X', '1', 'ADMIN', 'A')"));
    db->query(QStringLiteral("INSERT INTO balancete_mensal (competencia_mensal_id, conta) VALUES ('c1', '1234567')"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT quantidade_digito FROM balancete_mensal")), QStringLiteral("7"));
    // Expects the first number handed out, so no earlier test in this suite may insert into this
    // table, even if it deletes the row afterwards.
    EXPECT_EQ(scalar(QStringLiteral("SELECT id FROM balancete_mensal")), QStringLiteral("1"));
    db->query(QStringLiteral("UPDATE balancete_mensal SET conta = '123456789'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT quantidade_digito FROM balancete_mensal")), QStringLiteral("9"));
    // Deleting the parent both checks the cascade and clears the rows of this test.
    db->query(QStringLiteral("DELETE FROM competencia_mensal"));
    EXPECT_EQ(db->rowCount(QStringLiteral("balancete_mensal")), 0);
}

// Inserts two rows without a key into each of three tables and expects 1 and 2 in each. Generators
// do not go back when rows are deleted, so this needs a database where those tables have had no
// numbered inserts before.
TEST_F(SchemaTest, GeneratorsNumberKeysLeftEmpty)
{
    db->query(QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE) VALUES ('654321', '202401')"));
    db->query(QStringLiteral("INSERT INTO RISCO_MERCADO_CONTA (CONTA, DESCRICAO) VALUES ('12211901', 'D')"));
    for (int i = 0; i < 2; ++i) {
        db->query(QStringLiteral("INSERT INTO CONTRATO (ID_OPERADORA, ID_TRIMESTRE, REGISTRO_ANS, TIPO_CONTRATO) "
                                 "VALUES ('654321', '202401', '1', 'A')"));
        db->query(
            QStringLiteral("INSERT INTO RISCO_MERCADO (ID_OPERADORA, ID_TRIMESTRE, CONTA_CONTABIL, SINAL, INDEXADOR) "
                           "VALUES ('654321', '202401', '12211901', '+', 'X')"));
        db->query(QStringLiteral("INSERT INTO SYSSEQUENCE (TABLENAME, CURRENTVALUE, INCREMENT) VALUES ('T', 0, 1)"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(CONTRATO_ID) FROM CONTRATO")), QStringLiteral("1,2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(RISCO_MERCADO_ID) FROM RISCO_MERCADO")), QStringLiteral("1,2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(SYSSEQUENCEID) FROM SYSSEQUENCE")), QStringLiteral("1,2"));
    // A key given in the insert must be kept: 50 stays 50 instead of being replaced by the next
    // number, 3.
    db->query(
        QStringLiteral("INSERT INTO CONTRATO (CONTRATO_ID, ID_OPERADORA, ID_TRIMESTRE, REGISTRO_ANS, TIPO_CONTRATO) "
                       "VALUES (50, '654321', '202401', '1', 'A')"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(CONTRATO_ID) FROM CONTRATO")), QStringLiteral("50"));
    // Removing the operator also takes its RISCO_MERCADO rows, checked below. SYSSEQUENCE has no
    // operator columns in these inserts and is emptied on its own.
    db->query(QStringLiteral("DELETE FROM OPERADORA"));
    db->query(QStringLiteral("DELETE FROM SYSSEQUENCE"));
    EXPECT_EQ(db->rowCount(QStringLiteral("RISCO_MERCADO")), 0);
}

// The three rows use different ids, so the refusal of 9002 comes from the repeated pair 2099 and 0
// and not from the id.
TEST_F(SchemaTest, MovementCatalogueRefusesARepeatedYearAndCode)
{
    db->query(
        QStringLiteral("INSERT INTO MOVIMENTACAODIOPS (MOVIMENTACAODIOPSID, ANO, CODIGO) VALUES (9001, '2099', 0)"));
    EXPECT_THROW(db->query(QStringLiteral("INSERT INTO MOVIMENTACAODIOPS (MOVIMENTACAODIOPSID, ANO, CODIGO) "
                                          "VALUES (9002, '2099', 0)")),
                 std::runtime_error);
    // The same code 0 under another year is accepted, which shows that the rule covers year and
    // code together and not the code alone.
    db->query(
        QStringLiteral("INSERT INTO MOVIMENTACAODIOPS (MOVIMENTACAODIOPSID, ANO, CODIGO) VALUES (9003, '2098', 0)"));
    // Ids above 9000 mark the rows of this test, so the cleanup leaves lower-numbered catalogue
    // entries in place.
    db->query(QStringLiteral("DELETE FROM MOVIMENTACAODIOPS WHERE MOVIMENTACAODIOPSID > 9000"));
}

} // namespace

} // namespace database_schema_test
