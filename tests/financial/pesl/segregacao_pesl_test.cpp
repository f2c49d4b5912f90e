// The PESL segregation of a quarter: its row, the window of days and the totals.
#include "financial/pesl/segregacao_pesl.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"

#include <gtest/gtest.h>

namespace segregacao_pesl_test {

using namespace diops::test;

namespace {

// Opens the segregation of the current quarter, saves typed text into it and checks the row, the
// labels and the totals. Carregar comes first and creates the row if there is none; Salvar then
// reads the count of beneficiaries and four amounts and stores them together or not at all. The
// operator and quarter come from application variables, so a test that needs another quarter sets
// it before Carregar.
const QString kOp = QStringLiteral("123456");

class SegregacaoPESLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One quarter before the assumed portfolio is recorded and one after.
        for (const char *t : {"201704", "201804"})
            db.CriarTrimestre(kOp, QString::fromLatin1(t));
        atual(QStringLiteral("201804"));
    }
    // The variables belong to a single application object that outlives the fixture, so a quarter
    // left there would reach the next test.
    void TearDown() override { TKVApplication::GetInstance()->ResetVariablesForTests(); }
    static void atual(const QString &trimestre)
    {
        TKVApplication::GetInstance()->SetVar(KVAppVars::IdOperadora, kOp);
        TKVApplication::GetInstance()->SetVar(KVAppVars::IdTrimestre, trimestre);
    }
    // The order is own portfolio up to and over 30 days, then assumed portfolio likewise. The
    // coalesce keeps one null from making the whole string null, and shows a value never stored
    // apart from a stored 0.00.
    QString linha(const QString &trimestre) const
    {
        return db.scalar(QStringLiteral("select coalesce(cast(valor_ate_30dias as varchar(20)), 'null') || '|' || "
                                        "coalesce(cast(valor_mais_30dias as varchar(20)), 'null') || '|' || "
                                        "coalesce(cast(valor_ate_30diasca as varchar(20)), 'null') || '|' || "
                                        "coalesce(cast(valor_mais_30diasca as varchar(20)), 'null') from segregacao "
                                        "where id_operadora = '%1' and id_trimestre = '%2'")
                             .arg(kOp, trimestre));
    }
    FinancialTestDatabase db;
};

TEST_F(SegregacaoPESLTest, OpeningWritesTheRowOnceWithTheOwnValuesZero)
{
    TSegregacaoPESL s;
    s.Carregar();
    // The second opening must find the row of the first and not add another.
    s.Carregar();
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from segregacao")), 1);
    // The assumed amounts stay null until they are saved, and the total takes them as zero.
    EXPECT_EQ(linha(QStringLiteral("201804")), QStringLiteral("0.00|0.00|null|null"));
    EXPECT_EQ(s.Total(), TKVCurrency());
}

TEST_F(SegregacaoPESLTest, WindowOfDaysFollowsTheBeneficiariesOfThePreviousYear)
{
    // The window shortens to 30 days from 100000 beneficiaries on. The point in "99.999" separates
    // thousands, so that count is one short of the limit and keeps 60.
    const struct {
        const char *qtd;
        int dias;
    } casos[] = {{"99.999", 60}, {"100000", 30}, {"0", 60}};
    TSegregacaoPESL s;
    s.Carregar();
    for (const auto &c : casos) {
        s.Salvar(QString::fromLatin1(c.qtd),
                 QStringLiteral("1"),
                 QStringLiteral("2"),
                 QStringLiteral("3"),
                 QStringLiteral("4"));
        EXPECT_EQ(s.Dias(), c.dias) << c.qtd;
        EXPECT_EQ(s.RotuloAte(s.Dias()),
                  QStringLiteral("Eventos/Sinistros conhecidos ou avisados nos últimos %1(*) dias:").arg(c.dias));
    }
    // The count is dated at the end of the year before the quarter's: 2018/04 looks to 31/12/2017.
    EXPECT_EQ(s.RotuloQuantidade(), QStringLiteral("Quantidade de Beneficiários em 31/12/2017"));
    // Three saves and a single row: each new count replaces the one before.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from segregacao_beneficiario")), 1);
}

TEST_F(SegregacaoPESLTest, SavedValuesAndTheirTotalsAndNothingOnBadInput)
{
    TSegregacaoPESL s;
    s.Carregar();
    s.Salvar(QStringLiteral("120.000"),
             QStringLiteral("1.000,10"),
             QStringLiteral("2.000,20"),
             QStringLiteral("300,03"),
             QStringLiteral("400,04"));
    EXPECT_EQ(linha(QStringLiteral("201804")), QStringLiteral("1000.10|2000.20|300.03|400.04"));
    // The four amounts are added both ways. By portfolio, 1000.10 + 2000.20 = 3000.30 and 300.03 +
    // 400.04 = 700.07; by age, 1000.10 + 300.03 = 1300.13 and 2000.20 + 400.04 = 2400.24. Either
    // pair makes 3700.37.
    EXPECT_EQ(s.TotalPropria().ToDecimalText(2), QStringLiteral("3000.30"));
    EXPECT_EQ(s.TotalAssumida().ToDecimalText(2), QStringLiteral("700.07"));
    EXPECT_EQ(s.TotalAte().ToDecimalText(2), QStringLiteral("1300.13"));
    EXPECT_EQ(s.TotalMais().ToDecimalText(2), QStringLiteral("2400.24"));
    EXPECT_EQ(s.Total().ToDecimalText(2), QStringLiteral("3700.37"));
    // In the last pair the count is good and only the amount is refused, since "1.5" is neither a
    // decimal with a comma nor a group of thousands. The count of 5 must then be dropped too.
    for (const auto &[qtd, valor] : {std::pair{"-1", "1"}, std::pair{"abc", "1"}, std::pair{"5", "1.5"}}) {
        EXPECT_THROW(s.Salvar(QString::fromLatin1(qtd),
                              QString::fromLatin1(valor),
                              QStringLiteral("0"),
                              QStringLiteral("0"),
                              QStringLiteral("0")),
                     EKVError)
            << qtd << valor;
        EXPECT_EQ(linha(QStringLiteral("201804")), QStringLiteral("1000.10|2000.20|300.03|400.04"));
        // The object keeps its former count as well, so the screen and the table agree after a
        // refusal.
        EXPECT_EQ(s.QtdBeneficiario(), 120000);
    }
}

TEST_F(SegregacaoPESLTest, BeforeCoresponsibilityOnlyTheOwnPortfolioIsStored)
{
    // Set before Carregar, which opens the row of whatever quarter is current.
    atual(QStringLiteral("201704"));
    TSegregacaoPESL s;
    s.Carregar();
    EXPECT_FALSE(s.ComCorresponsabilidade());
    // The "x" is no amount, yet nothing is raised: the assumed values are not read in this
    // quarter. The valid 7 is not stored either.
    s.Salvar(QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("x"), QStringLiteral("7"));
    EXPECT_EQ(linha(QStringLiteral("201704")), QStringLiteral("5.00|6.00|null|null"));
    EXPECT_EQ(s.RotuloQuantidade(), QStringLiteral("Quantidade de Beneficiários em 31/12/2016"));
}

} // namespace

} // namespace segregacao_pesl_test
