/*
 * Checks the findings on the assets an operator pledges as guarantees: real estate, investments,
 * and their agreement with balances in the trial balance. Tests insert asset rows and account
 * balances for one quarter, run the validation and look at the findings by section name. The
 * quarter matters throughout, because it decides which checks run, which accounts are read and how
 * the sections are named. The last test also follows the key that ties a finding to its asset row.
 */
#include "validation/financial/valida_financeiro.h"

#include "financial/guarantee/ativo_garantidor_dados.h"
#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_financeiro_ativos_test {

using namespace diops::test;
using namespace diops::test::validacao;

class GuaranteeAssets : public ValidacaoTest {
protected:
    // GoogleTest runs only the most derived SetUp, so the base one has to be called here. Type 1
    // is the value Investimento writes into every row.
    void SetUp() override
    {
        ValidacaoTest::SetUp();
        // The template ships no asset types; the rows below use one of their own.
        db.exec({QStringLiteral(
            "insert into tb_tipo_bem_investimento (id_tipo_bem_investimento, descricao) values (1, 'TESTE')")});
    }
    // The defaults describe one unit at a price of 10 with a book value of 10, so a row breaks no
    // rule unless a test changes something. The id is passed in because the key of a finding is
    // built from it. Custody and code together identify an asset, which is why both can be set.
    void Investimento(int id,
                      const QString &codigo,
                      const char *preco = "10",
                      const char *valor = "10",
                      const QString &custodia = QStringLiteral("SELIC"))
    {
        db.exec({QStringLiteral(
                     "insert into ativo_investimento (ativo_investimentoid, id_operadora, id_trimestre, codigo_ativo, "
                     "id_tipo_custodia, tipo, id_tipo_bem_investimento, quantidade, preco_unitario, valor_contabil, "
                     "tipo_ativo) values (%1, '%2', '%3', '%4', '%5', '', 1, 1, %6, %7, 'Próprio')")
                     .arg(QString::number(id),
                          kOp,
                          tri_,
                          codigo,
                          custodia,
                          QString::fromLatin1(preco),
                          QString::fromLatin1(valor))});
    }
    // There is no id parameter: the key of a real-estate finding is built from the RGI.
    void Imovel(const QString &rgi, const QString &redePropria, const char *valor = "10")
    {
        db.exec({QStringLiteral(
                     "insert into ativo_imobiliario (id_operadora, id_trimestre, id_rgi, rede_propria, valor_contabil) "
                     "values ('%1', '%2', '%3', '%4', %5)")
                     .arg(kOp, tri_, rgi, redePropria, QString::fromLatin1(valor))});
    }
};

TEST_F(GuaranteeAssets, TheRealEstateSectionIsSkippedIn2010And2011)
{
    struct Caso {
        const char *tri;
        size_t avisos;
    };
    // 200904 and 201201 lie directly outside the skipped years and must still warn about the empty
    // section.
    for (const Caso &c : {Caso{"200904", 1}, Caso{"201004", 0}, Caso{"201104", 0}, Caso{"201201", 1}}) {
        Trimestre(QString::fromLatin1(c.tri));
        const auto achados = DoQuadro(Validar(), QStringLiteral("Ativo Imobiliários"));
        ASSERT_EQ(achados.size(), c.avisos) << c.tri;
        // The list is empty in the skipped years, so the first element may only be read when a
        // warning is due.
        if (c.avisos) {
            EXPECT_EQ(achados[0],
                      (Achado{QStringLiteral("aviso"),
                              QStringLiteral("Ativo Imobiliários"),
                              QStringLiteral("O Quadro Ativo Imobiliários não foi preenchido.")}));
        }
    }
}

TEST_F(GuaranteeAssets, EveryBrokenRuleOfARealEstateRowIsAnError)
{
    Trimestre(QStringLiteral("201504"));
    // This row keeps both rules and must add nothing. The next one breaks both and yields two
    // separate findings, unlike an investment, whose broken rules are joined into one.
    Imovel(QStringLiteral("123"), QStringLiteral("S"));
    Imovel(QStringLiteral("ABC"), QStringLiteral("X"));
    EXPECT_EQ(
        DoQuadro(Validar(), QStringLiteral("Ativo Imobiliários")),
        (std::vector<Achado>{
            {QStringLiteral("erro"),
             QStringLiteral("Ativo Imobiliários"),
             Linhas({QStringLiteral("O RGI deve ser um código numérico."), QStringLiteral("Valor Informado: ABC")})},
            {QStringLiteral("erro"), QStringLiteral("Ativo Imobiliários"), QStringLiteral("Rede Própria inválida.")}}));
}

TEST_F(GuaranteeAssets, AnEmptyInvestmentSectionIsTheWarningOnly)
{
    Trimestre(QStringLiteral("201504"));
    const auto achados = Validar();
    // Section names are compared letter for letter, and the empty-section warning uses another
    // name than the findings about rows. Both names are therefore queried.
    EXPECT_EQ(DoQuadro(achados, QStringLiteral("Ativo Invetimentos")),
              (std::vector<Achado>{{QStringLiteral("aviso"),
                                    QStringLiteral("Ativo Invetimentos"),
                                    QStringLiteral("Não foi informado o quadro Ativo Investimentos.")}}));
    EXPECT_TRUE(DoQuadro(achados, QStringLiteral("Ativo Investimentos")).empty());
}

TEST_F(GuaranteeAssets, TwoBrokenRulesOfAnInvestmentAreOneFinding)
{
    Trimestre(QStringLiteral("201504"));
    // A price or book value of 0 counts as not informed. The two sentences share one finding,
    // followed by a blank line and the custody and code that identify the row.
    Investimento(1, QStringLiteral("LTN2020"), "0", "0");
    EXPECT_EQ(DoQuadro(Validar(), QStringLiteral("Ativo Investimentos")),
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    QStringLiteral("Ativo Investimentos"),
                                    Linhas({QStringLiteral("O Preço Unitário não foi informado."),
                                            QStringLiteral("O Valor Contábil não foi informado."),
                                            QString(),
                                            QStringLiteral("Custódia: SELIC"),
                                            QStringLiteral("Código Ativo: LTN2020")})}}));
}

// Rows 1 and 2 agree in custody and code, so each is reported with the same text. Rows 3 and 4
// share a code but differ in custody, SELIC against CETIP, and are no duplicates.
TEST_F(GuaranteeAssets, ADuplicateInvestmentIsReportedOncePerRow)
{
    Trimestre(QStringLiteral("201504"));
    Investimento(1, QStringLiteral("LTN2020"));
    Investimento(2, QStringLiteral("LTN2020"));
    Investimento(3, QStringLiteral("LTN2021"));
    Investimento(4, QStringLiteral("LTN2021"), "10", "10", QStringLiteral("CETIP"));
    const QString texto = Linhas(
        {QStringLiteral("Já existe um ativo garantidor cadastrado com o mesmo tipo de custódia e código do ativo "),
         QStringLiteral("Custódia: SELIC     Código Ativo: LTN2020     Tipo Bem: 1     Tipo Outros: ")});
    const Achado duplicado{QStringLiteral("erro"), QStringLiteral("Ativo Investimentos"), texto};
    EXPECT_EQ(DoQuadro(Validar(), QStringLiteral("Ativo Investimentos")), (std::vector<Achado>{duplicado, duplicado}));
}

TEST_F(GuaranteeAssets, From201801TheInvestmentsAreNotChecked)
{
    Trimestre(QStringLiteral("201801"));
    // In 201504 a balance in 1221 without assets leads to findings, so this balance shows that the
    // check is really switched off.
    Conta(QStringLiteral("1221"), "0", "50");
    const auto achados = Validar();
    for (const Achado &a : achados) {
        // The short prefix covers both spellings of the investment section, and the next one
        // covers Ativos Vinculados as well as Ativos Garantidores. Ativo Imobiliários matches
        // neither, so real-estate findings may still appear.
        EXPECT_FALSE(a.quadro.startsWith(QStringLiteral("Ativo Inv"))) << a.quadro.toStdString();
        EXPECT_FALSE(a.quadro.startsWith(QStringLiteral("Ativos "))) << a.quadro.toStdString();
    }
}

TEST_F(GuaranteeAssets, ABalanceIn1221WithoutAnyAssetSection)
{
    Trimestre(QStringLiteral("201504"));
    Conta(QStringLiteral("1221"), "0", "1234.5");
    const auto achados = Validar();
    // One finding is expected although the Investimento section has one too, so the name must
    // match in full and not just at its start.
    EXPECT_EQ(DoQuadro(achados, QStringLiteral("Ativos Vinculados")),
              (std::vector<Achado>{
                  {QStringLiteral("erro"),
                   QStringLiteral("Ativos Vinculados"),
                   Linhas({QStringLiteral("Existe Saldo de Garantia Financeira na Conta 1221, porém quadros de "
                                          "Ativo Vinculado não foram informados."),
                           QStringLiteral("Saldo 1221: 1.234,50")})}}));
    // With no investment rows the book value is 0,00, and the sum of both accounts, 0,00 +
    // 1.234,50, differs from it. This is a warning, while the missing sections are an error.
    EXPECT_EQ(DoQuadro(achados, QStringLiteral("Ativos Vinculados - Investimento")),
              (std::vector<Achado>{
                  {QStringLiteral("aviso"),
                   QStringLiteral("Ativos Vinculados - Investimento"),
                   Linhas({QStringLiteral("O saldo final da conta 1221 + 1311 diverge do saldo de valor contábil "
                                          "informado no quadro Ativos Vinculados investimentos"),
                           QStringLiteral("Saldo final 1311 (0,00) + 1221 (1.234,50) = 1.234,50"),
                           QStringLiteral("Valor Contábil Ativos Vinculados: 0,00")})}}));
}

TEST_F(GuaranteeAssets, TheSectionsAreNamedGuaranteeAssetsFrom201601)
{
    Trimestre(QStringLiteral("201601"));
    Conta(QStringLiteral("1311"), "0", "30");
    Conta(QStringLiteral("1221"), "0", "10");
    Investimento(1, QStringLiteral("LTN2020"), "10", "40");
    // The real estate is worth 99, but no account of group 133 has a balance, which is the error
    // expected below.
    Imovel(QStringLiteral("123"), QStringLiteral("S"), "99");
    const auto achados = Validar();
    // 30 + 10 equals the book value of the investments: no divergence; no real-estate balance in group 133.
    EXPECT_TRUE(DoQuadro(achados, QStringLiteral("Ativos Garantidores - Investimento")).empty());
    EXPECT_TRUE(DoQuadro(achados, QStringLiteral("Ativos Vinculados")).empty());
    EXPECT_EQ(
        DoQuadro(achados, QStringLiteral("Ativos Garantidores - Imobilizado")),
        (std::vector<Achado>{{QStringLiteral("erro"),
                              QStringLiteral("Ativos Garantidores - Imobilizado"),
                              QStringLiteral("Existe saldo no quadro Ativo Imobilizado e não existe Saldo Contábil de "
                                             "Imóveis no grupo 133")}}));
}

// The investments are worth 20, which matches 13111 but not the 30 in 1311, so reading the wrong
// account would give a finding. For real estate the 5 in 133119012 is enough even though the row
// says 99: a balance has to exist, but the amounts need not agree.
TEST_F(GuaranteeAssets, Before201301TheBalanceOf13111IsRead)
{
    Trimestre(QStringLiteral("201204"));
    Conta(QStringLiteral("1311"), "0", "30");
    Conta(QStringLiteral("13111"), "0", "20");
    Conta(QStringLiteral("133119012"), "0", "5");
    Investimento(1, QStringLiteral("LTN2020"), "10", "20");
    Imovel(QStringLiteral("123"), QStringLiteral("S"), "99");
    const auto achados = Validar();
    EXPECT_TRUE(DoQuadro(achados, QStringLiteral("Ativos Vinculados - Investimento")).empty());
    EXPECT_TRUE(DoQuadro(achados, QStringLiteral("Ativos Vinculados - Imobilizado")).empty());
}

TEST_F(GuaranteeAssets, EachFindingAboutOneAssetNamesItsRow)
{
    Trimestre(QStringLiteral("201504"));
    // One row breaks two rules and gives two findings, so its key is expected twice.
    Imovel(QStringLiteral("ABC"), QStringLiteral("X"));
    // Two broken rules in an investment make one finding, so key 1 appears once. Rows 2 and 3 are
    // duplicates of each other, and each finding carries the key of its own row although the texts
    // are equal.
    Investimento(1, QStringLiteral("LTN2019"), "0", "0");
    Investimento(2, QStringLiteral("LTN2020"));
    Investimento(3, QStringLiteral("LTN2020"));
    const auto achados = ValidarComChaves();
    // The expected key comes from the same class the views use to read it, so the test does not
    // depend on how the key is written.
    const QString imovel = AtivoGarantidorDados::ChaveImobiliario(QStringLiteral("ABC"));
    EXPECT_EQ(Chaves(DoQuadro(achados, QStringLiteral("Ativo Imobiliários"))), (QStringList{imovel, imovel}));
    EXPECT_EQ(Chaves(DoQuadro(achados, QStringLiteral("Ativo Investimentos"))),
              (QStringList{AtivoGarantidorDados::ChaveInvestimento(1),
                           AtivoGarantidorDados::ChaveInvestimento(2),
                           AtivoGarantidorDados::ChaveInvestimento(3)}));
    // The views read their rows back from the key.
    EXPECT_TRUE(AtivoGarantidorDados::LerChave(imovel).Imobiliario);
    EXPECT_EQ(AtivoGarantidorDados::LerChave(imovel).Valor, QStringLiteral("ABC"));
    EXPECT_FALSE(AtivoGarantidorDados::LerChave(AtivoGarantidorDados::ChaveInvestimento(3)).Imobiliario);
    // The row id comes back as text, not as a number.
    EXPECT_EQ(AtivoGarantidorDados::LerChave(AtivoGarantidorDados::ChaveInvestimento(3)).Valor, QStringLiteral("3"));
    // An account code is not an asset key, and reading one gives an empty value instead of a wrong
    // row.
    EXPECT_TRUE(AtivoGarantidorDados::LerChave(QStringLiteral("121111011")).Valor.isEmpty());
    // A finding about the whole section names no row.
    Trimestre(QStringLiteral("201502"));
    // 201502 has no asset rows, so what remains is the warning about the empty section.
    for (const Achado &a : DoQuadro(ValidarComChaves(), QStringLiteral("Ativo Imobiliários")))
        EXPECT_TRUE(a.chave.isEmpty()) << a.erro.toStdString();
}

} // namespace valida_financeiro_ativos_test
