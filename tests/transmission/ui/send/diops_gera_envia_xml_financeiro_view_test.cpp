// The generate-and-send window of the financial filing against the loopback SOAP
// server: the refusals before anything is generated, the validation's outcome and its
// findings shown, the password, the writer of the layout, the schema of the year and
// the fate of the XML file. The validation run is answered by a script; the
// validation and password windows are stand-ins registered under their names that
// answer as those windows do.
#include "tests/support/ui/test_child.h"
#include "transmission/ui/send/diops_gera_envia_xml_financeiro_view.h"

#include "framework/data/kv_data_connection.h"
#include "framework/files/kv_reference_folder.h"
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
#include "tests/support/ui/test_janelas_envio.h"
#include "tests/support/ui/test_widgets.h"
#include "transmission/settings/zq_transmissao_settings.h"
#include "transmission/ui/password/frm_senha_ans.h"
#include "validation/ui/financial/valida_financeiro_view.h"
#include "xml/writer/foltra_xml_lib.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace diops_gera_envia_xml_financeiro_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// The operator rows, the current operator and the balancete rows all use this one code, so a row
// inserted with another code would not belong to the filing under test.
const QString kOperadora = u"123456"_s;

// What the stand-ins of the later libraries answer and saw.
using TRoteiro = TRoteiroJanelasEnvio;
TRoteiro &g_roteiro = RoteiroJanelasEnvio();
using TSendViewRoteiro = TJanelaEnvioRoteiro<TGeraEnviaXMLFinanceiroView>;

class SendView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script outlives the fixture object, so counters and answers left by the previous
        // test would leak into this one without the reset.
        g_roteiro = TRoteiro();
        KVViewRegistry::RegisterClass<TValidaEnvioStandIn>(DiopsViews::TValidaFinanceiroView);
        KVViewRegistry::RegisterClass<TSenhaEnvioStandIn>(DiopsViews::TFrmSenhaANS);
        KVViewRegistry::RegisterClass<TReciboEnvioStandIn>(DiopsViews::TFrmVisualizaRecibo);
        // The folder starts without schemas. A test that does not call esquema therefore runs with
        // no schema file installed, which the legacy and Java tests count on.
        QDir().mkpath(m_referencia.file(u"xsd"_s));
        // The update changes nothing when opcao has no row, and the insert below covers that case.
        // Either way the window finds the temporary receipts folder, and files written there are
        // what arquivosXML lists.
        m_db.exec({u"update opcao set pasta_xml_recibo = '%1'"_s.arg(m_recibos.path())});
        if (m_db.count(u"select count(*) from opcao"_s) == 0)
            m_db.exec({u"insert into opcao (opcaoid, pasta_xml_recibo) values (1, '%1')"_s.arg(m_recibos.path())});
    }
    // The registry is not part of the fixture, so the three names registered in SetUp have to be
    // taken off again or they would stay registered for tests that follow in the same process.
    void TearDown() override
    {
        KVViewRegistry::UnRegisterClass(DiopsViews::TValidaFinanceiroView);
        KVViewRegistry::UnRegisterClass(DiopsViews::TFrmSenhaANS);
        KVViewRegistry::UnRegisterClass(DiopsViews::TFrmVisualizaRecibo);
    }

    // Inserts the operator for one quarter, gives that row a CNPJ and makes it the current one.
    // Call it before the window is built; calling it again with another quarter adds that quarter
    // and moves the current selection to it.
    void trimestre(const QString &t)
    {
        InsertOperadora(kOperadora, t, u"MEGRP"_s, u"MEDHO"_s);
        m_db.exec({u"update operadora set cpf_cnpj = '11222333000181' where id_trimestre = '%1'"_s.arg(t)});
        SetCurrent(kOperadora, t);
    }

    // The tests' schema of the filing from 2016 under the name the quarter's file
    // declares, or one the filing never satisfies.
    void esquema(const QString &nome, bool recusa = false)
    {
        // The host in this namespace is the value m_site sets for RegulatorSite. The two have to
        // stay equal, or the installed schema would describe another namespace than the filing's.
        const QString ns = u"http://ans.exemplo/ws/diops/financeiro/schema"_s;
        // The refusing schema demands a child named naoExiste inside diops. A filing has no such
        // element, so the check fails and the name turns up in the error text that a test looks
        // for.
        QByteArray texto = recusa
                               ? (u"<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                                  u"targetNamespace=\"%1\" elementFormDefault=\"qualified\"><xs:element name=\"diops\">"
                                  u"<xs:complexType><xs:sequence><xs:element name=\"naoExiste\"/></xs:sequence>"
                                  u"</xs:complexType></xs:element></xs:schema>"_s.arg(ns))
                                     .toUtf8()
                               : ReadExistingFile(DataPath(u"esquema_financeiro_teste.xsd"_s));
        // The schema from the test data carries a placeholder host and is moved to the namespace
        // above. The refusing text was already built with that namespace, so the replacement finds
        // nothing in it.
        texto.replace("http://diops.exemplo.test/ws/diops/financeiro/schema", ns.toUtf8());
        WriteFile(QDir(m_referencia.file(u"xsd"_s)).filePath(nome), texto);
    }

    // Opens the window as the main window does, presses OK once and closes it.
    void enviar(const std::function<void(TGeraEnviaXMLFinanceiroView &)> &antes = {})
    {
        // Assigning a new window destroys the one from the previous call, so a test may call
        // enviar in a loop. The window stays alive after the return so that its file name, layout
        // and visibility can be read.
        m_view = std::make_unique<TSendViewRoteiro>();
        m_view->show();
        // The direct route unless a test chooses the Java one.
        Child<QRadioButton>(*m_view, u"rbAPILocal"_s)->setChecked(true);
        // The callback runs after the window is shown and the direct route is marked, and before
        // OK is pressed. It can therefore override the route and the folder that the window
        // loaded.
        if (antes)
            antes(*m_view);
        // click() runs the connected handler before it returns. The checks after enviar rely on
        // this: by then the send has ended or has been refused.
        Child<QPushButton>(m_view, u"btnOK"_s)->click();
    }

    // Lists the folder anew on each call, files directly in it only. An empty list after a send
    // means no XML was left behind.
    QStringList arquivosXML() const { return QDir(m_recibos.path()).entryList({u"*.xml"_s, u"*.XML"_s}, QDir::Files); }

    TestDatabase m_db{TDatabaseContent::Template};
    ScriptedScope m_ui;
    TempFolder m_recibos;
    TempFolder m_referencia;
    // Members are initialised in the order of their declaration, and this one reads
    // m_referencia.path(). It has to stay below m_referencia.
    TEnvSetting m_pasta{KVReferenceFolder::FolderSetting, m_referencia.path()};
    TEnvSetting m_site{KVNetSettings::RegulatorSite, u"ans.exemplo"_s};
    TEnvSetting m_recepcao{ZQTransmissaoSettings::ServidorRecepcao, u"https://recepcao.exemplo"_s};
    // The send checks its settings before it asks the password; a test's own server overrides the host.
    TEnvSetting m_servidor{ZQTransmissaoSettings::WebServiceHost, u"recepcao.exemplo"_s};
    TEnvSetting m_ns{TFOLTRAXMLLib::NamespaceDIOPSSetting, TSoapServer::NsBase() + u"/padroes/diops/schemas"_s};
    TEnvSetting m_manter{ZQTransmissaoSettings::ManterArquivoXML, QString()};
    // Declared last and so destroyed first: the window goes away while the database, the folders
    // and the settings it may still use on closing exist.
    std::unique_ptr<TGeraEnviaXMLFinanceiroView> m_view;
};

TEST_F(SendView, OpensWithTheDirectRouteAndTheRelayDisabled)
{
    trimestre(u"202304"_s);
    m_view = std::make_unique<TGeraEnviaXMLFinanceiroView>();
    m_view->show();
    EXPECT_EQ(m_view->windowTitle(), u"Gerar e Enviar Arquivo XML Financeiro"_s);
    EXPECT_EQ(Child<QLineEdit>(*m_view, u"dbePastaRecibo"_s)->text(), m_recibos.path());
    EXPECT_FALSE(Child<QRadioButton>(*m_view, u"rbAPIRemota"_s)->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>(*m_view, u"rbAPILocal"_s)->isEnabled());
    // Whether Java is installed depends on the machine, so the button is compared with the
    // window's own finding instead of a fixed value. The next check accepts either route as the
    // initial one for the same reason.
    EXPECT_EQ(Child<QRadioButton>(*m_view, u"rbJAVA"_s)->isEnabled(), m_view->JavaOK());
    EXPECT_TRUE(Child<QRadioButton>(*m_view, u"rbJAVA"_s)->isChecked() ||
                Child<QRadioButton>(*m_view, u"rbAPILocal"_s)->isChecked());
    EXPECT_NE(Child<QLabel>(*m_view, u"lblJavaInstalado"_s)->text(), u"?"_s);
    EXPECT_TRUE(Child<QLabel>(*m_view, u"lblAtivo"_s)->isHidden());
    // The folder typed is remembered when the window closes.
    Child<QLineEdit>(*m_view, u"dbePastaRecibo"_s)->setText(u"/outra/pasta"_s);
    m_view->close();
    EXPECT_EQ(m_db.scalar(u"select pasta_xml_recibo from opcao"_s), u"/outra/pasta"_s);
}

TEST_F(SendView, ClosingWhileTheProgramClosesItsDatabaseShowsNoError)
{
    trimestre(u"202304"_s);
    m_view = std::make_unique<TGeraEnviaXMLFinanceiroView>();
    m_view->show();
    // Closing the window normally stores the folder in opcao, as the test above shows. With the
    // connection closed first that cannot be done, and the window must still hide without a
    // message.
    m_db.connection()->Close();
    m_view->close();
    EXPECT_TRUE(m_ui.ui().History().empty()) << Historico(m_ui.ui());
    EXPECT_TRUE(m_view->isHidden());
}

TEST_F(SendView, BlockedQuarterStopsBeforeAnyOtherCheck)
{
    trimestre(u"202304"_s);
    m_db.exec({u"update operadora set bloquear_envio_financeiro = 'S'"_s});
    // The folder is emptied too, which alone would bring the "Pasta Recibo" refusal. A single
    // message about the blocked quarter proves that the block is looked at first and ends the
    // attempt.
    enviar([](TGeraEnviaXMLFinanceiroView &v) { Child<QLineEdit>(v, u"dbePastaRecibo"_s)->clear(); });
    ASSERT_EQ(m_ui.ui().History().size(), 1u) << Historico(m_ui.ui());
    EXPECT_EQ(m_ui.ui().History().front().caption, u"Envio Finaceiro Bloqueado"_s);
    EXPECT_EQ(m_ui.ui().History().front().text,
              u"O financeiro está bloqueado para o trimestre 2023/04. Acesse a opção 'Operadora e "
              u"Competência/Editar' para liberar o envio."_s);
    EXPECT_EQ(g_roteiro.validacoes, 0);
}

TEST_F(SendView, RouteAndFolderRefusalsComeBeforeTheValidation)
{
    trimestre(u"202304"_s);
    const QString ausente = m_recibos.file(u"nao_existe"_s);
    // The blank folder shows that spaces count as no folder at all. The last two rows expect the
    // same text for the path with and without a final separator, so the separator is gone before
    // the message is built.
    const struct {
        bool semRota;
        QString pasta;
        const char *caption;
        QString texto;
    } casos[] = {
        {true, m_recibos.path(), "Forma de envio", u"Marque uma das formas de envio JAVA API"_s},
        {false, u"   "_s, "Pasta Recibo", u"A Pasta para salvar o recibo não foi informada."_s},
        {false, ausente, "Pasta não existe", u"A Pasta informada \"%1\" não existe !"_s.arg(ausente)},
        {false, ausente + u"/"_s, "Pasta não existe", u"A Pasta informada \"%1\" não existe !"_s.arg(ausente)},
    };
    for (const auto &c : casos) {
        // Each row expects exactly one message, so those of the row before have to be dropped
        // first.
        m_ui.ui().ClearHistory();
        enviar([&](TGeraEnviaXMLFinanceiroView &v) {
            Child<QLineEdit>(v, u"dbePastaRecibo"_s)->setText(c.pasta);
            if (c.semRota)
                for (QRadioButton *r : {Child<QRadioButton>(v, u"rbJAVA"_s),
                                        Child<QRadioButton>(v, u"rbAPILocal"_s),
                                        Child<QRadioButton>(v, u"rbAPIRemota"_s)}) {
                    // Qt does not let the checked button of an auto-exclusive group be unchecked.
                    // Without switching this off, setChecked(false) would leave one route marked
                    // and the first refusal would not be reached.
                    r->setAutoExclusive(false);
                    r->setChecked(false);
                }
        });
        ASSERT_EQ(m_ui.ui().History().size(), 1u) << c.caption << "\n" << Historico(m_ui.ui());
        EXPECT_EQ(m_ui.ui().History().front().caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(m_ui.ui().History().front().text, c.texto);
    }
    // The counter was not reset in the loop, so zero here covers all four refusals.
    EXPECT_EQ(g_roteiro.validacoes, 0);
    // A trailing separator is dropped: the folder passes and the validation runs.
    g_roteiro.erro = 1;
    enviar([&](TGeraEnviaXMLFinanceiroView &v) {
        Child<QLineEdit>(v, u"dbePastaRecibo"_s)->setText(m_recibos.path() + u"/"_s);
    });
    // The count going from 0 to 1 is the proof that the folder was accepted, since the refusals
    // above stop before the validation.
    EXPECT_EQ(g_roteiro.validacoes, 1);
}

TEST_F(SendView, ValidationDecidesWhetherThePasswordIsAsked)
{
    trimestre(u"202304"_s);
    // Each row gives the option, the script and the counts expected. With two warnings and no
    // error, continuar alone decides: false gives one validation and no password, true gives one
    // of each. The lower-case "s" must switch the validation off just as a capital would, giving
    // no validation and one password request.
    const struct {
        const char *caso;
        const char *semValidar;
        int erro;
        bool concluido;
        bool registrada;
        bool continuar;
        int validacoes;
        int senhas;
        const char *caption;
    } casos[] = {
        {"errors found", "N", 2, true, true, false, 1, 0, nullptr},
        {"run not finished", "N", 0, false, true, false, 1, 0, nullptr},
        {"validation off", "s", 0, true, true, false, 0, 1, "Validação do XML está desabilitada"},
        {"window not in this version", "N", 0, true, false, true, 0, 0, "Atenção"},
        {"clean run, findings closed without Continuar", "N", 0, true, true, false, 1, 0, nullptr},
        {"clean run, Continuar", "N", 0, true, true, true, 1, 1, nullptr},
    };
    for (const auto &c : casos) {
        g_roteiro = TRoteiro();
        g_roteiro.erro = c.erro;
        g_roteiro.aviso = 2;
        g_roteiro.concluido = c.concluido;
        g_roteiro.continuar = c.continuar;
        // The password is refused in every row, so even the rows that get as far as asking for it
        // end without a send, and one common check for a stopped send fits them all.
        g_roteiro.senhaOK = false;
        m_db.exec({u"update opcao set enviar_xml_sem_validar = '%1'"_s.arg(QLatin1String(c.semValidar))});
        if (!c.registrada)
            KVViewRegistry::UnRegisterClass(DiopsViews::TValidaFinanceiroView);
        m_ui.ui().ClearHistory();
        enviar();
        if (!c.registrada)
            KVViewRegistry::RegisterClass<TValidaEnvioStandIn>(DiopsViews::TValidaFinanceiroView);
        ConferirEnvioParado(m_ui.ui(), c.caso, c.validacoes, c.senhas, c.caption, arquivosXML());
    }
}

// The real findings window over a run with warnings only: closing it by Esc, its close
// box or Cancelar stops the send before the password; "Continuar >>" goes on to it.
TEST_F(SendView, TheFindingsClosedWithoutContinuarStopTheSendBeforeThePassword)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    esquema(u"Diops2024.xsd"_s);
    trimestre(u"202304"_s);
    KVViewRegistry::RegisterClass<TValidaFinanceiroView>(DiopsViews::TValidaFinanceiroView);
    // Undoes the registration just above however the test ends; TearDown takes care of those made
    // in SetUp.
    const auto semJanelaReal = qScopeGuard([] { KVViewRegistry::UnRegisterClass(DiopsViews::TValidaFinanceiroView); });
    for (const TCasoFimDosAchados &c : kFinsDosAchados) {
        SCOPED_TRACE(c.caso);
        g_roteiro = TRoteiro();
        g_roteiro.aviso = 2;
        // With the password refused, Continuar also ends without a POST, so the checks for an
        // empty server and no file hold for every way of closing.
        g_roteiro.senhaOK = false;
        m_ui.ui().ClearHistory();
        bool visto = false;
        // This has to be armed before enviar, which does not return until the findings window has
        // been dealt with. The flag then tells that the window really appeared, so a run that
        // skipped it cannot pass.
        AoMostrarAchados(u"TValidaFinanceiroView"_s, c.fim, visto);
        enviar();
        EXPECT_TRUE(visto);
        const bool continua = c.fim == TFimDosAchados::Continuar;
        EXPECT_EQ(g_roteiro.senhas, continua ? 1 : 0);
        EXPECT_TRUE(m_ui.ui().History().empty()) << Historico(m_ui.ui());
        EXPECT_TRUE(server.Received(u"POST"_s).isEmpty());
        EXPECT_TRUE(arquivosXML().isEmpty());
        EXPECT_TRUE(m_view->isVisible());
    }
    // Then the password given: the same list gone on from sends the filing.
    g_roteiro = TRoteiro();
    // senhaOK keeps its default here, which gives the password, so this run goes through to the
    // server.
    g_roteiro.aviso = 2;
    bool visto = false;
    AoMostrarAchados(u"TValidaFinanceiroView"_s, TFimDosAchados::Continuar, visto);
    enviar();
    EXPECT_TRUE(visto);
    // The server has been the same since the start of the test. One POST in total therefore means
    // that none of the earlier rounds sent anything.
    EXPECT_EQ(server.Received(u"POST"_s).size(), 1);
    EXPECT_TRUE(Mostrou(m_ui.ui(), u"Arquivo enviado"_s)) << Historico(m_ui.ui());
}

// A window of another kind under the name of the findings or of the password window
// cannot say whether to go on or give the password: the send stops with the error
// that says so, asks nothing more and leaves no file.
TEST_F(SendView, AWindowUnderTheNameThatCannotAnswerStopsTheSendWithItsError)
{
    trimestre(u"202304"_s);
    const struct {
        const char *caso;
        QLatin1StringView janela;
        int validacoes;
        const char *texto;
    } casos[] = {
        {"findings", DiopsViews::TValidaFinanceiroView, 0, "não mostra os achados do envio"},
        {"password", DiopsViews::TFrmSenhaANS, 1, "não devolve a senha do envio"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        g_roteiro = TRoteiro();
        g_roteiro.aviso = 2;
        m_ui.ui().ClearHistory();
        KVViewRegistry::RegisterClass<QDialog>(c.janela);
        enviar();
        KVViewRegistry::UnRegisterClass(c.janela);
        EXPECT_EQ(g_roteiro.validacoes, c.validacoes);
        EXPECT_EQ(g_roteiro.senhas, 0);
        ASSERT_EQ(m_ui.ui().History().size(), 1u) << Historico(m_ui.ui());
        EXPECT_EQ(m_ui.ui().History().front().kind, u"error"_s);
        EXPECT_TRUE(m_ui.ui().History().front().text.contains(QString::fromUtf8(c.texto)))
            << m_ui.ui().History().front().text.toStdString();
        EXPECT_TRUE(arquivosXML().isEmpty());
    }
}

TEST_F(SendView, A2017QuarterLosesItsAccountsWithoutMovementEvenWhenThePasswordIsCancelled)
{
    trimestre(u"201704"_s);
    // Opening and closing balance get the same value because debit and credit are zero: 5 + 0 - 0
    // = 5. The row stays consistent and differs from the others only in whether it has a balance.
    const auto conta = [&](const char *id, const char *saldo) {
        InsertRow(u"balancete"_s,
                  {{u"id_operadora"_s, kOperadora},
                   {u"id_trimestre"_s, u"201704"_s},
                   {u"id_conta"_s, QString::fromLatin1(id)},
                   {u"saldo_anterior"_s, QString::fromLatin1(saldo)},
                   {u"debito"_s, u"0"_s},
                   {u"credito"_s, u"0"_s},
                   {u"saldo_final"_s, QString::fromLatin1(saldo)}});
    };
    conta("1", "5");
    conta("121111111", "5");
    // All four amounts of this account are zero, so it must be deleted. Account 121111111 has no
    // debit or credit either, but its balance of 5 keeps it.
    conta("131111111", "0");
    g_roteiro.senhaOK = false;
    enviar();
    EXPECT_EQ(g_roteiro.senhas, 1);
    // The password was refused, so nothing was sent, yet the row is gone: the clean-up happens
    // before the password is answered and is not rolled back.
    EXPECT_EQ(m_db.count(u"select count(*) from balancete where id_conta = '131111111'"_s), 0);
    EXPECT_EQ(m_db.count(u"select count(*) from balancete where id_conta = '121111111'"_s), 1);
    EXPECT_TRUE(arquivosXML().isEmpty());
}

TEST_F(SendView, KindAndSchemaFollowTheYearAndTheFileIsGoneAfterTheSend)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    // Both schemas are installed at once, so the window has to pick the right one. The 202304
    // filing declares Diops2024.xsd, not a name with its own year.
    esquema(u"Diops2019.xsd"_s);
    esquema(u"Diops2024.xsd"_s);
    const struct {
        const char *trimestre;
        TTipoXML tipo;
    } casos[] = {
        {"201904", XMLFinanceiro2019},
        {"202004", XMLFinanceiro2019},
        {"202304", XMLFinanceiro2023},
    };
    for (const auto &c : casos) {
        const QString t = QString::fromLatin1(c.trimestre);
        trimestre(t);
        m_ui.ui().ClearHistory();
        g_roteiro.recibos.clear();
        // The server keeps the requests of earlier rows, so each row is measured against the count
        // taken just before its send.
        const int antes = server.Received(u"POST"_s).size();
        enviar();
        EXPECT_EQ(m_view->TipoXML(), c.tipo) << c.trimestre;
        // Validated against the schema the file declares: no warning, no structure error.
        EXPECT_FALSE(Mostrou(m_ui.ui(), u"Validação de estrutura indisponível"_s)) << Historico(m_ui.ui());
        EXPECT_TRUE(Mostrou(m_ui.ui(), u"Arquivo enviado"_s, u"Protocolo 987654"_s)) << c.trimestre << "\n"
                                                                                     << Historico(m_ui.ui());
        EXPECT_EQ(server.Received(u"POST"_s).size(), antes + 1) << c.trimestre;
        EXPECT_EQ(g_roteiro.recibos.size(), 1) << c.trimestre;
        EXPECT_TRUE(arquivosXML().isEmpty()) << c.trimestre << ": " << arquivosXML().join(u' ').toStdString();
    }
    // What went out is the text the quarter's writer built, for the operator's user.
    const QJsonObject ultimo = server.Received(u"POST"_s).last();
    EXPECT_EQ(ultimo.value(u"usuario"_s).toString(), TSoapServer::User());
    // The server's own verdict on the password hash it received, so a request that merely arrived
    // is not enough.
    EXPECT_TRUE(ultimo.value(u"hash_ok"_s).toBool());
}

TEST_F(SendView, AMissingSchemaWarnsAndTheSendGoesOnWhileAFailingOneStopsIt)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    trimestre(u"202304"_s);
    // The 2023 name is no longer the one the file declares.
    esquema(u"Diops2023.xsd"_s);
    enviar();
    EXPECT_TRUE(Mostrou(m_ui.ui(), u"Validação de estrutura indisponível"_s, u"Diops2024.xsd"_s))
        << Historico(m_ui.ui());
    // The warning may say that the check was not possible, but it must not contain wording that
    // would pass for a verdict on the file.
    EXPECT_FALSE(Mostrou(m_ui.ui(), u"Validação de estrutura indisponível"_s, u"válid"_s));
    EXPECT_TRUE(Mostrou(m_ui.ui(), u"Arquivo enviado"_s)) << Historico(m_ui.ui());
    EXPECT_EQ(server.Received(u"POST"_s).size(), 1);

    // Now the declared name exists but cannot be satisfied. The total of POSTs must stay at 1,
    // which shows that a structure error stops the send where a missing schema did not.
    esquema(u"Diops2024.xsd"_s, true);
    m_ui.ui().ClearHistory();
    enviar();
    EXPECT_TRUE(Mostrou(m_ui.ui(), u"Erro de estrutura do XML"_s, u"naoExiste"_s)) << Historico(m_ui.ui());
    EXPECT_FALSE(Mostrou(m_ui.ui(), u"Arquivo enviado"_s));
    EXPECT_EQ(server.Received(u"POST"_s).size(), 1);
    EXPECT_TRUE(arquivosXML().isEmpty());
}

TEST_F(SendView, KeepXmlLeavesTheFileReadableByTheUserOnly)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    esquema(u"Diops2024.xsd"_s);
    trimestre(u"202304"_s);
    // Overrides the empty value of m_manter until the end of this test.
    TEnvSetting manter(ZQTransmissaoSettings::ManterArquivoXML, u"S"_s);
    enviar();
    EXPECT_TRUE(Mostrou(m_ui.ui(), u"Arquivo enviado"_s)) << Historico(m_ui.ui());
    ASSERT_EQ(arquivosXML().size(), 1);
    const QString arquivo = QDir(m_recibos.path()).filePath(arquivosXML().first());
    EXPECT_EQ(m_view->ArquivoXML(), arquivo);
    const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Masks out the owner's bits and demands that none of the six group and other bits remain.
    EXPECT_EQ(QFileInfo(arquivo).permissions() & outros, QFileDevice::Permissions());
    // The file holds the text that was sent, and no password in clear.
    const QByteArray bytes = ReadExistingFile(arquivo);
    EXPECT_TRUE(bytes.contains("<diops")) << bytes.left(200).toStdString();
    EXPECT_FALSE(bytes.contains(TSoapServer::Password().toUtf8()));
    const QJsonObject enviado = server.Received(u"POST"_s).last();
    // The body that the server received is decoded and compared with the file. Only the file is
    // trimmed, so white space at its ends may differ, but nothing between them.
    EXPECT_EQ(QByteArray::fromBase64(enviado.value(u"diops_b64"_s).toString().toLatin1()), bytes.trimmed());
}

TEST_F(SendView, TheLegacyLayoutGoesWithoutSchemaCheckAndItsFileIsRemoved)
{
    TSoapServer server(u"ok"_s);
    ASSERT_TRUE(server.ok());
    // No schema is installed for this quarter. If the structure check ran for the old layout, it
    // would show the warning that is ruled out below.
    trimestre(u"201504"_s);
    enviar();
    EXPECT_EQ(m_view->TipoXML(), XMLFinanceiroAte2015);
    EXPECT_FALSE(Mostrou(m_ui.ui(), u"Validação de estrutura indisponível"_s));
    EXPECT_TRUE(Mostrou(m_ui.ui(), u"Arquivo enviado"_s)) << Historico(m_ui.ui());
    ASSERT_EQ(server.Received(u"POST"_s).size(), 1);
    EXPECT_EQ(server.Received(u"POST"_s).first().value(u"path"_s).toString(), u"/srvDiopsFinanceiro"_s);
    // The older writer writes its file itself; it does not outlive the send.
    EXPECT_FALSE(m_view->ArquivoXML().isEmpty());
    // The name is checked for being non-empty first, because an empty path would also count as a
    // file that does not exist and the check would prove nothing.
    EXPECT_FALSE(QFileInfo::exists(m_view->ArquivoXML()));
    EXPECT_TRUE(arquivosXML().isEmpty());
}

TEST_F(SendView, WhileTheWorkerSendsTheWindowProcessesEventsAndDoesNotClose)
{
    TSoapServer server(u"slow"_s);
    ASSERT_TRUE(server.ok());
    esquema(u"Diops2024.xsd"_s);
    trimestre(u"202304"_s);
    int ticks = 0;
    bool visivelDuranteOEnvio = false;
    QTimer relogio;
    // The ticks arrive only if events are processed while enviar is still inside the click. A
    // window that blocked during the send would leave the counter below 2.
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        ++ticks;
        // Esc while the worker sends: the window waits for it.
        if (ticks == 2 && m_view) {
            SendKey(m_view.get(), Qt::Key_Escape);
            visivelDuranteOEnvio = m_view->isVisible() && !Child<QPushButton>(m_view, u"btnOK"_s)->isEnabled();
        }
    });
    relogio.start(100);
    enviar();
    relogio.stop();
    EXPECT_GE(ticks, 2);
    EXPECT_TRUE(visivelDuranteOEnvio);
    // The Esc is not kept for later: once the send is over the window is still open and OK can be
    // pressed again.
    EXPECT_TRUE(m_view->isVisible());
    EXPECT_TRUE(Child<QPushButton>(m_view, u"btnOK"_s)->isEnabled());
    EXPECT_TRUE(Mostrou(m_ui.ui(), u"Arquivo enviado"_s)) << Historico(m_ui.ui());
}

TEST_F(SendView, TheJavaRouteSendsTheWrittenFileWithoutTheSchemaCheckAndThenRemovesIt)
{
    // The calls read here are thrown away; the list read after the send is expected to hold that
    // send alone.
    JavaClientProcess().calls();
    trimestre(u"202304"_s);
    bool javaOferecido = false;
    // The state of the button is carried out of the callback and asserted afterwards. An ASSERT
    // inside the lambda would leave only the lambda, and enviar would go on to press OK.
    enviar([&](TGeraEnviaXMLFinanceiroView &v) {
        javaOferecido = Child<QRadioButton>(v, u"rbJAVA"_s)->isEnabled();
        Child<QRadioButton>(v, u"rbJAVA"_s)->setChecked(true);
    });
    ASSERT_TRUE(javaOferecido) << Child<QLabel>(*m_view, u"lblJavaInstalado"_s)->text().toStdString();
    const QList<QStringList> chamadas = JavaClientProcess().calls();
    ASSERT_EQ(chamadas.size(), 1) << Historico(m_ui.ui());
    EXPECT_EQ(chamadas[0].mid(0, 4),
              (QStringList{u"enviar"_s, m_view->ArquivoXML(), TSoapServer::User(), TSoapServer::Password()}));
    // The client reports that the file existed when it ran. Together with the check that it is
    // gone at the end, this fixes the order: write, run the client, remove.
    EXPECT_TRUE(chamadas[0].contains(u"existe=true"_s));
    // No schema file is installed, yet no warning: the Java route is not checked here.
    EXPECT_FALSE(Mostrou(m_ui.ui(), u"Validação de estrutura indisponível"_s)) << Historico(m_ui.ui());
    EXPECT_TRUE(Mostrou(m_ui.ui(), u"Arquivo enviado"_s)) << Historico(m_ui.ui());
    EXPECT_FALSE(QFileInfo::exists(m_view->ArquivoXML()));
    EXPECT_TRUE(arquivosXML().isEmpty());
}

TEST_F(SendView, ASendNoServerAnsweredIsHeadedAsTheConnectionsFailure)
{
    trimestre(u"202304"_s);
    esquema(u"Diops2024.xsd"_s);
    // Nobody listens there.
    const TEnvSetting ninguem(ZQTransmissaoSettings::WebServiceHost, u"127.0.0.1:1"_s);
    enviar();
    // The password was asked once, so the failure belongs to the connection and not to an earlier
    // refusal.
    EXPECT_EQ(g_roteiro.senhas, 1);
    const auto falha = std::find_if(m_ui.ui().History().begin(), m_ui.ui().History().end(), [](const auto &m) {
        return m.caption == u"Erro no envio"_s;
    });
    // Has to be an ASSERT, since the lines below dereference the iterator.
    ASSERT_NE(falha, m_ui.ui().History().end()) << Historico(m_ui.ui());
    // Only the beginning is compared, because the rest of the text carries details of the network
    // error. The heading for a reply from the server must be absent, as no server replied.
    EXPECT_TRUE(falha->text.startsWith(
        u"Falha na conexão com o servidor da ANS: nenhuma resposta ao envio foi recebida.\r\n\r\n"
        u"Não foi possível obter a descrição do serviço"_s))
        << falha->text.toStdString();
    EXPECT_FALSE(falha->text.contains(u"Resposta do Servidor"_s));
    EXPECT_TRUE(arquivosXML().isEmpty());
}

TEST_F(SendView, ThePasswordWindowOpensCentredOverTheSendWindowWhateverWindowIsActive)
{
    trimestre(u"202304"_s);
    // The helper supplies the callback that enviar runs before OK, so it can arrange the windows
    // first. The position of the password window is then judged from what the helper returns.
    ConferirSenhaCentrada(SenhaComOutraJanelaAtiva<TGeraEnviaXMLFinanceiroView>([&](auto placed) { enviar(placed); }),
                          m_ui.ui());
}

TEST_F(SendView, AFailedSendShowsTheServersTextAndAnEmptyReplyNothing)
{
    trimestre(u"202304"_s);
    // MostrarResposta is called directly on a window that is never shown, with replies built by
    // hand, so no server or validation takes part.
    m_view = std::make_unique<TGeraEnviaXMLFinanceiroView>();
    TZQEnviaDIOPSResponse vazio;
    m_view->MostrarResposta(vazio);
    EXPECT_TRUE(m_ui.ui().History().empty());
    TZQEnviaDIOPSResponse erro;
    erro.Retorno = u"Periodo ja entregue"_s;
    // The origin chooses the heading: Servidor puts "Resposta do Servidor da ANS" before the text,
    // unlike the connection failure tested above.
    erro.OrigemRetorno = TZQOrigemRetorno::Servidor;
    m_view->MostrarResposta(erro);
    ASSERT_EQ(m_ui.ui().History().size(), 1u);
    EXPECT_EQ(m_ui.ui().History().front().caption, u"Erro no envio"_s);
    EXPECT_EQ(m_ui.ui().History().front().text, u"Resposta do Servidor da ANS: \r\n\r\nPeriodo ja entregue"_s);

    // Accepted, but the server gave no receipt: Yes to see it says so.
    m_ui.ui().ClearHistory();
    Child<QLineEdit>(*m_view, u"dbePastaRecibo"_s)->setText(m_recibos.path());
    TZQEnviaDIOPSResponse semRecibo;
    semRecibo.Enviado = true;
    semRecibo.Retorno = u"Arquivo recebido"_s;
    // The answer has to be queued before the call, because the question is asked and answered
    // inside MostrarResposta.
    m_ui.ui().QueueAnswer(KVMsg::IdYes);
    m_view->MostrarResposta(semRecibo);
    // The first message is the question answered with Yes, the second the error naming the folder
    // that was searched. The receipt window is not opened.
    ASSERT_EQ(m_ui.ui().History().size(), 2u) << Historico(m_ui.ui());
    EXPECT_EQ(m_ui.ui().History().front().text, u"Arquivo recebido\r\n\r\nDeseja visualizar o recibo de entrega ?"_s);
    EXPECT_EQ(m_ui.ui().History().back().caption, u"Erro ao localizar arquivo"_s);
    EXPECT_EQ(m_ui.ui().History().back().text,
              u"Não foi possível encontrar o arquivo de Recibo na pasta\r\n"_s + m_recibos.path());
    EXPECT_TRUE(g_roteiro.recibos.isEmpty());
}

} // namespace

} // namespace diops_gera_envia_xml_financeiro_view_test
