// The cash flow by month: the month names of the quarter, the signs of a saved line
// and the section totals that follow.
#include "financial/cash_flow/fluxo_caixa_mensal_quadro.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"

#include <gtest/gtest.h>

namespace fluxo_caixa_mensal_quadro_test {

using namespace diops::test;

namespace {

const QString kOp = QStringLiteral("123456");
const QString kTri = QStringLiteral("202304");

// Holds a small cash flow with operating, investing and financing sections. Edits go in through
// quadro, while meses reads the stored row back from the database, so the tests compare what was
// written and not just what quadro keeps in memory.
class FluxoCaixaMensalQuadroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The quarter is created before its cash flow lines, which carry its operator and quarter.
        db.CriarTrimestre(kOp, kTri);
        const struct {
            const char *seq;
            const char *descricao;
            // Goes into the insert as it stands, so it must hold three SQL values; null leaves a
            // month without a value.
            const char *meses;
        } linhas[] = {
            {"A00", "ATIVIDADES OPERACIONAIS", "0, 0, 0"},
            {"A01", "Recebimento de planos de saúde", "100, 200, 300"},
            {"A02", "(-) Pagamento a fornecedores", "-10, 30, null"},
            {"B00", "ATIVIDADES DE INVESTIMENTO", "0, 0, 0"},
            {"B01", "(-) Aquisição de imobilizado", "-5, 0, 0"},
            {"C", "ATIVIDADES DE FINANCIAMENTO", "0, 0, 0"},
            {"C00", "Caixa das atividades de financiamento", "0, 0, 0"},
            {"C01", "Integralização de capital", "1, 2, 3"},
            {"T00", "VARIAÇÃO DE CAIXA", "0, 0, 0"},
        };
        // The identifier is "ID_" plus the sequence, which is how the tests address a line: A02 is
        // edited as ID_A02.
        for (const auto &l : linhas)
            db.exec(
                {QStringLiteral("insert into fluxo_caixa (id_operadora, id_trimestre, id_identificador, id_sequencia, "
                                "descricao, valor, valor_mes1, valor_mes2, valor_mes3) values ('%1', '%2', 'ID_%3', "
                                "'%3', '%4', 0, %5)")
                     .arg(kOp,
                          kTri,
                          QString::fromLatin1(l.seq),
                          QString::fromUtf8(l.descricao),
                          QString::fromLatin1(l.meses))});
        // quadro was built with the fixture, before these rows were inserted, so it has to load
        // them now.
        quadro.Carregar();
    }
    // The three months of a line as "1.00|-2.00|null".
    QString meses(const char *seq) const
    {
        auto q = KVData::CreateQuery(
            QStringLiteral("select valor_mes1, valor_mes2, valor_mes3 from fluxo_caixa where "
                           "id_operadora = '%1' and id_trimestre = '%2' and id_sequencia = '%3'")
                .arg(kOp, kTri, QString::fromLatin1(seq)),
            true,
            QStringLiteral("ler os meses da linha"),
            db.connection());
        QStringList valores;
        for (int m = 0; m < 3; ++m) {
            const QVariant v = q->FieldValue(m);
            // A missing month is written as "null" and not as 0.00, so a test can tell when a save
            // turned one into the other.
            valores << (v.isNull() ? QStringLiteral("null") : QuadroValor::FromField(v).ToDecimalText(2));
        }
        return valores.join(QLatin1Char('|'));
    }
    // Turns a sequence into the index that PodeEditar and Aparencia take, or -1 when no such line
    // was loaded.
    int linha(const char *seq) const
    {
        for (size_t i = 0; i < quadro.Linhas().size(); ++i)
            if (quadro.Linhas()[i].sequencia == QLatin1String(seq))
                return int(i);
        return -1;
    }

    FinancialTestDatabase db;
    TFluxoCaixaMensalQuadro quadro{kOp, kTri};
};

// The last two digits choose the months: 01 starts at Janeiro and 04 at Outubro. A number beyond
// 04 or a code that is too short gives an empty list, not an error.
TEST(FluxoCaixaMensalMeses, NamedByTheQuarterNumber)
{
    const struct {
        const char *trimestre;
        QStringList nomes;
    } casos[] = {
        {"202301", {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março")}},
        {"202302", {QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho")}},
        {"202303", {QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro")}},
        {"202304", {QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")}},
        {"202305", {}},
        {"2023", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFluxoCaixaMensalQuadro::NomesMeses(QString::fromLatin1(c.trimestre)), c.nomes) << c.trimestre;
}

TEST_F(FluxoCaixaMensalQuadroTest, TypedValueTakesTheSignOfItsLineWithTheOtherMonths)
{
    // Stops the test here if the lines did not load, since a later check indexes into them.
    ASSERT_EQ(quadro.Linhas().size(), 9u);
    // Positive on an outflow line: stored negative, halves to the even cent; the
    // second month turns negative too and the missing third stays missing.
    quadro.GravarValor(QStringLiteral("ID_A02"), QStringLiteral("valor_mes1"), QStringLiteral("1.234,565"));
    // The text has a dot for thousands and a comma for decimals: 1.234,565 becomes -1234.565, and
    // the tie goes to -1234.56. Month two held 30 and is now -30.
    EXPECT_EQ(meses("A02"), QStringLiteral("-1234.56|-30.00|null"));
    // The section adds A01 and A02 by month: 100 - 1234.56 = -1134.56, then 200 - 30 = 170, and
    // 300 with the missing month counted as nothing.
    EXPECT_EQ(meses("A00"), QStringLiteral("-1134.56|170.00|300.00"));
    // The overall variation also takes in B01 and C01, which were not edited: -1134.56 - 5 + 1 =
    // -1138.56, then 170 + 0 + 2 = 172 and 300 + 0 + 3 = 303.
    EXPECT_EQ(meses("T00"), QStringLiteral("-1138.56|172.00|303.00"));
    // Negative on an inflow line: stored positive.
    quadro.GravarValor(QStringLiteral("ID_C01"), QStringLiteral("Valor_Mes3"), QStringLiteral("-7,5"));
    // The column was given as "Valor_Mes3", so its name is matched without regard to case; months
    // one and two were positive already and stay as they were.
    EXPECT_EQ(meses("C01"), QStringLiteral("1.00|2.00|7.50"));
    // The section's cash line C00 follows its only detail line, C01.
    EXPECT_EQ(meses("C00"), QStringLiteral("1.00|2.00|7.50"));
    // What the window shows was read again.
    EXPECT_EQ(quadro.Linhas()[size_t(linha("C01"))].meses[2]->ToDecimalText(2), QStringLiteral("7.50"));
}

TEST_F(FluxoCaixaMensalQuadroTest, TotalsDescriptionsAndBadTextsTakeNothing)
{
    const QString antes = db.Conteudo({QStringLiteral("fluxo_caixa")});
    // The first three are total lines, whose values are calculated. The rest try a column that is
    // not a month, a text where the dot is not a thousands separator, and an identifier that no
    // line has.
    const struct {
        const char *id;
        const char *coluna;
        const char *texto;
    } casos[] = {{"ID_A00", "valor_mes1", "10"},
                 {"ID_C", "valor_mes2", "10"},
                 {"ID_T00", "valor_mes3", "10"},
                 {"ID_A01", "descricao", "x"},
                 {"ID_A01", "valor_mes1", "1.5"},
                 {"ID_ZZZ", "valor_mes1", "1"}};
    for (const auto &c : casos)
        EXPECT_THROW(
            quadro.GravarValor(QString::fromLatin1(c.id), QString::fromLatin1(c.coluna), QString::fromLatin1(c.texto)),
            EKVError)
            << c.id << " " << c.coluna;
    // A refused value must leave the whole table as it was, totals included, not just the line
    // that was addressed.
    EXPECT_EQ(db.Conteudo({QStringLiteral("fluxo_caixa")}), antes);

    // C and C00 both count as totals, like the 00 lines of the other sections. The mark belongs to
    // the whole line, so it shows in the description column too.
    for (const char *seq : {"A00", "B00", "C", "C00", "T00"}) {
        EXPECT_FALSE(quadro.PodeEditar(linha(seq), QStringLiteral("valor_mes1"))) << seq;
        EXPECT_TRUE(quadro.Aparencia(linha(seq), QStringLiteral("descricao")).total) << seq;
    }
    EXPECT_TRUE(quadro.PodeEditar(linha("A01"), QStringLiteral("VALOR_MES2")));
    EXPECT_FALSE(quadro.PodeEditar(linha("A01"), QStringLiteral("descricao")));
    // Month one of A02 is still the -10 from SetUp, because the attempts above changed nothing.
    EXPECT_TRUE(quadro.Aparencia(linha("A02"), QStringLiteral("valor_mes1")).negativo);
    EXPECT_TRUE(quadro.Aparencia(linha("A02"), QStringLiteral("valor_mes1")).entrada);
    // Only the month cells of a detail line are shown as entry cells; its description is not.
    EXPECT_FALSE(quadro.Aparencia(linha("A02"), QStringLiteral("descricao")).entrada);
}

} // namespace

} // namespace fluxo_caixa_mensal_quadro_test
