#include "framework/data/kv_db_update.h"
#include "framework/system/kv_user_interface.h"
#include "database/foltra_db_version.h"
#include "tests/support/test_database.h"
#include "tests/support/test_user_interface.h"

#include <gtest/gtest.h>

namespace db_version_test {

using namespace diops::test;

namespace {

class DBVersion : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateDatabase(m_db, TDatabaseContent::Template);
        m_conn = OpenAsDefault(m_db);
        TKVDBUpdate updater;
        ASSERT_TRUE(updater.UpdateDBVersion(QStringLiteral("4.7.6.2")));
    }
    void TearDown() override { CloseDefault(); }
    QString recorded() { return TKVDBUpdate().GetDBVersion(); }

    TempFolder m_folder;
    QString m_db;
    TKVConnection *m_conn = nullptr;
    ScriptedScope m_scripted;
    // Points into m_scripted, which must therefore stay declared before it.
    TKVScriptedUserInterface *m_ui = &m_scripted.ui();
};

} // namespace

TEST(DBVersionText, WellFormedAndStepsTakenAgain)
{
    for (const char *ok : {"4.7.6.1", " 4.7.5.0 ", "5", "10.0.12.3"})
        EXPECT_TRUE(FOLTRADBVersion::IsWellFormed(QString::fromLatin1(ok))) << ok;
    // Empty parts, a comma and any text after the digits are refused, while blanks around the
    // version and a single number such as "5" pass above.
    for (const char *bad : {"abc", "", "4..7", "4.7.", ".4", "4.7.6.1'; drop table x", "4,7"})
        EXPECT_FALSE(FOLTRADBVersion::IsWellFormed(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(FOLTRADBVersion::PassosRepetidos(QStringLiteral("4.7.5.0"), QStringLiteral("4.7.6.2")),
              (QStringList{QStringLiteral("4.7.6.0"), QStringLiteral("4.7.6.1"), QStringLiteral("4.7.6.2")}));
    EXPECT_TRUE(FOLTRADBVersion::PassosRepetidos(QStringLiteral("4.7.6.2"), QStringLiteral("4.7.6.1")).isEmpty());
    const QStringList apagam = FOLTRADBVersion::PassosQueApagamDados(QStringLiteral("4.6.0.0"),
                                                                     QStringLiteral("4.7.6.2"));
    // Stops the test here if the size differs, since entries 0 and 2 are read next.
    ASSERT_EQ(apagam.size(), 3);
    EXPECT_TRUE(apagam[0].startsWith(QStringLiteral("4.6.7.0: ")));
    EXPECT_TRUE(apagam[2].startsWith(QStringLiteral("4.7.6.0: ")));
}

TEST_F(DBVersion, RefusesMalformedText)
{
    EXPECT_FALSE(FOLTRADBVersion::Gravar(QStringLiteral("abc")));
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_TRUE(m_ui->History().back().text.contains(QStringLiteral("\"abc\" é inválida")));
    EXPECT_EQ(recorded(), QStringLiteral("4.7.6.2"));
}

TEST_F(DBVersion, LowerVersionNamesTheDeletingStepsAndNeedsYes)
{
    // The question comes up inside Gravar, so its answer has to be queued before the call.
    m_ui->QueueAnswer(KVMsg::IdNo);
    EXPECT_FALSE(FOLTRADBVersion::Gravar(QStringLiteral("4.7.5.0")));
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_TRUE(
        m_ui->History().back().text.contains(QStringLiteral("4.7.6.0: exclui e recria as tabelas da edição mensal")));
    EXPECT_TRUE(m_ui->History().back().flags & KVMsg::YesNo);
    EXPECT_EQ(recorded(), QStringLiteral("4.7.6.2"));

    m_ui->ClearHistory();
    m_ui->QueueAnswer(KVMsg::IdYes);
    // The blanks around the text are dropped before it is recorded, as the next check shows.
    EXPECT_TRUE(FOLTRADBVersion::Gravar(QStringLiteral(" 4.7.5.0 ")));
    EXPECT_EQ(recorded(), QStringLiteral("4.7.5.0"));
    EXPECT_EQ(m_ui->LastText(), QStringLiteral("A versão foi Atualizada."));
}

TEST_F(DBVersion, HigherVersionIsWrittenWithoutQuestion)
{
    EXPECT_TRUE(FOLTRADBVersion::Gravar(QStringLiteral("4.7.6.3")));
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_EQ(recorded(), QStringLiteral("4.7.6.3"));
}

} // namespace db_version_test
