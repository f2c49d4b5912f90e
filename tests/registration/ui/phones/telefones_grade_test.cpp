// The phone grid and the phone dialog show the phone columns as every phone table
// describes them: their captions, and editors as long as the columns.
#include "framework/ui/kv_campo_limitado.h"
#include "registration/ui/phones/frm_telefone.h"
#include "registration/ui/phones/telefones_grade.h"
#include "tests/support/ui/test_child.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace telefones_grade_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// The key column's name is handed to the grid because it differs from one phone table to another.
TEST(TelefonesGrade, ShowsThePhoneColumnsUnderTheirCaptionsAndHidesTheKey)
{
    TTelefonesGrade grade(u"Dependencia_TelefoneID"_s);
    grade.Tabela().Append();
    grade.Tabela().SetFieldByName(u"numero"_s, u"12345678"_s);
    grade.Tabela().Post();
    // The posted row is read through the view's model only after this reload.
    grade.Recarregar();
    const QTableView *view = Child<QTableView>(grade, u"cxGridTelefone"_s);
    QStringList shown;
    // The model keeps the hidden columns too, so the captions are gathered only from those the
    // view shows.
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            shown << view->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{u"Tipo"_s, u"DDI"_s, u"DDD"_s, u"Número"_s, u"Ramal"_s}));
    // Model columns count hidden ones as well: index 3 is the number only while Tipo, DDI and DDD
    // come first and the key stands after them.
    EXPECT_EQ(view->model()->index(0, 3).data().toString(), u"12345678"_s);
}

TEST(TelefoneDialogo, EachEditorHasTheCaptionAndTheLengthOfItsColumn)
{
    TTelefonesGrade grade(u"Operadora_TelefoneID"_s);
    // The dialog is built over a row that is appended but not yet posted.
    grade.Tabela().Append();
    TFrmTelefone dialogo(grade.Tabela(), u"Operadora"_s);
    const auto *form = dialogo.findChild<QFormLayout *>();
    ASSERT_NE(form, nullptr);
    struct Case {
        const char16_t *editor, *label;
        int length;
    };
    // Each length is the column's width in characters, for example 8 for the number.
    const Case cases[] = {
        {u"edtDDI", u"DDI:", 2},
        {u"edtDDD", u"DDD:", 2},
        {u"edtNumero", u"Número:", 8},
        {u"edtRamal", u"Ramal:", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.editor).toStdString());
        QLineEdit *editor = Child<QLineEdit>(dialogo, QString::fromUtf16(c.editor));
        // The label is looked up through the form layout, so a caption placed beside the wrong
        // editor fails too.
        const auto *label = qobject_cast<QLabel *>(form->labelForField(editor));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf16(c.label));
        EXPECT_EQ(KVCampoLimitado::Tamanho(editor), c.length);
    }
    // The type is picked from a combo box and has no length to compare, so it is checked apart
    // from the cases.
    const auto *tipo = qobject_cast<QLabel *>(form->labelForField(Child<QWidget>(dialogo, u"cbTipo"_s)));
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->text(), u"Tipo:"_s);
    dialogo.reject();
}

} // namespace telefones_grade_test
