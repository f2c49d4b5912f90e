// The monthly sending window against the loopback SOAP server and the stand-in Java
// client: the folder checks before the password, the file generated into the folder
// and its fate, the user and month that go out, the reply and the receipt, and what the
// window says of the Java runtime found. The password and receipt windows answer
// through stand-ins registered under their names.
#include "monthly/ui/xml/xml_mensal_envia_view.h"

#include "framework/net/kv_net_settings.h"
#include "framework/ui/kv_view_router.h"
#include "monthly/period/opcao_mensal_dao.h"
#include "monthly/ui/main/main_mensal_view.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/test_files.h"
#include "tests/support/test_java_client.h"
#include "tests/support/test_mensal.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_soap_server.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_janelas_envio.h"
#include "tests/support/ui/test_widgets.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "transmission/ui/password/frm_senha_ans.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace xml_mensal_envia_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// What the stand-ins answer and saw.
using TRoteiroMensal = TRoteiroJanelasEnvio;
TRoteiroMensal &g_mensal = RoteiroJanelasEnvio();
using TOcupadoMensalStandIn = TOcupadoEnvioStandIn;

// A Java home of that version with an empty runtime library.
QString javaFalso(const TempFolder &pasta, const QString &versao)
{
    // The library file is empty, so the version can come only from the release file, which holds a
    // line such as JAVA_VERSION="1.7.0".
    const QString home = pasta.file(u"jdk-"_s + versao);
    // Creates the whole chain of folders, the home included, which the two files below need.
    QDir().mkpath(home + u"/lib/server"_s);
    WriteFile(home + u"/lib/server/libjvm.so"_s, QByteArray());
    WriteFile(home + u"/release"_s, "JAVA_VERSION=\"" + versao.toUtf8() + "\"\n");
    return home;
}

class EnviaMensal : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        // The shared object outlives each test, so answers and counts of the previous one are
        // cleared here.
        g_mensal = TRoteiroMensal();
        KVViewRegistry::RegisterClass<TSenhaEnvioStandIn>(DiopsViews::TFrmSenhaANS);
        KVViewRegistry::RegisterClass<TReciboEnvioStandIn>(DiopsViews::TFrmVisualizaRecibo);
        mensal::InserirPeriodo(kReg, kId.right(6));
        // A fixed number, which the direct route's test expects to find in the file that was sent.
        db.exec({u"update competencia_mensal set cnpj = '11222333000181'"_s});
        // The amounts balance, 10 + 2 - 1 = 11, and the opening 10 is looked for in the sent file.
        mensal::Gravar(kId, u"121111111"_s, "10", "2", "1", "11");
        TOpcaoMensalDAO opcao;
        // The options are created before the folder is stored in them. This folder is the one the
        // window proposes on opening.
        opcao.InsertDefault();
        opcao.SetUltimaPasta(pasta.path());
    }
    void TearDown() override
    {
        KVViewRegistry::UnRegisterClass(DiopsViews::TFrmSenhaANS);
        KVViewRegistry::UnRegisterClass(DiopsViews::TFrmVisualizaRecibo);
    }

    // Opens the window as the monthly main window does and presses OK once.
    void enviar(const std::function<void(TXmlMensalEnviaView &)> &antes = {})
    {
        // The window is kept in the member so that a test can still look at it after the click. A
        // second call replaces the earlier window.
        view = ShowKept<TXmlMensalEnviaView>();
        // The optional step runs on the open window before OK is pressed; tests use it to change
        // the folder or the route.
        if (antes)
            antes(*view);
        // The click comes back when the send has finished or was stopped, so callers can check the
        // outcome on the next line.
        Child<QPushButton>(view, u"btnOK"_s)->click();
    }

    // Looks only at the top of the folder, without going into subfolders.
    QStringList arquivosXML() const { return QDir(pasta.path()).entryList({u"*.XML"_s, u"*.xml"_s}, QDir::Files); }
    // Reads the stored option through a new DAO, so it tells what was saved and not what the
    // window's field contains.
    QString ultimaPasta() { return TOpcaoMensalDAO().GetUltimaPasta(); }

    TempFolder pasta;
    TEnvSetting site{KVNetSettings::RegulatorSite, u"ans.exemplo"_s};
    TEnvSetting recepcao{ZQTransmissaoSettings::ServidorRecepcao, u"https://recepcao.exemplo"_s};
    // The send checks its settings before it asks the password; a test's own server overrides the host.
    TEnvSetting servidor{ZQTransmissaoSettings::WebServiceHost, u"recepcao.exemplo"_s};
    TEnvSetting manter{ZQTransmissaoSettings::ManterArquivoXML, QString()};
    // Declared last, so it is destroyed first, while the folder and the settings it was opened
    // with still exist.
    std::unique_ptr<TXmlMensalEnviaView> view;
};

TEST_F(EnviaMensal, OpensOnTheDirectRouteWithTheMonthAndTheLastFolder)
{
    view = ShowKept<TXmlMensalEnviaView>();
    EXPECT_EQ(view->windowTitle(), u"Enviar DIOPS Mensal para ANS"_s);
    // Taken from the period 202402, with a slash after the year.
    EXPECT_EQ(Child<QLineEdit>(*view, u"edtCompetencia"_s)->text(), u"2024/02"_s);
    EXPECT_TRUE(Child<QLineEdit>(*view, u"edtCompetencia"_s)->isReadOnly());
    EXPECT_EQ(Child<QLineEdit>(*view, u"edtPastaSalvar"_s)->text(), pasta.path());
    EXPECT_TRUE(Child<QRadioButton>(*view, u"rbApiLocal"_s)->isChecked());
    // Whether Java is usable depends on the machine that runs the test, so the button is compared
    // with the window's own finding and not with a fixed value.
    EXPECT_EQ(Child<QRadioButton>(*view, u"rbJava"_s)->isEnabled(), view->JavaUtilizavel());
    EXPECT_NE(Child<QLabel>(*view, u"lblJavaVersao"_s)->text(), u"?"_s);
    EXPECT_TRUE(door.ui().History().empty()) << Historico(door.ui());
}

TEST_F(EnviaMensal, AFolderThatCannotBeUsedStopsBeforeThePassword)
{
    const QString ausente = pasta.file(u"nao_existe"_s);
    const struct {
        QString pasta;
        // The first case shows that blanks count as no folder. The second expects the missing path
        // on the line below the message.
        QString texto;
    } casos[] = {
        {u"   "_s, u"Informe o nome da pasta para salvar os arquivos."_s},
        {ausente, u"A pasta informada não existe.\r\n"_s + ausente},
    };
    for (const auto &c : casos) {
        // Each case opens its own window, and the count of one message must refer to that case
        // alone.
        door.ui().ClearHistory();
        enviar([&](TXmlMensalEnviaView &v) { Child<QLineEdit>(v, u"edtPastaSalvar"_s)->setText(c.pasta); });
        ASSERT_EQ(door.ui().History().size(), 1u) << Historico(door.ui());
        EXPECT_EQ(door.ui().History().front().text, c.texto);
        // A refused folder does not replace the stored one.
        EXPECT_EQ(ultimaPasta(), pasta.path());
    }
    // Checked after both cases: the password window was not opened for either.
    EXPECT_EQ(g_mensal.senhas, 0);
    EXPECT_TRUE(arquivosXML().isEmpty());
}

TEST_F(EnviaMensal, ACancelledPasswordGeneratesNothingButKeepsTheFolder)
{
    // A folder other than the stored one, so the check below can tell that the choice is saved
    // even though the password is then cancelled.
    TempFolder outra;
    g_mensal.senhaOK = false;
    enviar([&](TXmlMensalEnviaView &v) { Child<QLineEdit>(v, u"edtPastaSalvar"_s)->setText(outra.path()); });
    EXPECT_EQ(g_mensal.senhas, 1);
    EXPECT_EQ(ultimaPasta(), outra.path());
    EXPECT_TRUE(QDir(outra.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(door.ui().History().empty()) << Historico(door.ui());
}

TEST_F(EnviaMensal, ThePasswordWindowOpensCentredOverTheSendWindowWhateverWindowIsActive)
{
    // The helper supplies a step that enviar runs between showing the window and pressing OK,
    // which is where the windows are arranged before the password is asked.
    ConferirSenhaCentrada(SenhaComOutraJanelaAtiva<TXmlMensalEnviaView>([&](auto placed) { enviar(placed); }),
                          door.ui());
    EXPECT_TRUE(arquivosXML().isEmpty());
}

TEST_F(EnviaMensal, TheDirectRouteSendsTheMonthForTheOperatorsUserAndOffersTheReceipt)
{
    // The server has to be up before OK is pressed, as its address takes the place of the host set
    // by the fixture.
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    door.ui().QueueAnswer(KVMsg::IdYes);
    enviar();
    EXPECT_TRUE(
        Mostrou(door.ui(), u"Arquivo enviado"_s, u"Protocolo 987654\r\n\r\nDeseja visualizar o recibo de entrega ?"_s))
        << Historico(door.ui());
    // Exactly one POST: the month goes out once, with no repeated delivery.
    ASSERT_EQ(server.Received(u"POST"_s).size(), 1);
    const QJsonObject enviado = server.Received(u"POST"_s).first();
    EXPECT_EQ(enviado.value(u"path"_s).toString(), u"/diops/financeiro/v2024/service"_s);
    EXPECT_EQ(enviado.value(u"usuario"_s).toString(), TSoapServer::User());
    // The server's own verdict on the hash that came with the file.
    EXPECT_TRUE(enviado.value(u"hash_ok"_s).toBool());
    // The file travels as base64 inside the request, so it is decoded before its text is searched.
    const QString texto = QString::fromLatin1(
        QByteArray::fromBase64(enviado.value(u"diops_b64"_s).toString().toLatin1()));
    // One unbroken string, so the order of the elements, the lack of spaces between them and the
    // zero in month 02 are checked together.
    EXPECT_TRUE(texto.contains(u"<registro>123456</registro><cnpj>11222333000181</cnpj><ano>2024</ano>"
                               u"<mes>02</mes>"_s))
        << texto.toStdString();
    // The stored 10 must be written with a decimal point and one decimal place.
    EXPECT_TRUE(texto.contains(u"<conta>121111111</conta><saldoInicial>10.0</saldoInicial>"_s));
    // The receipt was written under the folder and shown.
    ASSERT_EQ(g_mensal.recibos.size(), 1);
    // The path lies somewhere under the chosen folder, not necessarily directly in it.
    EXPECT_TRUE(g_mensal.recibos.first().startsWith(pasta.path())) << g_mensal.recibos.first().toStdString();
    EXPECT_TRUE(QFileInfo::exists(g_mensal.recibos.first()));
    // The file went with the send.
    EXPECT_FALSE(view->ArquivoXML().isEmpty());
    // ArquivoXML still tells the name after the file itself has been removed.
    EXPECT_TRUE(arquivosXML().isEmpty()) << arquivosXML().join(u' ').toStdString();
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(Child<QPushButton>(view, u"btnOK"_s)->isEnabled());
}

TEST_F(EnviaMensal, KeepXmlLeavesTheFileThatWasSent)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    // Takes over from the fixture's value for this test: with "S" the file stays after the send.
    TEnvSetting manterXml(ZQTransmissaoSettings::ManterArquivoXML, u"S"_s);
    door.ui().QueueAnswer(KVMsg::IdNo);
    enviar();
    EXPECT_TRUE(Mostrou(door.ui(), u"Arquivo enviado"_s)) << Historico(door.ui());
    ASSERT_EQ(arquivosXML().size(), 1);
    // ArquivoXML is the full path of the file, so the name found in the folder is joined to the
    // folder before comparing.
    EXPECT_EQ(QDir(pasta.path()).filePath(arquivosXML().first()), view->ArquivoXML());
    // The name carries the registration 123456 and the period 202402, followed by a further part
    // that is not checked.
    EXPECT_TRUE(arquivosXML().first().startsWith(u"XM123456_202402_"_s));
    // The No to the receipt question means that its window is not opened.
    EXPECT_TRUE(g_mensal.recibos.isEmpty());
}

TEST_F(EnviaMensal, AGenerationErrorReachesTheUserAndNothingIsSentOrLeft)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    // The month is removed after the setup, so the settings and the password still pass and the
    // failure comes from generating the file.
    db.exec({u"delete from competencia_mensal"_s});
    enviar();
    ASSERT_EQ(door.ui().History().size(), 1u) << Historico(door.ui());
    EXPECT_EQ(door.ui().History().front().kind, u"error"_s);
    EXPECT_EQ(door.ui().History().front().text, u"A Competência solicitada, não existe: 123456202402"_s);
    // The server was ready to answer, so the absence of a request shows that the send was not
    // attempted.
    EXPECT_TRUE(server.Received(u"POST"_s).isEmpty());
    EXPECT_TRUE(arquivosXML().isEmpty());
    EXPECT_TRUE(Child<QPushButton>(view, u"btnOK"_s)->isEnabled());
}

TEST_F(EnviaMensal, AFailedSendShowsTheServersTextAndAnEmptyReplyNothing)
{
    view = ShowKept<TXmlMensalEnviaView>();
    // A default response is neither accepted nor carries a text, so there is nothing to tell the
    // user.
    view->MostrarResposta(TZQEnviaDIOPSResponse());
    EXPECT_TRUE(door.ui().History().empty()) << Historico(door.ui());
    TZQEnviaDIOPSResponse erro;
    erro.Retorno = u"Periodo ja entregue"_s;
    // The origin chooses the heading put before the text; with Servidor it names the ANS server.
    erro.OrigemRetorno = TZQOrigemRetorno::Servidor;
    view->MostrarResposta(erro);
    ASSERT_EQ(door.ui().History().size(), 1u);
    EXPECT_EQ(door.ui().History().front().caption, u"Erro no envio"_s);
    EXPECT_EQ(door.ui().History().front().text, u"Resposta do Servidor da ANS: \r\n\r\nPeriodo ja entregue"_s);

    // Accepted without a receipt file: Yes says where it was looked for.
    door.ui().ClearHistory();
    // The response is given to the window directly, so no receipt has been written when the user
    // answers Yes.
    TZQEnviaDIOPSResponse semRecibo;
    semRecibo.Enviado = true;
    semRecibo.Retorno = u"Arquivo recebido"_s;
    door.ui().QueueAnswer(KVMsg::IdYes);
    view->MostrarResposta(semRecibo);
    // Two messages are expected, the question and then the error, and back() is the second one.
    ASSERT_EQ(door.ui().History().size(), 2u) << Historico(door.ui());
    EXPECT_EQ(door.ui().History().back().caption, u"Erro ao localizar arquivo"_s);
    EXPECT_EQ(door.ui().History().back().text,
              u"Não foi possível encontrar o arquivo de Recibo na pasta\r\n"_s + pasta.path());
    EXPECT_TRUE(g_mensal.recibos.isEmpty());
}

TEST_F(EnviaMensal, TheServersRefusalIsShownAndTheFileRemoved)
{
    // The server answers with a refusal whose text must reach the user. The file is removed in
    // this case too, not only after an accepted send.
    TSoapServer server(u"diopsexception"_s);
    ASSERT_TRUE(server.ok());
    enviar();
    EXPECT_TRUE(Mostrou(door.ui(), u"Erro no envio"_s, u"Periodo ja entregue"_s)) << Historico(door.ui());
    EXPECT_TRUE(arquivosXML().isEmpty());
}

TEST_F(EnviaMensal, WhileTheWorkerSendsTheBusyWindowIsShownAndTheWindowWaits)
{
    // The slow reply keeps the worker busy long enough for the timer below to look at the window
    // during the send.
    TSoapServer server(u"slow"_s);
    ASSERT_TRUE(server.ok());
    // Registered in this test and not in the fixture, so it is also removed here, before the
    // checks.
    KVViewRegistry::RegisterClass<TOcupadoMensalStandIn>(DiopsViews::TFrmCircularProgress);
    // enviar does not return until the send is over, so what happens meanwhile is noted in these
    // variables and checked afterwards.
    int ticks = 0;
    bool esperando = false;
    bool ocupadoVisivel = false;
    // The timer can fire only because events are still handled in this thread while the worker
    // sends.
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        // Esc while the worker sends: the window waits for it.
        if (++ticks == 3 && view) {
            // At the third tick, about 300 ms after the start, the send is under way. Esc must
            // neither close the window nor give the buttons back, since the worker is still using
            // its data.
            SendKey(view.get(), Qt::Key_Escape);
            esperando = view->isVisible() && !Child<QPushButton>(view, u"btnOK"_s)->isEnabled() &&
                        !Child<QPushButton>(view, u"btnCancel"_s)->isEnabled();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (dynamic_cast<TOcupadoMensalStandIn *>(w) && w->isVisible())
                    ocupadoVisivel = true;
        }
    });
    relogio.start(100);
    enviar();
    relogio.stop();
    KVViewRegistry::UnRegisterClass(DiopsViews::TFrmCircularProgress);
    // With fewer than three ticks the two flags would never have been set, so this tells a send
    // that was too quick from a window that misbehaved.
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(esperando);
    EXPECT_TRUE(ocupadoVisivel);
    EXPECT_EQ(g_mensal.ocupados, 1);
    EXPECT_TRUE(Mostrou(door.ui(), u"Arquivo enviado"_s)) << Historico(door.ui());
    // Gone with the send.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<TOcupadoMensalStandIn *>(w) && w->isVisible());
    EXPECT_TRUE(view->isVisible());
    // The buttons come back after the send, so the user can send again.
    EXPECT_TRUE(Child<QPushButton>(view, u"btnOK"_s)->isEnabled());
}

TEST_F(EnviaMensal, TheJavaRouteSendsTheWrittenFileThroughTheClientAndRemovesIt)
{
    JavaClientProcess().calls();
    bool oferecido = false;
    enviar([&](TXmlMensalEnviaView &v) {
        // Read before OK is pressed, so it shows what the user was offered on opening.
        oferecido = Child<QRadioButton>(v, u"rbJava"_s)->isEnabled();
        Child<QRadioButton>(v, u"rbJava"_s)->setChecked(true);
    });
    ASSERT_TRUE(oferecido) << Child<QLabel>(*view, u"lblJavaVersao"_s)->text().toStdString();
    EXPECT_TRUE(Child<QLabel>(*view, u"lblJavaVersao"_s)->text().startsWith(u" (JVM: "_s))
        << Child<QLabel>(*view, u"lblJavaVersao"_s)->text().toStdString();
    const QList<QStringList> chamadas = JavaClientProcess().calls();
    ASSERT_EQ(chamadas.size(), 1) << Historico(door.ui());
    // The client is given the command, the full path of the file, the user and the password, in
    // that order.
    EXPECT_EQ(chamadas[0].mid(0, 4),
              (QStringList{u"enviar"_s, view->ArquivoXML(), TSoapServer::User(), TSoapServer::Password()}));
    // The file was still there when the client ran, although the last check finds it gone;
    // removing it earlier would leave the client with nothing to send.
    EXPECT_TRUE(chamadas[0].contains(u"existe=true"_s));
    EXPECT_TRUE(Mostrou(door.ui(), u"Arquivo enviado"_s)) << Historico(door.ui());
    EXPECT_TRUE(arquivosXML().isEmpty());
}

TEST_F(EnviaMensal, TheJavaRuntimeFoundDecidesWhetherItsRouteIsOffered)
{
    JavaClientProcess();
    TempFolder homes;
    // The first path is never created, so no runtime is found there. 1.7.0 is below the required
    // 1.8, while 1.8.0 and 11.0 cover both ways of numbering Java. The usable cases have no text
    // here because their label is checked by its beginning.
    const struct {
        QString runtime;
        bool utilizavel;
        QString texto;
    } casos[] = {
        {homes.file(u"vazio"_s), false, u" (Não instalada, necessária versão 1.8 ou superior do JAVA) "_s},
        {javaFalso(homes, u"1.7.0"_s), false, u" (Versão 1.7.0 instalada, não é compatível) "_s},
        {javaFalso(homes, u"1.8.0"_s), true, QString()},
        {javaFalso(homes, u"11.0"_s), true, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.runtime.toStdString());
        // Must be in place before the window opens, since the runtime is examined then; it lasts
        // for one turn of the loop.
        TEnvSetting runtime(ZQTransmissaoSettings::JavaRuntime, c.runtime);
        auto w = ShowKept<TXmlMensalEnviaView>();
        EXPECT_EQ(Child<QRadioButton>(*w, u"rbJava"_s)->isEnabled(), c.utilizavel);
        // Finding a usable runtime only enables the Java route; the direct one remains the choice
        // on opening.
        EXPECT_TRUE(Child<QRadioButton>(*w, u"rbApiLocal"_s)->isChecked());
        if (c.utilizavel) {
            EXPECT_TRUE(Child<QLabel>(*w, u"lblJavaVersao"_s)->text().startsWith(u" (JVM: "_s + c.runtime))
                << Child<QLabel>(*w, u"lblJavaVersao"_s)->text().toStdString();
            EXPECT_FALSE(Child<QLabel>(*w, u"lblJavaVersao"_s)->styleSheet().contains(u"red"_s));
        } else {
            EXPECT_EQ(Child<QLabel>(*w, u"lblJavaVersao"_s)->text(), c.texto);
            // Red marks a runtime that cannot be used, so the usable cases must not have it.
            EXPECT_TRUE(Child<QLabel>(*w, u"lblJavaVersao"_s)->styleSheet().contains(u"red"_s));
        }
    }
}

TEST_F(EnviaMensal, TheMonthlyMainWindowOpensItByName)
{
    KVViewRegistry::RegisterClass<TXmlMensalEnviaView>(DiopsViews::TXmlMensalEnviaView);
    // The last used period is stored before the main window is activated, so that it has a month
    // to work on.
    TOpcaoMensalDAO().SetUltimaCompetencia(kId);
    TMainMensalView w;
    w.FormActivate();
    QString titulo;
    // Arranged before the action is triggered, because the modal window holds up the trigger until
    // something closes it. The title is read while that window is still open.
    WhenModalThenClose([&](QWidget *d) { titulo = d->windowTitle(); });
    w.Acao(u"actEnviar"_s)->trigger();
    KVViewRegistry::UnRegisterClass(DiopsViews::TXmlMensalEnviaView);
    EXPECT_EQ(titulo, u"Enviar DIOPS Mensal para ANS"_s);
}

} // namespace

} // namespace xml_mensal_envia_view_test
