/*
 * Checks the database file that FOLTRADBTemplate writes: its version and product key, the rows and
 * texts of its lists, and how it is put on disk when the path is new, taken or impossible. A test
 * lets the template write into a temporary folder and then opens the result through TestDatabase
 * to query it. The list tests share one opened database for their whole suite, so they must only
 * read from it.
 */
#include "framework/system/kv_exception.h"
#include "database/foltra_db_template.h"
#include "tests/support/test_database.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace database_template_test {

namespace {

using namespace diops::test;

TEST(DatabaseTemplate, NewDatabaseIsAtTheTemplateVersionAndBelongsToTheProduct)
{
    // Declared before db, so it is destroyed after it and the folder outlasts the opened database.
    TempFolder folder;
    const QString file = folder.file(QStringLiteral("novo.foltrad"));
    FOLTRADBTemplate::CreateDatabase(file);
    TestDatabase db(TExistingFile{file});
    QSqlQuery q = db.query(QStringLiteral("SELECT DBINFOID, APPKEY, VERSION, DTLASTBACKUP FROM DBINFO"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("foltra"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("4.7.5.0"));
    EXPECT_TRUE(q.value(3).isNull());
    // The register must hold a single row; the queries on DBINFO elsewhere read just the first
    // one.
    EXPECT_FALSE(q.next());
}

// The scratch database the program opens at its start: a database of the same character
// set with none of the product's tables.
TEST(DatabaseTemplate, ScratchIsAnEmptyDatabase)
{
    TempFolder folder;
    const QString file = folder.file(QStringLiteral("rascunho.foltrad"));
    {
        // The inner block ends the QFile before the database is opened, so buffered bytes reach
        // the disk first.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bytes = FOLTRADBTemplate::ScratchBytes();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    TestDatabase db(TExistingFile{file});
    // Firebird marks its own tables with a system flag above zero, while a user's table may have 0
    // or null there. COALESCE counts both as user tables.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
              QStringLiteral("0"));
    // The catalog pads this name with blanks to a fixed width, so without TRIM it would not equal
    // "UTF8".
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")),
              QStringLiteral("UTF8"));
}

struct ListCase {
    // Also used as the name of the test, so it must be a plain identifier and appear once in the
    // list.
    const char *table;
    int rows;
};

// Keeps one database per suite instead of writing the template again for every table. The cases
// made by TEST_P and the TEST_F below count as two suites in gtest, so set-up and tear-down run
// once for each, and the pointers are assigned anew.
class TemplateLists : public ::testing::TestWithParam<ListCase> {
protected:
    static void SetUpTestSuite()
    {
        folder = new TempFolder;
        FOLTRADBTemplate::CreateDatabase(folder->file(QStringLiteral("lists.foltrad")));
        db = new TestDatabase(TExistingFile{folder->file(QStringLiteral("lists.foltrad"))});
    }
    static void TearDownTestSuite()
    {
        // The database goes first, as its file lies in the folder.
        delete db;
        delete folder;
    }
    // Static because gtest builds a new fixture object for each test, while these must last from
    // the first test of the suite to the last.
    static TempFolder *folder;
    static TestDatabase *db;
};
TempFolder *TemplateLists::folder = nullptr;
TestDatabase *TemplateLists::db = nullptr;

TEST_P(TemplateLists, HoldsTheRowsOfItsList)
{
    EXPECT_EQ(db->rowCount(QString::fromLatin1(GetParam().table)), GetParam().rows);
}

// Lists given in full, the published lists, and tables that ship empty.
INSTANTIATE_TEST_SUITE_P(Tables,
                         TemplateLists,
                         ::testing::Values(ListCase{"DBINFO", 1},
                                           ListCase{"PLANOCONTA", 10},
                                           ListCase{"PLANOCONTAPERIODO", 20},
                                           ListCase{"TB_LUCRO_PREJUIZO", 17},
                                           ListCase{"TB_MODALIDADE", 9},
                                           ListCase{"TB_NATUREZA_JURIDICA", 12},
                                           ListCase{"TB_SEGMENTACAO", 19},
                                           ListCase{"TB_SOLVENCIA_PATRIMONIO", 12},
                                           ListCase{"TB_TIPO_BEM_IMOBILIARIO", 9},
                                           ListCase{"TB_TIPO_CUSTODIA", 4},
                                           ListCase{"CREDITOS_DEBITOS_CRC_TPL", 9},
                                           ListCase{"FUNDOS_INVESTIMENTOS_CRC_TPL", 5},
                                           ListCase{"TB_UF", 27},
                                           ListCase{"TB_MUNICIPIO", 5571},
                                           ListCase{"TB_OPERADORA", 1155},
                                           ListCase{"MOVIMENTACAODIOPS", 548},
                                           ListCase{"OPERADORA", 0},
                                           ListCase{"OPCAO", 0},
                                           ListCase{"TB_CARGO", 0},
                                           ListCase{"TB_PAISES", 0}),
                         [](const ::testing::TestParamInfo<ListCase> &info) { return std::string(info.param.table); });

// GetParam must not be called here: a TEST_F has no parameter even though the fixture derives from
// TestWithParam.
TEST_F(TemplateLists, KeepsTextsAsWritten)
{
    auto text = [&](const QString &sql) {
        QSqlQuery q = db->query(sql);
        // The marker tells a missing row from an empty or null text. The last check expects an
        // empty text and would also pass for an operator that is not in the table if this returned
        // an empty string.
        return q.next() ? q.value(0).toString() : QStringLiteral("<sem linha>");
    };
    EXPECT_EQ(text(QStringLiteral("SELECT DESCRICAO FROM TB_UF WHERE ID_UF = 'SP'")), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(text(QStringLiteral("SELECT DESCRICAO FROM TB_MUNICIPIO WHERE ID_MUNICIPIO = 110001")),
              QStringLiteral("Alta Floresta D'Oeste"));
    // The three blanks at the end belong to the expected text; trimming on the way into or out of
    // the database would fail here.
    EXPECT_EQ(text(QStringLiteral("SELECT DESCRICAO FROM FUNDOS_INVESTIMENTOS_CRC_TPL WHERE CAMPO = 'Campo3'")),
              QStringLiteral("Deve ser informado o total agregado aplicados nestes fundos.   "));
    EXPECT_EQ(text(QStringLiteral("SELECT CODIGO || '/' || ID_SEQUENCIA FROM TB_LUCRO_PREJUIZO "
                                  "WHERE ANO = '2016' AND ID_IDENTIFICADOR = 'JUROS_CAPITAL_PROPRIO'")),
              QStringLiteral("5/04"));
    EXPECT_EQ(text(QStringLiteral("SELECT NOME_FANTASIA FROM TB_OPERADORA WHERE ID_OPERADORA = '000477'")), QString());
}

TEST(DatabaseTemplate, ReplacesAnExistingFile)
{
    TempFolder folder;
    const QString file = folder.file(QStringLiteral("velho.foltrad"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("não é um banco");
    }
    FOLTRADBTemplate::CreateDatabase(file);
    // The size is taken before the database is opened, since an open database may write to its
    // file. Equality shows that nothing of the old content was kept in addition to the template.
    EXPECT_EQ(QFileInfo(file).size(), FOLTRADBTemplate::Bytes().size());
    TestDatabase db(TExistingFile{file});
    EXPECT_EQ(db.rowCount(QStringLiteral("TB_UF")), 27);
}

// Gives the permission bits, with the setuid, setgid and sticky ones, or -1 when the file cannot
// be examined, a value that no real mode equals.
int templateFileMode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A new database is for its owner only; a file it replaces keeps the mode it had.
TEST(DatabaseTemplate, NewFileIsReadableByItsOwnerOnlyAndAReplacedOneKeepsItsMode)
{
    TempFolder folder;
    const QString fresh = folder.file(QStringLiteral("novo.foltrad"));
    FOLTRADBTemplate::CreateDatabase(fresh);
    EXPECT_EQ(templateFileMode(fresh), 0600);
    const QString shared = folder.file(QStringLiteral("grupo.foltrad"));
    {
        QFile f(shared);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    // Set explicitly because the mode of a file made by QFile depends on the process umask. 0640
    // differs from the 0600 of a new file, so a replacement that reset the mode would show.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
    FOLTRADBTemplate::CreateDatabase(shared);
    EXPECT_EQ(templateFileMode(shared), 0640);
}

TEST(DatabaseTemplate, FailureNamesTheFileAndLeavesNothing)
{
    TempFolder folder;
    // The folder "falta" is never made, so the file cannot be created in it.
    const QString file = folder.file(QStringLiteral("falta/novo.foltrad"));
    try {
        FOLTRADBTemplate::CreateDatabase(file);
        // Reached only when CreateDatabase returns normally; without it the test would pass with
        // no error raised.
        FAIL() << "no error";
    } catch (const EKVError &e) {
        // Only the start is compared: it must name both the file and its folder, and further text
        // may follow.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível criar o Banco de Dados \"") + file +
                                           QStringLiteral("\".\r\nNão foi possível criar um arquivo na pasta \"") +
                                           folder.file(QStringLiteral("falta")) + QStringLiteral("\".")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace

} // namespace database_template_test
