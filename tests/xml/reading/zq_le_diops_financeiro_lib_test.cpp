/*
 * Checks the helpers that tell the two DIOPS financial XML layouts apart and extract the quarter
 * from a file, then the registered services through which an import reads the trial balance of
 * either layout. The helpers take a path and keep no reader object for the caller. The services
 * are fetched from a registry by key, so Register has to run before the first Get, and they hand
 * their results back through callbacks. Quarters are text made of the year and a two-digit quarter
 * number, such as 201504.
 */
#include "xml/reading/zq_le_diops_financeiro_lib.h"

#include "periods/periods_xml_services.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"
#include "xml/reading/xml_reading_services.h"

#include <gtest/gtest.h>

namespace zq_le_diops_financeiro_lib_test {

using namespace diops::test;

// Layout and quarter must not depend on the prefix. Both helpers get the path and open the file on
// their own, so neither needs the other to have run first.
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
        EXPECT_EQ(TZQLeDIOPSFinanceiroLib::EModeloNovo(FiledXml(c.file)), c.novo);
        EXPECT_EQ(TZQLeDIOPSFinanceiroLib::GetTrimestreFromXML(FiledXml(c.file)), QString::fromLatin1(c.trimestre));
    }
    // "ans:identificador" only after ten elements: the new layout, whose
    // identification is then missing.
    const QString dez = FiledXml(QStringLiteral("identificador_apos_dez_elementos.xml"));
    // The layout check answers without an error even though the identification cannot be found;
    // the failure appears only when the quarter is requested. That message shows the tag with the
    // prefix used in the file.
    EXPECT_TRUE(TZQLeDIOPSFinanceiroLib::EModeloNovo(dez));
    EXPECT_EQ(ErrorMessage([&] { TZQLeDIOPSFinanceiroLib::GetTrimestreFromXML(dez); }),
              QStringLiteral("A TAG de identificação do xml não foi encontrada.\r\n"
                             "Verifique se o xml que está sendo importado corresponde ao Trimestre selecionado\r\n\r\n"
                             "TAG: ans:identificacao"));
}

// With no element to judge by, the answer falls back to the new layout instead of an error. A true
// result therefore does not prove that the file is a usable filing.
TEST(ZQLeDIOPSFinanceiroLib, FileWithoutElementsIsTheNewLayout)
{
    diops::test::TempFolder dir;
    const QString f = WriteFile(dir.file(QStringLiteral("vazio.xml")), "<?xml version=\"1.0\"?>\n");
    EXPECT_TRUE(TZQLeDIOPSFinanceiroLib::EModeloNovo(f));
}

// Neither helper may read on to the end of the document: once the identification is complete, a
// broken remainder must not matter.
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
        QByteArray bytes = ReadExistingFile(FiledXml(c.file));
        // Keeps everything up to the closing tag plus three more bytes, leaving the outer elements
        // open. Both tags are 20 bytes long, so one found at byte 500 cuts the file at 523. If the
        // tag were absent, indexOf would give -1 and only 22 bytes would remain, failing the
        // checks below.
        bytes.truncate(bytes.indexOf(c.fim) + qstrlen(c.fim) + 3);
        const QString f = WriteFile(dir.file(QStringLiteral("cortado.xml")), bytes);
        EXPECT_EQ(TZQLeDIOPSFinanceiroLib::EModeloNovo(f), c.novo);
        EXPECT_EQ(TZQLeDIOPSFinanceiroLib::GetTrimestreFromXML(f), QString::fromLatin1(c.trimestre));
    }
}

// The refusal repeats the path exactly as it was passed in. For the file with an external entity
// only the presence of an error is required, not its wording.
TEST(ZQLeDIOPSFinanceiroLib, RefusesWhatIsNotAFinancialFiling)
{
    const QString f = FiledXml(QStringLiteral("financeiro_ate2015_transacao_cadastral.xml"));
    EXPECT_EQ(ErrorMessage([&] { TZQLeDIOPSFinanceiroLib::GetTrimestreFromXML(f); }),
              QStringLiteral("O arquivo ") + f + QStringLiteral(" não é um arquivo XML Financeiro do DIOPS"));
    EXPECT_FALSE(ErrorMessage([] {
                     TZQLeDIOPSFinanceiroLib::EModeloNovo(FiledXml(QStringLiteral("entidade_externa.xml")));
                 }).isEmpty());
}

TEST(XmlReadingServices, TrialBalanceOfEitherLayoutForTheImport)
{
    XmlReadingServices::Register();
    using namespace PeriodsXmlServices;
    EXPECT_EQ(KVServiceRegistry::Get(GetTrimestreFromXML)(FiledXml(QStringLiteral("financeiro_2016_tns.xml"))),
              QStringLiteral("201703"));

    // The service returns nothing itself: the identification arrives through one callback and the
    // lines, one at a time, through the other. Both write to variables held by reference, so they
    // must be called before the service returns.
    const auto ler =
        [](const TKVServiceKey<void(const QString &, bool, const TConferirIdentificacao &, const TAoLerLinhaXML &)>
               &chave,
           const QString &arquivo,
           TIdentificacaoXML &id) {
            QList<TLinhaBalanceteXML> linhas;
            KVServiceRegistry::Get(chave)(
                arquivo,
                false,
                [&](const TIdentificacaoXML &i) { id = i; },
                [&](const TLinhaBalanceteXML &l) { linhas.append(l); });
            return linhas;
        };
    TIdentificacaoXML legado;
    const QList<TLinhaBalanceteXML> linhasLegado = ler(
        LerBalancete, FiledXml(QStringLiteral("financeiro_ate2015_secoes.xml")), legado);
    EXPECT_TRUE(legado.Financeiro);
    EXPECT_EQ(legado.Registro, QStringLiteral("123456"));
    EXPECT_EQ(legado.Periodo, QStringLiteral("201501"));
    ASSERT_EQ(linhasLegado.size(), 3);
    // Blanks around the account survive, so any trimming is left to the receiver. Amounts arrive
    // as text with a decimal comma, unlike the numeric fields of the reader classes.
    EXPECT_EQ(linhasLegado[0].Conta, QStringLiteral(" 1 "));
    EXPECT_EQ(linhasLegado[0].Descricao, QStringLiteral("Ativo"));
    EXPECT_EQ(linhasLegado[0].Debitos, QStringLiteral("5,25"));
    EXPECT_EQ(linhasLegado[0].SaldoFinal, QStringLiteral("15,25"));
    // Only a lower bound, so that edits to the fixture do not break the test.
    EXPECT_GT(linhasLegado[0].Linha, 1);

    TIdentificacaoXML novo;
    const QList<TLinhaBalanceteXML> linhasNovo = ler(
        LerBalancete2016, FiledXml(QStringLiteral("financeiro_2016_quadros.xml")), novo);
    EXPECT_TRUE(novo.Financeiro);
    EXPECT_EQ(novo.Periodo, QStringLiteral("201604"));
    ASSERT_EQ(linhasNovo.size(), 1);
    // The file holds 1.5 in saldoInicial; the service delivers it as SaldoAnterior with a comma,
    // matching the form used for the older layout.
    EXPECT_EQ(linhasNovo[0].SaldoAnterior, QStringLiteral("1,5"));
    EXPECT_EQ(linhasNovo[0].Creditos, QStringLiteral("0,5"));
    // The registry is shared by the whole process, so the keys used here are removed again before
    // other tests run.
    KVServiceRegistry::Unregister(GetTrimestreFromXML);
    KVServiceRegistry::Unregister(LerBalancete);
    KVServiceRegistry::Unregister(LerBalancete2016);
}

} // namespace zq_le_diops_financeiro_lib_test
