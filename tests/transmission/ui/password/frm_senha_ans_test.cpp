// The password dialog: blank refused with its message, anything else returned as typed.
#include "tests/support/ui/test_child.h"
#include "tests/support/test_user_interface.h"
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

#include <gtest/gtest.h>
#include <memory>

namespace frm_senha_ans_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

class PasswordDialog : public ::testing::Test {
protected:
    void SetUp() override { TransmissionViews::Register(); }

    ScriptedScope m_scripted;
    TKVScriptedUserInterface *m_ui = &m_scripted.ui();
};

TEST_F(PasswordDialog, BlankIsRefusedAndAnyOtherTextComesBackAsTyped)
{
    const struct {
        QString typed;
        bool accepted;
    } cases[] = {{QString(), false},
                 {QStringLiteral("   \t "), false},
                 {QStringLiteral("AbC dEf"), true},
                 {QStringLiteral(" Senha com Espaços "), true},
                 {QStringLiteral("çÃo€"), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        m_ui->ClearHistory();
        std::unique_ptr<QDialog> dialog = TKVViewRouter::CreateDialog(DiopsViews::TFrmSenhaANS);
        ASSERT_NE(dialog, nullptr);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtSenha"));
        ASSERT_NE(edit, nullptr);
        dialog->show();
        edit->setText(c.typed);
        Child<QPushButton>(dialog.get(), u"btnOK"_s)->click();
        if (c.accepted) {
            EXPECT_EQ(dialog->result(), 1);
            EXPECT_EQ(dialog->property("Senha").toString(), c.typed);
            EXPECT_TRUE(m_ui->History().empty());
        } else {
            EXPECT_NE(dialog->result(), 1);
            EXPECT_TRUE(dialog->isVisible());
            ASSERT_EQ(m_ui->History().size(), 1u);
            EXPECT_EQ(m_ui->History().back().text, QStringLiteral("Informe a senha."));
            EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Atenção"));
            EXPECT_TRUE(dialog->property("Senha").toString().isEmpty());
        }
    }
}

TEST_F(PasswordDialog, EnterInThePasswordBoxIsOk)
{
    for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        SCOPED_TRACE(tecla);
        for (const QString &digitada : {QString(), QStringLiteral("Senha1")}) {
            m_ui->ClearHistory();
            TFrmSenhaANS dialog;
            dialog.show();
            dialog.activateWindow();
            QApplication::processEvents();
            auto *edit = Child<QLineEdit>(dialog, u"edtSenha"_s);
            edit->setFocus();
            edit->setText(digitada);
            QKeyEvent press(QEvent::KeyPress, tecla, tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QApplication::sendEvent(edit, &press);
            if (digitada.isEmpty()) {
                // Blank: the same refusal as the OK button, and the window stays.
                EXPECT_NE(dialog.result(), 1);
                EXPECT_TRUE(dialog.isVisible());
                ASSERT_EQ(m_ui->History().size(), 1u);
                EXPECT_EQ(m_ui->History().back().text, QStringLiteral("Informe a senha."));
            } else {
                EXPECT_EQ(dialog.result(), 1);
                EXPECT_FALSE(dialog.isVisible());
                EXPECT_EQ(dialog.GetSenha(), digitada);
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
    EXPECT_TRUE(Child<QLineEdit>(dialog, u"edtSenha"_s)->hasFocus() || !dialog.isActiveWindow());
    Child<QCheckBox>(dialog, u"chkMostrarSenha"_s)->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, u"edtSenha"_s)->echoMode(), QLineEdit::Normal);
    Child<QCheckBox>(dialog, u"chkMostrarSenha"_s)->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, u"edtSenha"_s)->echoMode(), QLineEdit::Password);
}

} // namespace

} // namespace frm_senha_ans_test
