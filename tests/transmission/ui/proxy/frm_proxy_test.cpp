// The proxy dialog over row 1 of the options: both messages at once, the row
// created when missing, the password stored protected.
#include "tests/support/ui/test_child.h"
#include "transmission/ui/proxy/frm_proxy.h"

#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_secret_store.h"
#include "framework/system/kv_user_interface.h"
#include "tests/support/test_database.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"
#include "transmission/ui/proxy/zq_frm_opcao_proxy.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <memory>

namespace frm_proxy_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// setText does not emit textEdited, which Qt reserves for changes made by the user. The signal is
// sent by hand so that whatever listens for typing reacts as it would to a keyboard.
void type(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Each test works on its own database and key file in a temporary folder. The dialog is driven
// through its widgets, and the outcome is read back from the table and from the recorded messages.
class ProxyDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any dialog runs, so that a password stored by a test is protected with a key
        // kept in the temporary folder.
        KVSecret::SetKeyFile(m_folder.file(QStringLiteral("chave")));
        m_conn = OpenCurrentWithoutOptions(m_folder.file(QStringLiteral("dados.foltrad")));
        TKVApplication::GetInstance()->SetVar(QStringLiteral("nome_operadora"), QStringLiteral("Operadora Exemplo"));
    }
    void TearDown() override
    {
        // The database is closed here because the folder holding its file is removed later, when
        // the fixture's members are destroyed.
        CloseDefault();
        KVSecret::SetKeyFile(QString());
    }
    // Reads the column straight from row 1, past the dialog, so a protected value is seen as
    // stored. The name is pasted into the SQL and has to be a column name from the test itself.
    QString raw(const QString &column)
    {
        return Scalar(m_conn, QStringLiteral("select ") + column + QStringLiteral(" from opcao where opcaoid = 1"));
    }

    TempFolder m_folder;
    TKVConnection *m_conn = nullptr;
    ScriptedScope m_scripted;
    TKVScriptedUserInterface *m_ui = &m_scripted.ui();
};

TEST_F(ProxyDialog, ProxyOnWithoutServerAndPortGivesBothMessagesAndStaysOpen)
{
    TFrmProxy dialog;
    dialog.show();
    TZQFrmOpcaoProxy *page = dialog.Pagina();
    // The table has no row yet, so the proxy starts as off and its fields are locked until the box
    // is ticked.
    EXPECT_FALSE(Child<QLineEdit>(page, u"edtServidor"_s)->isEnabled());
    Child<QCheckBox>(page, u"chkAtivarProxy"_s)->click();
    for (QLineEdit *e : {Child<QLineEdit>(page, u"edtServidor"_s),
                         Child<QLineEdit>(page, u"edtPorta"_s),
                         Child<QLineEdit>(page, u"edtUsuario"_s),
                         Child<QLineEdit>(page, u"edtSenha"_s)})
        EXPECT_TRUE(e->isEnabled());
    Child<QPushButton>(dialog, u"btnOK"_s)->click();
    // One alert has to carry both complaints; a check that stopped at the first would leave out
    // the port.
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_EQ(m_ui->History().back().kind, QStringLiteral("alert"));
    EXPECT_TRUE(m_ui->History().back().text.contains(QStringLiteral("O servidor Proxy não foi informado.")));
    EXPECT_TRUE(m_ui->History().back().text.contains(QStringLiteral("A porta do servidor Proxy não foi informada.")));
    EXPECT_TRUE(dialog.isVisible());
    // A refused confirmation must not leave an empty row 1 behind.
    EXPECT_EQ(Scalar(m_conn, QStringLiteral("select count(*) from opcao")), QStringLiteral("0"));
}

TEST_F(ProxyDialog, ConfirmingCreatesRowOneWithTheProxyAndItsPasswordProtected)
{
    {
        // The dialog lives in its own block, so it is gone before the row is read and a second one
        // opens on the stored values.
        TFrmProxy dialog;
        dialog.show();
        TZQFrmOpcaoProxy *page = dialog.Pagina();
        Child<QCheckBox>(page, u"chkAtivarProxy"_s)->click();
        type(Child<QLineEdit>(page, u"edtServidor"_s), QStringLiteral("proxy.exemplo.invalid"));
        type(Child<QLineEdit>(page, u"edtPorta"_s), QStringLiteral("3128"));
        type(Child<QLineEdit>(page, u"edtUsuario"_s), QStringLiteral("contador"));
        type(Child<QLineEdit>(page, u"edtSenha"_s), QStringLiteral("pr0xy-s3nha"));
        Child<QPushButton>(dialog, u"btnOK"_s)->click();
        // The value 1 is QDialog::Accepted.
        EXPECT_EQ(dialog.result(), 1);
        EXPECT_TRUE(m_ui->History().empty());
    }
    EXPECT_EQ(raw(QStringLiteral("UtilizarProxy")), QStringLiteral("S"));
    EXPECT_EQ(raw(QStringLiteral("ProxyServidor")), QStringLiteral("proxy.exemplo.invalid"));
    EXPECT_EQ(raw(QStringLiteral("ProxyPorta")), QStringLiteral("3128"));
    const QString stored = raw(QStringLiteral("ProxySenha"));
    // Two checks are needed: the stored text differs from the password, and unprotecting it yields
    // the password again. The first alone would also hold for a damaged value.
    EXPECT_NE(stored, QStringLiteral("pr0xy-s3nha"));
    EXPECT_EQ(KVSecret::Unprotect(stored), QStringLiteral("pr0xy-s3nha"));

    // Shown again decoded; with the proxy off empty fields are accepted.
    TFrmProxy again;
    again.show();
    EXPECT_EQ(Child<QLineEdit>(again.Pagina(), u"edtSenha"_s)->text(), QStringLiteral("pr0xy-s3nha"));
    // The row now says "S", so this click turns the proxy off. Server and port are then emptied,
    // which the first test shows to be refused while the proxy is on.
    Child<QCheckBox>(again.Pagina(), u"chkAtivarProxy"_s)->click();
    type(Child<QLineEdit>(again.Pagina(), u"edtServidor"_s), QString());
    type(Child<QLineEdit>(again.Pagina(), u"edtPorta"_s), QString());
    Child<QPushButton>(again, u"btnOK"_s)->click();
    EXPECT_EQ(again.result(), 1);
    EXPECT_EQ(raw(QStringLiteral("UtilizarProxy")), QStringLiteral("N"));
}

TEST_F(ProxyDialog, CancelLeavesTheRowAsItWas)
{
    // The row has to exist before the dialog is created, for its values are expected in the fields
    // on opening.
    Exec(m_conn,
         {QStringLiteral("insert into opcao (opcaoid, utilizarproxy, proxyservidor, proxyporta) "
                         "values (1, 'S', 'antigo.invalid', 8080)")});
    TFrmProxy dialog;
    dialog.show();
    // Enabled without a click, because the stored 'S' ticks the proxy on.
    EXPECT_TRUE(Child<QLineEdit>(dialog.Pagina(), u"edtServidor"_s)->isEnabled());
    EXPECT_EQ(Child<QLineEdit>(dialog.Pagina(), u"edtServidor"_s)->text(), QStringLiteral("antigo.invalid"));
    type(Child<QLineEdit>(dialog.Pagina(), u"edtServidor"_s), QStringLiteral("novo.invalid"));
    Child<QPushButton>(dialog, u"btnCancel"_s)->click();
    // The edited field said "novo.invalid"; finding the former name in the table shows that typing
    // alone writes nothing.
    EXPECT_EQ(raw(QStringLiteral("ProxyServidor")), QStringLiteral("antigo.invalid"));
}

} // namespace

} // namespace frm_proxy_test
