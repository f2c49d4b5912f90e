/*
 * Drives the options dialog, the database version window, the start page and the update check and
 * wizard through their own widgets, then checks what came of it. Results are read at three levels:
 * the dialog's qryOpcao for values not yet saved, the opcao table by direct SQL for what was
 * stored, and the scripted user interface for messages shown. The OptionsWindows tests share a
 * fixture that opens a database whose opcao table starts without a row, so a test that needs saved
 * options inserts row 1 before it opens the view. Application variables, registries and the skin
 * outlive a single test, so tests that change them generally put them back.
 */
#include "entities/registration/opcao_controller.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_db_update.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_mail.h"
#include "framework/net/kv_net_settings.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_secret_store.h"
#include "framework/system/framework_services.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/shell_services.h"
#include "shell/ui/database/diops_dbversion_view.h"
#include "shell/ui/options/diops_opcao_view.h"
#include "shell/ui/options/frm_opcao_default.h"
#include "shell/ui/options/frm_opcao_importa.h"
#include "shell/ui/main/kv_frm_app_update.h"
#include "shell/ui/options/kv_tema.h"
#include "transmission/ui/proxy/zq_frm_opcao_proxy.h"
#include "shell/ui/options/zq_frm_opcao_smtp.h"
#include "shell/ui/main/zq_frm_pagina_inicial.h"
#include "shell/ui/options/zq_frm_tema.h"
#include "shell/ui/options/zq_shell_options_views.h"
#include "tests/support/test_database.h"
#include "tests/support/test_servers.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"
#include "tests/support/test_user_interface.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace options_windows_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Enters text as a user would. QLineEdit::setText emits textChanged but not textEdited, so the
// second signal is emitted by hand for pages that react to edits alone.
void type(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Gives each test its own folder, key file and database, and a user interface that records
// messages and takes queued answers instead of waiting for a person.
class OptionsWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The key file is chosen before the database is opened, so whatever the test protects or
        // reads back uses the key in its own folder.
        KVSecret::SetKeyFile(m_folder.file(QStringLiteral("chave")));
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        m_conn = OpenCurrentWithoutOptions(m_db);
        // 201701 is the latest quarter of the table in PagesFollowTheQuarter, one for which both
        // quarter-dependent pages can be offered. Tests that need another quarter change it before
        // opening the view.
        setQuarter(QStringLiteral("201701"));
        TKVApplication::GetInstance()->SetVar(QStringLiteral("id_operadora"), QStringLiteral("123456"));
        TKVApplication::GetInstance()->SetVar(QStringLiteral("nome_operadora"), QStringLiteral("Operadora Exemplo"));
    }
    // Runs before the fixture's members are destroyed, so the database is closed while m_folder
    // still exists.
    void TearDown() override
    {
        CloseDefault();
        // The key file is set through a static call and would otherwise keep pointing into this
        // test's folder after the test has ended.
        KVSecret::SetKeyFile(QString());
    }
    // Takes the year followed by a two-digit quarter, so 201504 is the fourth quarter of 2015.
    // Call it before open(): the tests build a new view for each quarter rather than expecting an
    // open one to change.
    static void setQuarter(const QString &q)
    {
        TKVApplication::GetInstance()->SetVar(QStringLiteral("id_trimestre"), q);
    }

    // Returns a view that is shown but not run modally, so the test goes on at once, clicks the
    // buttons itself and reads result() afterwards. The caller owns the view.
    std::unique_ptr<TOpcaoView> open()
    {
        auto view = std::make_unique<TOpcaoView>();
        view->show();
        return view;
    }
    // Switches the dialog to the page behind the link and casts it to the expected type. A failed
    // selection is recorded without stopping the test, and a page of another type gives nullptr,
    // so callers assert the pointer before using it.
    template <class T>
    T *page(TOpcaoView &view, const QString &link)
    {
        EXPECT_TRUE(view.SelecionarLink(link)) << link.toStdString();
        return qobject_cast<T *>(view.PaginaAtual());
    }
    // Reads the stored value past the dialog and its query, which is how a test tells saved data
    // from data that is only being edited. The column goes straight into the SQL text, so it must
    // be a column name and not a value.
    QString raw(const QString &column)
    {
        return Scalar(m_conn, QStringLiteral("select ") + column + QStringLiteral(" from opcao where opcaoid = 1"));
    }

    // Declared first and therefore destroyed last, after the members that may still refer to files
    // inside it.
    TempFolder m_folder;
    QString m_db;
    TKVConnection *m_conn = nullptr;
    // Must stay above m_ui, whose initialiser takes the address of the interface held here;
    // members are initialised in the order of their declaration.
    ScriptedScope m_scripted;
    TKVScriptedUserInterface *m_ui = &m_scripted.ui();
};

} // namespace

// Views and services are looked up by text, so renaming a class without its registered name would
// show up here rather than at compile time.
TEST_F(OptionsWindows, RegisteredByName)
{
    ZQShellOptionsViews::Register();
    for (const char *name : {"TOpcaoView", "TDBVersionView", "TZQFrmPaginaInicial"})
        EXPECT_TRUE(KVViewRegistry::IsRegistered(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(KVServiceRegistry::IsRegistered(ShellServices::AtualizarAplicativo));
}

// Saves both passwords through the dialog, looks at the stored columns, then opens a second dialog
// to see the passwords come back readable in the editor.
TEST_F(OptionsWindows, RoundTripKeepsPasswordsEncrypted)
{
    {
        // The first view lives in its own block, so it is gone before the second one is opened and
        // nothing can be carried over except through the database.
        auto view = open();
        EXPECT_TRUE(view->NovoRegistro());
        auto *smtp = page<TZQFrmOpcaoSMTP>(*view, QStringLiteral("Servidor SMTP"));
        ASSERT_NE(smtp, nullptr);
        // click() is used rather than setChecked() because it also emits clicked(), as a real
        // press does.
        Child<QCheckBox>(*smtp, u"chkHabilitarSMTP"_s)->click();
        type(Child<QLineEdit>(*smtp, u"edtServidor"_s), QStringLiteral("smtp.exemplo.invalid"));
        type(Child<QLineEdit>(*smtp, u"edtPorta"_s), QStringLiteral("465"));
        type(Child<QLineEdit>(*smtp, u"edtUsuario"_s), QStringLiteral("contador"));
        type(Child<QLineEdit>(*smtp, u"edtSenha"_s), QStringLiteral("s3nh@-smtp"));
        Child<QComboBox>(*smtp, u"cbTipoConexao"_s)->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, the signal for a choice made by the user, so it
        // is sent by hand. Index 1 is the entry stored as "SSL" and checked below.
        Q_EMIT Child<QComboBox>(*smtp, u"cbTipoConexao"_s)->activated(1);
        auto *proxy = page<TZQFrmOpcaoProxy>(*view, QStringLiteral("Servidor Proxy"));
        ASSERT_NE(proxy, nullptr);
        Child<QCheckBox>(*proxy, u"chkAtivarProxy"_s)->click();
        type(Child<QLineEdit>(*proxy, u"edtServidor"_s), QStringLiteral("proxy.exemplo.invalid"));
        type(Child<QLineEdit>(*proxy, u"edtPorta"_s), QStringLiteral("3128"));
        type(Child<QLineEdit>(*proxy, u"edtSenha"_s), QStringLiteral("s3nh@-proxy"));
        EXPECT_EQ(Child<QLineEdit>(*proxy, u"edtSenha"_s)->echoMode(), QLineEdit::Password);
        Child<QPushButton>(view, u"btnOK"_s)->click();
        EXPECT_EQ(view->result(), KVModalResult::mrOk) << m_ui->LastText().toStdString();
    }
    // For each password the stored text must not contain the clear one, must be recognised as
    // protected and must unprotect to exactly what was typed. The first check alone would also
    // pass for a password that was lost or mangled.
    for (const auto &[column, clear] : {std::pair{QStringLiteral("SMTPSENHA"), QStringLiteral("s3nh@-smtp")},
                                        std::pair{QStringLiteral("PROXYSENHA"), QStringLiteral("s3nh@-proxy")}}) {
        const QString stored = raw(column);
        EXPECT_FALSE(stored.contains(clear)) << column.toStdString();
        EXPECT_TRUE(KVSecret::IsProtected(stored));
        EXPECT_EQ(KVSecret::Unprotect(stored), clear);
    }
    EXPECT_EQ(raw(QStringLiteral("SMTPSERVIDOR")), QStringLiteral("smtp.exemplo.invalid"));
    EXPECT_EQ(raw(QStringLiteral("SMTPTIPOCONEXAO")), QStringLiteral("SSL"));
    // This option was never touched in the dialog, so the "N" shows that the defaults of a new
    // record are written along with the edited columns.
    EXPECT_EQ(raw(QStringLiteral("RN322_7ODIG")), QStringLiteral("N"));

    // Now that the row exists, the view must load it instead of starting a new record, and the
    // editor must show the clear password rather than its protected form.
    auto again = open();
    EXPECT_FALSE(again->NovoRegistro());
    auto *smtp = page<TZQFrmOpcaoSMTP>(*again, QStringLiteral("Servidor SMTP"));
    ASSERT_NE(smtp, nullptr);
    EXPECT_EQ(Child<QLineEdit>(*smtp, u"edtSenha"_s)->text(), QStringLiteral("s3nh@-smtp"));
    EXPECT_EQ(Child<QComboBox>(*smtp, u"cbTipoConexao"_s)->currentText(), QStringLiteral("SSL"));
}

// A password stored in clear text must still load, and a plain save must replace it with the
// protected form.
TEST_F(OptionsWindows, ClearPasswordOfAnOlderDatabaseIsReadAndProtectedAtSave)
{
    // The row is inserted by SQL because saving through the dialog would protect the password. It
    // uses opcaoid 1, the row that raw() reads.
    Exec(m_conn,
         {QStringLiteral("insert into opcao (opcaoid, habilitarsmtp, smtpservidor, smtpporta, smtpusuario, smtpsenha) "
                         "values (1, 'S', 'smtp.exemplo.invalid', 587, 'contador', 'antiga')")});
    auto view = open();
    auto *smtp = page<TZQFrmOpcaoSMTP>(*view, QStringLiteral("Servidor SMTP"));
    ASSERT_NE(smtp, nullptr);
    EXPECT_EQ(Child<QLineEdit>(*smtp, u"edtSenha"_s)->text(), QStringLiteral("antiga"));
    // OK is pressed without editing anything, so the protection cannot depend on the password
    // having been changed.
    Child<QPushButton>(view, u"btnOK"_s)->click();
    EXPECT_EQ(view->result(), KVModalResult::mrOk);
    // The file was rebuilt without the old clear version, silently, and is open again.
    EXPECT_TRUE(m_ui->History().empty()) << m_ui->LastText().toStdString();
    // The rebuild must leave the same connection object usable, since the raw() calls that follow
    // still go through it.
    EXPECT_TRUE(m_conn->Connected());
    EXPECT_TRUE(KVSecret::IsProtected(raw(QStringLiteral("SMTPSENHA"))));
    EXPECT_EQ(KVSecret::Unprotect(raw(QStringLiteral("SMTPSENHA"))), QStringLiteral("antiga"));
}

// A new record gets its defaults in the query as soon as the view opens. Cancel must drop them,
// leaving no row at all rather than a row of defaults.
TEST_F(OptionsWindows, CancelLeavesATableWithoutRowEmpty)
{
    auto view = open();
    EXPECT_TRUE(view->NovoRegistro());
    // Read from qryOpcao and not from the table, which is still empty here. The flags must hold
    // "N" and not an empty text.
    for (const char *col : {"HABILITARSMTP",
                            "RN322_7oDig",
                            "UtilizarProxy",
                            "GeraTAGPESL",
                            "GeraTAGCobertura",
                            "enviar_xml_sem_validar",
                            "importar_sem_validar_sinal"})
        EXPECT_EQ(view->qryOpcao.AsString(QString::fromLatin1(col)), QStringLiteral("N")) << col;
    Child<QPushButton>(view, u"btnCancel"_s)->click();
    EXPECT_EQ(view->result(), KVModalResult::mrCancel);
    EXPECT_EQ(Scalar(m_conn, QStringLiteral("select count(*) from opcao")), QStringLiteral("0"));
}

// The page list depends on the quarter and, for the PESL validation page, also on a view being
// registered under its name. Of the quarters tried, 201504 offers neither page, 201601 only the
// XML page and 201701 both.
TEST_F(OptionsWindows, PagesFollowTheQuarter)
{
    const QString mov = QStringLiteral("Validação Mov. Eventos Indenizáveis");
    const QString xml = QStringLiteral("Geração do XML");
    // A plain QLabel is registered under the view's name, so the page's type later proves that the
    // dialog built it through the registry. The cast makes the lambda return a QWidget pointer
    // instead of a QLabel pointer.
    KVViewRegistry::RegisterClass(DiopsViews::TFrmMovPESLValidacao,
                                  [] { return static_cast<QWidget *>(new QLabel(QStringLiteral("PESL"))); });
    struct Case {
        const char *quarter;
        bool mov;
        bool xml;
    };
    for (const Case &c : {Case{"201504", false, false}, Case{"201601", false, true}, Case{"201701", true, true}}) {
        setQuarter(QString::fromLatin1(c.quarter));
        auto view = open();
        EXPECT_EQ(view->Links().contains(mov), c.mov) << c.quarter;
        EXPECT_EQ(view->Links().contains(xml), c.xml) << c.quarter;
        // Every page's name whole in the list.
        QCoreApplication::processEvents();
        // The pending events have been processed by now, so the list has its final geometry. The
        // viewport is the area left for the entries, and it must be at least as wide as the widest
        // of them.
        auto *lista = Child<QListWidget>(*view, u"navBar"_s);
        EXPECT_GE(lista->viewport()->width(), static_cast<QAbstractItemView *>(lista)->sizeHintForColumn(0))
            << c.quarter;
        if (c.mov) {
            ASSERT_TRUE(view->SelecionarLink(mov));
            ASSERT_NE(qobject_cast<QLabel *>(view->PaginaAtual()), nullptr);
        }
    }
    // With the same quarter, 201701, the page disappears once nothing is registered for it, so the
    // quarter alone is not enough.
    KVViewRegistry::UnRegisterClass(DiopsViews::TFrmMovPESLValidacao);
    setQuarter(QStringLiteral("201701"));
    auto view = open();
    EXPECT_FALSE(view->Links().contains(mov));
    EXPECT_EQ(view->Links().first(), QStringLiteral("Importação"));
    EXPECT_EQ(view->Links().last(), QStringLiteral("Servidor SMTP"));
}

// The dialog must open large enough for its widest page; growing when that page is selected would
// make the window jump while the user browses.
TEST_F(OptionsWindows, TheDialogKeepsOneSizeFromPageToPage)
{
    // A page wider than the dialog opens with.
    KVViewRegistry::RegisterClass(DiopsViews::TFrmMovPESLValidacao, [] {
        // The 900 pixel minimum is what forces the issue: the width is checked right after
        // opening, before this page has been selected.
        auto *largo = new QLabel(QStringLiteral("PESL"));
        largo->setMinimumSize(900, 200);
        return static_cast<QWidget *>(largo);
    });
    // A failed ASSERT returns from the test early. The guard still removes the registration then,
    // so the wide page does not turn up in later tests.
    const auto remover = qScopeGuard([] { KVViewRegistry::UnRegisterClass(DiopsViews::TFrmMovPESLValidacao); });
    auto view = open();
    QCoreApplication::processEvents();
    const QSize tamanho = view->size();
    EXPECT_GE(tamanho.width(), 900);
    for (const QString &link : view->Links()) {
        ASSERT_TRUE(view->SelecionarLink(link));
        QCoreApplication::processEvents();
        EXPECT_EQ(view->size(), tamanho) << link.toStdString();
        ASSERT_NE(view->PaginaAtual(), nullptr);
        // A fixed dialog size would also result from squeezing the pages, so each page must still
        // get at least its own minimum width.
        EXPECT_GE(view->PaginaAtual()->width(), view->PaginaAtual()->minimumWidth()) << link.toStdString();
    }
}

// The rule number and the list of accounts in the texts follow the quarter's year. Of the quarters
// tried, only 201504 has the longer account list and lacks the sentence on the main cooperative
// act.
TEST_F(OptionsWindows, ImportPageTextOfTheQuarterYear)
{
    const QString frase = QStringLiteral("1 - Ato Cooperativo Principal");
    struct Case {
        const char *quarter;
        const char *rn;
        const char *contas;
        bool frase;
    };
    for (const Case &c : {Case{"201602", "RN-390", "311, 411, 414", true},
                          Case{"201504", "RN-322", "311, 313, 314, 411, 415", false},
                          Case{"202002", "RN-435", "311, 411, 414", true},
                          Case{"202201", "RN-528", "311, 411, 414", true}}) {
        setQuarter(QString::fromLatin1(c.quarter));
        auto view = open();
        // No link is selected first, because the import page is the one the dialog opens on.
        auto *p = qobject_cast<TFrmOpcaoImporta *>(view->PaginaAtual());
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(Child<QCheckBox>(*p, u"chkRN322SetimoDigito"_s)
                        ->text()
                        .endsWith(QStringLiteral("(%1)").arg(QString::fromLatin1(c.rn))))
            << c.quarter;
        // The parentheses are part of the searched text, so the whole list has to match; without
        // them "311, 411, 414" would also be found inside "311, 411, 414, 415".
        EXPECT_TRUE(Child<QLabel>(*p, u"lblExplicacao"_s)
                        ->text()
                        .contains(QStringLiteral("(%1)").arg(QString::fromLatin1(c.contas))))
            << c.quarter;
        EXPECT_EQ(Child<QLabel>(*p, u"lblExplicacao"_s)->text().contains(frase), c.frase) << c.quarter;
    }
}

// Unticking the box empties the SMTP columns in the query immediately, without waiting for OK, and
// the editors must follow. The inserted row fills these columns so that an empty one afterwards
// means it was cleared.
TEST_F(OptionsWindows, UncheckingSmtpClearsItsColumnsAtOnce)
{
    Exec(m_conn,
         {QStringLiteral("insert into opcao (opcaoid, habilitarsmtp, smtpservidor, smtpporta, smtpusuario, smtpsenha, "
                         "smtptipoconexao, smtpnome, smtpemail) values (1, 'S', 'smtp.exemplo.invalid', 587, 'u', 'p', "
                         "'TLS', 'Nome', 'a@exemplo.invalid')")});
    auto view = open();
    auto *smtp = page<TZQFrmOpcaoSMTP>(*view, QStringLiteral("Servidor SMTP"));
    ASSERT_NE(smtp, nullptr);
    EXPECT_TRUE(Child<QLineEdit>(*smtp, u"edtServidor"_s)->isEnabled());
    Child<QCheckBox>(*smtp, u"chkHabilitarSMTP"_s)->click();
    EXPECT_FALSE(Child<QLineEdit>(*smtp, u"edtServidor"_s)->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*smtp, u"btnTestar"_s)->isEnabled());
    for (const char *col : {"SMTPServidor", "SMTPSenha", "SMTPUsuario", "SMTPTipoConexao", "SMTPNome", "SMTPEmail"})
        EXPECT_EQ(view->qryOpcao.AsString(QString::fromLatin1(col)), QString()) << col;
    // The port is numeric, so it is checked apart from the text columns; once cleared it reads as
    // 0.
    EXPECT_EQ(view->qryOpcao.AsInteger(QStringLiteral("SMTPPorta")), 0);
    EXPECT_EQ(Child<QLineEdit>(*smtp, u"edtServidor"_s)->text(), QString());
}

// The first press of the test button meets empty editors and must only complain; the second, with
// everything filled in, must build a message from the values on screen, which have not been saved.
TEST_F(OptionsWindows, SmtpTestChecksTheEditorsThenSendsToTheSupportMailbox)
{
    TEnvSetting mailbox(KVNetSettings::SupportMailbox, QStringLiteral("suporte@exemplo.invalid"));
    auto view = open();
    auto *smtp = page<TZQFrmOpcaoSMTP>(*view, QStringLiteral("Servidor SMTP"));
    ASSERT_NE(smtp, nullptr);
    Child<QCheckBox>(*smtp, u"chkHabilitarSMTP"_s)->click();
    Child<QPushButton>(*smtp, u"btnTestar"_s)->click();
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History().back().kind, QStringLiteral("alert"));
    // All five complaints must be in the one alert, so the user can fill in everything at once
    // instead of meeting the errors one by one.
    for (const char *t :
         {"Informe o servidor", "Informe a porta", "Informe o usuário", "Informe a senha", "Informe o tipo de conexão"})
        EXPECT_TRUE(m_ui->History().back().text.contains(QString::fromUtf8(t))) << t;
    type(Child<QLineEdit>(*smtp, u"edtServidor"_s), QStringLiteral("smtp.exemplo.invalid"));
    type(Child<QLineEdit>(*smtp, u"edtPorta"_s), QStringLiteral("587"));
    type(Child<QLineEdit>(*smtp, u"edtUsuario"_s), QStringLiteral("contador"));
    type(Child<QLineEdit>(*smtp, u"edtSenha"_s), QStringLiteral("segredo"));
    Child<QComboBox>(*smtp, u"cbTipoConexao"_s)->setCurrentIndex(2);
    Q_EMIT Child<QComboBox>(*smtp, u"cbTipoConexao"_s)->activated(2);
    bool startTls = false;
    QString password, to;
    // Takes the place of the real sending, so no server is needed. It copies what the page
    // prepared into locals, captured by reference, and returns true to report success.
    smtp->Enviar = [&](TKVClientSmtp &client, const TKVMailMessage &m) {
        // Index 2 must give StartTLS without SSL; checking both flags catches a page that switches
        // the two on together.
        startTls = client.EnableStartTLS && !client.EnableSSL;
        password = client.Credentials.Password;
        // value(0) returns a default entry when the list is empty, so a message without recipient
        // fails the comparison below instead of reading out of range.
        to = m.To.value(0).Address;
        return true;
    };
    Child<QPushButton>(*smtp, u"btnTestar"_s)->click();
    EXPECT_TRUE(startTls);
    EXPECT_EQ(password, QStringLiteral("segredo"));
    EXPECT_EQ(to, QStringLiteral("suporte@exemplo.invalid"));
    EXPECT_EQ(m_ui->LastText(), QStringLiteral("Parabéns! Todos os testes foram concluídos com êxito."));
}

// With the proxy enabled but nothing filled in, OK must name both missing values in one message,
// leave the dialog without an mrOk result and write no row.
TEST_F(OptionsWindows, ProxyWithoutServerAndPortKeepsTheDialogOpen)
{
    auto view = open();
    auto *proxy = page<TZQFrmOpcaoProxy>(*view, QStringLiteral("Servidor Proxy"));
    ASSERT_NE(proxy, nullptr);
    EXPECT_FALSE(Child<QLineEdit>(*proxy, u"edtServidor"_s)->isEnabled());
    Child<QCheckBox>(*proxy, u"chkAtivarProxy"_s)->click();
    EXPECT_TRUE(Child<QLineEdit>(*proxy, u"edtServidor"_s)->isEnabled());
    Child<QPushButton>(view, u"btnOK"_s)->click();
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_TRUE(m_ui->History().back().text.contains(QStringLiteral("O servidor Proxy não foi informado.")));
    EXPECT_TRUE(m_ui->History().back().text.contains(QStringLiteral("A porta do servidor Proxy não foi informada.")));
    EXPECT_NE(view->result(), KVModalResult::mrOk);
    EXPECT_EQ(Scalar(m_conn, QStringLiteral("select count(*) from opcao")), QStringLiteral("0"));
}

// Follows one dialog through a valid code, an invalid one, a refused OK and finally an accepted
// OK. The steps build on each other, so their order matters.
TEST_F(OptionsWindows, DefaultMunicipalityIsCheckedOnEntryAndAtOk)
{
    Exec(m_conn, {QStringLiteral("insert into opcao (opcaoid, opcaomunicipio, municipioid) values (1, 'S', 110002)")});
    auto view = open();
    auto *p = page<TFrmOpcaoDefault>(*view, QStringLiteral("Dados Padrão"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Child<QRadioButton>(*p, u"rbSugerir"_s)->isChecked());
    EXPECT_FALSE(Child<QLineEdit>(*p, u"edtMunicipioID"_s)->isReadOnly());
    EXPECT_EQ(Child<QLineEdit>(*p, u"edtNomeMunicipio"_s)->text(), QStringLiteral("Ariquemes-RO"));

    // The seven-digit IBGE code of the same municipality is kept by its six digits.
    type(Child<QLineEdit>(*p, u"edtMunicipioID"_s), QStringLiteral("1100023"));
    // The code is checked when the editor is left, not at each key, so editingFinished has to be
    // emitted too. Here 1100023 loses its last digit and becomes 110002.
    Q_EMIT Child<QLineEdit>(*p, u"edtMunicipioID"_s)->editingFinished();
    EXPECT_EQ(Child<QLineEdit>(*p, u"edtMunicipioID"_s)->text(), QStringLiteral("110002"));
    EXPECT_EQ(view->qryOpcao.AsInteger(QStringLiteral("MunicipioID")), 110002);
    EXPECT_EQ(Child<QLineEdit>(*p, u"edtNomeMunicipio"_s)->text(), QStringLiteral("Ariquemes-RO"));
    EXPECT_TRUE(m_ui->History().empty());

    // "1" is no municipality. The message alone is not enough: the query goes to 0 and both boxes
    // are emptied, so that the former 110002 cannot be saved by mistake.
    type(Child<QLineEdit>(*p, u"edtMunicipioID"_s), QStringLiteral("1"));
    Q_EMIT Child<QLineEdit>(*p, u"edtMunicipioID"_s)->editingFinished();
    EXPECT_EQ(m_ui->LastText(), QStringLiteral("Município inválido."));
    EXPECT_EQ(view->qryOpcao.AsInteger(QStringLiteral("MunicipioID")), 0);
    EXPECT_EQ(Child<QLineEdit>(*p, u"edtMunicipioID"_s)->text(), QString());
    EXPECT_EQ(Child<QLineEdit>(*p, u"edtNomeMunicipio"_s)->text(), QString());

    // Suggesting no municipality at all is refused at OK.
    Child<QPushButton>(view, u"btnOK"_s)->click();
    EXPECT_NE(view->result(), KVModalResult::mrOk);
    EXPECT_EQ(m_ui->History().back().kind, QStringLiteral("alert"));
    EXPECT_TRUE(m_ui->History().back().text.contains(QStringLiteral("Município inválido.")));

    // The code is still empty, yet OK is now accepted, because "N" asks for no suggestion. The
    // refused OK left the view open, so the same one is used again.
    Child<QRadioButton>(*p, u"rbNenhum"_s)->click();
    EXPECT_EQ(view->qryOpcao.AsString(QStringLiteral("OpcaoMunicipio")), QStringLiteral("N"));
    EXPECT_TRUE(Child<QLineEdit>(*p, u"edtMunicipioID"_s)->isReadOnly());
    // No municipality: the name box is empty, not a lone "?".
    EXPECT_EQ(Child<QLineEdit>(*p, u"edtNomeMunicipio"_s)->text(), QString());
    Child<QPushButton>(view, u"btnOK"_s)->click();
    EXPECT_EQ(view->result(), KVModalResult::mrOk);
    EXPECT_EQ(raw(QStringLiteral("OPCAOMUNICIPIO")), QStringLiteral("N"));
}

TEST(OptionThemes, EveryThemeOfferedIsASkinWhoseTextsAreCheckedForContrast)
{
    // The contrast of every skin is checked by the framework's theme test; here
    // each theme the options offer must be one of those skins.
    TKVTema tema;
    QStringList offered;
    tema.GetLista(offered);
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(offered.isEmpty());
    // Each entry is text with the skin name after the first semicolon; section(';', 1) returns
    // what follows it.
    for (const QString &entry : offered)
        EXPECT_TRUE(TdmUIKV::IsKnownSkin(entry.section(QLatin1Char(';'), 1))) << entry.toStdString();
}

// The chosen theme is a preview that acts on the running skin at once, while the stored theme
// changes only on OK. Cancel therefore has to undo the skin, and the same choice is made twice to
// see both endings.
TEST_F(OptionsWindows, ThemeAppliedAtOnceRestoredOnCancelStoredOnOk)
{
    TKVTema tema;
    // Lookups ignore case, " preto " is found despite the blanks around it, and an unknown name
    // gives -1. A theme is found by its description as well as by its skin name.
    EXPECT_EQ(tema.GetItemIndex(QStringLiteral("OFFICE2010BLUE")), 2);
    EXPECT_EQ(tema.GetItemIndex(QStringLiteral("Inexistente")), -1);
    EXPECT_EQ(tema.GetNome(QStringLiteral(" preto ")), QStringLiteral("Office2010Black"));
    EXPECT_EQ(tema.GetDescricao(QStringLiteral("coffee")), QStringLiteral("Marrom"));

    TdmUIKV *ui = TdmUIKV::Create();
    // The running skin and the stored row start with the same theme, so what Cancel must return to
    // is unambiguous.
    ui->SetSkinName(QStringLiteral("Office2007Green"));
    Exec(m_conn, {QStringLiteral("insert into opcao (opcaoid, tema) values (1, 'Office2007Green')")});
    // Returns nothing because ASSERT can only be used in a void function; a failure in here leaves
    // the lambda, not the whole test. Row 0 is the stored green theme, and it must be selected
    // again the second time, after Cancel.
    auto choose = [this](TOpcaoView &view) {
        auto *p = page<TZQFrmTema>(view, QStringLiteral("Tema Visual"));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Child<QListWidget>(*p, u"lbTema"_s)->currentRow(), 0);
        QListWidgetItem *item =
            Child<QListWidget>(*p, u"lbTema"_s)->findItems(QStringLiteral("Preto"), Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        // Emitted by hand, since finding an item does not click it. This signal is what applies
        // the skin.
        Q_EMIT Child<QListWidget>(*p, u"lbTema"_s)->itemClicked(item);
    };
    {
        auto view = open();
        choose(*view);
        EXPECT_EQ(ui->SkinName(), QStringLiteral("Office2010Black"));
        Child<QPushButton>(view, u"btnCancel"_s)->click();
        EXPECT_EQ(ui->SkinName(), QStringLiteral("Office2007Green"));
        EXPECT_EQ(raw(QStringLiteral("TEMA")), QStringLiteral("Office2007Green"));
    }
    auto view = open();
    choose(*view);
    Child<QPushButton>(view, u"btnOK"_s)->click();
    EXPECT_EQ(raw(QStringLiteral("TEMA")), QStringLiteral("Office2010Black"));
    // Gives the row the operator and quarter that SetUp put in the application variables before
    // the controller is asked for the current theme.
    Exec(m_conn, {QStringLiteral("update opcao set id_operadora = '123456', id_trimestre = '201701'")});
    EXPECT_EQ(TOpcaoController::New()->GetTemaAtual(), QStringLiteral("Office2010Black"));
    // The skin belongs to the running application and not to the view, so the test does not leave
    // its own choice behind.
    ui->SetSkinName(QStringLiteral("Office2010Blue"));
}

TEST_F(OptionsWindows, VersionWindowWritesAfterF12OnlyWhatIsAccepted)
{
    ASSERT_TRUE(TKVDBUpdate().UpdateDBVersion(QStringLiteral("4.7.6.2")));
    TDBVersionView view;
    view.show();
    EXPECT_EQ(Child<QLineEdit>(view, u"edtDbVersion"_s)->text(), QStringLiteral("4.7.6.2"));
    EXPECT_TRUE(Child<QLineEdit>(view, u"edtDbVersion"_s)->isReadOnly());
    // isVisibleTo asks whether the button would be seen if the window is, so the answer rests on
    // the button's own state and not on the window being on screen.
    EXPECT_FALSE(Child<QPushButton>(view, u"btnUpdate"_s)->isVisibleTo(&view));
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    // The key goes to the editor, where the focus would be, so the window has to catch F12 there
    // too. sendEvent returns after the key has been handled, so the result can be checked at once.
    QApplication::sendEvent(Child<QLineEdit>(view, u"edtDbVersion"_s), &f12);
    EXPECT_FALSE(Child<QLineEdit>(view, u"edtDbVersion"_s)->isReadOnly());
    EXPECT_TRUE(Child<QPushButton>(view, u"btnUpdate"_s)->isVisibleTo(&view));
    Child<QLineEdit>(view, u"edtDbVersion"_s)->setText(QStringLiteral("abc"));
    Child<QPushButton>(view, u"btnUpdate"_s)->click();
    EXPECT_TRUE(m_ui->LastText().contains(QStringLiteral("inválida")));
    Child<QLineEdit>(view, u"edtDbVersion"_s)->setText(QStringLiteral("4.7.5.0"));
    // The answer must be queued before the click, because the question is asked and answered while
    // click() is still running.
    m_ui->QueueAnswer(KVMsg::IdNo);
    Child<QPushButton>(view, u"btnUpdate"_s)->click();
    EXPECT_EQ(TKVDBUpdate().GetDBVersion(), QStringLiteral("4.7.6.2"));
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(view, u"btnUpdate"_s)->click();
    EXPECT_EQ(TKVDBUpdate().GetDBVersion(), QStringLiteral("4.7.5.0"));
}

TEST_F(OptionsWindows, VersionWindowClosesOnEnterUnlessAVersionIsBeingWritten)
{
    ASSERT_TRUE(TKVDBUpdate().UpdateDBVersion(QStringLiteral("4.7.6.2")));
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, and both
    // must work. Each key gets a new view, since the first press closes it.
    for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        TDBVersionView view;
        view.show();
        SendKey(Child<QLineEdit>(view, u"edtDbVersion"_s), tecla);
        EXPECT_FALSE(view.isVisible()) << tecla;
        EXPECT_EQ(view.result(), KVModalResult::mrOk) << tecla;
    }

    // After F12, Enter goes from the version to "Atualizar", presses it there and then
    // closes the window from OK.
    TDBVersionView view;
    view.show();
    auto *versao = Child<QLineEdit>(view, u"edtDbVersion"_s);
    SendKey(versao, Qt::Key_F12);
    versao->setText(QStringLiteral("4.7.6.3"));
    SendKey(versao, Qt::Key_Return);
    EXPECT_TRUE(view.isVisible());
    // The first Enter only moves the focus; the database must still hold the former version
    // although a new one has been typed.
    EXPECT_EQ(TKVDBUpdate().GetDBVersion(), QStringLiteral("4.7.6.2"));
    // Asserted rather than expected, because the next key is sent to whatever widget has the
    // focus.
    ASSERT_EQ(view.focusWidget(), Child<QPushButton>(view, u"btnUpdate"_s));
    SendKey(view.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(TKVDBUpdate().GetDBVersion(), QStringLiteral("4.7.6.3"));
    Child<QPushButton>(view, u"bntOk"_s)->setFocus();
    SendKey(Child<QPushButton>(view, u"bntOk"_s), Qt::Key_Return);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), KVModalResult::mrOk);
}

// Checks how the remote address is put together, then that a page which cannot be fetched ends in
// the built-in one. The application key is turned to lower case, FOLTRA becoming foltra, and no
// host gives no address.
TEST(StartPage, AddressAndOfflineFallback)
{
    EXPECT_EQ(TZQPaginaInicial::EnderecoRemoto(
                  QStringLiteral("inicio.exemplo.invalid"), QStringLiteral("FOLTRA"), QStringLiteral("4.7.6.1")),
              QStringLiteral("https://inicio.exemplo.invalid/index.php?app_key=foltra&app_version=4.7.6.1"));
    EXPECT_EQ(TZQPaginaInicial::EnderecoRemoto(QString(), QStringLiteral("foltra"), QStringLiteral("4.7.6.1")),
              QString());

    QStringList opened;
    // Records each address that would be opened. The lambda refers to a local list, so the service
    // is unregistered before the test ends.
    KVServiceRegistry::Register(KVFrameworkServices::OpenURL, [&opened](const QString &url) { opened << url; });
    // A port nobody listens on: the fetch fails and the built-in page is shown.
    int port = 0;
    {
        // Binding with port 0 lets the system pick a free port, getsockname tells which one, and
        // closing the socket gives it up. listen() is never called, so a connection to that port
        // finds nobody.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len), 0);
        port = ntohs(addr.sin_port);
        ::close(fd);
    }
    // Two ways of having no remote page: no host configured, and a host that does not answer. Both
    // must end the same.
    for (const QString &host : {QString(), QStringLiteral("127.0.0.1:%1").arg(port)}) {
        TEnvSetting setting(ZQStartPageHostSetting, host);
        TZQFrmPaginaInicial page;
        page.show();
        // The load finishes through the event loop, so events are processed until the page reports
        // either outcome. 3000 rounds with a 5 ms sleep limit the wait to roughly 15 seconds plus
        // the time spent in events.
        for (int i = 0; i < 3000 && !page.CarregouErro() && !page.LoadedPage(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (!page.CarregouErro() && !page.LoadedPage())
                QThread::msleep(5);
        }
        EXPECT_TRUE(page.CarregouErro()) << host.toStdString();
        EXPECT_FALSE(page.LoadedPage());
        EXPECT_TRUE(Child<QTextBrowser>(page, u"webBrowser"_s)
                        ->toPlainText()
                        .contains(QStringLiteral("Não foi possível exibir a página")));
        // Links of the built-in page are not followed anywhere.
        Q_EMIT Child<QTextBrowser>(page, u"webBrowser"_s)
            ->anchorClicked(QUrl(QStringLiteral("https://exemplo.invalid/")));
    }
    EXPECT_TRUE(opened.isEmpty());
    KVServiceRegistry::Unregister(KVFrameworkServices::OpenURL);
}

// Both "N" and an empty value mean that no version may be asked for; only "S" leads to exactly one
// request. The connection is reported as present throughout, so its absence cannot be the reason
// for a missing request.
TEST(AppUpdateCheck, NoRequestWithoutAutoUpdate)
{
    TKVApplication *app = TKVApplication::GetInstance();
    int asked = 0;
    for (const char *value : {"N", ""}) {
        app->SetVar(QStringLiteral("AutoUpdate"), QString::fromLatin1(value));
        TKVFrmAppUpdate update;
        update.InternetConnected = [] { return true; };
        // Replaces the request for the latest version and counts how often it is made.
        update.LatestVersion = [&asked](const QString &, const QString &) {
            ++asked;
            return QStringLiteral("1.0.0.0");
        };
        update.Execute();
    }
    EXPECT_EQ(asked, 0);
    app->SetVar(QStringLiteral("AutoUpdate"), QStringLiteral("S"));
    TKVFrmAppUpdate update;
    update.InternetConnected = [] { return true; };
    update.LatestVersion = [&asked](const QString &, const QString &) {
        ++asked;
        return QStringLiteral("1.0.0.0"); // older than this build: nothing is shown
    };
    update.Execute();
    EXPECT_EQ(asked, 1);
    // The description file is named after the application id, so an id of "diops" gives
    // "diops_update.inf".
    EXPECT_EQ(update.InfFileName(), update.IdAplicativo() + QStringLiteral("_update.inf"));
    // The application object is shared, so the check is switched off again for whatever runs next.
    app->SetVar(QStringLiteral("AutoUpdate"), QStringLiteral("N"));
}

// The same library is offered twice, first with a digest of other content and then with its own.
// The first attempt must leave the installed file alone, and the second must replace it.
TEST(AppUpdateWizard, InstallsOnlyFilesMatchingTheirDigest)
{
    TempFolder served;
    TempFolder program;
    const QByteArray nova("biblioteca nova");
    // Leaving the lambda destroys the QFile, which closes it and writes out the data before the
    // server is asked for the file.
    auto write = [](const QString &path, const QByteArray &data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    // A missing file gives a marker text instead of an empty array, so it cannot be confused with
    // a file that exists but is empty.
    auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    };
    // Writes the description with the SHA-256 of the given bytes, whatever ajuda.so really holds;
    // that is how the test produces a mismatch. The blank before the equals sign after
    // localversion must be tolerated by the reader.
    auto describe = [&](const QByteArray &published) {
        write(served.file(QStringLiteral("diops_update.inf")),
              QStringLiteral("version=4.8.0.0\n[file]\nsource=ajuda.so\nlocalversion =ajuda.so\nsha256=%1\n")
                  .arg(QString::fromLatin1(QCryptographicHash::hash(published, QCryptographicHash::Sha256).toHex()))
                  .toUtf8());
    };
    write(served.file(QStringLiteral("ajuda.so")), nova);
    write(program.file(QStringLiteral("ajuda.so")), "biblioteca antiga");
    // Declared after the folder it serves and therefore destroyed before it.
    TPythonServer server(QStringLiteral("net_http_server.py"), {QStringLiteral("--files"), served.path()});
    ASSERT_TRUE(server.ok());
    const QString url = QStringLiteral("http://127.0.0.1:%1/files/diops_update.inf").arg(server.port());

    describe("outro conteúdo");
    {
        TKVFrmAppUpdateWizard wizard(
            QStringLiteral("4.7.6.1"), QStringLiteral("4.8.0.0"), url, QStringLiteral("diops"));
        // Set before the click, since the download and the installation have finished by the time
        // click() returns and would otherwise not use the test's folder.
        wizard.ProgramFolder = program.path();
        Child<QPushButton>(wizard, u"btnProximo"_s)->click();
        EXPECT_EQ(Child<QLabel>(wizard, u"lblTitulo"_s)->text(), QString::fromUtf8(KVAppUpdate::TextoFalhaDownload));
        EXPECT_EQ(Child<QPushButton>(wizard, u"btnCancelar"_s)->text(), QStringLiteral("Sair"));
        EXPECT_EQ(read(program.file(QStringLiteral("ajuda.so"))), QByteArray("biblioteca antiga"));
    }
    // The description is rewritten at the same address and now matches the library, so the digest
    // is the one thing that differs from the failed attempt.
    describe(nova);
    TKVFrmAppUpdateWizard wizard(QStringLiteral("4.7.6.1"), QStringLiteral("4.8.0.0"), url, QStringLiteral("diops"));
    wizard.ProgramFolder = program.path();
    Child<QPushButton>(wizard, u"btnProximo"_s)->click();
    EXPECT_EQ(Child<QLabel>(wizard, u"lblTitulo"_s)->text(), QStringLiteral("Atualização concluída..."))
        << Child<QLabel>(wizard, u"lblTexto"_s)->text().toStdString();
    EXPECT_EQ(read(program.file(QStringLiteral("ajuda.so"))), nova);
    // The wizard is never shown, so isVisible() would be false in any case; isHidden() tells
    // whether the button itself was hidden.
    EXPECT_FALSE(Child<QPushButton>(wizard, u"btnConcluir"_s)->isHidden());
}

} // namespace options_windows_test
