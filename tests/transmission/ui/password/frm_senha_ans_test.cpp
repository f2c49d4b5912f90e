// The password dialog: blank refused with its message, anything else returned as typed
// by its modal run, Cancelar and Esc nothing.
#include "tests/support/ui/test_child.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_widgets.h"
#include "transmission/ui/password/frm_senha_ans.h"

#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "transmission/ui/transmission_views.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace frm_senha_ans_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Gives each test a scripted user interface that records messages instead of opening them, so a
// refusal can be read from the history and does not block the run.
class PasswordDialog : public ::testing::Test {
protected:
    // The first test creates the dialog by its registered name, so the registration has to come
    // before any test body.
    void SetUp() override { TransmissionViews::Register(); }

    ScriptedScope m_scripted;
    // Points into m_scripted and must stay declared after it, because members are initialised in
    // the order of declaration.
    TKVScriptedUserInterface *m_ui = &m_scripted.ui();
};

// The window registered under its name, run as a send runs it: a blank is refused with
// its message and the window stays; any other text comes back as typed; Cancelar and
// Esc give nothing.
TEST_F(PasswordDialog, BlankIsRefusedAndAnyOtherTextComesBackAsTyped)
{
    enum class TFim { OK, Cancelar, Esc };
    // Spaces and a tab alone count as blank, yet " Senha com Espaços " must keep its outer spaces:
    // the check for blank may trim, the value handed back may not. The Cancelar and Esc rows hold
    // valid text, so that an empty result there comes from the way the window was closed.
    const struct {
        QString typed;
        TFim fim;
        bool accepted;
    } cases[] = {{QString(), TFim::OK, false},
                 {QStringLiteral("   \t "), TFim::OK, false},
                 {QStringLiteral("AbC dEf"), TFim::OK, true},
                 {QStringLiteral(" Senha com Espaços "), TFim::OK, true},
                 {QStringLiteral("çÃo€"), TFim::OK, true},
                 {QStringLiteral("Senha1"), TFim::Cancelar, false},
                 {QStringLiteral("Senha1"), TFim::Esc, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The rows share one history, and the check for exactly one message would otherwise count
        // those of earlier rows.
        m_ui->ClearHistory();
        std::unique_ptr<QDialog> dialog = TKVViewRouter::CreateDialog(DiopsViews::TFrmSenhaANS);
        auto *senha = qobject_cast<TFrmSenhaANS *>(dialog.get());
        ASSERT_NE(senha, nullptr);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtSenha"));
        ASSERT_NE(edit, nullptr);
        bool ficou = false;
        // Queued before Executar because that call does not return until the dialog closes; the
        // timer fires inside its event loop. The captures by reference hold because the locals
        // outlive that loop.
        QTimer::singleShot(0, senha, [&] {
            edit->setText(c.typed);
            switch (c.fim) {
            case TFim::OK:
                Child<QPushButton>(senha, u"btnOK"_s)->click();
                break;
            case TFim::Cancelar:
                Child<QPushButton>(senha, u"btnCancel"_s)->click();
                break;
            case TFim::Esc:
                // Where the user presses it: in the password box, which has the focus.
                SendKey(senha->focusWidget() ? senha->focusWidget() : senha, Qt::Key_Escape);
                break;
            }
            // Read right after the action. A window still open is then rejected by hand, or
            // Executar would never return and the test would hang on the blank rows.
            ficou = senha->isVisible();
            if (ficou)
                senha->reject();
        });
        const std::optional<QString> digitada = senha->Executar();
        if (c.accepted) {
            ASSERT_TRUE(digitada.has_value());
            EXPECT_EQ(*digitada, c.typed);
            EXPECT_FALSE(ficou);
            EXPECT_TRUE(m_ui->History().empty());
            // Handed over: asked again and cancelled, the window has nothing left to give.
            QTimer::singleShot(0, senha, [senha] { senha->reject(); });
            // The dialog object is the same one, so a password kept from the first run would show
            // up here.
            EXPECT_FALSE(senha->Executar().has_value());
        } else {
            EXPECT_FALSE(digitada.has_value());
            // A row that is not accepted but ended with OK is a blank one: one message and the
            // window still open. Cancelar and Esc must close it without any message.
            if (c.fim == TFim::OK) {
                EXPECT_TRUE(ficou);
                ASSERT_EQ(m_ui->History().size(), 1u);
                EXPECT_EQ(m_ui->History().back().text, QStringLiteral("Informe a senha."));
                EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Atenção"));
            } else {
                EXPECT_FALSE(ficou);
                EXPECT_TRUE(m_ui->History().empty());
            }
        }
    }
}

TEST_F(PasswordDialog, EnterInThePasswordBoxIsOk)
{
    // Return on the main keyboard and Enter on the keypad are different key codes in Qt, so each
    // is tried with blank and with filled text.
    for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        SCOPED_TRACE(tecla);
        for (const QString &digitada : {QString(), QStringLiteral("Senha1")}) {
            m_ui->ClearHistory();
            TFrmSenhaANS dialog;
            // Starts as true so that the filled case cannot pass unless the queued step ran and
            // saw the window closed.
            bool visivel = true;
            QTimer::singleShot(0, &dialog, [&] {
                // Activation is handled through events, so they are processed before the box asks
                // for the focus.
                dialog.activateWindow();
                QApplication::processEvents();
                auto *edit = Child<QLineEdit>(dialog, u"edtSenha"_s);
                edit->setFocus();
                edit->setText(digitada);
                // Qt marks keypad keys with a modifier; it is set here so the event looks like a
                // real one.
                QKeyEvent press(QEvent::KeyPress, tecla, tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                // sendEvent delivers at once, so the window's visibility can be read on the next
                // line. The event may therefore live on the stack.
                QApplication::sendEvent(edit, &press);
                visivel = dialog.isVisible();
                if (visivel)
                    dialog.reject();
            });
            const std::optional<QString> senha = dialog.Executar();
            if (digitada.isEmpty()) {
                // Blank: the same refusal as the OK button, and the window stays.
                EXPECT_FALSE(senha.has_value());
                EXPECT_TRUE(visivel);
                ASSERT_EQ(m_ui->History().size(), 1u);
                EXPECT_EQ(m_ui->History().back().text, QStringLiteral("Informe a senha."));
            } else {
                EXPECT_FALSE(visivel);
                // Compared as an optional, so a missing value fails as well as a different one.
                EXPECT_EQ(senha, std::optional<QString>(digitada));
                EXPECT_TRUE(m_ui->History().empty());
            }
        }
    }
}

TEST_F(PasswordDialog, TheBoxShowsTheCharactersOnlyWhenTicked)
{
    TFrmSenhaANS dialog;
    dialog.show();
    EXPECT_EQ(Child<QLineEdit>(dialog, u"edtSenha"_s)->echoMode(), QLineEdit::Password);
    // The platform running the tests may refuse to activate the window, and then no widget in it
    // has the focus; the check counts only when the window is active.
    EXPECT_TRUE(Child<QLineEdit>(dialog, u"edtSenha"_s)->hasFocus() || !dialog.isActiveWindow());
    Child<QCheckBox>(dialog, u"chkMostrarSenha"_s)->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, u"edtSenha"_s)->echoMode(), QLineEdit::Normal);
    // The second click unticks the box, and the characters must be hidden again.
    Child<QCheckBox>(dialog, u"chkMostrarSenha"_s)->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, u"edtSenha"_s)->echoMode(), QLineEdit::Password);
}

} // namespace

} // namespace frm_senha_ans_test
