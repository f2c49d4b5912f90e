/*
 * Builds the financial XML of a quarter from a throwaway database and checks its text, its alerts
 * and the rows it leaves behind. A test registers an operator with a modality, adds the rows its
 * case needs, and then goes through one of two helpers: one expects the build to succeed and hands
 * back the text, the other expects a single alert and no text. The modality decides which blocks
 * are written, and the quarter decides the header and the layout. The regulator's host comes from
 * an environment variable that must be set before a build. Successful texts are checked by line,
 * by block order, against a schema and against reference files compared byte for byte.
 */
#include "xml/financial/gera_xml_financeiro2016.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_data.h"
#include "framework/net/kv_net_settings.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"
#include "tests/support/test_xml_financeiro.h"
#include "xml/schema/kv_xml_valid.h"
#include "xml/writer/u_util_xml.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace gera_xml_financeiro2016_test {

using namespace diops::test;
using namespace Qt::StringLiterals;
using Q = TQuadroDIOPS;

namespace {

// The same host is spelled out again in the namespace below and in loc(), so a change here must be
// made in those two as well, or the expected headers no longer match.
const QString kHost = u"diops.exemplo.test"_s;
const QString kNS = u"http://diops.exemplo.test/ws/diops/financeiro/schema"_s;
const QString kXsi = u"http://www.w3.org/2001/XMLSchema-instance"_s;
// The three numbers are plain keys: what makes an operator an administrator or a cooperative is
// the modality given with it. One test registers 111111 as ODGRP, for instance.
const QString kAdministradora = u"111111"_s;
const QString kCooperativa = u"222222"_s;
const QString kOutra = u"333333"_s;

// Puts one block name on each line, so that a failed comparison of a long sequence can be read.
std::string lista(const QStringList &linhas) { return linhas.join(u'\n').toStdString(); }

QByteArray envHost() { return KVNetSettings::EnvironmentName(KVNetSettings::RegulatorSite).toLatin1(); }

// Each test gets a new fixture, and with it its own database and folder, so rows added by one test
// are not seen by the next. The environment variable belongs to the whole process and has to be
// set and removed by hand.
class FinanceiroXml : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The build reads the host from the environment and stops on an alert without it, so it is
        // set here for each test; the test of the missing host removes it itself.
        qputenv(envHost().constData(), kHost.toUtf8());
        m_db.exec({u"insert into RISCO_MERCADO_CONTA (CONTA, DESCRICAO) values ('121110001', 'CONTA DE TESTE')"_s});
    }
    // Removes the host again, since a value left in the process would reach tests of other
    // fixtures that run later.
    void TearDown() override { qunsetenv(envHost().constData()); }

    // Prepares the operator's quarter under the given modality. A build for a quarter that was not
    // prepared stops for want of the operator's row, which one test relies on.
    void trimestre(const QString &operadora, const QString &t, const QString &modalidade)
    {
        m_quarter.Trimestre(operadora, t, modalidade);
    }
    // Adds to a quarter that trimestre() has already prepared; the reference-file test calls the
    // two in that order. The other tests do without it and insert just the rows they examine.
    void completo(const QString &operadora, const QString &t) { m_quarter.Completo(operadora, t); }

    // Returns a generator that has not been built yet, for tests that must register a callback or
    // keep the object after the build. The operator is not an argument of the constructor: it is
    // made current first, so the order of the two statements matters.
    std::unique_ptr<TGeraXMLFinanceiro2016> gerador(const QString &operadora, const QString &t)
    {
        SetCurrent(operadora, t);
        return std::make_unique<TGeraXMLFinanceiro2016>(t, u"senha"_s, m_pasta.path());
    }

    // The text of a build that must succeed.
    QString gerar(const QString &operadora, const QString &t)
    {
        auto xml = gerador(operadora, t);
        // A failure prints the alerts, but being an EXPECT it does not end the test: the caller
        // still receives whatever text there is.
        EXPECT_TRUE(xml->GerarXML()) << xml->GetAlertList().ToStringMessage().toStdString();
        return xml->GetConteudoStr();
    }

    // A build that must stop on one alert, and that alert (empty when there is none).
    struct Recusa {
        // The field name carried by the alert, such as descricao or dataEmissao; it tells which
        // value stopped the build.
        QString campo;
        QString texto;
    };
    Recusa recusa(const QString &operadora, const QString &t)
    {
        auto xml = gerador(operadora, t);
        EXPECT_FALSE(xml->GerarXML());
        // A stopped build must leave nothing to file, so both ways of getting at the content are
        // checked: the whole text and the list of pieces.
        EXPECT_TRUE(xml->GetConteudoStr().isEmpty());
        EXPECT_TRUE(xml->TakeConteudo().isEmpty());
        EXPECT_EQ(xml->GetAlertList().Count(), 1);
        // The count check above does not stop the function, so an empty list has to be caught here
        // before its first element is read.
        if (xml->GetAlertList().Count() == 0)
            return {};
        return {xml->GetAlertList().At(0).Field, xml->GetAlertList().At(0).Text};
    }

    // Parses the text and returns its financeiro element. The document belongs to the caller so
    // that the tree outlives the element returned; a local one would be gone by the time the
    // caller walks it. Text that does not parse fails the test with the parser's message.
    static QDomElement financeiro(const QString &texto, QDomDocument &doc)
    {
        QString erro;
        EXPECT_TRUE(doc.setContent(texto, &erro)) << erro.toStdString();
        return doc.documentElement().firstChildElement(u"financeiro"_s);
    }

    // Lists the tag names of the direct children of financeiro in document order, repeats
    // included, so comparing the list checks both which blocks are there and their sequence.
    static QStringList secoes(const QString &texto)
    {
        QDomDocument doc;
        QStringList out;
        for (QDomElement e = financeiro(texto, doc).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            out << e.tagName();
        return out;
    }

    // Members are built in the order of their declaration, and the quarter helper is built from
    // the database: the database must stay above it.
    TestDatabase m_db{TDatabaseContent::Template};
    XmlFinanceiroQuarter m_quarter{m_db};
    TempFolder m_pasta;
};

// Gives the exact text of the root tag. To an XML parser the order of the attributes means
// nothing, but the tests compare text, and the layouts differ in whether the default namespace or
// the xsi one comes first.
QString cabecalho(bool nsPrimeiro, const QString &local, const QString &arquivo)
{
    // The four values go in with a single arg() call, which replaces all the markers in one pass;
    // chained calls would search the values already inserted for markers too.
    if (nsPrimeiro)
        return u"<diops xmlns=\"%1\" xmlns:xsi=\"%2\" xsi:schemaLocation=\"%3 %4\">"_s.arg(kNS, kXsi, local, arquivo);
    return u"<diops xmlns:xsi=\"%1\" xmlns=\"%2\" xsi:schemaLocation=\"%3 %4\">"_s.arg(kXsi, kNS, local, arquivo);
}

// The schema folder of a layout year: loc("2018") ends in /diops/2018/schemas. Quarters from
// 202301 on do not use it, as their header repeats the namespace in that place.
QString loc(const QString &ano) { return u"http://diops.exemplo.test/padroes/diops/"_s + ano + u"/schemas"_s; }

} // namespace

TEST_F(FinanceiroXml, HeaderAndBlockSequenceByLayout)
{
    const QString comuns = u"balancete ativoGarantidor fluxoCaixa idadeSaldo lucrosPrejuizos"_s;
    // One row per quarter where something changes, or must not. The schema file does not follow
    // the year: 202004 still names Diops2019.xsd, and 202301 already names Diops2024.xsd.
    // Neighbouring quarters fix the edges of a rule: contraprestacaoEventoCorresp2018 appears in
    // 201904 but not in 201903 or 202004, and quadroRiscoMercado appears in 202302 but not in
    // 202301.
    const struct {
        const char16_t *trimestre;
        QString cabecalho;
        const char16_t *cooperativa; // the blocks after the common ones
        const char16_t *administradora;
    } cases[] = {
        // clang-format off
        {u"201604", cabecalho(true, loc(u"2016"_s), u"Diops2016.xsd"_s),
         u"saldoProvEventosSinistrosLiq intercambioEventual movProvEventosSinistrosLiq contraprestacaoReceber "
         u"coberturaAssistencial tributoPassivo",
         u"contratosEstipulados contraprestacaoRepassar"},
        {u"201704", cabecalho(true, loc(u"2017"_s), u"Diops2017.xsd"_s),
         u"saldoProvEventosSinistrosLiq intercambioEventual coberturaAssistencial tributoPassivo eventosIndenizaveis "
         u"agrupamentoContratos",
         u"contratosEstipulados contraprestacaoRepassar"},
        {u"201804", cabecalho(false, loc(u"2018"_s), u"Diops2018.xsd"_s),
         u"saldoProvEventosSinistrosLiq coberturaAssistencial tributoPassivo eventosIndenizaveis agrupamentoContratos "
         u"eventoCorresponsabilidade fundosComuns",
         u"contratosEstipulados contraprestacaoRepassar"},
        {u"201903", cabecalho(false, loc(u"2019"_s), u"Diops2019.xsd"_s),
         u"saldoProvEventosSinistrosLiq coberturaAssistencial tributoPassivo eventosIndenizaveis agrupamentoContratos "
         u"fundosComuns corresponsabilidadeCedida contraprestacoesPecuniarias testeAdequacaoPassivo "
         u"modeloPadraoCapital",
         u"contratosEstipulados contraprestacaoRepassar"},
        {u"201904", cabecalho(false, loc(u"2019"_s), u"Diops2019.xsd"_s),
         u"saldoProvEventosSinistrosLiq coberturaAssistencial tributoPassivo eventosIndenizaveis agrupamentoContratos "
         u"fundosComuns corresponsabilidadeCedida contraprestacoesPecuniarias testeAdequacaoPassivo "
         u"modeloPadraoCapital "
         u"contraprestacaoEventoCorresp2018",
         u"contratosEstipulados contraprestacaoRepassar"},
        {u"202004", cabecalho(false, loc(u"2019"_s), u"Diops2019.xsd"_s),
         u"saldoProvEventosSinistrosLiq coberturaAssistencial tributoPassivo eventosIndenizaveis agrupamentoContratos "
         u"fundosComuns corresponsabilidadeCedida contraprestacoesPecuniarias testeAdequacaoPassivo "
         u"modeloPadraoCapital",
         u"contratosEstipulados contraprestacaoRepassar"},
        {u"202104", cabecalho(false, loc(u"2021"_s), u"Diops2021.xsd"_s),
         u"saldoProvEventosSinistrosLiq coberturaAssistencial tributoPassivo eventosIndenizaveis agrupamentoContratos "
         u"fundosComuns corresponsabilidadeCedida contraprestacoesPecuniarias testeAdequacaoPassivo "
         u"modeloPadraoCapital creditosDebitosCRC fundosInvestimentosCRC",
         u"contratosEstipulados contraprestacaoRepassar creditosDebitosCRC fundosInvestimentosCRC"},
        {u"202204", cabecalho(false, loc(u"2022"_s), u"Diops2022.xsd"_s),
         u"saldoProvEventosSinistrosLiq coberturaAssistencial tributoPassivo eventosIndenizaveis agrupamentoContratos "
         u"fundosComuns corresponsabilidadeCedida contraprestacoesPecuniarias testeAdequacaoPassivo "
         u"modeloPadraoCapital creditosDebitosCRC fundosInvestimentosCRC",
         u"contratosEstipulados contraprestacaoRepassar creditosDebitosCRC fundosInvestimentosCRC inadimplenciaADMBN"},
        {u"202301", cabecalho(true, kNS, u"Diops2024.xsd"_s),
         u"saldoProvEventosSinistrosLiq coberturaAssistencial tributoPassivo eventosIndenizaveis agrupamentoContratos "
         u"fundosComuns corresponsabilidadeCedida contraprestacoesPecuniarias testeAdequacaoPassivo "
         u"modeloPadraoCapital creditosDebitosCRC fundosInvestimentosCRC",
         u"contratosEstipulados contraprestacaoRepassar creditosDebitosCRC fundosInvestimentosCRC inadimplenciaADMBN"},
        {u"202302", cabecalho(true, kNS, u"Diops2024.xsd"_s),
         u"saldoProvEventosSinistrosLiq coberturaAssistencial tributoPassivo eventosIndenizaveis agrupamentoContratos "
         u"fundosComuns corresponsabilidadeCedida contraprestacoesPecuniarias testeAdequacaoPassivo "
         u"modeloPadraoCapital creditosDebitosCRC fundosInvestimentosCRC "
         u"quadroRiscoMercado",
         u"contratosEstipulados contraprestacaoRepassar creditosDebitosCRC fundosInvestimentosCRC inadimplenciaADMBN "
         u"quadroRiscoMercado"},
        {u"202504", cabecalho(true, kNS, u"Diops2024.xsd"_s),
         u"saldoProvEventosSinistrosLiq coberturaAssistencial tributoPassivo eventosIndenizaveis agrupamentoContratos "
         u"fundosComuns corresponsabilidadeCedida contraprestacoesPecuniarias testeAdequacaoPassivo "
         u"modeloPadraoCapital creditosDebitosCRC fundosInvestimentosCRC "
         u"quadroRiscoMercado",
         u"contratosEstipulados contraprestacaoRepassar creditosDebitosCRC fundosInvestimentosCRC inadimplenciaADMBN "
         u"quadroRiscoMercado"},
        // clang-format on
    };
    for (const auto &c : cases) {
        const QString t = QString::fromUtf16(c.trimestre);
        SCOPED_TRACE(t.toStdString());
        // The blocks common to all kinds come first, then those of the kind. The names are parted
        // by single spaces; a doubled one in the table would yield an empty name and fail the
        // comparison.
        const QStringList cooperativa = QString(comuns + u' ' + QString::fromUtf16(c.cooperativa)).split(u' ');
        const QStringList administradora = QString(comuns + u' ' + QString::fromUtf16(c.administradora)).split(u' ');
        // An operator that is neither administrator nor cooperative is expected to have the
        // cooperative's sequence without tributoPassivo, so the table needs no third list.
        QStringList outra = cooperativa;
        outra.removeAll(u"tributoPassivo"_s);
        for (const auto &[operadora, modalidade, esperado, tipo] :
             std::initializer_list<std::tuple<QString, QString, QStringList, QString>>{
                 {kCooperativa, u"COOPM"_s, cooperativa, u"cooperativa"_s},
                 {kAdministradora, u"ADMIN"_s, administradora, u"administradora"_s},
                 {kOutra, u"MEGRP"_s, outra, u"padrao"_s}}) {
            SCOPED_TRACE(modalidade.toStdString());
            trimestre(operadora, t, modalidade);
            const QString texto = gerar(operadora, t);
            const QStringList linhas = texto.split(u"\r\n"_s);
            // Three lines, each ended by CR LF, split into four parts, the last one empty: the
            // declaration, the root tag, the whole body on one line, and nothing. This is an
            // ASSERT because the checks below index the parts.
            ASSERT_EQ(linhas.size(), 4) << texto.toStdString();
            EXPECT_EQ(linhas[0], u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s);
            EXPECT_EQ(linhas[1], c.cabecalho);
            // The year and the quarter are cut from the six-digit code: 201604 gives ano 2016 and
            // trimestre 4. The check is on a prefix, so it also fixes that identificacao comes
            // straight before financeiro and that the type attribute follows the modality.
            EXPECT_TRUE(linhas[2].startsWith(u"<identificacao><registro>"_s + operadora +
                                             u"</registro><cnpj>11444777000161</cnpj><ano>"_s + t.left(4) +
                                             u"</ano><trimestre>"_s + t.right(1) + u"</trimestre></identificacao>"_s +
                                             u"<financeiro xsi:type=\""_s + tipo + u"\">"_s))
                << linhas[2].left(300).toStdString();
            EXPECT_TRUE(linhas[2].endsWith(u"</financeiro></diops>"_s));
            EXPECT_EQ(linhas[3], QString());
            const QStringList escritas = secoes(texto);
            // Compares complete lists, so a missing, extra, repeated or misplaced block fails
            // alike.
            EXPECT_EQ(escritas, esperado) << lista(escritas);
        }
    }
}

TEST_F(FinanceiroXml, ApplicabilitySets)
{
    // The expected answer for each kind of operator. Some rows are false for all three, such as
    // qdoAtivoVinculado and qdoPaginaInicial: Aplica must refuse those whatever the operator is.
    const struct {
        Q quadro;
        bool administradora;
        bool cooperativa;
        bool outra;
    } cases[] = {
        {Q::qdoCoberturaAssistencial, false, true, true},
        {Q::qdoContratoEstipulado, true, false, false},
        {Q::qdoSegregacaoPESL, false, true, true},
        {Q::qdoLucroPrejuizo, true, true, true},
        {Q::qdoAtivoGarantidor, true, true, true},
        {Q::qdoAtivoVinculado, false, false, false},
        {Q::qdoIN20, false, true, false},
        {Q::qdoContraprestacaoReceber, false, true, true},
        {Q::qdoContraprestacaoRepassar, true, false, false},
        {Q::qdoAgrupamentoContrato, false, true, true},
        {Q::qdoContrapEventos2018, false, true, true},
        {Q::qdoOrdinal39, false, false, false},
        {Q::qdoCreditosDebitosCRC, true, true, true},
        {Q::qdoInadimplenciaAdmbn, true, false, false},
        {Q::qdoContrato, true, false, false},
        {Q::qdoSaldoPESL, false, true, true},
        {Q::qdoRiscoMercado, true, true, true},
        {Q::qdoPaginaInicial, false, false, false},
    };
    for (const auto &c : cases) {
        const int o = static_cast<int>(c.quadro);
        // The two flags are administrator and cooperative, in that order. The four calls cover all
        // their combinations, and the frame's number is printed on failure because an enumerator
        // has no text of its own.
        EXPECT_EQ(TGeraXMLFinanceiro2016::Aplica(c.quadro, true, false), c.administradora) << o;
        // The administrator's set wins over the cooperative flag.
        EXPECT_EQ(TGeraXMLFinanceiro2016::Aplica(c.quadro, true, true), c.administradora) << o;
        EXPECT_EQ(TGeraXMLFinanceiro2016::Aplica(c.quadro, false, true), c.cooperativa) << o;
        EXPECT_EQ(TGeraXMLFinanceiro2016::Aplica(c.quadro, false, false), c.outra) << o;
    }
}

// The operator's kinds come from the one reading of its row: for every way a modality
// may be stored they are what the operator's own look-ups say.
TEST_F(FinanceiroXml, OperatorKindsAsTheOperatorLookUpsTellThem)
{
    const QString t = u"202302"_s;
    int n = 0;
    // Lower and mixed case, a trailing blank, a lone blank and an empty text are all in the list,
    // because the two ways of classifying must agree on odd spellings as well as on the usual
    // codes. The test fixes their agreement, not what the right answer is for each.
    for (const QString &modalidade : {u"ADMIN"_s,
                                      u"admin"_s,
                                      u"Admin"_s,
                                      u"COOPM"_s,
                                      u"coopm"_s,
                                      u"COOPO"_s,
                                      u"coopo"_s,
                                      u"ODGRP"_s,
                                      u"odgrp"_s,
                                      u"MEDHO"_s,
                                      u"COOP "_s,
                                      u" "_s,
                                      u""_s}) {
        SCOPED_TRACE(modalidade.toStdString());
        // A new operator for each spelling, the counter padded to five digits after a 4: the first
        // is 400001, the thirteenth 400013. None reaches 499999, which is used below as an
        // operator without a row.
        const QString operadora = u"4%1"_s.arg(++n, 5, 10, QLatin1Char('0'));
        InsertOperadora(operadora, t);
        // The spelling is put into the row by a direct update, after the insert, and is then read
        // back from the table, so DaModalidade receives the value as the database returns it and
        // not the literal of the list.
        m_db.exec(
            {u"update operadora set id_modalidade = '%1' where id_operadora = '%2'"_s.arg(modalidade, operadora)});
        SetCurrent(operadora, t);
        TOperadoraDAL dal;
        auto q = KVData::CreateQuery(u"select * from operadora where id_operadora = :o and id_trimestre = :t"_s);
        q->SetParam(u"o"_s, operadora);
        q->SetParam(u"t"_s, t);
        q->Open(u"ler a operadora"_s);
        ASSERT_FALSE(q->Eof());
        const auto tipo = TGeraXMLFinanceiro2016::TTipoOperadora::DaModalidade(
            q->FieldByName(u"id_modalidade"_s).toString());
        EXPECT_EQ(tipo.Administradora, dal.EAdministradora(operadora, t));
        EXPECT_EQ(tipo.Cooperativa, dal.ECooperativa(operadora, t));
        // This look-up takes neither operator nor quarter, unlike the two above, which is why the
        // operator is made current before the comparison.
        EXPECT_EQ(tipo.ExclusivamenteOdontologica, dal.EExclusivamenteOdontologica());
    }
    // Without a row the operator is of no kind, as the look-ups find none.
    SetCurrent(u"499999"_s, t);
    // No value at all is a different case from the empty text tried in the loop: nullopt stands
    // for a row that was not found.
    const auto nenhum = TGeraXMLFinanceiro2016::TTipoOperadora::DaModalidade(std::nullopt);
    TOperadoraDAL dal;
    EXPECT_EQ(nenhum.Administradora, dal.EAdministradora(u"499999"_s, t));
    EXPECT_EQ(nenhum.Cooperativa, dal.ECooperativa(u"499999"_s, t));
    EXPECT_EQ(nenhum.ExclusivamenteOdontologica, dal.EExclusivamenteOdontologica());
}

TEST_F(FinanceiroXml, Considerations2018OnlyIn201904AndNotForDentalOperators)
{
    // The first two cases differ only in the quarter, 201904 against 201903. The last two keep
    // 201904 and change the modality to COOPO and ODGRP: a dental cooperative is refused too, so
    // being a cooperative is not enough to get the block.
    for (const auto &[operadora, t, modalidade, escreve] :
         std::initializer_list<std::tuple<QString, QString, QString, bool>>{
             {kCooperativa, u"201904"_s, u"COOPM"_s, true},
             {kCooperativa, u"201903"_s, u"COOPM"_s, false},
             {kOutra, u"201904"_s, u"COOPO"_s, false},
             {kAdministradora, u"201904"_s, u"ODGRP"_s, false}}) {
        SCOPED_TRACE(QString(modalidade + u' ' + t).toStdString());
        trimestre(operadora, t, modalidade);
        EXPECT_EQ(secoes(gerar(operadora, t)).contains(u"contraprestacaoEventoCorresp2018"_s), escreve);
    }
}

TEST_F(FinanceiroXml, PeslBlocksFrom2022)
{
    trimestre(kCooperativa, u"202201"_s, u"COOPM"_s);
    InsertRow(u"SALDO_PESL"_s,
              {{u"saldo_pesl_id"_s, 1},
               {u"id_operadora"_s, kCooperativa},
               {u"id_trimestre"_s, u"202201"_s},
               {u"contrato"_s, u"PCE"_s},
               {u"aviso"_s, u"A30"_s}});
    QDomDocument doc;
    const QDomElement fin = financeiro(gerar(kCooperativa, u"202201"_s), doc);
    const QDomElement saldo = fin.firstChildElement(u"saldoProvEventosSinistrosLiq"_s);
    // The balance block, not the segregation (which carries the large-operator mark).
    EXPECT_FALSE(saldo.hasAttribute(u"grandePorte"_s));
    // Three entries are expected, though the test itself inserts a single SALDO_PESL row. The
    // search goes through all descendants, so the entries count wherever they are nested in the
    // block.
    EXPECT_EQ(saldo.elementsByTagName(u"lancSaldoProvEventosSinistrosLiq"_s).count(), 3);
    // Looks for a second block of the same name after the first: balance and segregation share the
    // tag, and only one of them may be written for this quarter.
    EXPECT_TRUE(saldo.nextSiblingElement(u"saldoProvEventosSinistrosLiq"_s).isNull());

    trimestre(kAdministradora, u"202201"_s, u"ADMIN"_s);
    EXPECT_FALSE(secoes(gerar(kAdministradora, u"202201"_s)).contains(u"saldoProvEventosSinistrosLiq"_s));
}

TEST_F(FinanceiroXml, AccentsBecomePlainLettersOrStopTheBuild)
{
    trimestre(kCooperativa, u"201904"_s, u"COOPM"_s);
    // Deletes the account before inserting it, so the lambda can be called again with another text
    // without leaving two rows for the same account.
    const auto descricao = [&](const QString &texto) {
        m_db.exec({u"delete from balancete where id_conta = '1211100001'"_s});
        InsertRow(u"balancete"_s,
                  {{u"id_operadora"_s, kCooperativa},
                   {u"id_trimestre"_s, u"201904"_s},
                   {u"id_conta"_s, u"1211100001"_s},
                   {u"descricao"_s, texto}});
    };
    descricao(u"Provisão – crèche ç Ç"_s);
    const QString texto = gerar(kCooperativa, u"201904"_s);
    EXPECT_TRUE(texto.contains(u"<descricao>Provisao - creche c C</descricao>"_s)) << texto.left(2000).toStdString();
    // Goes over the whole text and not just the description, because the ASCII rule holds for
    // everything that is filed.
    for (QChar c : texto)
        ASSERT_LE(c.unicode(), 0x7F) << texto.toStdString();

    // Neither the sharp s nor the crossed L breaks down into a plain letter plus an accent, as ã
    // or ç do, so taking the accents off leaves them outside ASCII. The build must then stop on
    // the field and not drop or replace the character.
    for (const QString &recusado : {u"Stra\u00DFe"_s, u"\u0141\u00F3d\u017A"_s}) {
        descricao(recusado);
        EXPECT_EQ(recusa(kCooperativa, u"201904"_s).campo, u"descricao"_s);
    }
}

TEST_F(FinanceiroXml, StopsWithoutTheRegulatorHostOrTheOperatorRow)
{
    trimestre(kCooperativa, u"201904"_s, u"COOPM"_s);
    // The operator's row is in place here, so the host is the one thing missing; recusa() demands
    // exactly one alert, and a second cause would break that.
    qunsetenv(envHost().constData());
    EXPECT_TRUE(recusa(kCooperativa, u"201904"_s).texto.contains(u"Links/RegulatorSite"_s));

    // The host is put back before the second case, which asks for 201903 while just 201904 was
    // registered. The message is compared in full, so its operator number and quarter are checked
    // as well.
    qputenv(envHost().constData(), kHost.toUtf8());
    EXPECT_EQ(recusa(kCooperativa, u"201903"_s).texto,
              u"A operadora 222222 não tem cadastro no trimestre 201903: cadastre a operadora no trimestre antes de "
              u"gerar o XML financeiro."_s);
}

TEST_F(FinanceiroXml, RowsCompletedOnTheWayStayWhenTheBuildStopsLater)
{
    trimestre(kCooperativa, u"201904"_s, u"COOPM"_s);
    InsertRow(u"balancete"_s,
              {{u"id_operadora"_s, kCooperativa},
               {u"id_trimestre"_s, u"201904"_s},
               {u"id_conta"_s, u"21111102"_s},
               {u"saldo_final"_s, u"10"_s}});
    // The liability-adequacy block comes after the segregation and cannot be written.
    InsertRow(u"TAP"_s,
              {{u"tapid"_s, 1},
               {u"id_operadora"_s, kCooperativa},
               {u"id_trimestre"_s, u"201904"_s},
               {u"sequencial"_s, 1},
               {u"metodointerpolacao"_s, u"\u0141\u00F3d\u017A"_s}});
    // The alert names the element of the XML, metodoInterpolacao, and not the column, which was
    // inserted in lower case.
    EXPECT_EQ(recusa(kCooperativa, u"201904"_s).campo, u"metodoInterpolacao"_s);
    // The stop empties the text but does not undo the database work done before it: the
    // segregation row must still be found after the failed build.
    EXPECT_EQ(
        m_db.count(u"select count(*) from Segregacao where id_operadora = '222222' and id_trimestre = '201904'"_s), 1);
}

// A trial balance of more accounts than wait at once between its reading and its writing:
// every account written in code order, the pieces given as written making up the text,
// and a value that cannot be written stopping the build wherever it stands (near the
// start, near the end; refused by the writer or by the filing's ASCII rule).
TEST_F(FinanceiroXml, ALargeTrialBalanceIsWrittenInOrderAndStopsAtAValueThatCannotBe)
{
    trimestre(kCooperativa, u"201904"_s, u"COOPM"_s);
    // Account i has the code (i mod 4 + 1) followed by i in nine digits.
    constexpr int kContas = 9000;
    {
        // Fills the table inside the database, with one statement in place of 9000 inserts.
        // Account 4 becomes 1000000004 with the description Conta 4 and a final balance of -0.4;
        // account 5 becomes 2000000005. The leading digit changes with each row, so the order of
        // insertion differs from the order of the codes.
        auto bloco = KVData::CreateQuery(
            u"EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
            u"insert into balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_anterior, saldo_final) "
            u"values ('222222', '201904', (MOD(:i, 4) + 1) || LPAD(:i, 9, '0'), 'Conta ' || :i, :i / 100.0, "
            u"-:i / 10.0); i = i + 1; END END"_s.arg(kContas));
        // The block's own variable, not a parameter; its rows are kept when the statement goes.
        bloco->ParamCheck = false;
        bloco->ExecSQL(u"gravar o balancete"_s);
    }
    QStringList esperadas;
    // Takes the expected order from the database itself and keeps the codes whose first digit is 1
    // to 7. The accounts made above start with 1 to 4, so all of them pass the filter.
    for (auto q = KVData::CreateQuery(u"select id_conta from balancete where id_operadora = '222222' and "
                                      u"id_trimestre = '201904' order by id_conta"_s,
                                      true,
                                      u"ler o balancete"_s);
         !q->Eof();
         q->Next())
        if (const QString c = q->FieldValue(0).toString(); !c.isEmpty() && c.front() >= u'1' && c.front() <= u'7')
            esperadas << c;
    // At least 9000, not exactly, because the prepared quarter may hold accounts of its own.
    // Without this check an empty reading could be compared with an empty block and pass.
    ASSERT_GE(esperadas.size(), kContas);
    {
        auto xml = gerador(kCooperativa, u"201904"_s);
        QByteArray pedacos;
        // The callback has to be registered before the build, as the pieces are handed to it while
        // the text is being written.
        xml->AoEscrever([&](const QByteArray &pedaco) { pedacos += pedaco; });
        ASSERT_TRUE(xml->GerarXML()) << xml->GetAlertList().ToStringMessage().toStdString();
        const QString texto = xml->GetConteudoStr();
        EXPECT_EQ(QString::fromLatin1(pedacos), texto);
        // Cuts out the balancete block first, so that a conta element in another block cannot get
        // into the list.
        const qsizetype inicio = texto.indexOf(u"<balancete>"_s);
        const QString balancete = texto.mid(inicio, texto.indexOf(u"</balancete>"_s) - inicio);
        QStringList contas;
        const QRegularExpression conta(u"<conta>([^<]*)</conta>"_s);
        for (auto m = conta.globalMatch(balancete); m.hasNext();)
            contas << m.next().captured(1);
        EXPECT_EQ(contas, esperadas);
        // One account followed through to the text: for i = 4 the final balance -4 / 10.0 is
        // written as -0.4 and the opening one, 4 / 100.0, as 0.0. Debits and credits were not
        // inserted and still appear, as 0.0.
        EXPECT_TRUE(balancete.contains(u"<conta>1000000004</conta><saldoInicial>0.0</saldoInicial><debitos>0.0"
                                       u"</debitos><creditos>0.0</creditos><saldoFinal>-0.4</saldoFinal>"
                                       u"<descricao>Conta 4</descricao>"_s));
        // Handed over, the pieces are the text's bytes, and the writer keeps none.
        const QList<QByteArray> entregues = xml->TakeConteudo();
        // More than one piece is required, so this really checks a text that is split and not a
        // single buffer. Taking the pieces empties the generator, which is why the text was read
        // before this point.
        EXPECT_GT(entregues.size(), 1);
        EXPECT_EQ(entregues.join(), pedacos);
        EXPECT_TRUE(xml->GetConteudoStr().isEmpty());
        EXPECT_TRUE(xml->TakeConteudo().isEmpty());
    }
    // Rebuilds the account code by the same rule as the SQL: 12 gives 12 mod 4 + 1 = 1 and so
    // 1000000012, and 8995 gives 4000008995. Exactly one row must change; if the two rules drifted
    // apart the update would touch nothing and the build would have no reason to stop.
    const auto descricao = [](int i, const QString &texto) {
        auto q = KVData::CreateQuery(u"update balancete set descricao = :d where id_operadora = '222222' and "
                                     u"id_trimestre = '201904' and id_conta = :c"_s);
        q->SetParam(u"d"_s, texto);
        q->SetParam(u"c"_s, QString(QString::number(i % 4 + 1) + QString::number(i).rightJustified(9, u'0')));
        q->ExecSQL(u"gravar a descrição"_s);
        ASSERT_EQ(q->RowsAffected(), 1);
    };
    // The 3rd account written, one in the middle, the next to last; a character neither
    // the filing nor the writer can carry, one the filing's ASCII rule refuses.
    struct Caso {
        int conta;
        QString descricao;
    };
    for (const Caso &c : {Caso{12, u"\u0141\u00F3d\u017A"_s},
                          Caso{8000, u"Stra\u00DFe"_s},
                          Caso{kContas - 5, u"\u0141\u00F3d\u017A"_s}}) {
        SCOPED_TRACE(c.conta);
        descricao(c.conta, c.descricao);
        const Recusa r = recusa(kCooperativa, u"201904"_s);
        EXPECT_EQ(r.campo, u"descricao"_s);
        // The alert has to quote the refused character itself, so that the user can find it among
        // thousands of accounts.
        EXPECT_TRUE(r.texto.contains(c.descricao.front())) << r.texto.toStdString();
        // Restores the description, so that the next case is stopped by its own account and not by
        // the one before it.
        descricao(c.conta, u"Conta %1"_s.arg(c.conta));
    }
}

TEST_F(FinanceiroXml, InvestmentWithoutIssueDateStops)
{
    trimestre(kOutra, u"201704"_s, u"MEGRP"_s);
    // The maturity date is given and the issue date is left out, so the alert can be about nothing
    // else. It must name the asset by its code, which is how the user will look for it.
    InsertRow(u"ativo_investimento"_s,
              {{u"ativo_investimentoid"_s, 1},
               {u"id_operadora"_s, kOutra},
               {u"id_trimestre"_s, u"201704"_s},
               {u"codigo_ativo"_s, u"NTNB35"_s},
               {u"id_tipo_custodia"_s, u"SELIC"_s},
               {u"data_vencimento"_s, QDate(2035, 5, 15)}});
    const Recusa r = recusa(kOutra, u"201704"_s);
    EXPECT_EQ(r.campo, u"dataEmissao"_s);
    EXPECT_TRUE(r.texto.contains(u"\"NTNB35\" está sem a data de emissão"_s)) << r.texto.toStdString();
}

TEST_F(FinanceiroXml, FileNameAndTextAcceptedByXmllintAndTheSchema)
{
    trimestre(kCooperativa, u"201704"_s, u"COOPM"_s);
    // clang-format off
    InsertRow(u"balancete"_s, {{u"id_operadora"_s, kCooperativa},
                               {u"id_trimestre"_s, u"201704"_s},
                               {u"id_conta"_s, u"21111902"_s},
                               {u"descricao"_s, u"PESL"_s},
                               {u"saldo_anterior"_s, u"-1.5"_s},
                               {u"saldo_final"_s, u"2"_s}});
    InsertRow(u"Idade_Saldo_Ativo_IN24"_s,
              {{u"id_operadora"_s, kCooperativa}, {u"id_trimestre"_s, u"201704"_s}, {u"dias"_s, 830}});
    InsertRow(u"ativo_investimento"_s, {{u"ativo_investimentoid"_s, 1},
                                        {u"id_operadora"_s, kCooperativa},
                                        {u"id_trimestre"_s, u"201704"_s},
                                        {u"codigo_ativo"_s, u"CDB"_s},
                                        {u"id_tipo_custodia"_s, u"CETIP"_s},
                                        {u"data_emissao"_s, QDate(2017, 1, 1)},
                                        {u"data_vencimento"_s, QDate(2018, 1, 1)},
                                        {u"id_tipo_bem_investimento"_s, 0}});
    // clang-format on
    auto xml = gerador(kCooperativa, u"201704"_s);
    // An ASSERT, because the file name, the lint and the schema checks below have no meaning
    // without a text.
    ASSERT_TRUE(xml->GerarXML());
    const QString nome = QFileInfo(xml->ObterNomeArquivoGerado()).fileName();
    // The name carries the operator, then a date and a time of six digits, and ends in upper-case
    // XML. The time cannot be foretold, so its shape is checked and not its value.
    EXPECT_TRUE(QRegularExpression(u"^X222222_FINANCEIRO_\\d{4}-\\d{2}-\\d{2}_\\d{6}\\.XML$"_s).match(nome).hasMatch())
        << nome.toStdString();
    EXPECT_EQ(QFileInfo(xml->ObterNomeArquivoGerado()).absolutePath(), QFileInfo(m_pasta.path()).absoluteFilePath());

    const QString arquivo = m_pasta.file(u"financeiro.xml"_s);
    // The text is written under a fixed name chosen by the test, for xmllint to read from disk;
    // the generated name is checked only as a name.
    WriteFile(arquivo, xml->GetConteudoStr().toUtf8());
    const TToolResult lint = XmlLint(arquivo);
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();

    // The same text goes through the program's own validator and through xmllint with the same
    // schema, so an error in one of them does not hide a text the other refuses.
    TKVXMLValid valid;
    EXPECT_TRUE(
        valid.ValidFromContentXML(xml->GetConteudoStr(), DataPath(u"esquema_financeiro_teste.xsd"_s), kNS, true))
        << valid.ObterErro().toStdString();
    const TToolResult esquema = RunTool(
        u"xmllint"_s, {u"--noout"_s, u"--schema"_s, DataPath(u"esquema_financeiro_teste.xsd"_s), arquivo});
    EXPECT_EQ(esquema.exitCode, 0) << esquema.err.toStdString();
}

TEST_F(FinanceiroXml, TheSchemaRefusesWhatTheWriterMustNotWrite)
{
    // The schema of the tests is no rubber stamp: an amount with a comma and a
    // non-ASCII description are refused.
    const QString base =
        u"<?xml version=\"1.0\"?>\n<diops xmlns=\"%1\" xmlns:xsi=\"%2\"><identificacao><registro>222222"
        u"</registro><cnpj>11444777000161</cnpj><ano>2017</ano><trimestre>4</trimestre></identificacao>"
        u"<financeiro xsi:type=\"cooperativa\"><balancete><ativo><conta>1211100001</conta><saldoInicial>%3"
        u"</saldoInicial><debitos>0.0</debitos><creditos>0.0</creditos><saldoFinal>0.0</saldoFinal>"
        u"<descricao>%4</descricao></ativo></balancete></financeiro></diops>"_s;
    TKVXMLValid valid;
    const QString esquema = DataPath(u"esquema_financeiro_teste.xsd"_s);
    // The accepted text comes first: it shows that the rest of the document is valid, so each
    // refusal below is due to the one value that was changed, 1,5 for 1.5 or the ã in Provisão.
    EXPECT_TRUE(valid.ValidFromContentXML(base.arg(kNS, kXsi, u"1.5"_s, u"Provisao"_s), esquema, kNS, false));
    EXPECT_FALSE(valid.ValidFromContentXML(base.arg(kNS, kXsi, u"1,5"_s, u"Provisao"_s), esquema, kNS, false));
    EXPECT_FALSE(valid.ValidFromContentXML(base.arg(kNS, kXsi, u"1.5"_s, u"Provisão"_s), esquema, kNS, false));
}

TEST_F(FinanceiroXml, GoldenFilePerKindAndLayout)
{
    // DIOPS_GRAVAR_REFERENCIAS=1 writes the files instead (they are then read by hand).
    const bool gravar = qEnvironmentVariableIsSet("DIOPS_GRAVAR_REFERENCIAS");
    for (const QString &t :
         {u"201604"_s, u"201704"_s, u"201804"_s, u"201904"_s, u"202104"_s, u"202204"_s, u"202302"_s}) {
        // Three kinds for each of the seven quarters make 21 reference files. A change to the
        // writer that alters the text of all kinds needs every one of them written and read again.
        for (const auto &[operadora, modalidade, nome] : std::initializer_list<std::tuple<QString, QString, QString>>{
                 {kCooperativa, u"COOPM"_s, u"cooperativa"_s},
                 {kAdministradora, u"ADMIN"_s, u"administradora"_s},
                 {kOutra, u"MEGRP"_s, u"padrao"_s}}) {
            SCOPED_TRACE(QString(nome + u' ' + t).toStdString());
            trimestre(operadora, t, modalidade);
            completo(operadora, t);
            const QByteArray texto = gerar(operadora, t).toUtf8();
            // The name joins the kind and the quarter, as in cooperativa_201604.xml, and the path
            // is in the source tree, so files written in a recording run can be kept with the
            // code.
            const QString arquivo = SourcePath(u"tests/data/xml_financeiro2016/%1_%2.xml"_s.arg(nome, t));
            if (gravar)
                WriteFile(arquivo, texto);
            // In a recording run the file has just been written, so this compares the text with
            // itself and tells nothing about its content. In an ordinary run each byte counts,
            // line ends included.
            EXPECT_EQ(texto, ReadExistingFile(arquivo));
        }
    }
}

} // namespace gera_xml_financeiro2016_test
