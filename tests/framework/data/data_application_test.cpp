/*
 * Exercises the application singleton: a bag of named variables and the product's identity. Values
 * set through SetVar are read back through GetVar, which raises EKVError for an unknown name.
 */
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"

#include <gtest/gtest.h>

namespace data_application_test {

class ApplicationBag : public ::testing::Test {
protected:
    // The bag belongs to the singleton and outlives each test, so it is emptied before and after;
    // a variable left by one test could otherwise satisfy the next.
    void SetUp() override { TKVApplication::GetInstance()->ResetVariablesForTests(); }
    void TearDown() override { TKVApplication::GetInstance()->ResetVariablesForTests(); }
};

TEST_F(ApplicationBag, NamesAreTrimmedAndCaseInsensitive)
{
    auto *app = TKVApplication::GetInstance();
    app->SetVar(QStringLiteral("id_operadora"), QStringLiteral("000515"));
    EXPECT_EQ(app->GetVar(QStringLiteral(" ID_OPERADORA ")).toString(), QStringLiteral("000515"));
}

TEST_F(ApplicationBag, SetVarReplacesNameAndValueOfTheSameEntry)
{
    auto *app = TKVApplication::GetInstance();
    app->SetVar(QStringLiteral("id_trimestre"), QStringLiteral("202304"));
    // A name differing only in case reaches the existing entry, so the later value wins.
    app->SetVar(QStringLiteral("ID_Trimestre"), QStringLiteral("202401"));
    EXPECT_EQ(app->GetVar(QStringLiteral("id_trimestre")).toString(), QStringLiteral("202401"));
}

TEST_F(ApplicationBag, UnknownNameRaisesWithQuotedName)
{
    auto *app = TKVApplication::GetInstance();
    try {
        app->GetVar(QStringLiteral("o'x"));
        FAIL() << "no error raised";
    } catch (const EKVError &e) {
        // The quote inside the name is doubled in the message: o'x appears as 'o''x'.
        EXPECT_EQ(e.message(), QStringLiteral("A variável de Aplicativo 'o''x' não existe."));
    }
}

TEST(ApplicationIdentity, ProductNameAndKey)
{
    auto *app = TKVApplication::GetInstance();
    app->SetProductName(QStringLiteral("DIOPS"));
    EXPECT_EQ(app->ProductName(), QStringLiteral("KELVORA DIOPS"));
    // A name that already starts with the prefix, in whatever case, is kept as given and gets no
    // second prefix.
    app->SetProductName(QStringLiteral("kelvora diops"));
    EXPECT_EQ(app->ProductName(), QStringLiteral("kelvora diops"));
    app->SetProductKey(QStringLiteral("FOLTRA"));
    EXPECT_EQ(app->ProductKey(), QStringLiteral("foltra"));
    // Three points mean a version of four parts.
    EXPECT_EQ(app->ProductVersion().count(QLatin1Char('.')), 3);
}

} // namespace data_application_test
