// The send of a filing without a window, against the loopback SOAP server: the order
// of its steps, where each refusal stops it and what it tells, the fate of the file,
// and the outcome it returns. The filing's steps and the window's part answer from a
// script; and the quarter's financial filing sends with its own steps and no window,
// its blocked quarter refused before the window is asked anything.
#include "transmission/send/zq_envio_xml.h"

#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_reference_folder.h"
#include "framework/net/kv_net_settings.h"
#include "tests/support/test_database.h"
#include "tests/support/test_envio_xml.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_soap_server.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"
#include "transmission/send/etapas_xml_financeiro.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "xml/writer/foltra_xml_lib.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace zq_envio_xml_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kOperadora = u"123456"_s;
const QString kTrimestre = u"202304"_s;

const QFileDevice::Permissions kOutros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

class EnvioXML : public ::testing::Test {
protected:
    void SetUp() override
    {
        InsertOperadora(kOperadora, kTrimestre);
        m_db.exec({u"update operadora set cpf_cnpj = '11222333000181', nome = 'OPERADORA DE TESTE S.A.'"_s,
                   u"insert into opcao (opcaoid, enviar_xml_sem_validar) values (1, 'N')"_s});
        SetCurrent(kOperadora, kTrimestre);
        roteiro();
        m_pedido.TipoXML = XMLFinanceiro2024;
        m_pedido.PastaRecibo = m_recibos.path();
    }

    // The answers of a send that goes through.
    void roteiro()
    {
        m_etapas = TEtapasEnvioRoteiro();
        m_etapas.Senha = u"  "_s + TSoapServer::Password() + u" "_s;
        m_etapas.Trimestre = kTrimestre;
        m_etapas.RegistroANS = kOperadora;
        m_etapas.Pasta = m_recibos.path();
    }

    // The request the window gathers is m_pedido.
    TZQResultadoEnvio enviar() { return enviar(m_etapas); }
    TZQResultadoEnvio enviar(TZQEtapasXML &xml)
    {
        m_etapas.PedidoEnvio = m_pedido;
        return m_envio.Enviar(xml, m_etapas);
    }

    TestDatabase m_db{TDatabaseContent::Template};
    ScriptedScope m_ui;
    TempFolder m_recibos;
    TEnvSetting m_site{KVNetSettings::RegulatorSite, u"ans.exemplo"_s};
    TEnvSetting m_recepcao{ZQTransmissaoSettings::ServidorRecepcao, u"https://recepcao.exemplo"_s};
    // A test's own server overrides the host.
    TEnvSetting m_servidor{ZQTransmissaoSettings::WebServiceHost, u"recepcao.exemplo"_s};
    TEnvSetting m_ns{TFOLTRAXMLLib::NamespaceDIOPSSetting, TSoapServer::NsBase() + u"/padroes/diops/schemas"_s};
    TEtapasEnvioRoteiro m_etapas;
    TZQPedidoEnvio m_pedido;
    TZQEnvioXML m_envio;
};

TEST_F(EnvioXML, TheStepsComeInTheirOrderAndTheDirectRouteSendsTheTextForTheOperatorsUser)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    const TZQResultadoEnvio r = enviar();
    EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Enviado) << r.Falha.toStdString() << r.Resposta.Retorno.toStdString();
    EXPECT_EQ(m_etapas.Passos,
              (QStringList{u"liberado"_s,
                           u"pedido"_s,
                           u"antes"_s,
                           u"validar"_s,
                           u"achados"_s,
                           u"senha"_s,
                           u"gerar"_s,
                           u"conferir"_s,
                           u"remetente"_s,
                           u"ocupado:direta"_s,
                           u"fim-ocupado"_s}));
    // The findings of the run were shown, and the generation had its busy sign.
    EXPECT_TRUE(m_etapas.AchadosRecebidos);
    EXPECT_EQ(m_etapas.SinaisDeGeracao, 1);
    // The password as typed, trimmed, goes into the filing and to the server.
    EXPECT_EQ(m_etapas.SenhaRecebida, TSoapServer::Password());
    EXPECT_EQ(r.Resposta.Protocolo.trimmed(), u"987654"_s);
    EXPECT_EQ(r.Resposta.Retorno, u"Arquivo recebido com sucesso. Protocolo 987654"_s);
    EXPECT_EQ(r.Resposta.PastaRecibo, m_recibos.path());
    EXPECT_TRUE(QFileInfo::exists(r.Resposta.ArquivoRecibo)) << r.Resposta.ArquivoRecibo.toStdString();
    ASSERT_EQ(server.Received(u"POST"_s).size(), 1);
    const QJsonObject enviado = server.Received(u"POST"_s).first();
    EXPECT_EQ(enviado.value(u"usuario"_s).toString(), TSoapServer::User());
    EXPECT_TRUE(enviado.value(u"hash_ok"_s).toBool());
    // Nothing was told along the way, and the direct route leaves no file.
    EXPECT_TRUE(m_ui.ui().History().empty()) << Historico(m_ui.ui());
    EXPECT_EQ(r.ArquivoXML, m_etapas.Arquivo());
    EXPECT_FALSE(QFileInfo::exists(r.ArquivoXML));
}

TEST_F(EnvioXML, MissingSettingsOfTheRouteAreNamedBeforeAnythingIsAsked)
{
    const TEnvSetting semSite{KVNetSettings::RegulatorSite, QString()};
    const TZQResultadoEnvio r = enviar();
    EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Interrompido);
    EXPECT_EQ(m_etapas.Passos, (QStringList{u"liberado"_s, u"pedido"_s}));
    ASSERT_EQ(m_ui.ui().History().size(), 1u) << Historico(m_ui.ui());
    EXPECT_EQ(m_ui.ui().History().front().caption, u"Configuração do envio"_s);
    EXPECT_EQ(m_ui.ui().History().front().text,
              u"O endereço da ANS dos namespaces dos serviços não está configurado (Links/RegulatorSite).\r\n\r\n"
              u"O arquivo XML não foi enviado."_s);
    // The Java client reads its server from its own files: the route goes on to the steps.
    m_ui.ui().ClearHistory();
    m_etapas.Passos.clear();
    m_pedido.Rota = TZQRotaEnvio::Java;
    m_etapas.GeraOK = false;
    EXPECT_EQ(enviar().Situacao, TZQSituacaoEnvio::Interrompido);
    EXPECT_EQ(
        m_etapas.Passos,
        (QStringList{u"liberado"_s, u"pedido"_s, u"antes"_s, u"validar"_s, u"achados"_s, u"senha"_s, u"gerar"_s}));
    EXPECT_TRUE(m_ui.ui().History().empty()) << Historico(m_ui.ui());
}

TEST_F(EnvioXML, EachRefusalStopsTheSendAtItsStepAndSaysWhatItMust)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    const struct {
        const char *caso;
        std::function<void(TEtapasEnvioRoteiro &, const TestDatabase &)> prepara;
        QStringList passos;
        const char *caption;
        QString texto;
    } casos[] = {
        {"the filing refused",
         [](TEtapasEnvioRoteiro &e, const TestDatabase &) { e.Liberado = false; },
         {u"liberado"_s},
         nullptr,
         QString()},
        {"the window's fields refused",
         [](TEtapasEnvioRoteiro &e, const TestDatabase &) { e.PedidoEnvio.reset(); },
         {u"liberado"_s, u"pedido"_s},
         nullptr,
         QString()},
        {"errors found",
         [](TEtapasEnvioRoteiro &e, const TestDatabase &) { e.Erros = 1; },
         {u"liberado"_s, u"pedido"_s, u"antes"_s, u"validar"_s, u"achados"_s},
         nullptr,
         QString()},
        {"no window to show the findings",
         [](TEtapasEnvioRoteiro &e, const TestDatabase &) { e.MostraAchados = false; },
         {u"liberado"_s, u"pedido"_s, u"antes"_s, u"validar"_s, u"achados"_s},
         nullptr,
         QString()},
        {"a run that did not complete",
         [](TEtapasEnvioRoteiro &e, const TestDatabase &) { e.Concluida = false; },
         {u"liberado"_s, u"pedido"_s, u"antes"_s, u"validar"_s, u"achados"_s},
         nullptr,
         QString()},
        {"validation off, password cancelled",
         [](TEtapasEnvioRoteiro &e, const TestDatabase &db) {
             db.exec({u"update opcao set enviar_xml_sem_validar = 's'"_s});
             e.Senha.reset();
         },
         {u"liberado"_s, u"pedido"_s, u"antes"_s, u"senha"_s},
         "Validação do XML está desabilitada",
         QString()},
        {"a blank password",
         [](TEtapasEnvioRoteiro &e, const TestDatabase &) { e.Senha = u"   "_s; },
         {u"liberado"_s, u"pedido"_s, u"antes"_s, u"validar"_s, u"achados"_s, u"senha"_s},
         nullptr,
         QString()},
        {"the generation refused",
         [](TEtapasEnvioRoteiro &e, const TestDatabase &) { e.GeraOK = false; },
         {u"liberado"_s, u"pedido"_s, u"antes"_s, u"validar"_s, u"achados"_s, u"senha"_s, u"gerar"_s},
         nullptr,
         QString()},
        {"the check of the text refused",
         [](TEtapasEnvioRoteiro &e, const TestDatabase &) { e.ConfereOK = false; },
         {u"liberado"_s, u"pedido"_s, u"antes"_s, u"validar"_s, u"achados"_s, u"senha"_s, u"gerar"_s, u"conferir"_s},
         nullptr,
         QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        roteiro();
        m_db.exec({u"update opcao set enviar_xml_sem_validar = 'N'"_s});
        m_ui.ui().ClearHistory();
        m_etapas.PedidoEnvio = m_pedido;
        c.prepara(m_etapas, m_db);
        const TZQResultadoEnvio r = m_envio.Enviar(m_etapas, m_etapas);
        EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Interrompido);
        EXPECT_EQ(m_etapas.Passos, c.passos);
        if (c.caption) {
            ASSERT_EQ(m_ui.ui().History().size(), 1u) << Historico(m_ui.ui());
            EXPECT_EQ(m_ui.ui().History().front().caption, QString::fromUtf8(c.caption));
            if (!c.texto.isEmpty()) {
                EXPECT_EQ(m_ui.ui().History().front().text, c.texto);
            }
        } else {
            EXPECT_TRUE(m_ui.ui().History().empty()) << Historico(m_ui.ui());
        }
        EXPECT_FALSE(QFileInfo::exists(m_etapas.Arquivo()));
    }
    EXPECT_TRUE(server.Received(u"POST"_s).isEmpty());
}

TEST_F(EnvioXML, AFilingWithoutAValidationStepIsNeverValidatedNorWarnedAbout)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    m_db.exec({u"update opcao set enviar_xml_sem_validar = 'S'"_s});
    m_etapas.Valida = false;
    m_etapas.Erros = 1;
    EXPECT_EQ(enviar().Situacao, TZQSituacaoEnvio::Enviado);
    EXPECT_FALSE(m_etapas.Passos.contains(u"validar"_s));
    EXPECT_TRUE(m_ui.ui().History().empty()) << Historico(m_ui.ui());
}

TEST_F(EnvioXML, TheFileIsWrittenOnlyToBeKeptAndGoesAfterEveryFailureUnlessKept)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    // Kept: written readable by the user only, with the text that was sent.
    m_pedido.ManterArquivoXML = true;
    TZQResultadoEnvio r = enviar();
    EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Enviado);
    ASSERT_TRUE(QFileInfo::exists(r.ArquivoXML));
    EXPECT_EQ(QFileInfo(r.ArquivoXML).permissions() & kOutros, QFileDevice::Permissions());
    EXPECT_EQ(ReadExistingFile(r.ArquivoXML), TEtapasEnvioRoteiro::Texto().toLatin1());
    // Kept, and refused by the check of the text: the file stays for the user to look at.
    QFile::remove(r.ArquivoXML);
    m_etapas.ConfereOK = false;
    r = enviar();
    EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Interrompido);
    EXPECT_TRUE(QFileInfo::exists(r.ArquivoXML));
    QFile::remove(r.ArquivoXML);
    // A generator that saves its own file: never written here.
    m_etapas.ConfereOK = true;
    m_etapas.Grava = true;
    r = enviar();
    EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Enviado);
    EXPECT_FALSE(QFileInfo::exists(r.ArquivoXML));
    // An error after the file was written: the outcome says it, the file is gone.
    m_pedido.ManterArquivoXML = false;
    m_etapas.FalhaAoGerar = u"O arquivo XML não foi gravado."_s;
    r = enviar();
    EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Falhou);
    EXPECT_EQ(r.Falha, u"O arquivo XML não foi gravado."_s);
    EXPECT_EQ(r.ArquivoXML, m_etapas.Arquivo());
    EXPECT_FALSE(QFileInfo::exists(r.ArquivoXML));
    EXPECT_EQ(server.Received(u"POST"_s).size(), 2);
    EXPECT_TRUE(m_ui.ui().History().empty()) << Historico(m_ui.ui());
}

// A filing given as its file's pieces: the file kept has their bytes, and the route
// sends the same text as for the filing given as text.
TEST_F(EnvioXML, AFilingInPiecesIsWrittenAndSentAsTheSameText)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    m_pedido.ManterArquivoXML = true;
    TZQResultadoEnvio r = enviar();
    ASSERT_EQ(r.Situacao, TZQSituacaoEnvio::Enviado) << r.Falha.toStdString() << r.Resposta.Retorno.toStdString();
    const QByteArray comoTexto = ReadExistingFile(r.ArquivoXML);
    QFile::remove(r.ArquivoXML);
    m_etapas.EmPedacos = true;
    r = enviar();
    ASSERT_EQ(r.Situacao, TZQSituacaoEnvio::Enviado) << r.Falha.toStdString() << r.Resposta.Retorno.toStdString();
    EXPECT_EQ(ReadExistingFile(r.ArquivoXML), comoTexto);
    EXPECT_EQ(QFileInfo(r.ArquivoXML).permissions() & kOutros, QFileDevice::Permissions());
    const QList<QJsonObject> recebidos = server.Received(u"POST"_s);
    ASSERT_EQ(recebidos.size(), 2);
    EXPECT_FALSE(recebidos.at(0).value(u"diops_b64"_s).toString().isEmpty());
    EXPECT_EQ(recebidos.at(1).value(u"diops_b64"_s), recebidos.at(0).value(u"diops_b64"_s));
    EXPECT_TRUE(recebidos.at(1).value(u"hash_ok"_s).toBool());

    // The request carries the pieces themselves, not a copy and not a text made of them.
    TZQArquivoEnvio arquivo;
    arquivo.Pedacos = {QByteArray("<a>"), QByteArray(), QByteArray("1</a>\r\n")};
    const TZQEnviaDIOPSRequest request = TZQEnvioXML::Request(m_pedido, {}, arquivo, QString());
    EXPECT_TRUE(request.ConteudoXML.isEmpty());
    ASSERT_EQ(request.PedacosXML, arquivo.Pedacos);
    EXPECT_EQ(request.PedacosXML.constData(), arquivo.Pedacos.constData());
    // The text of a filing in pieces is them read as ISO-8859-1, and they are let go.
    TZQEnvioXML::TextoParaEnvio(arquivo);
    EXPECT_EQ(arquivo.ConteudoXML, u"<a>1</a>\r\n"_s);
    EXPECT_TRUE(arquivo.Pedacos.isEmpty());
    TZQEnvioXML::TextoParaEnvio(arquivo);
    EXPECT_EQ(arquivo.ConteudoXML, u"<a>1</a>\r\n"_s);
}

TEST_F(EnvioXML, ARefusalComesBackWithTheServersTextAndLeavesNoFile)
{
    TSoapServer server(u"diopsexception"_s);
    ASSERT_TRUE(server.ok());
    const TZQResultadoEnvio r = enviar();
    EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Recusado);
    EXPECT_FALSE(r.Resposta.Enviado);
    EXPECT_TRUE(r.Resposta.Retorno.contains(u"Periodo ja entregue"_s)) << r.Resposta.Retorno.toStdString();
    EXPECT_TRUE(r.Resposta.Protocolo.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(r.ArquivoXML));
}

TEST_F(EnvioXML, WhileTheWorkerSendsTheWindowIsAskedToWaitUnderItsBusySign)
{
    TSoapServer server(u"slow"_s);
    ASSERT_TRUE(server.ok());
    const TZQResultadoEnvio r = enviar();
    EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Enviado);
    EXPECT_GE(m_etapas.Esperas, 2);
    ASSERT_GE(m_etapas.Passos.size(), 2);
    EXPECT_EQ(m_etapas.Passos.mid(m_etapas.Passos.size() - 2), (QStringList{u"ocupado:direta"_s, u"fim-ocupado"_s}));
}

// The quarter's financial filing with its own steps and the scripted window's part: the
// real validation's findings stop the send before the password.
TEST_F(EnvioXML, TheFinancialValidationsFindingsGoToTheWindowAndStopTheSendBeforeThePassword)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    // The trial balance kept in full digits, as the main window sets it for the quarter,
    // of an operator whose registration lets its trial balance be checked.
    TKVApplication::GetInstance()->SetVar(u"digito_balancete"_s, QString());
    m_db.exec({u"update operadora set id_modalidade = 'MEGRP', id_segmentacao = 'MEDHO'"_s});
    // The trial balance of the quarter was never validated: the run checks it again first.
    m_ui.ui().QueueAnswer(KVMsg::IdYes);
    m_pedido.TipoXML = ZQEnviaDIOPSTypes::TipoXMLFinanceiro(kTrimestre);
    TEtapasXMLFinanceiro financeiro(kTrimestre, kOperadora);
    const TZQResultadoEnvio r = enviar(financeiro);
    EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Interrompido);
    EXPECT_EQ(m_etapas.Passos, (QStringList{u"pedido"_s, u"achados"_s})) << Historico(m_ui.ui());
    ASSERT_TRUE(m_etapas.AchadosRecebidos) << Historico(m_ui.ui());
    // An empty quarter lacks the accounts every trial balance holds.
    EXPECT_GT(m_etapas.ErrosRecebidos, 0);
    EXPECT_TRUE(server.Received(u"POST"_s).isEmpty());
    EXPECT_TRUE(QDir(m_recibos.path()).isEmpty());
}

// Without the validation, the layout's writer, the structure check against the schema
// and the direct route run in the one call.
TEST_F(EnvioXML, TheFinancialFilingIsWrittenCheckedAgainstItsSchemaAndSentWithoutTheValidation)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    m_db.exec({u"update opcao set enviar_xml_sem_validar = 'S'"_s});
    TempFolder referencia;
    const TEnvSetting pasta(KVReferenceFolder::FolderSetting, referencia.path());
    // The tests' schema of the filing from 2016, in the namespace the filing declares.
    QByteArray esquema = ReadExistingFile(DataPath(u"esquema_financeiro_teste.xsd"_s));
    esquema.replace("http://diops.exemplo.test/ws/diops/financeiro/schema",
                    "http://ans.exemplo/ws/diops/financeiro/schema");
    QDir().mkpath(referencia.file(u"xsd"_s));
    WriteFile(QDir(referencia.file(u"xsd"_s)).filePath(u"Diops2024.xsd"_s), esquema);
    m_pedido.TipoXML = ZQEnviaDIOPSTypes::TipoXMLFinanceiro(kTrimestre);
    TEtapasXMLFinanceiro financeiro(kTrimestre, kOperadora);
    const TZQResultadoEnvio r = enviar(financeiro);
    EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Enviado) << r.Falha.toStdString() << Historico(m_ui.ui());
    EXPECT_EQ(r.Resposta.Protocolo.trimmed(), u"987654"_s);
    EXPECT_EQ(m_etapas.Passos, (QStringList{u"pedido"_s, u"senha"_s, u"ocupado:direta"_s, u"fim-ocupado"_s}));
    EXPECT_EQ(m_etapas.SinaisDeGeracao, 1);
    // Only the warning that the validation is off: the structure check had its schema and passed.
    ASSERT_EQ(m_ui.ui().History().size(), 1u) << Historico(m_ui.ui());
    EXPECT_EQ(m_ui.ui().History().front().caption, u"Validação do XML está desabilitada"_s);
    const QList<QJsonObject> enviados = server.Received(u"POST"_s);
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_TRUE(enviados.front().value(u"hash_ok"_s).toBool());
    // The file of the send is gone: it is not kept.
    EXPECT_FALSE(r.ArquivoXML.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(r.ArquivoXML));
}

// The quarter whose operator row blocks its financial send is refused by the send's
// first step: the window is asked nothing (not even its request), and the user is told
// the one reason, whatever else would have been refused.
TEST_F(EnvioXML, TheBlockedQuarterIsRefusedBeforeTheWindowIsAskedAnything)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    m_db.exec({u"update operadora set bloquear_envio_financeiro = 'S'"_s});
    // The route's settings are missing as well.
    const TEnvSetting semSite{KVNetSettings::RegulatorSite, QString()};
    m_pedido.TipoXML = ZQEnviaDIOPSTypes::TipoXMLFinanceiro(kTrimestre);
    TEtapasXMLFinanceiro financeiro(kTrimestre, kOperadora);
    const TZQResultadoEnvio r = enviar(financeiro);
    EXPECT_EQ(r.Situacao, TZQSituacaoEnvio::Interrompido);
    EXPECT_TRUE(m_etapas.Passos.isEmpty()) << m_etapas.Passos.join(u' ').toStdString();
    ASSERT_EQ(m_ui.ui().History().size(), 1u) << Historico(m_ui.ui());
    EXPECT_EQ(m_ui.ui().History().front().caption, u"Envio Finaceiro Bloqueado"_s);
    EXPECT_EQ(m_ui.ui().History().front().text,
              u"O financeiro está bloqueado para o trimestre 2023/04. Acesse a opção 'Operadora e "
              u"Competência/Editar' para liberar o envio."_s);
    EXPECT_TRUE(server.Received(u"POST"_s).isEmpty());
    EXPECT_TRUE(QDir(m_recibos.path()).isEmpty());

    // Released again, the same steps let the send go on, without a word.
    m_db.exec({u"update operadora set bloquear_envio_financeiro = 'N'"_s});
    m_ui.ui().ClearHistory();
    EXPECT_TRUE(financeiro.EnvioLiberado());
    EXPECT_TRUE(m_ui.ui().History().empty()) << Historico(m_ui.ui());
}

} // namespace

} // namespace zq_envio_xml_test
