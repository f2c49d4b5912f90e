// An editor bound to a column of limited length keeps a longer text, typed or pasted,
// whole, and the dialog bases refuse it when confirmed with the sentence that names the
// field, its length and the column's, before the dialog's own OK runs.
#include "framework/ui/kv_campo_limitado.h"
#include "framework/ui/kv_frm_dialog.h"
#include "framework/ui/kv_frm_dialog_wh.h"
#include "framework/validation/kv_valid.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_child.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace ui_campo_limitado_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// A dialog with a form row, a grid row and an editor named only by the caller, counting
// its own OK runs.
template <class TBase>
class TDialogoLimitado : public TBase {
public:
    TDialogoLimitado()
    {
        auto *v = new QVBoxLayout(TBase::ClientArea());
        auto *form = new QFormLayout;
        nome = new QLineEdit(TBase::ClientArea());
        form->addRow(u"&Nome:"_s, nome);
        v->addLayout(form);
        auto *grade = new QGridLayout;
        codigo = new QLineEdit(TBase::ClientArea());
        grade->addWidget(new QLabel(u"Código:"_s, TBase::ClientArea()), 0, 0);
        grade->addWidget(codigo, 0, 1);
        v->addLayout(grade);
        solto = new QLineEdit(TBase::ClientArea());
        v->addWidget(solto);
        KVCampoLimitado::Limitar(nome, 60);
        KVCampoLimitado::Limitar(codigo, 5);
        KVCampoLimitado::Limitar(solto, 10, u"Complemento"_s);
    }
    int oks = 0;
    QLineEdit *nome = nullptr;
    QLineEdit *codigo = nullptr;
    QLineEdit *solto = nullptr;

protected:
    void btnOKClick() override
    {
        ++oks;
        TBase::btnOKClick();
    }
};

template <class TBase>
void conferir()
{
    ScriptedScope door;
    TDialogoLimitado<TBase> d;
    d.show();
    const QString longo = QString(u"A"_s).repeated(300);
    // What a paste puts in: the whole text, not its first 60 characters.
    d.nome->setFocus();
    d.nome->insert(longo);
    EXPECT_EQ(d.nome->text(), longo);
    d.codigo->insert(u"MEGRPX"_s);
    d.solto->setText(u"  dez letras  "_s);
    d.codigo->setFocus();
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.oks, 0);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(door.ui().History().size(), 1u);
    EXPECT_EQ(door.ui().History().front().caption, u"Atenção"_s);
    EXPECT_EQ(door.ui().History().front().text,
              u"O campo \"Nome\" tem 300 caracteres; o máximo é 60. Abrevie-o para gravar.\n"
              u"O campo \"Código\" tem 6 caracteres; o máximo é 5. Abrevie-o para gravar."_s);
    // The first field refused takes the focus, its text untouched.
    EXPECT_EQ(d.focusWidget(), d.nome);
    EXPECT_EQ(d.nome->text(), longo);
    // The explicit label names its field; blanks around the text do not count.
    d.nome->setText(u"Nome curto"_s);
    d.codigo->setText(u"MEGRP"_s);
    d.solto->setText(u"onze letras"_s);
    door.ui().ClearHistory();
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.oks, 0);
    ASSERT_EQ(door.ui().History().size(), 1u);
    EXPECT_EQ(door.ui().History().front().text, KVValid::TextoLongo(u"Complemento"_s, 11, 10));
    // Within every column: the dialog's own OK runs.
    d.solto->setText(u"  dez letras  "_s);
    door.ui().ClearHistory();
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.oks, 1);
    EXPECT_TRUE(door.ui().History().empty());
}

} // namespace

TEST(CampoLimitado, ALongerPasteIsKeptWholeAndRefusedOnOk)
{
    conferir<TKVfrmDialog>();
    conferir<TKVfrmDialogWH>();
}

TEST(CampoLimitado, TheSentence)
{
    EXPECT_EQ(KVValid::TextoLongo(u"Razão Social"_s, 299, 60),
              u"O campo \"Razão Social\" tem 299 caracteres; o máximo é 60. Abrevie-o para gravar."_s);
    QLineEdit solto;
    EXPECT_EQ(KVCampoLimitado::Tamanho(&solto), 0);
    KVCampoLimitado::Limitar(&solto, 8);
    EXPECT_EQ(KVCampoLimitado::Tamanho(&solto), 8);
    EXPECT_GT(solto.maxLength(), 8);
}

} // namespace ui_campo_limitado_test
