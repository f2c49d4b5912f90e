// The contract-grouping quadro: its rows created when missing, the total line stored
// with every typed amount, and the cells that take no input.
#include "financial/grouping/agrupamento_contrato_quadro.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace agrupamento_contrato_quadro_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kPropria = u"999999"_s;

class AgrupamentoTest : public ::testing::Test {
protected:
    // The quarter has to exist and be the current one before Carregar, which takes no arguments
    // and creates the missing rows for the current pair.
    void abrir(const QString &trimestre)
    {
        AddQuarter(db, kPropria, trimestre);
        SetCurrent(kPropria, trimestre);
        quadro.Carregar();
    }
    QString banco(int codigo) const
    {
        // Joining with a null makes the whole text null, so the ceded column, which may be null,
        // is spelled out. The other two are expected to hold an amount.
        return db.scalar(
            u"select vladesaocontraprestacao || '|' || vladesaoevento || '|' || coalesce(vladesaoccedida, 'null') "
            "from quadroanalitico where id_operadora = '999999' and codigo = %1"_s.arg(codigo));
    }
    FinancialTestDatabase db;
    TAgrupamentoContratoQuadro quadro;
};

} // namespace

TEST_F(AgrupamentoTest, TheRowsAreCreatedWhenMissingWithTheCatalogueTexts)
{
    abrir(u"201804"_s);
    ASSERT_EQ(quadro.Linhas().size(), 3u);
    // The total is a stored row like the others, with code -1, and comes last at index 2.
    const int codigos[] = {80, 81, -1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(quadro.Linhas()[i].Codigo, codigos[i]);
        for (const TKVCurrency &v : quadro.Linhas()[i].Valores)
            EXPECT_TRUE(v.IsZero());
    }
    EXPECT_EQ(quadro.Linhas()[2].Descricao, u"Total"_s);
    EXPECT_EQ(db.count(u"select count(*) from quadroanalitico"_s), 3);
    // A second load finds them.
    quadro.Carregar();
    EXPECT_EQ(db.count(u"select count(*) from quadroanalitico"_s), 3);
}

TEST_F(AgrupamentoTest, TypedAmountsStoreTheTotalLine)
{
    abrir(u"201901"_s);
    // Column names are accepted in upper or lower case.
    quadro.GravarValor(0, u"VLADESAOCONTRAPRESTACAO"_s, u"100,00"_s);
    quadro.GravarValor(1, u"vladesaocontraprestacao"_s, u"50,00"_s);
    // The tie goes to the even cent, so -0.015 becomes -0.02. The total takes the rounded amount,
    // and row 80, still null in this column, adds nothing to it and stays null.
    quadro.GravarValor(1, u"VLADESAOCCEDIDA"_s, u"-0,015"_s);
    EXPECT_EQ(quadro.Linhas()[2].Valores[0].ToDecimalText(2), u"150.00"_s);
    EXPECT_EQ(banco(-1), u"150.00|0.00|-0.02"_s);
    EXPECT_EQ(banco(81), u"50.00|0.00|-0.02"_s);
    EXPECT_EQ(banco(80), u"100.00|0.00|null"_s);
}

TEST_F(AgrupamentoTest, TheTotalLineAndTheDescriptionsTakeNoInput)
{
    abrir(u"201904"_s);
    const struct {
        int linha;
        const char *coluna;
        bool editavel;
    } casos[] = {{0, "VLADESAOEVENTO", true},
                 {1, "VLEMPRESARIALCCEDIDA", true},
                 {2, "VLADESAOEVENTO", false},
                 {0, "DESCRICAO", false},
                 {2, "DESCRICAO", false},
                 {3, "VLADESAOEVENTO", false}};
    for (const auto &c : casos) {
        const QString coluna = QString::fromLatin1(c.coluna);
        EXPECT_EQ(quadro.PodeEditar(c.linha, coluna), c.editavel) << c.linha << c.coluna;
        if (!c.editavel && c.linha < 3) {
            EXPECT_THROW(quadro.GravarValor(c.linha, coluna, u"1"_s), EKVError);
        }
    }
    // The total mark belongs to the whole line, its description included, while entrada follows
    // the single cell.
    EXPECT_TRUE(quadro.Aparencia(2, u"DESCRICAO"_s).total);
    EXPECT_FALSE(quadro.Aparencia(0, u"DESCRICAO"_s).entrada);
    EXPECT_TRUE(quadro.Aparencia(0, u"VLADESAOEVENTO"_s).entrada);
    // The cell is open but the text is not a valid amount, since a point is no decimal separator.
    // The row read next shows that nothing was stored.
    EXPECT_THROW(quadro.GravarValor(0, u"VLADESAOEVENTO"_s, u"1.5"_s), EKVError);
    EXPECT_EQ(banco(80), u"0.00|0.00|null"_s);
    EXPECT_FALSE(TAgrupamentoContratoQuadro::MostraCorrespCedida(u"201804"_s));
    EXPECT_TRUE(TAgrupamentoContratoQuadro::MostraCorrespCedida(u"201901"_s));
}

} // namespace agrupamento_contrato_quadro_test
