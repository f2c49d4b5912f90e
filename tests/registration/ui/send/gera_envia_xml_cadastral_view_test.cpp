// The generate-and-send window of the registration filing, offscreen, against the
// loopback SOAP server and the stand-in Java client: the refusals before anything is
// generated, the validation's outcome and its findings shown, the password, the writer
// and the fate of the XML file. The validation run is answered by a script; the
// validation, password and receipt windows are stand-ins registered under their names
// that answer as those windows do.
#include "registration/ui/send/gera_envia_xml_cadastral_view.h"
#include "registration/ui/validation/valida_cadastral_view.h"

#include "framework/net/kv_net_settings.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_java_client.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_soap_server.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_janelas_envio.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "xml/writer/foltra_xml_lib.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace gera_envia_xml_cadastral_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kOperadora = u"123456"_s;
// The second quarter of 2023; the change date the window proposes, 01/04/2023, follows from it.
const QString kTrimestre = u"202302"_s;

// What the stand-ins answer and saw.
using TRoteiro = TRoteiroJanelasEnvio;
TRoteiro &g_roteiro = RoteiroJanelasEnvio();
using TRegistrationSendRoteiro = TJanelaEnvioRoteiro<TGeraEnviaXMLCadastralView>;

// Every permission bit of group and others. Masking a file's permissions with it and getting
// nothing back means that only the owner has access.
const QFileDevice::Permissions kOutros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

class RegistrationSend : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script outlives a single test, so answers and counters left by the previous one are
        // cleared here.
        g_roteiro = TRoteiro();
        KVViewRegistry::RegisterClass<TValidaEnvioStandIn>(DiopsViews::TValidaCadastralView);
        KVViewRegistry::RegisterClass<TSenhaEnvioStandIn>(DiopsViews::TFrmSenhaANS);
        KVViewRegistry::RegisterClass<TReciboEnvioStandIn>(DiopsViews::TFrmVisualizaRecibo);
        InsertOperadora(kOperadora, kTrimestre, u"MEGRP"_s, u"MEDHO"_s);
        m_db.exec({u"update operadora set cpf_cnpj = '11222333000181', nome = 'OPERADORA DE TESTE S.A.'"_s});
        SetCurrent(kOperadora, kTrimestre);
        m_db.exec({u"update opcao set pasta_xml_recibo = '%1', enviar_xml_sem_validar = 'N'"_s.arg(m_recibos.path())});
        // The update above changes nothing when opcao has no row. In that case the row is inserted
        // with the same folder and option.
        if (m_db.count(u"select count(*) from opcao"_s) == 0)
            m_db.exec(
                {u"insert into opcao (opcaoid, pasta_xml_recibo, enviar_xml_sem_validar) values (1, '%1', 'N')"_s.arg(
                    m_recibos.path())});
    }
    void TearDown() override
    {
        // The registry is reached through static calls and not through the fixture, so the names
        // have to be released here.
        KVViewRegistry::UnRegisterClass(DiopsViews::TValidaCadastralView);
        KVViewRegistry::UnRegisterClass(DiopsViews::TFrmSenhaANS);
        KVViewRegistry::UnRegisterClass(DiopsViews::TFrmVisualizaRecibo);
    }

    void abrir()
    {
        // Replaces the window of the previous call. The new one is built before the old one is
        // destroyed.
        m_view = std::make_unique<TRegistrationSendRoteiro>();
        m_view->show();
    }

    // Opens the window as the main window does, sets it up as the user would and presses OK once.
    void enviar(const std::function<void(TGeraEnviaXMLCadastralView &)> &antes = {})
    {
        abrir();
        // An empty function means that the window is sent exactly as it opened.
        if (antes)
            antes(*m_view);
        Child<QPushButton>(m_view, u"btnOK"_s)->click();
    }

    // Lists the XML files in the receipt folder, which is how the tests see whether a send left
    // one behind.
    QStringList arquivosXML() const { return QDir(m_recibos.path()).entryList({u"*.xml"_s, u"*.XML"_s}, QDir::Files); }

    TestDatabase m_db{TDatabaseContent::Template};
    ScriptedScope m_ui;
    TempFolder m_recibos;
    TEnvSetting m_site{KVNetSettings::RegulatorSite, u"ans.exemplo"_s};
    TEnvSetting m_recepcao{ZQTransmissaoSettings::ServidorRecepcao, u"https://recepcao.exemplo"_s};
    // The send checks its settings before it asks the password; a test's own server overrides the host.
    TEnvSetting m_servidor{ZQTransmissaoSettings::WebServiceHost, u"recepcao.exemplo"_s};
    TEnvSetting m_ns{TFOLTRAXMLLib::NamespaceDIOPSSetting, TSoapServer::NsBase() + u"/padroes/diops/schemas"_s};
    // Declared last and therefore destroyed first, while the database, the folder and the settings
    // it was opened with still exist.
    std::unique_ptr<TGeraEnviaXMLCadastralView> m_view;
};

TEST_F(RegistrationSend, OpensOnTheDirectRouteWithTheQuartersFirstDayAndKeepUnticked)
{
    abrir();
    EXPECT_EQ(m_view->windowTitle(), u"Gerar e Enviar Arquivo XML Cadastral"_s);
    // Quarter 202302 starts in April: its first day is 01/04/2023.
    EXPECT_EQ(Child<QLineEdit>(*m_view, u"dbeData_Alteracao"_s)->text(), u"01/04/2023"_s);
    EXPECT_EQ(Child<QLineEdit>(*m_view, u"dbePastaRecibo"_s)->text(), m_recibos.path());
    EXPECT_FALSE(Child<QCheckBox>(*m_view, u"chkManterArquivoXML"_s)->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(*m_view, u"chkManterArquivoXML"_s)->text().contains(u"hash da senha"_s));
    // The direct route even when the Java client could be used; the relay never.
    EXPECT_TRUE(Child<QRadioButton>(*m_view, u"rbAPILocal"_s)->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(*m_view, u"rbAPIRemota"_s)->isEnabled());
    // Whether the Java route is offered depends on the machine, so the button is compared with
    // JavaOK() and not with a fixed value.
    EXPECT_EQ(Child<QRadioButton>(*m_view, u"rbJAVA"_s)->isEnabled(), m_view->JavaOK());
    EXPECT_TRUE(Child<QLabel>(*m_view, u"lblAtivo"_s)->isHidden());
    EXPECT_TRUE(Child<QLabel>(*m_view, u"ImgDataAlteracao"_s)
                    ->toolTip()
                    .startsWith(u"<b>Data Alteração</b><br>No primeiro envio"_s));
    // The folder typed is remembered when the window closes.
    Child<QLineEdit>(*m_view, u"dbePastaRecibo"_s)->setText(u"/outra/pasta"_s);
    m_view->close();
    EXPECT_EQ(m_db.scalar(u"select pasta_xml_recibo from opcao"_s), u"/outra/pasta"_s);
}

TEST_F(RegistrationSend, RouteDateAndFolderRefusalsComeBeforeTheValidation)
{
    // A path inside the temporary folder that is never created.
    const QString ausente = m_recibos.file(u"nao_existe"_s);
    // Each case breaks one check, except "no date", which also has a blank folder: its single
    // message must be about the date, so the date is checked before the folder. In "missing
    // folder" the typed separator and blank are absent from the expected text, which shows that
    // the path is trimmed before it is quoted.
    const struct {
        const char *caso;
        bool semRota;
        QString data;
        QString pasta;
        const char *caption;
        QString texto;
    } casos[] = {
        // clang-format off
        {"no route", true, u"01/04/2023"_s, m_recibos.path(), "Forma de envio",
         u"Marque uma das formas de envio JAVA API"_s},
        {"no date", false, QString(), u"   "_s, "Data Inválida", u"Data de Alteração Cadastral Inválida. //"_s},
        {"before 2000", false, u"10/10/1999"_s, m_recibos.path(), "Data Inválida",
         u"Data de Alteração Cadastral Inválida. 10/10/1999"_s},
        {"not a day", false, u"31/02/2023"_s, m_recibos.path(), "Data Inválida",
         u"Data de Alteração Cadastral Inválida. 31/02/2023"_s},
        {"no folder", false, u"01/01/2000"_s, u"   "_s, "Pasta Recibo",
         u"A Pasta para salvar o recibo não foi informada."_s},
        {"missing folder", false, u"01/04/2023"_s, ausente + u"/ "_s, "Pasta não existe",
         u"A Pasta informada \"%1\" não existe !"_s.arg(ausente)},
        // clang-format on
    };
    for (const auto &c : casos) {
        m_ui.ui().ClearHistory();
        enviar([&](TGeraEnviaXMLCadastralView &v) {
            Child<QLineEdit>(v, u"dbeData_Alteracao"_s)->setText(c.data);
            Child<QLineEdit>(v, u"dbePastaRecibo"_s)->setText(c.pasta);
            if (c.semRota)
                for (QRadioButton *r : {Child<QRadioButton>(v, u"rbJAVA"_s),
                                        Child<QRadioButton>(v, u"rbAPILocal"_s),
                                        Child<QRadioButton>(v, u"rbAPIRemota"_s)}) {
                    // Qt does not let the checked button of an exclusive group be unchecked, so
                    // exclusivity is turned off first to reach the state with no route chosen.
                    r->setAutoExclusive(false);
                    r->setChecked(false);
                }
        });
        // Exactly one message: the first refusal ends the attempt and later checks stay silent.
        // The assertion also protects the front() calls below.
        ASSERT_EQ(m_ui.ui().History().size(), 1u) << c.caso << "\n" << Historico(m_ui.ui());
        EXPECT_EQ(m_ui.ui().History().front().caption, QString::fromUtf8(c.caption)) << c.caso;
        EXPECT_EQ(m_ui.ui().History().front().text, c.texto) << c.caso;
        EXPECT_TRUE(m_view->isVisible()) << c.caso;
    }
    // Counted over all the cases: no refusal let the validation window open.
    EXPECT_EQ(g_roteiro.validacoes, 0);
    // A folder typed with a trailing separator and blank passes, as does 01/01/2000.
    g_roteiro.erro = 1;
    enviar([&](TGeraEnviaXMLCadastralView &v) {
        Child<QLineEdit>(v, u"dbeData_Alteracao"_s)->setText(u"01/01/2000"_s);
        Child<QLineEdit>(v, u"dbePastaRecibo"_s)->setText(m_recibos.path() + u"/ "_s);
    });
    EXPECT_EQ(g_roteiro.validacoes, 1);
}

// Each row gives the script's answers and how often the validation and password windows must then
// appear. With validation on, three warnings and Continuar lead to 1 and 1, and the same warnings
// without it to 1 and 0. With 'S' even five errors give 0 and 1, because the validation is never
// opened.
TEST_F(RegistrationSend, OnlyACompletedValidationWithoutErrorsOrTheOptionToSkipItLeadsToThePassword)
{
    const struct {
        const char *caso;
        const char *semValidar;
        int erro, aviso;
        bool concluido, continuar;
        int validacoes, senhas;
        const char *caption;
    } casos[] = {
        {"warnings only, Continuar", "N", 0, 3, true, true, 1, 1, nullptr},
        {"warnings only, findings closed without Continuar", "N", 0, 3, true, false, 1, 0, nullptr},
        {"one error", "N", 1, 0, true, false, 1, 0, nullptr},
        {"run not completed", "N", 0, 0, false, false, 1, 0, nullptr},
        {"validation off, errors in the data", "S", 5, 0, true, false, 0, 1, "Validação do XML está desabilitada"},
    };
    for (const auto &c : casos) {
        // A fresh script also sets the counters back to zero, so the expected counts are per case
        // and not running totals.
        g_roteiro = TRoteiro();
        g_roteiro.erro = c.erro;
        g_roteiro.aviso = c.aviso;
        g_roteiro.concluido = c.concluido;
        g_roteiro.continuar = c.continuar;
        // The password is cancelled: nothing is generated after it.
        g_roteiro.senhaOK = false;
        m_db.exec({u"update opcao set enviar_xml_sem_validar = '%1'"_s.arg(QLatin1String(c.semValidar))});
        m_ui.ui().ClearHistory();
        enviar();
        // Passes the expected counts and caption, together with the files now in the folder, to
        // the check shared by the sending windows.
        ConferirEnvioParado(m_ui.ui(), c.caso, c.validacoes, c.senhas, c.caption, arquivosXML());
    }
}

// The real findings window over a run with warnings only: closed by Esc, its close box
// or Cancelar it stops the send before the password; "Continuar >>" goes on to it.
TEST_F(RegistrationSend, TheFindingsClosedWithoutContinuarStopTheSendBeforeThePassword)
{
    KVViewRegistry::RegisterClass<TValidaCadastralView>(DiopsViews::TValidaCadastralView);
    // Runs however the test is left, so the real window does not stay registered under the name
    // for later tests.
    const auto semJanelaReal = qScopeGuard([] { KVViewRegistry::UnRegisterClass(DiopsViews::TValidaCadastralView); });
    for (const TCasoFimDosAchados &c : kFinsDosAchados) {
        SCOPED_TRACE(c.caso);
        g_roteiro = TRoteiro();
        // Warnings without errors are the case where the user's way of closing the window decides
        // whether the send goes on.
        g_roteiro.aviso = 3;
        g_roteiro.senhaOK = false;
        m_ui.ui().ClearHistory();
        bool visto = false;
        // Arranged before the click, since the findings window appears while OK is still being
        // handled. visto shows that it really came up; without it, a send that stopped earlier
        // would look like a correct stop.
        AoMostrarAchados(u"TValidaCadastralView"_s, c.fim, visto);
        enviar();
        EXPECT_TRUE(visto);
        // Only Continuar reaches the password, which the script then cancels, so this path leaves
        // no file either.
        EXPECT_EQ(g_roteiro.senhas, c.fim == TFimDosAchados::Continuar ? 1 : 0);
        EXPECT_TRUE(m_ui.ui().History().empty()) << Historico(m_ui.ui());
        EXPECT_TRUE(arquivosXML().isEmpty());
        EXPECT_TRUE(m_view->isVisible());
    }
}

TEST_F(RegistrationSend, TheDirectRouteSendsTheTextAndLeavesNoFileUnlessKept)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    // The pass without keeping goes first: the folder is shared by both, and a file kept earlier
    // would spoil the expected count of 0.
    for (const bool manter : {false, true}) {
        m_ui.ui().ClearHistory();
        // Queued before the click because the question is put, and answered, while the send is
        // running.
        m_ui.ui().QueueAnswer(KVMsg::IdYes);
        enviar([&](TGeraEnviaXMLCadastralView &v) {
            Child<QLineEdit>(v, u"dbeData_Alteracao"_s)->setText(u"15/05/2023"_s);
            Child<QCheckBox>(v, u"chkManterArquivoXML"_s)->setChecked(manter);
        });
        EXPECT_TRUE(Mostrou(m_ui.ui(), u"Arquivo enviado"_s)) << manter << "\n" << Historico(m_ui.ui());
        EXPECT_EQ(m_view->TipoXML(), XMLCadastral);
        // The path stays known after the file is gone. It must not be empty, or the check that the
        // file does not exist would pass without proving anything.
        ASSERT_FALSE(m_view->ArquivoXML().isEmpty());
        EXPECT_EQ(QFileInfo::exists(m_view->ArquivoXML()), manter);
        EXPECT_EQ(arquivosXML().size(), manter ? 1 : 0) << arquivosXML().join(u' ').toStdString();
        if (manter) {
            EXPECT_EQ(QFileInfo(m_view->ArquivoXML()).permissions() & kOutros, QFileDevice::Permissions());
            const QByteArray bytes = ReadExistingFile(m_view->ArquivoXML());
            // The change date is the filing's period; the password is not in clear.
            EXPECT_TRUE(bytes.contains("2023-05-15")) << bytes.left(400).toStdString();
            EXPECT_FALSE(bytes.contains(TSoapServer::Password().toUtf8()));
        }
    }
    // One request for each pass, so keeping the file neither repeats nor replaces the send.
    ASSERT_EQ(server.Received(u"POST"_s).size(), 2);
    const QJsonObject ultimo = server.Received(u"POST"_s).last();
    EXPECT_EQ(ultimo.value(u"path"_s).toString(), u"/srvDiopsCadastral"_s);
    EXPECT_EQ(ultimo.value(u"user"_s).toString(), TSoapServer::User());
    // The list of what the server objected to in the request has to be empty, beyond the mere fact
    // that a request came in.
    EXPECT_TRUE(ultimo.value(u"problems"_s).toArray().isEmpty());
    EXPECT_EQ(g_roteiro.recibos.size(), 2);
    // The window stays open for another send.
    EXPECT_TRUE(m_view->isVisible());
}

TEST_F(RegistrationSend, AFailedDirectSendShowsTheServersTextAndLeavesNoFile)
{
    // This server answers with a hash error, and its text must reach the user under the error
    // caption.
    TSoapServer server(u"hash"_s);
    ASSERT_TRUE(server.ok());
    enviar();
    EXPECT_TRUE(Mostrou(m_ui.ui(), u"Erro no envio"_s, u"Hash do arquivo inv\u00e1lido"_s)) << Historico(m_ui.ui());
    EXPECT_FALSE(Mostrou(m_ui.ui(), u"Arquivo enviado"_s));
    EXPECT_TRUE(arquivosXML().isEmpty());
}

TEST_F(RegistrationSend, AWriterThatRefusesTheDataShowsItsAlertsAndSendsNothing)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    // A segmentation the modality has no element for.
    m_db.exec({u"update operadora set id_segmentacao = null"_s});
    enviar([](TGeraEnviaXMLCadastralView &v) {
        // Takes the Java route where it is offered and otherwise stays on the direct one. Both the
        // server and the Java client are checked below, so the test holds on either route.
        if (Child<QRadioButton>(v, u"rbJAVA"_s)->isEnabled())
            Child<QRadioButton>(v, u"rbJAVA"_s)->setChecked(true);
    });
    ASSERT_FALSE(m_ui.ui().History().empty());
    // The last entry must be an alert: no success message or question may follow the writer's
    // refusal.
    EXPECT_EQ(m_ui.ui().History().back().kind, u"alert"_s) << Historico(m_ui.ui());
    EXPECT_TRUE(server.Received(u"POST"_s).isEmpty());
    EXPECT_TRUE(JavaClientProcess().calls().isEmpty());
    EXPECT_TRUE(arquivosXML().isEmpty());
}

TEST_F(RegistrationSend, TheJavaRouteSendsAFileReadableByTheUserOnlyAndRemovesItAfterSuccessAndFailure)
{
    JavaClientProcess().calls();
    const struct {
        const char *caso;
        QString senha;
        const char *caption;
    } casos[] = {
        {"accepted", TSoapServer::Password(), "Arquivo enviado"},
        {"refused", u"recusar"_s, "Erro no envio"},
    };
    for (const auto &c : casos) {
        g_roteiro.senha = c.senha;
        m_ui.ui().ClearHistory();
        bool javaOferecido = false;
        enviar([&](TGeraEnviaXMLCadastralView &v) {
            // Read while the window is being set up, before OK can change the state of its
            // controls.
            javaOferecido = Child<QRadioButton>(v, u"rbJAVA"_s)->isEnabled();
            Child<QRadioButton>(v, u"rbJAVA"_s)->setChecked(true);
        });
        ASSERT_TRUE(javaOferecido) << Child<QLabel>(*m_view, u"lblJavaInstalado"_s)->text().toStdString();
        EXPECT_TRUE(Mostrou(m_ui.ui(), QString::fromUtf8(c.caption))) << c.caso << "\n" << Historico(m_ui.ui());
        const QList<QStringList> chamadas = JavaClientProcess().calls();
        QStringList envio;
        for (const QStringList &ch : chamadas)
            if (ch.value(0) == u"sendObject"_s)
                envio = ch;
        ASSERT_FALSE(envio.isEmpty()) << c.caso;
        // The client receives the filing type joined to the file's path, then the type alone and
        // then the password, in this order.
        EXPECT_EQ(envio.value(2), u"Cadastral:"_s + m_view->ArquivoXML()) << c.caso;
        EXPECT_EQ(envio.value(3), u"Cadastral"_s) << c.caso;
        EXPECT_EQ(envio.value(4), c.senha) << c.caso;
        // Checked for both cases: a refused send must remove the file just as an accepted one
        // does.
        EXPECT_FALSE(QFileInfo::exists(m_view->ArquivoXML())) << c.caso;
        EXPECT_TRUE(arquivosXML().isEmpty()) << c.caso;
    }
}

TEST_F(RegistrationSend, TheJavaRouteKeepsTheFileWhenTicked)
{
    JavaClientProcess().calls();
    enviar([&](TGeraEnviaXMLCadastralView &v) {
        Child<QRadioButton>(v, u"rbJAVA"_s)->setChecked(true);
        Child<QCheckBox>(v, u"chkManterArquivoXML"_s)->setChecked(true);
    });
    ASSERT_TRUE(m_view->JavaOK()) << Child<QLabel>(*m_view, u"lblJavaInstalado"_s)->text().toStdString();
    EXPECT_TRUE(Mostrou(m_ui.ui(), u"Arquivo enviado"_s)) << Historico(m_ui.ui());
    // Has to stop here when the file is missing, because a missing file reports no permissions and
    // would pass the check below.
    ASSERT_TRUE(QFileInfo::exists(m_view->ArquivoXML()));
    EXPECT_EQ(QFileInfo(m_view->ArquivoXML()).permissions() & kOutros, QFileDevice::Permissions());
    // A new opening starts unticked again.
    abrir();
    EXPECT_FALSE(Child<QCheckBox>(*m_view, u"chkManterArquivoXML"_s)->isChecked());
}

} // namespace

} // namespace gera_envia_xml_cadastral_view_test
