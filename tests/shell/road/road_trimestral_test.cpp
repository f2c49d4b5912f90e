// The quarterly filing as an accountant runs it at the deadline, without a window:
// a new quarter through the registered creation service, the chart from the
// reference folder, a trial balance of about 300 accounts through the five passes
// of the import, the quadros of the 2016 layout filled through their classes, the
// financial validation, the financial and registration XML with
// their epilogue hashes, the schema check, the direct SOAP route to the loopback
// server and the stored receipt read back. Then the same road with one fault at a
// time.
#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/quadros/ativo_imobiliario_entity.h"
#include "financial/crc/creditos_debitos_crc_dao.h"
#include "financial/crc/creditos_debitos_crc_entity.h"
#include "financial/crc/fundos_investimentos_crc_dao.h"
#include "financial/crc/fundos_investimentos_crc_entity.h"
#include "financial/profit_loss/lucro_prejuizo_quadro.h"
#include "financial/financial_services.h"
#include "framework/data/kv_data.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_service_registry.h"
#include "periods/import/importa_balancete_execucao.h"
#include "periods/periods_services.h"
#include "tests/support/test_balancete_estrada.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_soap_server.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/test_xml_tools.h"
#include "transmission/direct/zq_envia_diops_api.h"
#include "transmission/receipt/zq_envia_diops_recibo.h"
#include "transmission/send/zq_envio_xml.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "transmission/ui/send/diops_gera_envia_xml_financeiro_view.h"
#include "validation/financial/valida_financeiro_execucao.h"
#include "xml/financial/gera_xml_financeiro_factory.h"
#include "xml/registration/diops_gerar_xml_cadastral.h"
#include "xml/schema/kv_xml_valid.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace road_trimestral_test {

using namespace diops::test;
using namespace diops::test::estrada;
using namespace Qt::StringLiterals;

namespace {

const QString kOperadora = u"123456"_s;
const QString kCnpj = u"11222333000181"_s;
// Uses the same host as m_site in the fixture. SetUp writes this namespace into the schema, and
// the schema check is given the same constant, so the three must change together.
const QString kNsFinanceiro = u"http://ans.exemplo/ws/diops/financeiro/schema"_s;

// Renders the scripted interface's history as one line per entry, "kind [caption] text", with the
// text cut at 300 characters. It is streamed into assertions, so a failed step shows what the user
// would have been told.
std::string historico(TKVScriptedUserInterface &ui)
{
    QStringList linhas;
    for (const auto &s : ui.History())
        linhas << s.kind + u" ["_s + s.caption + u"] "_s + s.text.left(300);
    return linhas.join(u'\n').toStdString();
}

// Holds the database, the folders, the scripted interface and the settings for one test, with one
// helper for each stage of the road. The helpers work on the quarter in m_trimestre, so
// CriarTrimestre has to run before the others. A test may call it again to move on to another
// quarter in the same database.
class RoadTrimestral : public ::testing::Test {
protected:
    void SetUp() override
    {
        PeriodsServices::Register();
        FinancialServices::Register();
        // The tests' schema of the filing from 2016, under the name the quarter's file declares.
        QByteArray esquema = ReadExistingFile(DataPath(u"esquema_financeiro_teste.xsd"_s));
        // The schema on disk carries a test namespace. It is swapped for kNsFinanceiro before the
        // file goes into the reference folder, as a schema with another target namespace would not
        // match the elements of the generated XML.
        esquema.replace("http://diops.exemplo.test/ws/diops/financeiro/schema", kNsFinanceiro.toUtf8());
        m_referencia.put(u"xsd/Diops2024.xsd"_s, esquema);
    }

    // The operator's row and the quarter through the registered creation service.
    void CriarTrimestre(const QString &trimestre)
    {
        // Set first, because Contas, Importar, Validar and the XML helpers read the quarter from
        // here.
        m_trimestre = trimestre;
        InsertOperadora(kOperadora, trimestre, u"MEGRP"_s, u"MEDHO"_s);
        // The update needs the row inserted just above. It gives the operator the CNPJ whose first
        // eight digits Request uses as the user name.
        m_db.exec(
            {u"update operadora set nome = 'OPERADORA DE TESTE S.A.', cpf_cnpj = '%1' where id_trimestre = '%2'"_s.arg(
                kCnpj, trimestre)});
        SetCurrent(kOperadora, trimestre);
        // Get returns the registered callable, which is then called with the quarter's arguments;
        // SetUp must have registered the periods services by then.
        KVServiceRegistry::Get(PeriodsServices::NovoTrimestre)(kOperadora, trimestre, u"MEGRP"_s, false);
    }

    // The chart file in the reference folder, loaded by its name.
    void CarregarPlano(const QByteArray &plano)
    {
        const QString id = PlanoDoTrimestre(m_trimestre);
        // The file has to be in the reference folder before CriarNovo, which is given the chart's
        // name and not its content. ArquivoPlano derives the file name, so the test does not
        // repeat the naming rule.
        m_referencia.put(TPlanoContaEstruturaDAL::ArquivoPlano(u"PLANO_"_s + id), plano);
        TPlanoContaEstruturaDAL().CriarNovo(id, u"PLANO_"_s + id, id);
    }

    // The five passes from a delimited file, as the wizard runs them (Continue on pass 2).
    TResultadoImportacao Importar(const QStringList &linhas)
    {
        // Written in the ANSI encoding with CRLF line ends, including one after the last row. The
        // same file name is reused, so a later import in the same test replaces the earlier file.
        const QString arquivo = WriteFile(m_pasta.file(u"balancete.csv"_s),
                                          KVAnsi::Encode(linhas.join(u"\r\n"_s) + u"\r\n"_s));
        TZQImportaBalancete motor(m_trimestre, kOperadora, {.NomeArquivo = arquivo, .ValidarSinal = true});
        // Reset for each import, since one test imports several times through the same fixture.
        m_alertasImportacao = 0;
        // The callback adds up the alerts at each call and hands back the answer it was offered,
        // so it never changes the course of the import itself.
        const TResultadoImportacao r = ImportaBalanceteExecucao::Executar(motor, true, [&](bool continuar) {
            m_alertasImportacao += motor.AlertList().Count();
            return continuar;
        });
        return r;
    }

    int Contas() const
    {
        // Filters by operator and quarter, so accounts imported earlier in the test for other
        // quarters are not counted.
        return m_db.count(u"select count(*) from balancete where id_operadora = '%1' and id_trimestre = '%2'"_s.arg(
            kOperadora, m_trimestre));
    }

    // The quadros of the 2016 layout the validation asks for, filled through their own
    // classes with amounts the road's trial balance agrees with: one property of the
    // operator's own network, the two parcels of the credit-risk capital with nil
    // amounts (a percentage is what fills the funds' row) and two profit-and-loss lines
    // that cancel out, as group 256 does not move.
    void PreencherQuadros()
    {
        TAtivo_Imobiliario imovel;
        TAtivo_ImobiliarioModel &m = imovel.Model();
        // Defaults go in first; the values set below then override them. In the reverse order the
        // defaults could overwrite the test's values.
        imovel.BLL().GetDefaultValues(m);
        m.SetValue(u"id_operadora"_s, kOperadora);
        m.SetValue(u"id_trimestre"_s, m_trimestre);
        m.SetValue(u"id_rgi"_s, u"12345"_s);
        m.SetValue(u"id_tipo_bem_imobiliario"_s, 3001);
        m.SetValue(u"rede_propria"_s, u"S"_s);
        m.SetValue(u"Assistencial"_s, u"S"_s);
        m.SetValue(u"valor_contabil"_s, 100.0);
        m.SetValue(u"endereco"_s, u"Rua A"_s);
        m.SetValue(u"numero"_s, 10);
        m.SetValue(u"cep"_s, u"01310100"_s);
        m.SetValue(u"id_municipio"_s, 355030);
        m.SetValue(u"tipo_ativo"_s, u"Próprio"_s);
        m.SetValue(u"data_aquisicao"_s, QDate(2010, 5, 10));
        // A fatal assertion leaves just this helper, so the caller wraps the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(imovel.BLL().IsValid(m, true)) << imovel.BLL().GetAlertList().ToStringMessage().toStdString();
        ASSERT_TRUE(imovel.DAL().Insert(m));

        TFundosInvestimentosCRCEntity fundos;
        fundos.ID_OPERADORA = kOperadora;
        fundos.ID_TRIMESTRE = m_trimestre;
        fundos.VL_CAMPO2 = TKVCurrency::FromInteger(50);
        TFundosInvestimentosCRCDAO().Save(fundos);

        TCreditosDebitosCRCEntity creditos;
        creditos.ID_OPERADORA = kOperadora;
        creditos.ID_TRIMESTRE = m_trimestre;
        creditos.REGISTRO_ANS = u"654321"_s;
        creditos.NOME = u"OPERADORA CONTRAPARTE S.A."_s;
        TCreditosDebitosCRCDAO().Save(creditos);

        TLucroPrejuizoQuadro lucro(kOperadora, m_trimestre);
        // The quadro is loaded for this operator and quarter before single values are written to
        // it by name.
        lucro.Carregar();
        // Equal amounts on a distribution and on a reversal of reserves: 500 against 500 leaves a
        // net movement of zero.
        lucro.GravarValor(u"LUCROS_DISTRIBUIDOS"_s, u"500"_s);
        lucro.GravarValor(u"REVERSAO_RESERVAS"_s, u"500"_s);
    }

    // The result is optional, so callers assert has_value before they read the findings.
    std::optional<TAchadosValidacao> Validar()
    {
        TValidaFinanceiroExecucao execucao(kOperadora, m_trimestre, {});
        return execucao.ExecutarValidacao();
    }

    // Lists the findings whose Tipo starts with the given prefix, as "Quadro: Erro". An empty
    // prefix matches each row, which is how the tests here get the full list. The walk moves the
    // cursor of a.Linhas, hence the non-const reference.
    static QStringList Achados(TAchadosValidacao &a, const QString &tipo)
    {
        QStringList out;
        for (a.Linhas.First(); !a.Linhas.Eof(); a.Linhas.Next())
            if (a.Linhas.FieldByName(u"Tipo"_s).toString().startsWith(tipo))
                out << a.Linhas.FieldByName(u"Quadro"_s).toString() + u": "_s +
                           a.Linhas.FieldByName(u"Erro"_s).toString();
        return out;
    }

    // The quarter with the road's chart, ready for the import.
    void Preparar(const QString &trimestre, const TBalanceteEstrada &balancete)
    {
        // The order matters: CarregarPlano looks up the chart id through the m_trimestre that
        // CriarTrimestre sets.
        CriarTrimestre(trimestre);
        CarregarPlano(balancete.plano);
    }

    QString GerarFinanceiro()
    {
        IGeraXmlFinanceiroPtr financeiro = TGeraXmlFinanceiroFactory::New(
            m_trimestre, TSoapServer::Password(), m_pasta.path());
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the content is still returned and the test carries on.
        EXPECT_TRUE(financeiro->GerarXML()) << financeiro->GetAlertList().ToStringMessage().toStdString();
        return financeiro->GetConteudoStr();
    }

    // The receipts stored under the receipt folder.
    QStringList Recibos() const { return QDir(m_recibos.file(u"Recibo"_s)).entryList({u"*.HTML"_s}, QDir::Files); }

    // Builds a request that should be accepted: right password, registered operator and a receipt
    // folder of its own. A test that wants a refusal changes the field concerned afterwards.
    TZQEnviaDIOPSRequest Request(TTipoXML tipo, const QString &conteudo) const
    {
        TZQEnviaDIOPSRequest r;
        r.TipoXML = tipo;
        r.Trimestre = m_trimestre;
        r.ConteudoXML = conteudo;
        // The user name is the first eight digits of the CNPJ, here 11222333.
        r.UsuarioANS = kCnpj.left(8);
        r.SenhaANS = TSoapServer::Password();
        r.RegistroANS = kOperadora;
        r.RazaoSocial = u"OPERADORA DE TESTE S.A."_s;
        // Receipts get a separate temporary folder, so Recibos can take each HTML file under its
        // Recibo subfolder for a stored receipt, with no generated XML mixed in.
        r.PastaRecibo = m_recibos.path();
        return r;
    }

    TestDatabase m_db{TDatabaseContent::Template};
    ScriptedScope m_door;
    ReferenceFolder m_referencia;
    TempFolder m_pasta;
    TempFolder m_recibos;
    // The settings are members, so they are in place before SetUp runs and before a filing is
    // generated.
    TEnvSetting m_site{KVNetSettings::RegulatorSite, u"ans.exemplo"_s};
    TEnvSetting m_recepcao{ZQTransmissaoSettings::ServidorRecepcao, u"https://recepcao.exemplo"_s};
    // Built on the test server's own namespace base and not on a literal, so both follow the same
    // value.
    TEnvSetting m_ns{TFOLTRAXMLLib::NamespaceDIOPSSetting, TSoapServer::NsBase() + u"/padroes/diops/schemas"_s};
    QString m_trimestre;
    int m_alertasImportacao = 0;
};

} // namespace

TEST_F(RoadTrimestral, FromANewQuarterToAStoredReceipt)
{
    const TBalanceteEstrada balancete = MontarBalancete(36);
    // Guards the size of the sample: with far fewer accounts the road would still pass but prove
    // much less.
    ASSERT_GE(balancete.linhas.size(), 280);
    // One server takes the filings of all the quarters, so its list of requests grows from case to
    // case. The path checks further down therefore count from the end of the list.
    TSoapServer servidor(u"ok"_s);
    ASSERT_TRUE(servidor.ok());
    // Each case names the quarter, the financial filing type, the service path expected for it and
    // whether the layout is checked against the schema. That last flag also decides whether the
    // quadros are filled; the 2015 case has its epilogue hashes compared instead. No quarter
    // directly follows another in the table, for example 202504 and then 202603, which skips two.
    const struct {
        const char *trimestre;
        TTipoXML tipo;
        const char *caminho;
        bool esquema;
    } casos[] = {
        {"202304", XMLFinanceiro2023, "/diops/financeiro/v2024/service", true},
        {"202504", XMLFinanceiro2023, "/diops/financeiro/v2024/service", true},
        {"202603", XMLFinanceiro2023, "/diops/financeiro/v2024/service", true},
        {"201504", XMLFinanceiroAte2015, "/srvDiopsFinanceiro", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.trimestre);
        CriarTrimestre(QString::fromLatin1(c.trimestre));
        CarregarPlano(balancete.plano);
        ASSERT_EQ(Importar(balancete.linhas), TResultadoImportacao::Concluida) << historico(m_door.ui());
        // Finishing is not enough, as the callback answers Continue when it is offered; a good
        // trial balance must also raise no alerts.
        EXPECT_EQ(m_alertasImportacao, 0);
        // One stored account for each line of the file: nothing dropped, merged or added.
        EXPECT_EQ(Contas(), balancete.linhas.size());
        if (c.esquema) {
            ASSERT_NO_FATAL_FAILURE(PreencherQuadros());
        }

        std::optional<TAchadosValidacao> achados = Validar();
        ASSERT_TRUE(achados.has_value()) << historico(m_door.ui());
        EXPECT_EQ(achados->Erros, 0) << Achados(*achados, QString()).join(u'\n').toStdString();
        if (c.esquema) {
            const QString avisos = Achados(*achados, QString()).join(u'\n');
            // These four quadros were filled above, so no finding may still mention them.
            for (const QString &quadro : {u"Ativo Imobiliário"_s,
                                          u"Fundos Investimentos CRC"_s,
                                          u"Créditos e Débitos CRC"_s,
                                          u"Lucro ou Prejuízo"_s})
                EXPECT_FALSE(avisos.contains(u"uadro "_s + quadro)) << quadro.toStdString() << '\n'
                                                                    << avisos.toStdString();
            // The two profit-and-loss lines cancel out, so the comparison with the trial balance
            // must find no difference.
            EXPECT_FALSE(avisos.contains(u"Lucros ou Prejuizos"_s)) << avisos.toStdString();
        }
        // The imported trial balance was checked again on the way and is now marked validated.
        EXPECT_EQ(m_db.scalar(u"select ValidouBalancete from operadora where id_trimestre = '%1'"_s.arg(m_trimestre)),
                  u"S"_s);

        // The financial filing of the quarter's layout.
        IGeraXmlFinanceiroPtr financeiro = TGeraXmlFinanceiroFactory::New(
            m_trimestre, TSoapServer::Password(), m_pasta.path());
        ASSERT_TRUE(financeiro->GerarXML()) << financeiro->GetAlertList().ToStringMessage().toStdString();
        const QString textoFinanceiro = financeiro->GetConteudoStr();
        const QString arquivoFinanceiro = m_pasta.file(u"financeiro.xml"_s);
        // The text is written to disk because XmlLint and EpilogueHash work on a file; the schema
        // check below takes the content directly.
        TXMLGenerator::GravarArquivo(arquivoFinanceiro, textoFinanceiro);
        const TToolResult lint = XmlLint(arquivoFinanceiro);
        EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
        if (c.esquema) {
            TKVXMLValid valida;
            EXPECT_TRUE(valida.ValidFromContentXML(
                textoFinanceiro, m_referencia.path() + u"/xsd/Diops2024.xsd"_s, kNsFinanceiro, true))
                << valida.ObterErro().toStdString();
        } else {
            const QStringList hashes = EpilogueHash(arquivoFinanceiro);
            // Asserted before the indexing below, which would run past the end of a shorter list.
            ASSERT_EQ(hashes.size(), 2);
            EXPECT_EQ(hashes[0], hashes[1]);
        }

        // The registration filing with its epilogue hash.
        TDIOPSGerarXMLCadastral cadastral(m_pasta.path(), TSoapServer::Password());
        ASSERT_TRUE(cadastral.GerarXML()) << cadastral.GetAlertList().ToStringMessage().toStdString();
        const QString arquivoCadastral = m_pasta.file(u"cadastral.xml"_s);
        TXMLGenerator::GravarArquivo(arquivoCadastral, cadastral.GetConteudoStr());
        EXPECT_EQ(XmlLint(arquivoCadastral).exitCode, 0);
        const QStringList hashes = EpilogueHash(arquivoCadastral);
        ASSERT_EQ(hashes.size(), 2);
        EXPECT_EQ(hashes[0], hashes[1]);

        // Both through the direct route; each receipt is stored and reads back with its protocol.
        for (const auto &[tipo, texto] :
             {std::pair{c.tipo, textoFinanceiro}, std::pair{XMLCadastral, cadastral.GetConteudoStr()}}) {
            TZQEnviaDIOPSRequest request = Request(tipo, texto);
            const TZQEnviaDIOPSResponse resposta = ZQEnviaDiopsAPI::EnviarPelaRotaDireta(request, [] {});
            ASSERT_TRUE(resposta.Enviado) << resposta.Retorno.toStdString();
            EXPECT_FALSE(resposta.Protocolo.trimmed().isEmpty());
            ASSERT_TRUE(QFileInfo::exists(resposta.ArquivoRecibo)) << resposta.ArquivoRecibo.toStdString();
            TZQEnviaDIOPSRecibo recibo;
            // Reads the receipt back from disk instead of relying on the response, so the
            // comparison with resposta.TextoRecibo covers both storing and parsing.
            ASSERT_TRUE(recibo.LerArquivo(resposta.ArquivoRecibo));
            EXPECT_TRUE(recibo.TextoRecibo.contains(resposta.Protocolo.trimmed())) << recibo.TextoRecibo.toStdString();
            EXPECT_EQ(recibo.TextoRecibo, resposta.TextoRecibo);
        }
        const QList<QJsonObject> recebidos = servidor.Received(u"POST"_s);
        // Checked before the index size() - 2 is used.
        ASSERT_GE(recebidos.size(), 2);
        // The last two requests belong to this quarter: second to last the financial one, whose
        // path depends on the layout, and last the registration, whose path is the same for each
        // quarter.
        EXPECT_EQ(recebidos[recebidos.size() - 2].value(u"path"_s).toString(), QString::fromLatin1(c.caminho));
        EXPECT_EQ(recebidos.last().value(u"path"_s).toString(), u"/srvDiopsCadastral"_s);
        EXPECT_TRUE(recebidos.last().value(u"problems"_s).toArray().isEmpty());
    }
}

// One fault at each stage of the road, each on a quarter of its own that follows no
// quarter of the test (the validation compares opening balances with the previous one).
TEST_F(RoadTrimestral, OneFaultAtEachStage)
{
    const TBalanceteEstrada balancete = MontarBalancete(36);
    // In the order of the road: the first is caught by the import, the second by the validation,
    // and the other three when the filing is sent.
    enum class Falha { ContaForaDoPlano, BalanceteDesequilibrado, FalhaDoServidor, SenhaRecusada, ReciboSemProtocolo };
    const struct {
        const char *caso;
        Falha falha;
        const char *trimestre;
        const char *cenario;
        QString mensagem; // what the user is told
    } casos[] = {
        // clang-format off
        {"account the chart lacks", Falha::ContaForaDoPlano, "202301", "ok", u"127111051"_s},
        {"unbalanced trial balance", Falha::BalanceteDesequilibrado, "202304", "ok",
         u"O saldo Final do Ativo deve ser igual ao Saldo Final do Passivo no 4T."_s},
        {"server fault", Falha::FalhaDoServidor, "202402", "diopsexception", u"Periodo ja entregue"_s},
        {"401", Falha::SenhaRecusada, "202404", "ok", u"HTTP 401 Unauthorized"_s},
        {"receipt without protocol", Falha::ReciboSemProtocolo, "202201", "noreceipt", u"não contém"_s},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The scripted interface is shared by the cases, so entries of the previous one are
        // dropped first.
        m_door.ui().ClearHistory();
        // A new server for each case plays that case's scenario and starts with no requests
        // received, which the check for an empty POST list relies on.
        TSoapServer servidor(QString::fromLatin1(c.cenario));
        ASSERT_TRUE(servidor.ok());
        Preparar(QString::fromLatin1(c.trimestre), balancete);
        // Taken after the quarter is set up and before the import, so a refused import can be
        // shown to leave the stored accounts alone.
        const int antes = Contas();

        if (c.falha == Falha::ContaForaDoPlano) {
            QStringList linhas = balancete.linhas;
            // A well-formed row with zero amounts: it upsets no sum, so the account number is all
            // that can be wrong with it.
            linhas << u"127111051;CONTA FORA DO PLANO;0,00;0,00;0,00;0,00"_s;
            EXPECT_NE(Importar(linhas), TResultadoImportacao::Concluida);
            EXPECT_GT(m_alertasImportacao, 0);
            EXPECT_EQ(Contas(), antes);
            bool marcada = false;
            // The refused rows can still be read from the temporary list. The added account must
            // be there, flagged and with a description of its error.
            for (const TLinhaBalanceteTMP &l : BalanceteTMPLista::Ler())
                marcada = marcada || (l.Conta == c.mensagem && l.ErroOuAviso() && !l.DescricaoErro.isEmpty());
            EXPECT_TRUE(marcada);
            continue;
        }

        // Works on a copy, because the same trial balance serves the cases that follow.
        QStringList linhas = balancete.linhas;
        if (c.falha == Falha::BalanceteDesequilibrado)
            // One liability leaf closes one unit higher, its parents with it: every sum holds, the sides do not.
            for (QString &l : linhas)
                for (const QString &conta :
                     {u"2"_s, u"21"_s, u"217"_s, u"2171"_s, u"21711"_s, u"217111"_s, u"21711101"_s, u"217111011"_s})
                    if (l.startsWith(conta + u';')) {
                        QStringList campos = l.split(u';');
                        // Drops the last three characters, adds one and puts the decimals back:
                        // "1500,00" becomes 1500, then 1501, then "1501,00". This needs whole
                        // amounts ending in ",00" without thousands separators, as toInt gives 0
                        // for text it cannot read.
                        campos[4] = QString::number(campos[4].chopped(3).toInt() + 1) + u",00"_s;
                        // Raised together with the column before it, so the movement still
                        // explains the closing balance within the row.
                        campos[5] = QString::number(campos[5].chopped(3).toInt() + 1) + u",00"_s;
                        l = campos.join(u';');
                    }
        // The unbalanced file is imported in full too: each row and each parent adds up, so the
        // difference shows in the validation and not here.
        ASSERT_EQ(Importar(linhas), TResultadoImportacao::Concluida) << historico(m_door.ui());
        std::optional<TAchadosValidacao> achados = Validar();
        ASSERT_TRUE(achados.has_value());
        if (c.falha == Falha::BalanceteDesequilibrado) {
            EXPECT_GT(achados->Erros, 0);
            EXPECT_TRUE(Achados(*achados, QString()).join(u'\n').contains(c.mensagem))
                << Achados(*achados, QString()).join(u'\n').toStdString();
            // The send's gate: nothing is generated or sent.
            EXPECT_FALSE(TZQEnvioXML::ValidacaoAprovada(achados));
            EXPECT_TRUE(servidor.Received(u"POST"_s).isEmpty());
            continue;
        }
        // The remaining cases have a good trial balance and must pass the gate; otherwise their
        // fault at sending would never be reached.
        ASSERT_TRUE(TZQEnvioXML::ValidacaoAprovada(achados)) << Achados(*achados, QString()).join(u'\n').toStdString();

        // The filing type is derived from the quarter, not listed in the table as in the first
        // test.
        std::vector<std::pair<TTipoXML, QString>> envios{
            {ZQEnviaDIOPSTypes::TipoXMLFinanceiro(m_trimestre), GerarFinanceiro()}};
        // This case sends the registration filing as well, so an answer without a protocol is
        // tried on both services.
        if (c.falha == Falha::ReciboSemProtocolo) {
            TDIOPSGerarXMLCadastral cadastral(m_pasta.path(), TSoapServer::Password());
            ASSERT_TRUE(cadastral.GerarXML());
            envios.emplace_back(XMLCadastral, cadastral.GetConteudoStr());
        }
        for (const auto &[tipo, texto] : envios) {
            SCOPED_TRACE(ZQEnviaDIOPSTypes::Rotulo(tipo).toStdString());
            TZQEnviaDIOPSRequest request = Request(tipo, texto);
            // Spoils the password of the request alone; the XML was already generated with the
            // right one.
            if (c.falha == Falha::SenhaRecusada)
                request.SenhaANS = u"errada"_s;
            // Counted before each send because one case sends two filings to the same server. The
            // difference must be exactly one: the request did go out, and it was not repeated
            // after the failure.
            const int postados = servidor.Received(u"POST"_s).size();
            const TZQEnviaDIOPSResponse resposta = ZQEnviaDiopsAPI::EnviarPelaRotaDireta(request, [] {});
            EXPECT_EQ(servidor.Received(u"POST"_s).size(), postados + 1);
            // Nothing is marked as sent: no success, no protocol, no receipt stored.
            EXPECT_FALSE(resposta.Enviado) << resposta.Retorno.toStdString();
            EXPECT_TRUE(resposta.Protocolo.trimmed().isEmpty()) << resposta.Protocolo.toStdString();
            // The request is checked along with the response, so a failed send leaves no protocol
            // in either.
            EXPECT_TRUE(request.Protocolo.trimmed().isEmpty());
            // The receipt folder is shared by the cases, so this also shows that no earlier case
            // left a receipt behind.
            EXPECT_TRUE(Recibos().isEmpty()) << Recibos().join(u' ').toStdString();
            // The user reads the server's answer through the door.
            m_door.ui().ClearHistory();
            TGeraEnviaXMLFinanceiroView view;
            view.MostrarResposta(resposta);
            // The history was cleared just before, so the single entry comes from MostrarResposta.
            // The assertion also protects the front() calls below from an empty history.
            ASSERT_EQ(m_door.ui().History().size(), 1u) << historico(m_door.ui());
            EXPECT_EQ(m_door.ui().History().front().caption, u"Erro no envio"_s);
            EXPECT_TRUE(m_door.ui().History().front().text.contains(c.mensagem)) << historico(m_door.ui());
        }
    }
}

} // namespace road_trimestral_test
