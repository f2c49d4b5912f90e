/*
 * Exercises the reader for the older DIOPS financial XML layout, whose identification element is
 * identificador. The reader is stateful: AbrirArquivo comes first, then LerTodos or single Ler
 * methods add entries to public lists on the object. Only the trial balance is emptied before it
 * is read again, so how often a section is read affects the result. Besides plain section
 * contents, the tests pin down how values pass from a group to its assets or from one row to the
 * next, and how errors reach the caller.
 */
#include "xml/reading/zq_le_diops_financeiro.h"

#include "tests/support/test_amount.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"

#include <gtest/gtest.h>

using namespace diops::test;

namespace zq_le_diops_financeiro_test {

using namespace Qt::StringLiterals;
using namespace ZQLeDIOPSFinanceiro;

TEST(TZQLeDIOPSFinanceiro, IdentificationOfEachPrefixForm)
{
    for (const char *f : {"financeiro_ate2015_ans.xml", "financeiro_ate2015_sem_prefixo.xml"}) {
        SCOPED_TRACE(f);
        TZQLeDIOPSFinanceiro r;
        r.AbrirArquivo(FiledXml(QString::fromLatin1(f)));
        EXPECT_TRUE(r.IsValidXMLFinanceiro());
        EXPECT_EQ(r.Competencia, u"201504"_s);
        // Blanks around the company name are kept as they stand in the file.
        EXPECT_EQ(r.Identificador.RazaoSocial, u" Operadora Teste "_s);
        r.LerBalancete();
        ASSERT_EQ(r.ListBalancete.size(), 0u); // the trial balance of this fixture stands outside the groups
    }
    TZQLeDIOPSFinanceiro outro;
    outro.AbrirArquivo(FiledXml(u"financeiro_2016_tns.xml"_s));
    // A file of the other layout opens normally but leaves the prefix empty; the error comes only
    // with LerIdentificador.
    EXPECT_EQ(outro.GetPrefixo(), QString());
    EXPECT_TRUE(ErrorMessage([&] { outro.LerIdentificador(); }).endsWith(u"TAG: identificador"_s));
    // Reading before AbrirArquivo raises an error rather than giving an empty list.
    EXPECT_EQ(ErrorMessage([] { TZQLeDIOPSFinanceiro().LerBalancete(); }), u"Erro. O arquivo não está aberto"_s);
    // The last two digits are the quarter, not the month: March is month 3 and falls in quarter 1,
    // hence 201501. DDMMAAAA reorders a year-month-day text, so 2015-10-01 becomes day 01, month
    // 10.
    EXPECT_EQ(TZQLeDIOPSFinanceiro::RetornaTrimestre(KVDate::EncodeDate(2015, 3, 31)), u"201501"_s);
    EXPECT_EQ(TZQLeDIOPSFinanceiro::DDMMAAAA(u"2015-10-01"_s), u"01/10/2015"_s);
}

// Loads every list checked below with a single LerTodos, then repeats individual readers to show
// which of them replace their entries and which add to them.
TEST(TZQLeDIOPSFinanceiro, SectionsIntoTheirLists)
{
    TZQLeDIOPSFinanceiro r;
    r.AbrirArquivo(FiledXml(u"financeiro_ate2015_secoes.xml"_s));
    r.LerIdentificador();
    EXPECT_EQ(r.GetCompetencia(), u"201501"_s);
    r.LerTodos();
    r.LerBalancete(); // emptied first: not listed twice
    ASSERT_EQ(r.ListBalancete.size(), 3u);
    EXPECT_EQ(r.ListBalancete[0]->Conta, u" 1 "_s);
    EXPECT_EQ(r.ListBalancete[0]->Debitos, 5.25_v);
    EXPECT_EQ(r.ListBalancete[0]->Descricao, u"Ativo"_s);
    EXPECT_EQ(r.ListBalancete[2]->Conta, u"2"_s);

    ASSERT_EQ(r.ListFluxoCaixa.size(), 1u);
    EXPECT_EQ(r.ListFluxoCaixa[0]->Valor, -7.5_v);

    ASSERT_EQ(r.ListIdadeSaldoPassivo.size(), 1u);
    EXPECT_EQ(r.ListIdadeSaldoPassivo[0]->Dias, u"30"_s);
    // Eventos stays text, with the decimal point of the file, while titulosencargos in the same
    // entry is a number.
    EXPECT_EQ(r.ListIdadeSaldoPassivo[0]->Eventos, u"1.5"_s);
    EXPECT_EQ(r.ListIdadeSaldoPassivo[0]->titulosencargos, 3_v);
    ASSERT_EQ(r.ListIdadeSaldoAtivo.size(), 2u);
    EXPECT_EQ(r.ListIdadeSaldoAtivo[0]->individualPos, 5_v);
    // Row order in the file therefore affects the result: moving or removing the first row would
    // change Dias in the second.
    EXPECT_EQ(r.ListIdadeSaldoAtivo[1]->Dias, u"30"_s); // carried over from the row before

    ASSERT_EQ(r.ListSolvenciaParticipacaoCogenere.size(), 2u);
    // Both kinds share one list, and Tipo is what tells them apart.
    EXPECT_EQ(r.ListSolvenciaParticipacaoCogenere[0]->Tipo, TTIpoSolvencia::Operadora);
    EXPECT_EQ(r.ListSolvenciaParticipacaoCogenere[1]->Tipo, TTIpoSolvencia::Seguradora);
    EXPECT_EQ(r.ListSolvenciaLancInformacoes.size(), 1u);

    ASSERT_EQ(r.ListIntercambio.size(), 1u);
    EXPECT_EQ(r.ListIntercambio[0]->TipoIntercambio, TTipoIntercambio::IntercambioAPagar);

    ASSERT_EQ(r.ListSegregacao.size(), 1u);
    EXPECT_EQ(r.ListSegregacao[0]->TipoSinistro, TTipoSinistro::ProvEventoSinistrosLiq60);
    EXPECT_EQ(r.ListSegregacao[0]->EventoSinistrosPos, 2_v);

    ASSERT_EQ(r.ListCoberturaAssistencialHospitalar.size(), 1u);
    ASSERT_EQ(r.ListCoberturaAssistencialOdontologica.size(), 2u);
    EXPECT_EQ(r.ListCoberturaAssistencialOdontologica[0]->valorOdontologicoRC, 7_v);
    EXPECT_EQ(r.ListCoberturaAssistencialOdontologica[1]->Plano, u"P3"_s);
    EXPECT_EQ(r.ListCoberturaAssistencialOdontologica[1]->valorOdontologicoRC, 7_v);
    EXPECT_EQ(r.ListCoberturaAssistencialOdontologica[1]->valorOdontologicoIE, 5_v);

    ASSERT_EQ(r.ListLancContaCorrenteCooperado.size(), 1u);
    EXPECT_EQ(r.ListLancContaCorrenteCooperado[0]->qtdeParcelas, 3);
    EXPECT_EQ(r.ListLancContaCorrenteCooperado[0]->dataCompetencia, 0);

    // Every other reader appends: a second run lists a section twice.
    r.LerFluxoCaixa();
    // One entry from LerTodos plus one from this call makes two. Code that wants each entry once
    // must not call LerTodos and then a section reader on the same object, except for
    // LerBalancete.
    EXPECT_EQ(r.ListFluxoCaixa.size(), 2u);
}

// An asset first takes the values of its enclosing group, then its own on top. The group gives
// custody C1 and type G: the investment keeps C1 but replaces G with its own I, while the property
// has no type of its own and stays G.
TEST(TZQLeDIOPSFinanceiro, BoundAssetsAreMappedFromTheirGroupThenThemselves)
{
    diops::test::TempFolder dir;
    const QString arquivo = WriteFile(
        dir.file(u"ativos.xml"_s),
        "<ans:diopsFinanc "
        "xmlns:ans=\"x\"><ans:identificador/><ans:ativoVinculado><ans:grupo><ans:custodia>C1</ans:custodia>"
        "<ans:tipoBem>G</ans:tipoBem>"
        "<ans:AtivoInvest><ans:codigo>X1</ans:codigo><ans:tipoBem>I</ans:tipoBem><ans:quantidade>2.5</ans:quantidade>"
        "</ans:AtivoInvest><ans:outro/>"
        "<ans:AtivoImovel><ans:rgi>R1</ans:rgi><ans:endereco><ans:cep>01000000</ans:cep></ans:endereco></"
        "ans:AtivoImovel>"
        "</ans:grupo><ans:grupo><ans:AtivoInvest><ans:codigo>X2</ans:codigo></ans:AtivoInvest></ans:grupo>"
        "</ans:ativoVinculado></ans:diopsFinanc>");
    TZQLeDIOPSFinanceiro r;
    r.AbrirArquivo(arquivo);
    r.LerAtivoVinculado();
    ASSERT_EQ(r.AtivoVinculado.ListAtivoInvestimento.size(), 2u);
    const TAtivoInvestimento &primeiro = *r.AtivoVinculado.ListAtivoInvestimento[0];
    EXPECT_EQ(primeiro.Custodia, u"C1"_s);
    EXPECT_EQ(primeiro.Codigo, u"X1"_s);
    EXPECT_EQ(primeiro.TipoBem, u"I"_s); // the element's own value over the group's
    EXPECT_DOUBLE_EQ(primeiro.Quantidade, 2.5);
    EXPECT_EQ(r.AtivoVinculado.ListAtivoInvestimento[1]->Codigo, u"X2"_s);
    // Nothing leaks from one group into the next: the second group has no custody, so C1 must not
    // reappear. Null, rather than just empty, shows that the field was never set.
    EXPECT_TRUE(r.AtivoVinculado.ListAtivoInvestimento[1]->Custodia.isNull());
    ASSERT_EQ(r.AtivoVinculado.ListAtivoImobiliario.size(), 1u);
    EXPECT_EQ(r.AtivoVinculado.ListAtivoImobiliario[0]->RGI, u"R1"_s);
    EXPECT_EQ(r.AtivoVinculado.ListAtivoImobiliario[0]->TipoBem, u"G"_s);
    // The postal code sits one level deeper, inside endereco, yet ends up directly on the asset.
    // As text it keeps its leading zero.
    EXPECT_EQ(r.AtivoVinculado.ListAtivoImobiliario[0]->CEP, u"01000000"_s);
}

// An empty amount must raise an error that passes out of the section reader, not turn into zero.
// Only the existence of a message is checked, whereas the test of the newer reader fixes its exact
// text.
TEST(TZQLeDIOPSFinanceiro, ConversionErrorReachesTheCaller)
{
    diops::test::TempFolder dir;
    QByteArray bytes = ReadExistingFile(FiledXml(u"financeiro_ate2015_secoes.xml"_s));
    // If this text were no longer in the fixture, replace would change nothing, the read would
    // succeed and the check below would fail, so a changed fixture cannot go unnoticed.
    bytes.replace("<ans:valor>-7.5</ans:valor>", "<ans:valor></ans:valor>");
    TZQLeDIOPSFinanceiro r;
    r.AbrirArquivo(WriteFile(dir.file(u"erro.xml"_s), bytes));
    EXPECT_FALSE(ErrorMessage([&] { r.LerFluxoCaixa(); }).isEmpty());
}

} // namespace zq_le_diops_financeiro_test
