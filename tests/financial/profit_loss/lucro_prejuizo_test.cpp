// The profit-and-loss total, its sign rule and the lines its window edits.
#include "financial/profit_loss/lucro_prejuizo_entity.h"
#include "financial/profit_loss/lucro_prejuizo_quadro.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"

#include <gtest/gtest.h>

namespace lucro_prejuizo_test {

using namespace diops::test;

namespace {

const QString kOp = QStringLiteral("123456");

// Fixture with an empty financial database. Each test creates the quarters it needs, since the
// amounts are set by updates on lines that must already exist.
class LucroPrejuizoTest : public ::testing::Test {
protected:
    // The amount goes into the SQL unquoted, so it needs a decimal point. A line that does not
    // exist is passed over without an error.
    void valor(const QString &trimestre, const QString &sequencia, const QString &v) const
    {
        db.exec(
            {QStringLiteral("update lucro_prejuizo set valor = %1 where id_operadora = '%2' and id_trimestre = '%3' "
                            "and id_sequencia = '%4'")
                 .arg(v, kOp, trimestre, sequencia)});
    }
    FinancialTestDatabase db;
};

TEST_F(LucroPrejuizoTest, TotalIsTheSumOfTheLinesLeavingOutLine07From2016)
{
    const struct {
        const char *trimestre;
        const char *total;
    } casos[] = {{"201504", "-144.44"}, {"201512", "-144.44"}, {"201601", "-244.44"}};
    for (const auto &c : casos) {
        const QString t = QString::fromLatin1(c.trimestre);
        // Quarters are six digits with the year first, so comparing them as text gives their order
        // in time.
        db.CriarTrimestre(kOp, t);
        // Lines of the 2016 layout that still carry the 2008 line 07.
        if (t > QStringLiteral("201504"))
            db.exec({QStringLiteral(
                         "insert into lucro_prejuizo (id_operadora, id_trimestre, id_identificador, id_sequencia) "
                         "values ('%1', '%2', 'RESULTADO_PERIODO', '07')")
                         .arg(kOp, t)});
        valor(t, QStringLiteral("01"), QStringLiteral("-500"));
        valor(t, QStringLiteral("03"), QStringLiteral("300.55"));
        valor(t, QStringLiteral("07"), QStringLiteral("100"));
        valor(t, QStringLiteral("08"), QStringLiteral("-44.99"));
        // An old total never counts in the new one.
        valor(t, QStringLiteral("99"), QStringLiteral("12345"));
        TLucro_PrejuizoDAL().Recalcular(kOp, t);
        EXPECT_EQ(db.Linha(kOp, t, QStringLiteral("99")), QString::fromLatin1(c.total)) << c.trimestre;
    }
}

TEST_F(LucroPrejuizoTest, QuarterWithoutValuesGetsATotalOfZeroAndOtherQuartersStay)
{
    db.CriarTrimestre(kOp, QStringLiteral("201604"));
    db.CriarTrimestre(kOp, QStringLiteral("201701"));
    valor(QStringLiteral("201701"), QStringLiteral("01"), QStringLiteral("-7"));
    valor(QStringLiteral("201604"), QStringLiteral("99"), QStringLiteral("55"));
    TLucro_PrejuizoDAL().Recalcular(kOp, QStringLiteral("201604"));
    // Without amounts the total is a stored zero, not null, and it replaces the old 55.
    EXPECT_EQ(db.Linha(kOp, QStringLiteral("201604"), QStringLiteral("99")), QStringLiteral("0.00"));
    EXPECT_EQ(db.Linha(kOp, QStringLiteral("201701"), QStringLiteral("99")), QStringLiteral("null"));
}

TEST_F(LucroPrejuizoTest, TypedAmountTakesTheSignOfItsLineAndUpdatesTheTotal)
{
    // The mark in the line's description decides the sign, whatever was typed. Rounding goes to
    // the even cent: 0,125 lies halfway between 12 and 13 cents and becomes 0.12, while 0,375
    // becomes 0.38. The amounts are typed with a decimal comma.
    const struct {
        const char *identificador;
        const char *sequencia;
        const char *digitado;
        const char *gravado;
    } casos[] = {
        {"LUCROS_DISTRIBUIDOS", "01", "500", "-500.00"},           // "Lucros distribuidos (-)"
        {"REVERSAO_RESERVAS", "03", "-500", "500.00"},             // "Reversão de reservas (+)"
        {"AJUSTE_EXERCICIOS_ANTERIORES", "05", "-500", "-500.00"}, // "(com sinal)": as typed
        {"OUTROS", "08", "500", "500.00"},                         // likewise
        {"CONSTITUICAO_RESERVAS", "02", "-0,125", "-0.12"},        // rounded to the cent, halves to even
        {"JUROS_CAPITAL_PROPRIO", "04", "0,375", "-0.38"},
    };
    db.CriarTrimestre(kOp, QStringLiteral("201604"));
    TLucroPrejuizoQuadro q(kOp, QStringLiteral("201604"));
    // The lines have to be loaded before an amount can be written to one of them.
    q.Carregar();
    for (const auto &c : casos) {
        q.GravarValor(QString::fromLatin1(c.identificador), QString::fromUtf8(c.digitado));
        EXPECT_EQ(db.Linha(kOp, QStringLiteral("201604"), QString::fromLatin1(c.sequencia)),
                  QString::fromLatin1(c.gravado))
            << c.identificador;
    }
    // -500 + 500 - 500 + 500 - 0.12 - 0.38
    EXPECT_EQ(db.Linha(kOp, QStringLiteral("201604"), QStringLiteral("99")), QStringLiteral("-0.50"));
    // The total held in memory must follow the stored one, so the window shows it without loading
    // again.
    EXPECT_EQ(q.Linhas().back().valor->ToDecimalText(2), QStringLiteral("-0.50"));
    // Quarter 201604 uses the 2016 layout, which does not have this line, so the write is refused.
    EXPECT_THROW(q.GravarValor(QStringLiteral("RESULTADO_PERIODO"), QStringLiteral("1")), EKVError);
}

TEST_F(LucroPrejuizoTest, LinesOfTheLayoutYearAndOnlyTheirAmountsTakeInput)
{
    // The counts include the total. The 2008 layout has one line more, Resultado do Período, in
    // seventh place; in the 2016 layout Outros takes that place.
    const struct {
        const char *trimestre;
        int linhas;
        const char *setima; // description of the seventh line shown
    } casos[] = {{"201504", 9, "Resultado do Período (com sinal)"}, {"201601", 8, "Outros (com sinal)"}};
    for (const auto &c : casos) {
        db.CriarTrimestre(kOp, QString::fromLatin1(c.trimestre));
        TLucroPrejuizoQuadro q(kOp, QString::fromLatin1(c.trimestre));
        q.Carregar();
        ASSERT_EQ(static_cast<int>(q.Linhas().size()), c.linhas) << c.trimestre;
        EXPECT_EQ(q.Linhas().at(6).descricao, QString::fromUtf8(c.setima));
        EXPECT_EQ(q.Linhas().at(0).descricao, QStringLiteral("Lucros distribuidos (-)"));
        // The total is the last line, so its index is 8 in the first case and 7 in the second.
        const int total = c.linhas - 1;
        EXPECT_TRUE(q.Linhas().at(static_cast<size_t>(total)).total);
        // Both the column and the line decide: the amount of an ordinary line takes input, its
        // description does not, and neither does the amount of the total.
        EXPECT_TRUE(q.PodeEditar(0, QStringLiteral("Valor")));
        EXPECT_FALSE(q.PodeEditar(0, QStringLiteral("Descricao")));
        EXPECT_FALSE(q.PodeEditar(total, QStringLiteral("valor")));
        EXPECT_THROW(q.GravarValor(QStringLiteral("TOTAL"), QStringLiteral("10")), EKVError);
        // Neither loading nor the refused write has stored a total.
        EXPECT_EQ(db.Linha(kOp, QString::fromLatin1(c.trimestre), QStringLiteral("99")), QStringLiteral("null"));
    }
}

TEST(LucroPrejuizoSinal, FollowsTheMarksOfTheDescription)
{
    // The sign is set and not flipped: with (-) both 500 and -500 give -500. When a description
    // carries both marks, (-) wins. With neither mark the amount stays as typed.
    const struct {
        const char *descricao;
        int digitado;
        int gravado;
    } casos[] = {{"Lucros distribuidos (-)", 500, -500},
                 {"Lucros distribuidos (-)", -500, -500},
                 {"Reversão de reservas (+)", -500, 500},
                 {"Reversão de reservas (+)", 500, 500},
                 {"Ajustes (com sinal)", -500, -500},
                 {"Ajustes (com sinal)", 500, 500},
                 {"Ambos (+) e (-)", 500, -500},
                 {"Ambos (+) e (-)", -500, -500}};
    for (const auto &c : casos)
        EXPECT_EQ(LucroPrejuizo::AplicarSinal(QString::fromUtf8(c.descricao), TKVCurrency::FromInteger(c.digitado)),
                  TKVCurrency::FromInteger(c.gravado))
            << c.descricao << " " << c.digitado;
    // The result is the year the layout dates from, not the year of the quarter: 201504 still uses
    // the one of 2008.
    EXPECT_EQ(LucroPrejuizo::AnoLayout(QStringLiteral("201504")), QStringLiteral("2008"));
    EXPECT_EQ(LucroPrejuizo::AnoLayout(QStringLiteral("201601")), QStringLiteral("2016"));
}

} // namespace

} // namespace lucro_prejuizo_test
