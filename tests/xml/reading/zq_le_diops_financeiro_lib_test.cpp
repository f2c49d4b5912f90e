#include "xml/reading/zq_le_diops_financeiro_lib.h"

#include "periods/periods_xml_services.h"
#include "tests/xml/reading/reading_test_tools.h"
#include "xml/reading/xml_reading_services.h"

using reading_test::ErrorOf;
using reading_test::Fixture;

TEST(ZQLeDIOPSFinanceiroLib, LayoutAndQuarterOfEachFixture)
{
    struct Case {
        const char *file;
        bool novo;
        const char *trimestre;
    } cases[] = {
        {"financeiro_ate2015_ans.xml", false, "201504"},
        {"financeiro_ate2015_maiusculas.xml", false, "201504"},
        {"financeiro_ate2015_sem_prefixo.xml", false, "201504"},
        {"financeiro_2016_sem_prefixo.xml", true, "201703"},
        {"financeiro_2016_tns.xml", true, "201703"},
        {"financeiro_2016_ans.xml", true, "201703"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(TZQLeDIOPSFinanceiroLib::EModeloNovo(Fixture(c.file)), c.novo);
        EXPECT_EQ(TZQLeDIOPSFinanceiroLib::GetTrimestreFromXML(Fixture(c.file)), QString::fromLatin1(c.trimestre));
    }
    // "ans:identificador" only after ten elements: the new layout, whose
    // identification is then missing.
    const QString dez = Fixture(QStringLiteral("identificador_apos_dez_elementos.xml"));
    EXPECT_TRUE(TZQLeDIOPSFinanceiroLib::EModeloNovo(dez));
    EXPECT_EQ(ErrorOf([&] { TZQLeDIOPSFinanceiroLib::GetTrimestreFromXML(dez); }),
              QStringLiteral("A TAG de identificação do xml não foi encontrada.\r\n"
                             "Verifique se o xml que está sendo importado corresponde ao Trimestre selecionado\r\n\r\n"
                             "TAG: ans:identificacao"));
}

TEST(ZQLeDIOPSFinanceiroLib, FileWithoutElementsIsTheNewLayout)
{
    diops::test::TempFolder dir;
    const QString f = reading_test::Write(dir, QStringLiteral("vazio.xml"), "<?xml version=\"1.0\"?>\n");
    EXPECT_TRUE(TZQLeDIOPSFinanceiroLib::EModeloNovo(f));
}

TEST(ZQLeDIOPSFinanceiroLib, FileCutAfterItsIdentificationStillGivesLayoutAndQuarter)
{
    diops::test::TempFolder dir;
    struct Case {
        const char *file;
        const char *fim;
        bool novo;
        const char *trimestre;
    } cases[] = {
        {"financeiro_ate2015_ans.xml", "</ans:identificador>", false, "201504"},
        {"financeiro_2016_tns.xml", "</tns:identificacao>", true, "201703"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QByteArray bytes = reading_test::Bytes(Fixture(c.file));
        bytes.truncate(bytes.indexOf(c.fim) + qstrlen(c.fim) + 3);
        const QString f = reading_test::Write(dir, QStringLiteral("cortado.xml"), bytes);
        EXPECT_EQ(TZQLeDIOPSFinanceiroLib::EModeloNovo(f), c.novo);
        EXPECT_EQ(TZQLeDIOPSFinanceiroLib::GetTrimestreFromXML(f), QString::fromLatin1(c.trimestre));
    }
}

TEST(ZQLeDIOPSFinanceiroLib, RefusesWhatIsNotAFinancialFiling)
{
    const QString f = Fixture(QStringLiteral("financeiro_ate2015_transacao_cadastral.xml"));
    EXPECT_EQ(ErrorOf([&] { TZQLeDIOPSFinanceiroLib::GetTrimestreFromXML(f); }),
              QStringLiteral("O arquivo ") + f + QStringLiteral(" não é um arquivo XML Financeiro do DIOPS"));
    EXPECT_FALSE(ErrorOf([] { TZQLeDIOPSFinanceiroLib::EModeloNovo(Fixture(QStringLiteral("entidade_externa.xml"))); })
                     .isEmpty());
}

TEST(XmlReadingServices, TrialBalanceOfEitherLayoutForTheImport)
{
    XmlReadingServices::Register();
    using namespace PeriodsXmlServices;
    EXPECT_EQ(KVServiceRegistry::Get(GetTrimestreFromXML)(Fixture(QStringLiteral("financeiro_2016_tns.xml"))),
              QStringLiteral("201703"));

    const TBalanceteXML legado = KVServiceRegistry::Get(LerBalancete)(Fixture(QStringLiteral("financeiro_ate2015_secoes.xml")), false);
    EXPECT_TRUE(legado.Financeiro);
    EXPECT_EQ(legado.Registro, QStringLiteral("123456"));
    EXPECT_EQ(legado.Periodo, QStringLiteral("201501"));
    ASSERT_EQ(legado.Linhas.size(), 3);
    EXPECT_EQ(legado.Linhas[0].Conta, QStringLiteral(" 1 "));
    EXPECT_EQ(legado.Linhas[0].Descricao, QStringLiteral("Ativo"));
    EXPECT_EQ(legado.Linhas[0].Debitos, QStringLiteral("5,25"));
    EXPECT_EQ(legado.Linhas[0].SaldoFinal, QStringLiteral("15,25"));

    const TBalanceteXML novo = KVServiceRegistry::Get(LerBalancete2016)(Fixture(QStringLiteral("financeiro_2016_quadros.xml")), false);
    EXPECT_TRUE(novo.Financeiro);
    EXPECT_EQ(novo.Periodo, QStringLiteral("201604"));
    ASSERT_EQ(novo.Linhas.size(), 1);
    EXPECT_EQ(novo.Linhas[0].SaldoAnterior, QStringLiteral("1,5"));
    EXPECT_EQ(novo.Linhas[0].Creditos, QStringLiteral("0,5"));
    KVServiceRegistry::Unregister(GetTrimestreFromXML);
    KVServiceRegistry::Unregister(LerBalancete);
    KVServiceRegistry::Unregister(LerBalancete2016);
}
