/*
 * Checks which database files may be opened, created or replaced, and the Portuguese texts that
 * give the reason. Each test starts with a template database in a temporary folder, opened as the
 * default connection, and puts other files beside it. RefuseNewFile and CheckExisting answer with
 * a string: an empty one means no objection, and any other text is the refusal itself. The open
 * path and its connection are the state the assertions come back to, because a question about
 * another file must not close or change the working database.
 */
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "database/zq_database_choice.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace database_choice_test {

namespace {

using namespace diops::test;

class DatabaseChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_open = m_folder.file(QStringLiteral("trabalho.foltrad"));
        CreateDatabase(m_open, TDatabaseContent::Template);
        m_conn = OpenAsDefault(m_open);
    }
    // GoogleTest runs TearDown before it destroys the fixture's members, so the default connection
    // is closed while m_folder still exists.
    void TearDown() override { CloseDefault(); }
    TempFolder m_folder;
    QString m_open;
    TKVConnection *m_conn = nullptr;
};

} // namespace

TEST_F(DatabaseChoice, NewFileCanNeverBeTheOpenDatabase)
{
    // However its name is written.
    const QString relative = QDir::current().relativeFilePath(m_open);
    const QString link = m_folder.file(QStringLiteral("atalho.foltrad"));
    ASSERT_TRUE(QFile::link(m_open, link));
    // The names are the absolute path, the path relative to the working directory, a symbolic link
    // and a path with "/./" in it. Comparing strings would match only the first, so the refusal
    // has to follow each name to the file it leads to.
    for (const QString &name :
         QStringList{m_open, relative, link, m_folder.path() + QStringLiteral("/./trabalho.foltrad")}) {
        SCOPED_TRACE(name.toStdString());
        const QString refusal = ZQDatabaseChoice::RefuseNewFile(name, m_open);
        EXPECT_TRUE(refusal.contains(QStringLiteral("é o banco de dados aberto")));
        // The message quotes the name as it was passed in, so for the link it shows atalho.foltrad
        // and not the file behind it.
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("O arquivo \"") + name + QLatin1Char('"')));
    }
    // Another existing file may be replaced, after one question that names it.
    const QString other = m_folder.file(QStringLiteral("outro.foltrad"));
    CreateDatabase(other, TDatabaseContent::Template);
    EXPECT_EQ(ZQDatabaseChoice::RefuseNewFile(other, m_open), QString());
    EXPECT_EQ(ZQDatabaseChoice::ReplaceQuestion(other),
              QStringLiteral("O arquivo \"") + other + QStringLiteral("\" já existe. Substitui ?"));
    // A name with no file behind it passes as well, so an empty answer does not tell whether a
    // file is about to be replaced.
    EXPECT_EQ(ZQDatabaseChoice::RefuseNewFile(m_folder.file(QStringLiteral("novo.foltrad")), m_open), QString());
    EXPECT_TRUE(m_conn->Connected());
}

TEST_F(DatabaseChoice, AFileToOpenIsCheckedOnItsOwnAndTheWorkingDatabaseStaysOpen)
{
    const QString product = m_folder.file(QStringLiteral("outro.foltrad"));
    CreateDatabase(product, TDatabaseContent::Template);
    const QString foreign = m_folder.file(QStringLiteral("estranho.fdb"));
    KVData::CreateDatabaseFile(foreign); // a database of the engine, but of no product
    const QString text = m_folder.file(QStringLiteral("texto.foltrad"));
    WriteFile(text, QByteArray(8192, 'x'));
    // Digest of the text file, taken before the checks and compared after the loop. A check that
    // wrote to the file while probing it would show there.
    const QByteArray foreignBytes = DigestOf(text);

    EXPECT_EQ(ZQDatabaseChoice::CheckExisting(product), QString());
    struct Case {
        QString file;
        const char *cause;
        // True for the text file alone, whose message carries a "Detalhe: " part. The database of
        // no product and the absent file are explained by the cause sentence only.
        bool engineDetail;
    };
    for (const Case &c :
         {Case{foreign, "O banco de dados não pertence ao aplicativo.", false},
          Case{text, "O arquivo não é um banco de dados válido ou está danificado.", true},
          Case{m_folder.file(QStringLiteral("falta.foltrad")), "O arquivo não foi encontrado.", false}}) {
        SCOPED_TRACE(c.file.toStdString());
        const QString message = ZQDatabaseChoice::CheckExisting(c.file);
        EXPECT_TRUE(message.startsWith(QStringLiteral("O arquivo \"") + c.file +
                                       QStringLiteral("\" não pode ser aberto como banco de dados do DIOPS.")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.cause))) << message.toStdString();
        EXPECT_EQ(message.contains(QStringLiteral("Detalhe: ")), c.engineDetail) << message.toStdString();
        // One sentence for the file, not the same failure told again and again.
        EXPECT_EQ(message.count(QStringLiteral("não pode ser aberto")), 1) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("Não foi possível abrir"))) << message.toStdString();
        EXPECT_TRUE(m_conn->Connected());
        // A check that borrowed the default connection to probe the other file would change this
        // path, even if it ended up connected again.
        EXPECT_EQ(m_conn->Database, m_open);
    }
    EXPECT_EQ(DigestOf(text), foreignBytes);
}

TEST_F(DatabaseChoice, ADatabaseHeldByAnotherProcessIsSeenInUseAndNothingIsWrittenToIt)
{
    const QString shared = m_folder.file(QStringLiteral("compartilhado.foltrad"));
    CreateDatabase(shared, TDatabaseContent::Template);
    EXPECT_FALSE(ZQDatabaseChoice::InUseByAnotherCopy(shared));
    {
        // The other process holds the file until the end of this block, so the same question gives
        // true inside it and false right after it.
        const OtherEngineProcess other(shared);
        ASSERT_TRUE(other.holding());
        // Taken once the other process already has the file, so that anything its own opening
        // writes is not counted against the checks.
        const QByteArray before = DigestOf(shared);
        EXPECT_TRUE(ZQDatabaseChoice::InUseByAnotherCopy(shared));
        EXPECT_EQ(DigestOf(shared), before);
        const QString text = ZQDatabaseChoice::InUseText(shared);
        // Who has it is named: here the engine's own tool.
        const QString notice = QStringLiteral("O banco de dados \"") + shared +
                               QStringLiteral("\" está em uso pelo programa \"");
        EXPECT_TRUE(text.startsWith(notice)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("isql-fb\" (processo "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(") e não pode ser usado por esta cópia do DIOPS.")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Sim: abrir outro arquivo.")));
        EXPECT_TRUE(text.contains(QStringLiteral("Não: criar um banco de dados novo.")));
        // Opening it as this program's database is refused with the same words, not as a
        // file that is no database.
        const QString open = ZQDatabaseChoice::CheckExisting(shared);
        EXPECT_TRUE(open.startsWith(ZQDatabaseChoice::InUseNotice(shared))) << open.toStdString();
        EXPECT_FALSE(open.contains(QStringLiteral("não pode ser aberto como banco de dados"))) << open.toStdString();
        EXPECT_TRUE(open.endsWith(QStringLiteral("O banco de dados atual continua aberto."))) << open.toStdString();
    }
    EXPECT_FALSE(ZQDatabaseChoice::InUseByAnotherCopy(shared));
    EXPECT_FALSE(ZQDatabaseChoice::InUseByAnotherCopy(m_folder.file(QStringLiteral("falta.foltrad"))));
}

TEST_F(DatabaseChoice, NovoProposesAFreeName)
{
    // The folder already holds trabalho.foltrad, which does not clash. With foltra and foltra_2
    // both taken, the next free number gives foltra_3.foltrad.
    EXPECT_EQ(ZQDatabaseChoice::ProposedNewName(m_folder.path(), QStringLiteral("foltra"), QStringLiteral("foltrad")),
              QStringLiteral("foltra.foltrad"));
    CreateDatabase(m_folder.file(QStringLiteral("foltra.foltrad")), TDatabaseContent::Template);
    CreateDatabase(m_folder.file(QStringLiteral("foltra_2.foltrad")), TDatabaseContent::Template);
    EXPECT_EQ(ZQDatabaseChoice::ProposedNewName(m_folder.path(), QStringLiteral("foltra"), QStringLiteral("foltrad")),
              QStringLiteral("foltra_3.foltrad"));
}

} // namespace database_choice_test
