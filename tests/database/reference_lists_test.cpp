// Code lists loaded from the reference folder into a new or opened database.
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "database/foltra_db_template.h"
#include "database/foltra_db_update.h"
#include "database/foltra_reference_lists.h"
#include "tests/support/test_database.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <memory>

namespace reference_lists_test {

namespace {

using namespace diops::test;
namespace Lists = FOLTRAReferenceLists;

// A scripted user interface for the test, and a new database file in a temporary folder.
class ReferenceListsTest : public ::testing::Test {
protected:
    // Only chooses the path of the database. The file itself comes into being in create(), so each
    // test decides what the reference folder holds before that happens.
    void SetUp() override
    {
        // The application object is a singleton shared by the whole process, so the key is set
        // before any test creates or opens a database.
        TKVApplication::GetInstance()->SetProductKey(QStringLiteral("FOLTRA"));
        m_file = m_folder.file(QStringLiteral("listas.foltrad"));
    }
    // Runs before the members are destroyed, so the database closes while the scripted user
    // interface is still there. Left to the destructors, m_scripted, declared after m_db, would go
    // first.
    void TearDown() override { m_db.reset(); }
    // Call it before any use of m_db, rows(), cargos() or loadMessage(): m_db is null until then.
    // When it is called matters too: files put in the reference folder earlier are loaded into the
    // new database, later ones wait for an update or an explicit load.
    void create()
    {
        FOLTRADBTemplate::CreateDatabase(m_file);
        m_db = std::make_unique<TestDatabase>(TExistingFile{m_file});
    }
    // "code|description" (|percentage) of every row, by code.
    QStringList rows(const QString &table, const QString &columns, const QString &order) const
    {
        // HighPrecision makes the driver hand numbers over as text instead of rounding them
        // through a double. Qt applies the policy to the next exec(), so it has to be set before
        // the query runs.
        QSqlQuery q(m_db->handle());
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        // Names come from the test itself.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table +
                           QStringLiteral(" ORDER BY ") + order));
        // A failed query has already failed the test above; next() is then false and the result is
        // an empty list.
        QStringList out;
        while (q.next()) {
            QStringList fields;
            // A NULL field becomes an empty text here, so it can't be told from an empty string:
            // the reserved row 0 reads "0|" in either case.
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList cargos() const
    {
        return rows(QStringLiteral("TB_CARGO"), QStringLiteral("ID_CARGO, DESCRICAO"), QStringLiteral("1"));
    }
    // For files that must be refused: checks the outcome and returns the text for the caller to
    // compare. It uses EXPECT because the ASSERT macros return without a value and so don't
    // compile in a function that returns a QString.
    QString loadMessage(const QString &table)
    {
        QSqlDatabase h = m_db->handle();
        const Lists::TLoadResult r = Lists::Load(h, Lists::List(table), m_reference.path());
        EXPECT_EQ(r.outcome, Lists::TLoadOutcome::Refused);
        return r.message;
    }

    ReferenceFolder m_reference;
    TempFolder m_folder;
    QString m_file;
    // Null until create(). The tests that only parse bytes or build messages leave it so, and one
    // test opens a database of its own instead.
    std::unique_ptr<TestDatabase> m_db;
    ScriptedScope m_scripted;
    // Not owned: points into m_scripted, and must stay declared after it because members are
    // initialized in declaration order.
    TKVScriptedUserInterface *m_ui = &m_scripted.ui();
};

} // namespace

// Creating a database is enough to fill its lists: no update or load is called here. The expected
// texts hold accents and an en dash, so bytes decoded with the wrong character set would fail the
// comparison.
TEST_F(ReferenceListsTest, NewDatabaseGetsEveryListOfTheFolder)
{
    m_reference.putFixture(QStringLiteral("TB_CARGO.csv"), QStringLiteral("lista_cargos_utf8_com_bom.csv"));
    m_reference.putFixture(QStringLiteral("TB_PAISES.csv"), QStringLiteral("lista_paises_windows1252.csv"));
    // Letter case of the name does not matter.
    m_reference.putFixture(QStringLiteral("tb_tipo_bem_investimento.csv"),
                           QStringLiteral("lista_tipos_bem_utf8_sem_bom_linha_vazia.csv"));
    m_reference.putFixture(QStringLiteral("RISCO_MERCADO_CONTA.csv"),
                           QStringLiteral("lista_contas_risco_mercado_percentuais.csv"));
    // Must come after the files are in the folder, since the lists are read while the database is
    // being created.
    create();

    EXPECT_EQ(cargos(),
              (QStringList{QStringLiteral("1|CARGO DE TESTE 1"),
                           QStringLiteral("2|CARGO DE TESTE 2"),
                           QStringLiteral("3|CARGO DE TESTE 3 – AÇÃO")}));
    EXPECT_EQ(rows(QStringLiteral("TB_PAISES"), QStringLiteral("ID_PAIS, DESCRICAO"), QStringLiteral("1")),
              (QStringList{QStringLiteral("1|PAÍS DE TESTE 1"), QStringLiteral("2|PAÍS DE TESTE 2 – SÃO")}));
    // The row 0 every database has stays, and does not count as a loaded list.
    EXPECT_EQ(rows(QStringLiteral("TB_TIPO_BEM_INVESTIMENTO"),
                   QStringLiteral("ID_TIPO_BEM_INVESTIMENTO, DESCRICAO"),
                   QStringLiteral("1")),
              (QStringList{QStringLiteral("0|"),
                           QStringLiteral("9001|TIPO DE BEM DE TESTE 1"),
                           QStringLiteral("9002|TIPO DE BEM DE TESTE 2")}));
    // The cast lets the engine write the number with all its decimals, so the comparison sees the
    // stored scale: 12 comes back as "12.000000" and the smallest value as "0.001600".
    EXPECT_EQ(rows(QStringLiteral("RISCO_MERCADO_CONTA"),
                   QStringLiteral("CONTA, DESCRICAO, CAST(PERCENTUAL AS VARCHAR(12))"),
                   QStringLiteral("1")),
              (QStringList{QStringLiteral("900000001|CONTA DE TESTE 1|0.001600"),
                           QStringLiteral("900000002|CONTA DE TESTE 2|1.500000"),
                           QStringLiteral("900000003|CONTA DE TESTE 3|12.000000")}));
    // Loading that succeeds is silent: no message reached the user interface.
    EXPECT_TRUE(m_ui->History().empty());
}

// The update run at opening fills a list only while its table is empty. Both cases are set up side
// by side: TB_CARGO has a file and no rows, TB_PAISES has a file and one row that must survive.
TEST_F(ReferenceListsTest, OpeningLoadsListsStillEmptyAndLeavesTablesWithRows)
{
    create(); // no file in the folder yet
    EXPECT_TRUE(cargos().isEmpty());
    // One row is enough to make the table count as filled. The file for it holds two other
    // countries, so if it were loaded the check below would find more than this row.
    m_db->query(QStringLiteral("INSERT INTO TB_PAISES (ID_PAIS, DESCRICAO) VALUES (7, 'PAÍS JÁ GRAVADO')"));
    m_reference.putFixture(QStringLiteral("TB_CARGO.csv"), QStringLiteral("lista_cargos_utf8_com_bom.csv"));
    m_reference.putFixture(QStringLiteral("TB_PAISES.csv"), QStringLiteral("lista_paises_windows1252.csv"));

    QSqlDatabase h = m_db->handle();
    ASSERT_TRUE(TFOLTRADBUpdate().Execute(h));
    EXPECT_EQ(cargos().size(), 3);
    EXPECT_EQ(rows(QStringLiteral("TB_PAISES"), QStringLiteral("ID_PAIS, DESCRICAO"), QStringLiteral("1")),
              QStringList{QStringLiteral("7|PAÍS JÁ GRAVADO")});

    // Opened again: nothing is loaded twice, nothing is shown.
    ASSERT_TRUE(TFOLTRADBUpdate().Execute(h));
    EXPECT_EQ(cargos().size(), 3);
    // The update doesn't tell why it skipped a list, so Load is called directly for its outcome.
    // The file is still in the folder, so the answer comes from the rows in the table. The
    // lower-case name also shows that List() ignores letter case.
    const Lists::TLoadResult again = Lists::Load(h, Lists::List(QStringLiteral("tb_cargo")), m_reference.path());
    EXPECT_EQ(again.outcome, Lists::TLoadOutcome::TableHasRows);
    // This table is empty and has no file, which is an outcome of its own and not a refusal.
    const Lists::TLoadResult none = Lists::Load(
        h, Lists::List(QStringLiteral("RISCO_MERCADO_CONTA")), m_reference.path());
    EXPECT_EQ(none.outcome, Lists::TLoadOutcome::FileMissing);
    // Neither a missing file nor a table that already has rows is worth a message at opening.
    EXPECT_TRUE(m_ui->History().empty());
}

TEST_F(ReferenceListsTest, BadLineLoadsNothingAndNamesTheLine)
{
    create();
    // A good list beside the bad one. It is not loaded until the update further down, where it
    // shows that one refusal doesn't hold back the others.
    m_reference.putFixture(QStringLiteral("TB_PAISES.csv"), QStringLiteral("lista_paises_windows1252.csv"));
    struct Case {
        const char *fixture;
        QString message;
    } cases[] = {
        // clang-format off
        {"lista_codigo_com_letras.csv",
         QStringLiteral("Arquivo TB_CARGO.csv, linha 3: o código \"2A\" não é um número.")},
        {"lista_codigo_repetido.csv",
         QStringLiteral("Arquivo TB_CARGO.csv, linha 4: o código 1 já aparece na linha 2.")},
        {"lista_descricao_longa.csv",
         QStringLiteral("Arquivo TB_CARGO.csv, linha 4: a descrição tem 51 caracteres e o máximo é 50.")},
        // clang-format on
    };
    // Each fixture overwrites the same TB_CARGO.csv, so after the loop the folder holds the last
    // one. That is why the message shown at opening is compared with cases[2].
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        m_reference.putFixture(QStringLiteral("TB_CARGO.csv"), QString::fromLatin1(c.fixture));
        EXPECT_EQ(loadMessage(QStringLiteral("TB_CARGO")), c.message);
        EXPECT_TRUE(cargos().isEmpty());
    }

    // Opening shows the refusal once, loads the other lists, and does not repeat it
    // while the file stays as it is.
    QSqlDatabase h = m_db->handle();
    // Execute still returns true: a refused list doesn't keep the database from opening.
    ASSERT_TRUE(TFOLTRADBUpdate().Execute(h));
    // An assertion, since the lines below index the first entry. The count of one also shows that
    // the direct loads in the loop displayed nothing.
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_EQ(m_ui->History()[0].caption, QStringLiteral("Listas de referência"));
    EXPECT_TRUE(m_ui->History()[0].text.contains(cases[2].message));
    EXPECT_TRUE(m_ui->History()[0].text.contains(QDir::toNativeSeparators(m_reference.path())));
    EXPECT_TRUE(cargos().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("TB_PAISES"), QStringLiteral("ID_PAIS"), QStringLiteral("1")).size(), 2);
    // The table is still empty and the file is still bad, so only a record of the refusal already
    // shown keeps a second message away.
    ASSERT_TRUE(TFOLTRADBUpdate().Execute(h));
    EXPECT_EQ(m_ui->History().size(), 1u);
}

// Calls the parser on bytes in memory, so neither a file nor a database is needed and create() is
// not called.
TEST_F(ReferenceListsTest, EveryLineIsChecked)
{
    const auto &cargo = Lists::List(QStringLiteral("TB_CARGO"));
    const auto &tipoBem = Lists::List(QStringLiteral("TB_TIPO_BEM_INVESTIMENTO"));
    const auto &risco = Lists::List(QStringLiteral("RISCO_MERCADO_CONTA"));
    // Returns the refusal, or an empty text when the bytes are accepted. Every expected message
    // has text, so a bad input that gets through fails its case.
    const auto error = [](const Lists::TReferenceList &list, const QByteArray &bytes) {
        try {
            // The name passed here is the one the message must carry, whichever list is being
            // read.
            Lists::Read(list, bytes, QStringLiteral("X.csv"));
        } catch (const EKVError &e) {
            return e.message();
        }
        return QString();
    };
    const struct {
        const Lists::TReferenceList &list;
        // The case with a byte order mark writes it as a separate literal: a hex escape takes
        // every hex digit that follows, so the "c" of "codigo" would become part of the last byte.
        // In its text, C3 opens a two-byte UTF-8 sequence and "(" can't continue it.
        QByteArray bytes;
        QString message;
    } cases[] = {
        // clang-format off
        {cargo, "",
         QStringLiteral("Arquivo X.csv, linha 1: o arquivo está vazio; a primeira linha deve ser o cabeçalho "
                        "\"código;descrição\".")},
        {cargo, "1;CARGO DE TESTE 1\n",
         QStringLiteral("Arquivo X.csv, linha 1: a primeira linha deve ser o cabeçalho \"código;descrição\".")},
        {cargo, "codigo;descricao\n",
         QStringLiteral("Arquivo X.csv, linha 2: o arquivo não tem nenhuma linha depois do cabeçalho.")},
        {cargo, "codigo;descricao\n1;A;B\n",
         QStringLiteral("Arquivo X.csv, linha 2: a linha deve ter 2 campos separados por \";\" e tem 3.")},
        {cargo, "codigo;descricao\n;CARGO DE TESTE 1\n",
         QStringLiteral("Arquivo X.csv, linha 2: o código está vazio.")},
        {cargo, "codigo;descricao\n-1;CARGO DE TESTE 1\n",
         QStringLiteral("Arquivo X.csv, linha 2: o código \"-1\" não é um número.")},
        {cargo, "codigo;descricao\n99999999999;CARGO DE TESTE 1\n",
         QStringLiteral("Arquivo X.csv, linha 2: o código 99999999999 é grande demais.")},
        {cargo, "codigo;descricao\n1; \n", QStringLiteral("Arquivo X.csv, linha 2: a descrição está vazia.")},
        {cargo, "codigo;descricao\n01;A\n1;B\n",
         QStringLiteral("Arquivo X.csv, linha 3: o código 1 já aparece na linha 2.")},
        {cargo,
         "\xEF\xBB\xBF"
         "codigo;descricao\n1;\xC3(\n",
         QStringLiteral("Arquivo X.csv, linha 2: o texto não é UTF-8 válido.")},
        {tipoBem, "codigo;descricao\n0;TIPO DE BEM DE TESTE 0\n",
         QStringLiteral("Arquivo X.csv, linha 2: o código 0 é reservado: todo banco de dados já tem essa linha.")},
        {risco, "conta;descricao;percentual\n9000000001;CONTA DE TESTE 1;1\n",
         QStringLiteral("Arquivo X.csv, linha 2: o código 9000000001 tem 10 dígitos e o máximo é 9.")},
        {risco, "conta;descricao;percentual\n900000001;CONTA DE TESTE 1;100\n",
         QStringLiteral("Arquivo X.csv, linha 2: o percentual \"100\" deve ser um número com até 2 dígitos antes da "
                        "vírgula e até 6 depois.")},
        {risco, "conta;descricao;percentual\n900000001;CONTA DE TESTE 1;0,0000001\n",
         QStringLiteral("Arquivo X.csv, linha 2: o percentual \"0,0000001\" deve ser um número com até 2 dígitos antes "
                        "da vírgula e até 6 depois.")},
        {risco, "conta;descricao;percentual\n900000001;CONTA DE TESTE 1\n",
         QStringLiteral("Arquivo X.csv, linha 2: a linha deve ter 3 campos separados por \";\" e tem 2.")},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(error(c.list, c.bytes), c.message);
    }
    // Leading zeros name the same code; a line of blanks is passed over.
    const auto got = Lists::Read(cargo, "codigo;descricao\r\n007;CARGO DE TESTE 7\r\n   \r\n", QStringLiteral("X.csv"));
    // The header, one code and a line of three blanks give one row; the carriage returns are taken
    // as part of the line ends. Asserted because the next line reads the first element.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].code, QStringLiteral("7"));
}

// The message depends on whether the file is in the folder: without it the text describes the file
// to supply, with it the text says to open the database again. No database is opened here.
TEST_F(ReferenceListsTest, MessageOfAListNotInstalledNamesItsFileAndFolder)
{
    const QString folder = QDir::toNativeSeparators(m_reference.path());
    EXPECT_EQ(
        Lists::MensagemListaNaoInstalada(QStringLiteral("TB_CARGO")),
        QStringLiteral("A lista de cargos (TB_CARGO) não está instalada: o arquivo TB_CARGO.csv não foi encontrado "
                       "na pasta ") +
            folder + QStringLiteral(". ") + Lists::DescricaoArquivo(Lists::List(QStringLiteral("TB_CARGO"))) +
            QLatin1Char(' ') + KVReferenceFolder::FolderHint());
    EXPECT_TRUE(KVReferenceFolder::FolderHint().contains(QStringLiteral("DIOPS_REFERENCE_FOLDER")));
    // The same kind of call now finds a file, which switches the message to its second form.
    m_reference.putFixture(QStringLiteral("TB_PAISES.csv"), QStringLiteral("lista_paises_windows1252.csv"));
    EXPECT_EQ(Lists::MensagemListaNaoInstalada(QStringLiteral("TB_PAISES")),
              QStringLiteral("A lista de países (TB_PAISES) não está instalada neste banco de dados. O arquivo "
                             "TB_PAISES.csv da pasta ") +
                  folder +
                  QStringLiteral(" é carregado quando o banco de dados é aberto: abra o banco de dados novamente para "
                                 "carregá-lo."));
    // A table that is not one of the reference lists is an error of the caller and throws instead
    // of giving a message.
    EXPECT_THROW(Lists::MensagemListaNaoInstalada(QStringLiteral("TB_UF")), EKVError);
}

// Takes each list through the four states CarregarSeVazia can meet: no file, a refused file, a
// good file, and a table already filled. An empty return means the list can be used; otherwise the
// return is the text for the user.
TEST_F(ReferenceListsTest, ListNeededWhileEmptyIsReadFromTheFolderThenOrNamesTheMissingFile)
{
    create(); // no file in the folder: every list stays empty
    const QString folder = QDir::toNativeSeparators(m_reference.path());
    struct Case {
        QString table;
        QString file;
        QString fixture;
        int rows; // rows after the load, the reserved one included
    };
    // The row counts are those of the whole table: TB_TIPO_BEM_INVESTIMENTO expects 3, its
    // reserved row 0 plus codes 9001 and 9002 from the file.
    const QList<Case> cases{
        // clang-format off
        {QStringLiteral("TB_CARGO"), QStringLiteral("TB_CARGO.csv"), QStringLiteral("lista_cargos_utf8_com_bom.csv"),
         3},
        {QStringLiteral("TB_PAISES"), QStringLiteral("TB_PAISES.csv"), QStringLiteral("lista_paises_windows1252.csv"),
         2},
        {QStringLiteral("TB_TIPO_BEM_INVESTIMENTO"), QStringLiteral("TB_TIPO_BEM_INVESTIMENTO.csv"),
         QStringLiteral("lista_tipos_bem_utf8_sem_bom_linha_vazia.csv"), 3},
        {QStringLiteral("RISCO_MERCADO_CONTA"), QStringLiteral("RISCO_MERCADO_CONTA.csv"),
         QStringLiteral("lista_contas_risco_mercado_percentuais.csv"), 3},
        // clang-format on
    };
    QSqlDatabase h = m_db->handle();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        const Lists::TReferenceList &list = Lists::List(c.table);
        const QString count = QStringLiteral("COUNT(*)");
        // Missing: the text names the list, the file and the folder, and says when it is read.
        EXPECT_EQ(Lists::CarregarSeVazia(h, c.table, m_reference.path()),
                  QStringLiteral("A lista de ") + list.caption + QStringLiteral(" (") + c.table +
                      QStringLiteral(") não está instalada: o arquivo ") + c.file +
                      QStringLiteral(" não foi encontrado na pasta ") + folder +
                      QStringLiteral(". Coloque o arquivo ") + c.file +
                      QStringLiteral(" nessa pasta; ele será lido na próxima vez que a lista for usada. ") +
                      Lists::DescricaoArquivo(list) + QLatin1Char(' ') + KVReferenceFolder::FolderHint());
        // A refused file writes nothing and says why, naming the file and the folder.
        m_reference.put(c.file, "cabecalho\n");
        const QString refused = Lists::CarregarSeVazia(h, c.table, m_reference.path());
        EXPECT_TRUE(refused.startsWith(QStringLiteral("A lista de ") + list.caption + QStringLiteral(" (") + c.table +
                                       QStringLiteral(") não está instalada: o arquivo ") + c.file +
                                       QStringLiteral(" da pasta ") + folder + QStringLiteral(" foi recusado")))
            << refused.toStdString();
        // "cabecalho" passes as a header although it names no fields; the file is refused for
        // having nothing after it. The same content therefore serves for lists of two and of three
        // fields.
        EXPECT_TRUE(refused.contains(QStringLiteral("não tem nenhuma linha depois do cabeçalho")))
            << refused.toStdString();
        // The file put in the folder while the program runs is read the next time.
        m_reference.putFixture(c.file, c.fixture);
        // Loads within the same session, without reopening the database: neither the missing file
        // nor the refusal before it is held against the list.
        EXPECT_EQ(Lists::CarregarSeVazia(h, c.table, m_reference.path()), QString());
        EXPECT_EQ(rows(c.table, count, QStringLiteral("1")), QStringList{QString::number(c.rows)});
        // A table with rows is left alone, even when its file goes away.
        QFile::remove(m_reference.path() + QLatin1Char('/') + c.file);
        // With the file removed, an empty answer can only come from the rows in the table. A
        // filled list doesn't depend on its file any more.
        EXPECT_EQ(Lists::CarregarSeVazia(h, c.table, m_reference.path()), QString());
        EXPECT_EQ(rows(c.table, count, QStringLiteral("1")), QStringList{QString::number(c.rows)});
    }
    // The refusals above were returned to the caller and not displayed, unlike those met while a
    // database is opened.
    EXPECT_TRUE(m_ui->History().empty());
}

// The texts are compared whole because they are the user's instructions for writing the file. They
// state the limits the parser applies, so a change to a limit has to change both.
TEST_F(ReferenceListsTest, TheMessagesSayWhatTheFileIsAndHowItIsWritten)
{
    // The regulator's table it comes from, the character sets, the header and a line's fields.
    EXPECT_EQ(
        Lists::DescricaoArquivo(Lists::List(QStringLiteral("TB_CARGO"))),
        QStringLiteral("O arquivo TB_CARGO.csv é a tabela de cargos da ANS para o DIOPS (os cargos de administradores "
                       "e representantes), em texto UTF-8 (com ou sem marca de ordem de bytes) ou Windows-1252: a "
                       "primeira linha é um cabeçalho e cada uma das seguintes traz \"código;descrição\" de um cargo, "
                       "com o código um número inteiro e a descrição de até 50 caracteres."));
    // This list adds the rule for code 0, which the parser refuses because the row exists in every
    // database.
    EXPECT_EQ(
        Lists::DescricaoArquivo(Lists::List(QStringLiteral("TB_TIPO_BEM_INVESTIMENTO"))),
        QStringLiteral("O arquivo TB_TIPO_BEM_INVESTIMENTO.csv é a tabela de tipos de bem de investimento da ANS para "
                       "os ativos garantidores do DIOPS, em texto UTF-8 (com ou sem marca de ordem de bytes) ou "
                       "Windows-1252: a primeira linha é um cabeçalho e cada uma das seguintes traz "
                       "\"código;descrição\" de um tipo, com o código um número inteiro e a descrição de até 50 "
                       "caracteres; o código 0 não entra no arquivo, porque todo banco de dados já tem essa linha."));
    // The only one of the three with a third field. Its decimal mark may be a comma or a point.
    EXPECT_EQ(
        Lists::DescricaoArquivo(Lists::List(QStringLiteral("RISCO_MERCADO_CONTA"))),
        QStringLiteral("O arquivo RISCO_MERCADO_CONTA.csv é a lista de contas da ANS para o quadro do risco de mercado "
                       "do capital baseado em riscos (Risco de Mercado - ALM), com o fator de risco de cada conta, em "
                       "texto UTF-8 (com ou sem marca de ordem de bytes) ou Windows-1252: a primeira linha é um "
                       "cabeçalho e cada uma das seguintes traz \"conta;descrição;percentual\" de uma conta, com a "
                       "conta de até 9 dígitos, a descrição de até 120 caracteres e o percentual com até 2 dígitos "
                       "antes e até 6 depois da vírgula ou do ponto."));
    // Every list says it, also when its file was refused.
    create();
    QSqlDatabase h = m_db->handle();
    for (const Lists::TReferenceList &list : Lists::Lists()) {
        SCOPED_TRACE(list.table.toStdString());
        // Has to be checked while the file is still missing: once it is in the folder this message
        // takes its other form, which doesn't describe the file.
        EXPECT_TRUE(Lists::MensagemListaNaoInstalada(list.table).contains(Lists::DescricaoArquivo(list)));
        EXPECT_TRUE(Lists::CarregarSeVazia(h, list.table, m_reference.path()).contains(Lists::DescricaoArquivo(list)));
        // A header with no rows, so the next call goes through the refusal instead of the missing
        // file.
        m_reference.put(list.fileName, "cabecalho\n");
        EXPECT_TRUE(Lists::CarregarSeVazia(h, list.table, m_reference.path()).contains(Lists::DescricaoArquivo(list)));
    }
}

// While a list is missing the codes of the user's rows are kept without a description;
// they do not count as the list, and loading the file gives them theirs.
TEST_F(ReferenceListsTest, CodesKeptWhileAListIsMissingGetTheirDescriptionWhenItIsLoaded)
{
    // Used instead of create() because the calls below take no database handle: they work on the
    // database the program has open, which is this one. m_db stays null in this test.
    TestDatabase db(TDatabaseContent::Template);
    Lists::GuardarCodigoSemLista(QStringLiteral("RISCO_MERCADO_CONTA"), QStringLiteral("900000001"));
    // Blanks around the code are dropped, so this and the next call name the same code, and
    // keeping it twice leaves one row.
    Lists::GuardarCodigoSemLista(QStringLiteral("RISCO_MERCADO_CONTA"), QStringLiteral(" 123 "));
    Lists::GuardarCodigoSemLista(QStringLiteral("RISCO_MERCADO_CONTA"), QStringLiteral("123"));
    Lists::GuardarCodigoSemLista(QStringLiteral("TB_TIPO_BEM_INVESTIMENTO"), QStringLiteral("9001"));
    // Code 77 is not in the file loaded later, while 9001 is: one kept code will get a description
    // and the other won't.
    Lists::GuardarCodigoSemLista(QStringLiteral("TB_TIPO_BEM_INVESTIMENTO"), QStringLiteral("77"));
    // Kept codes obey limits like those for files: digits only, not empty, no sign, at most 9
    // digits for RISCO_MERCADO_CONTA, and not too large for the other table.
    const struct {
        const char *table, *code;
    } refused[] = {{"RISCO_MERCADO_CONTA", "12a"},
                   {"RISCO_MERCADO_CONTA", "1234567890"},
                   {"RISCO_MERCADO_CONTA", ""},
                   {"TB_TIPO_BEM_INVESTIMENTO", "x"},
                   {"TB_TIPO_BEM_INVESTIMENTO", "-3"},
                   {"TB_TIPO_BEM_INVESTIMENTO", "99999999999"}};
    for (const auto &r : refused)
        EXPECT_THROW(Lists::GuardarCodigoSemLista(QString::fromLatin1(r.table), QString::fromLatin1(r.code)), EKVError)
            << r.table << " " << r.code;
    // Just the two accepted codes are there, so the refused calls wrote nothing. The description
    // is stored as an empty string and not as NULL, since in SQL joining a NULL would make the
    // whole text NULL and lose the code.
    EXPECT_EQ(db.texts(QStringLiteral("SELECT CONTA || '|' || DESCRICAO FROM RISCO_MERCADO_CONTA ORDER BY 1")),
              (QStringList{QStringLiteral("123|"), QStringLiteral("900000001|")}));
    // Kept codes are not the list: it still says which file is missing.
    EXPECT_TRUE(Lists::CarregarSeVazia(QStringLiteral("RISCO_MERCADO_CONTA"))
                    .contains(QStringLiteral("RISCO_MERCADO_CONTA.csv")));
    // The table now holds row 0 and two kept codes, yet the list still counts as empty: rows
    // without a description don't make it a loaded list.
    EXPECT_FALSE(Lists::CarregarSeVazia(QStringLiteral("TB_TIPO_BEM_INVESTIMENTO")).isEmpty());

    m_reference.putFixture(QStringLiteral("RISCO_MERCADO_CONTA.csv"),
                           QStringLiteral("lista_contas_risco_mercado_percentuais.csv"));
    m_reference.putFixture(QStringLiteral("TB_TIPO_BEM_INVESTIMENTO.csv"),
                           QStringLiteral("lista_tipos_bem_utf8_sem_bom_linha_vazia.csv"));
    {
        // Needed inside a transaction of the program (an import saving its file): loaded
        // with it, and undone with it.
        TKVTransaction transacao;
        // Nothing commits this transaction, so leaving the block undoes the load. The load must
        // therefore not commit by itself, or it would also make permanent whatever the caller had
        // pending.
        EXPECT_EQ(Lists::CarregarSeVazia(QStringLiteral("RISCO_MERCADO_CONTA")), QString());
        EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM RISCO_MERCADO_CONTA WHERE DESCRICAO <> ''")), 3);
    }
    // The three descriptions are gone with the transaction. The codes kept earlier were saved
    // outside it and remain.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM RISCO_MERCADO_CONTA WHERE DESCRICAO <> ''")), 0);
    // Loads again after the undo: whether the list is needed is judged from the table as it now
    // stands, not from a note that it was loaded once.
    EXPECT_EQ(Lists::CarregarSeVazia(QStringLiteral("RISCO_MERCADO_CONTA")), QString());
    EXPECT_EQ(Lists::CarregarSeVazia(QStringLiteral("TB_TIPO_BEM_INVESTIMENTO")), QString());
    // The file is merged into the kept rows: two kept codes and three from the file share
    // 900000001, which leaves four rows. The shared one gains its description, and 123, absent
    // from the file, stays without one.
    EXPECT_EQ(db.texts(QStringLiteral("SELECT CONTA || '|' || DESCRICAO FROM RISCO_MERCADO_CONTA ORDER BY 1")),
              (QStringList{QStringLiteral("123|"),
                           QStringLiteral("900000001|CONTA DE TESTE 1"),
                           QStringLiteral("900000002|CONTA DE TESTE 2"),
                           QStringLiteral("900000003|CONTA DE TESTE 3")}));
    // The reserved row 0 is filtered out because it is in the table whether or not the list was
    // loaded.
    EXPECT_EQ(
        db.texts(QStringLiteral("SELECT ID_TIPO_BEM_INVESTIMENTO || '|' || DESCRICAO FROM TB_TIPO_BEM_INVESTIMENTO "
                                "WHERE ID_TIPO_BEM_INVESTIMENTO <> 0 ORDER BY ID_TIPO_BEM_INVESTIMENTO")),
        (QStringList{QStringLiteral("77|"),
                     QStringLiteral("9001|TIPO DE BEM DE TESTE 1"),
                     QStringLiteral("9002|TIPO DE BEM DE TESTE 2")}));
    EXPECT_TRUE(m_ui->History().empty());
}

} // namespace reference_lists_test
