#include "xml/reading/zq_le_diops_financeiro_lib.h"

#include "tests/xml/reading/reading_test_tools.h"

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
