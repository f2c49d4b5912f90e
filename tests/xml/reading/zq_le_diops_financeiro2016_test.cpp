/*
 * Exercises the reader for the DIOPS financial XML layout whose identification element is
 * identificacao. A test opens a file with AbrirArquivo, calls the Ler method of a section, and
 * then inspects the public list or struct which that call filled on the reader object. Input is a
 * stored fixture, a small document written to a temporary folder, or a fixture with a few bytes
 * replaced to reach one particular case. The profit-and-loss test at the end also opens a test
 * database, because account identifiers are turned into codes there.
 */
#include "xml/reading/zq_le_diops_financeiro2016.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_query.h"
#include "tests/support/test_amount.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"

#include <gtest/gtest.h>

using namespace diops::test;

namespace zq_le_diops_financeiro2016_test {

using namespace Qt::StringLiterals;
using namespace ZQxmlFinanceiro2016;

// The same period and registration must come out whether element names carry no prefix, tns: or
// ans:. LerIdentificador is not called in the loop: both values are already in place once the file
// is open and IsValidXMLFinanceiro has run.
TEST(TZQLeDIOPSFinanceiro2016, IdentificationOfEachPrefix)
{
    for (const char *f : {"financeiro_2016_sem_prefixo.xml", "financeiro_2016_tns.xml", "financeiro_2016_ans.xml"}) {
        SCOPED_TRACE(f);
        TZQLeDIOPSFinanceiro2016 r;
        r.AbrirArquivo(FiledXml(QString::fromLatin1(f)));
        EXPECT_TRUE(r.IsValidXMLFinanceiro());
        EXPECT_EQ(r.Competencia, u"201703"_s);
        EXPECT_EQ(r.identificador.Registro, u"123456"_s);
    }
    // A file of the older layout opens without complaint and fails only when the identification is
    // read. The message ends in the bare tag name, with no prefix before it, so callers cannot
    // rely on AbrirArquivo to reject the wrong layout.
    TZQLeDIOPSFinanceiro2016 legado;
    legado.AbrirArquivo(FiledXml(u"financeiro_ate2015_ans.xml"_s));
    EXPECT_TRUE(ErrorMessage([&] { legado.LerIdentificador(); }).endsWith(u"TAG: identificacao"_s));
}

TEST(TZQLeDIOPSFinanceiro2016, QuadrosWithoutLookUps)
{
    TZQLeDIOPSFinanceiro2016 r;
    r.AbrirArquivo(FiledXml(u"financeiro_2016_quadros.xml"_s));
    EXPECT_EQ(r.GetPrefixo(), u"tns:"_s);
    r.LerIdentificador();
    EXPECT_EQ(r.Competencia, u"201604"_s);

    r.LerBalancete();
    ASSERT_EQ(r.ListBalancete.size(), 1u);
    EXPECT_EQ(r.ListBalancete[0]->SaldoInicial, 1.5_v);

    // The amounts of the first entry agree with each other: 150 less 15 paid leaves 135.
    // DataCompetencia is held as text in year-month-day order.
    r.LerIN20();
    ASSERT_EQ(r.ListIN20.size(), 2u);
    EXPECT_EQ(r.ListIN20[0]->ValorInicial, 150_v);
    EXPECT_EQ(r.ListIN20[0]->ValorPago, 15_v);
    EXPECT_EQ(r.ListIN20[0]->valorSaldoFinal, 135_v);
    EXPECT_EQ(r.ListIN20[0]->DataCompetencia, u"2016-12-31"_s);
    EXPECT_EQ(r.ListIN20[1]->DataCompetencia, u"2016-01-01"_s);

    r.LerCPRepassar();
    ASSERT_EQ(r.ListCPRepassar.size(), 2u);
    // AnoMes has a hyphen in this section ("2016-01") but none in CPReceber and ListMovPESL
    // ("201603", "201601"). Values from different sections therefore cannot be compared as plain
    // text.
    EXPECT_EQ(r.ListCPRepassar[1]->AnoMes, u"2016-01"_s);
    EXPECT_EQ(r.ListCPRepassar[1]->Movimentacao, 2);

    r.LerCPReceber();
    // ReceitaProRata belongs to the section as a whole and is stored once, beside the list of
    // entries rather than in each of them.
    EXPECT_TRUE(r.CPReceber.ReceitaProRata);
    ASSERT_EQ(r.CPReceber.ListaLancamento.size(), 2u);
    EXPECT_EQ(r.CPReceber.ListaLancamento[0]->AnoMes, u"201603"_s);
    EXPECT_EQ(r.CPReceber.ListaLancamento[0]->TipoPlano, u"P"_s);
    EXPECT_EQ(r.CPReceber.ListaLancamento[1]->TipoPlano, u"C"_s);

    r.LerMovPESL();
    ASSERT_EQ(r.ListMovPESL.size(), 1u);
    EXPECT_EQ(r.ListMovPESL[0]->AnoMes, u"201601"_s);

    r.LerSegregacao();
    ASSERT_EQ(r.ListSegregacao.size(), 1u);
    // The fixture marks this section with grandePorte="true", which selects the 30-day kind;
    // SegregationByLargeOperatorAttribute covers the other values.
    EXPECT_EQ(r.ListSegregacao[0]->TipoSinistro, TTipoSinistro::ProvEventoSinistrosLiq30);
    EXPECT_EQ(r.ListSegregacao[0]->EventosSinistrosPos, 2_v);

    r.LerCreditosDebitosCRC();
    ASSERT_EQ(r.ListCreditosDebitosCRC.size(), 2u);
    EXPECT_EQ(r.ListCreditosDebitosCRC[1]->Operadora, u"111111"_s);
    EXPECT_EQ(r.ListCreditosDebitosCRC[1]->Movimentacao, u"M2"_s);

    r.LerFundosInvestimentosCRC();
    // A section that yields no entries leaves its list empty and raises no error.
    EXPECT_TRUE(r.ListFundosInvestimentosCRC.empty());

    r.LerIntercambioEventual();
    ASSERT_EQ(r.ListIntercambioEventual.size(), 3u);
    EXPECT_EQ(r.ListIntercambioEventual[0]->TipoIntercambio, TTipoIntercambio::IntercambioAFaturar);
    EXPECT_EQ(r.ListIntercambioEventual[1]->TipoIntercambio, TTipoIntercambio::IntercambioAReceber);
    EXPECT_EQ(r.ListIntercambioEventual[2]->TipoIntercambio, TTipoIntercambio::IntercambioAPagar);
}

// Children are sorted into lists by element name, even when kinds alternate, and keep their file
// order within a list. Section readers also work straight after AbrirArquivo, without
// LerIdentificador.
TEST(TZQLeDIOPSFinanceiro2016, ChildrenByNameIntoTheirLists)
{
    TempFolder dir;
    const QString arquivo = WriteFile(
        dir.file(u"por_nome.xml"_s),
        "<diops><identificacao><ano>2016</ano><trimestre>1</trimestre></identificacao>"
        "<ativoGarantidor><ativoInvestimento><emissor>E1</emissor></ativoInvestimento><outro/>"
        "<ativoImobiliario><rgi>R1</rgi></ativoImobiliario><ativoInvestimento><emissor>E2</emissor></ativoInvestimento>"
        "</ativoGarantidor>"
        "<idadeSaldo><passivo><vencimento>30</vencimento></passivo><ativo><vencimento>60</vencimento></ativo>"
        "<ativo><vencimento>90</vencimento></ativo></idadeSaldo>"
        "<intercambioEventual><aReceber><saldo>1</saldo></aReceber><aPagar><saldo>2</saldo></aPagar>"
        "<aFaturar><saldo>3</saldo></aFaturar><outro><saldo>4</saldo></outro></intercambioEventual></diops>");
    TZQLeDIOPSFinanceiro2016 r;
    r.AbrirArquivo(arquivo);
    r.LerAtivoVinculado();
    ASSERT_EQ(r.AtivoVinculado.ListAtivoInvestimento.size(), 2u);
    // The investments stand on either side of the property, yet E2 directly follows E1 in their
    // list. The unknown element outro between them lands in neither list.
    EXPECT_EQ(r.AtivoVinculado.ListAtivoInvestimento[1]->Emissor, u"E2"_s);
    ASSERT_EQ(r.AtivoVinculado.ListAtivoImobiliario.size(), 1u);
    EXPECT_EQ(r.AtivoVinculado.ListAtivoImobiliario[0]->RGI, u"R1"_s);
    r.LerIdadeSaldo();
    ASSERT_EQ(r.ListIdadeSaldoPassivo.size(), 1u);
    ASSERT_EQ(r.ListIdadeSaldoAtivo.size(), 2u);
    EXPECT_EQ(r.ListIdadeSaldoAtivo[1]->Vencimento, u"90"_s);
    r.LerIntercambioEventual();
    ASSERT_EQ(r.ListIntercambioEventual.size(), 4u);
    EXPECT_EQ(r.ListIntercambioEventual[0]->TipoIntercambio, TTipoIntercambio::IntercambioAReceber);
    EXPECT_EQ(r.ListIntercambioEventual[1]->TipoIntercambio, TTipoIntercambio::IntercambioAPagar);
    EXPECT_EQ(r.ListIntercambioEventual[2]->TipoIntercambio, TTipoIntercambio::IntercambioAFaturar);
    // Unlike in ativoGarantidor, an unknown child is not skipped here: outro, with balance 4,
    // becomes a fourth entry and is classed as AReceber. An element name added to this section
    // would silently be counted that way until it gets its own case.
    EXPECT_EQ(r.ListIntercambioEventual[3]->TipoIntercambio, TTipoIntercambio::IntercambioAReceber);
    EXPECT_EQ(r.ListIntercambioEventual[2]->Saldo, 3_v);
}

// Only grandePorte="true" gives the 30-day kind; "false" and a missing attribute both give the
// 60-day kind.
TEST(TZQLeDIOPSFinanceiro2016, SegregationByLargeOperatorAttribute)
{
    diops::test::TempFolder dir;
    const QByteArray original = ReadExistingFile(FiledXml(u"financeiro_2016_quadros.xml"_s));
    const struct {
        const char *atributo;
        TTipoSinistro tipo;
    } cases[] = {
        {" grandePorte=\"true\"", TTipoSinistro::ProvEventoSinistrosLiq30},
        {" grandePorte=\"false\"", TTipoSinistro::ProvEventoSinistrosLiq60},
        {"", TTipoSinistro::ProvEventoSinistrosLiq60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.atributo);
        // Each round needs a fresh copy of the fixture. Once the attribute had been changed to
        // "false" or removed, the next replacement would find nothing to replace and would repeat
        // the previous case.
        QByteArray bytes = original;
        bytes.replace(" grandePorte=\"true\"", c.atributo);
        TZQLeDIOPSFinanceiro2016 r;
        r.AbrirArquivo(WriteFile(dir.file(u"seg.xml"_s), bytes));
        r.LerSegregacao();
        ASSERT_EQ(r.ListSegregacao.size(), 1u);
        EXPECT_EQ(r.ListSegregacao[0]->TipoSinistro, c.tipo);
    }
}

// An empty amount is an error, not zero. The message names the element in capitals and without its
// prefix, so tns:saldoInicial is reported as SALDOINICIAL.
TEST(TZQLeDIOPSFinanceiro2016, MappingErrorNamesTheElement)
{
    diops::test::TempFolder dir;
    QByteArray bytes = ReadExistingFile(FiledXml(u"financeiro_2016_quadros.xml"_s));
    bytes.replace("<tns:saldoInicial>1.5</tns:saldoInicial>", "<tns:saldoInicial></tns:saldoInicial>");
    TZQLeDIOPSFinanceiro2016 r;
    r.AbrirArquivo(WriteFile(dir.file(u"erro.xml"_s), bytes));
    EXPECT_EQ(ErrorMessage([&] { r.LerBalancete(); }), u"Existe um erro na estrutura do XML SALDOINICIAL"_s);
}

TEST(TZQLeDIOPSFinanceiro2016Banco, ProfitAndLossDropsThePeriodResultAndTurnsIdentifiersIntoCodes)
{
    // Declared first so that it is destroyed last, after the query and the reader that depend on
    // it.
    TestDatabase db{TDatabaseContent::Template};
    // Code and identifier must come from the same row, since the query sets no order and may
    // return any match. The year agrees with the fixture, whose period is 201604.
    TKVQueryPtr q = KVData::CreateQuery(
        u"select first 1 Codigo, id_identificador from TB_Lucro_Prejuizo where ano = '2016' and id_identificador <> ''"_s,
        true,
        u"ler uma linha de lucros e prejuízos de 2016"_s);
    // Stops the test here, as the fields read next need a current row.
    ASSERT_FALSE(q->Eof()) << "no profit-and-loss line of 2016 in the test database";
    const QString codigo = q->FieldByName(u"Codigo"_s).toString();
    const QString identificador = q->FieldByName(u"id_identificador"_s).toString();

    diops::test::TempFolder dir;
    QByteArray bytes = ReadExistingFile(FiledXml(u"financeiro_2016_quadros.xml"_s));
    // Puts an identifier known to the database in place of account 31, so that the expected code
    // can be taken from the row read above.
    bytes.replace("<tns:conta>31</tns:conta>", QByteArray("<tns:conta>" + identificador.toUtf8() + "</tns:conta>"));
    TZQLeDIOPSFinanceiro2016 r;
    r.AbrirArquivo(WriteFile(dir.file(u"lp.xml"_s), bytes));
    r.LerLucrosPrejuizos();
    ASSERT_EQ(r.ListLucroPrejuizo.size(), 2u);
    // An entry can end with an empty Conta and still hold its place in the list, so the entry with
    // the looked-up code is the second one.
    EXPECT_EQ(r.ListLucroPrejuizo[0]->Conta, QString());
    EXPECT_EQ(r.ListLucroPrejuizo[1]->Conta, codigo);
    EXPECT_EQ(r.ListLucroPrejuizo[1]->Valor, 2_v);
}

} // namespace zq_le_diops_financeiro2016_test
