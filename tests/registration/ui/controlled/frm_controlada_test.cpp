/*
 * Drives the list of controlled companies and its entry dialog through their real widgets, over a
 * database seeded with two companies. The list tests register the views, create the window by its
 * registry name, queue an answer for the next message box and then trigger an action or a
 * selection. The dialog test opens a fresh dialog per case, types into its fields, calculates the
 * percentage, presses OK and compares the stored row or the alert. Cases within a test share one
 * database and one record of messages, so their order and their tidying up matter.
 */
#include "registration/ui/controlled/frm_controlada.h"
#include "registration/ui/controlled/frm_controlada_view.h"
#include "registration/ui/registration_views.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/ui/test_registration_window.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace frm_controlada_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

class ControlledCompanyWindows : public RegistrationWindowTest {
protected:
    void SetUp() override
    {
        RegistrationWindowTest::SetUp();
        // Only the first company also has a row in solvencia_participacao. That difference decides
        // which of the two delete questions is asked, and the counts of 2 and 1 that the tests
        // expect start from these three inserts.
        db.exec({u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome, tipo_vinculo, classificacao,"
                 u" quantidade_acoes, total_acoes, percentual) values ('123456', '202301', '11222333000181',"
                 u" 'Hospital Central Ltda', 'N-Controlada', 'H-Hospital', 60, 100, 60)"_s,
                 u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome, tipo_vinculo, classificacao,"
                 u" quantidade_acoes, total_acoes, percentual) values ('123456', '202301', '11222333000262',"
                 u" 'Clinica Norte Ltda', 'L-Coligada', 'O-Outras', 10, 100, 10)"_s,
                 u"insert into solvencia_participacao (id_operadora, id_trimestre, cpf_cnpj, tipo_empresa, valor)"
                 u" values ('123456', '202301', '11222333000181', 'C', 1500)"_s});
    }
};

TEST_F(ControlledCompanyWindows, DeletingACompanyOfTheParticipationsAsksTheLongerQuestion)
{
    // The registry creates a window by name only once the name is registered, so this comes before
    // Create().
    RegistrationViews::Register();
    std::unique_ptr<QWidget> w(KVViewRegistry::Create(DiopsViews::TfrmControladaView));
    auto *view = qobject_cast<TfrmControladaView *>(w.get());
    // The cast gives null when the registry returns nothing or another class. The fatal check ends
    // the test before the pointer is used.
    ASSERT_NE(view, nullptr);
    view->show();
    // The order of the cases matters, as they run on one window and one database. Both No answers
    // must leave 2 companies and 1 participation; the Yes comes last and removes the company
    // together with its participation, leaving 1 and 0.
    struct Case {
        const char *name;
        QString cnpj;
        int resposta;
        QString pergunta;
        int controladas, participacoes;
    } cases[] = {
        // clang-format off
        {"a company without participations", u"11222333000262"_s, KVMsg::IdNo,
         u"Deseja excluir a Controlada \"Clinica Norte Ltda\" ?"_s, 2, 1},
        {"with participations, No", u"11222333000181"_s, KVMsg::IdNo,
         u"A Controlada \"Hospital Central Ltda\" consta no cadastro de Solvência - Participações.\n"
         u"A exclusão irá remover também deste cadastro.\n\nConfirma exclusão ?"_s,
         2, 1},
        {"with participations, Yes", u"11222333000181"_s, KVMsg::IdYes, {}, 1, 0},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view->SelecionarChave(c.cnpj);
        // trigger() does not return until the question has been answered, so the answer has to be
        // waiting in the queue beforehand.
        scripted.ui().QueueAnswer(c.resposta);
        Child<QAction>(*view, u"alExcluir"_s)->trigger();
        // The Yes case has no expected text, because the No case just before it has already
        // checked the same question.
        if (!c.pergunta.isEmpty()) {
            EXPECT_EQ(scripted.ui().LastText(), c.pergunta);
        }
        EXPECT_EQ(db.count(u"select count(*) from controlada"_s), c.controladas);
        EXPECT_EQ(db.count(u"select count(*) from solvencia_participacao"_s), c.participacoes);
    }
    // The list must have followed the deletion without being reopened: one of its two rows is
    // left.
    EXPECT_EQ(view->RowCount(), 1);
}

// A validation finding about one company opens the list on that company's row.
TEST_F(ControlledCompanyWindows, AFindingsKeyMakesItsCompanyCurrent)
{
    RegistrationViews::Register();
    std::unique_ptr<QWidget> w(KVViewRegistry::Create(DiopsViews::TfrmControladaView));
    auto *view = qobject_cast<TfrmControladaView *>(w.get());
    ASSERT_NE(view, nullptr);
    view->show();
    // The selection is called through the base form type, while the current row is read from the
    // concrete view.
    TKVfrmForm *secao = view;
    // The key ending in 181 comes last on purpose: it is the row that must still be current after
    // the unknown key below.
    for (const QString &cnpj : {u"11222333000262"_s, u"11222333000181"_s}) {
        EXPECT_TRUE(secao->SelecionarLinha(cnpj));
        EXPECT_EQ(view->LinhaAtual().value(u"cpf_cnpj"_s).toString(), cnpj);
    }
    // A key no row has leaves the current row.
    EXPECT_FALSE(secao->SelecionarLinha(u"99999999000199"_s));
    EXPECT_EQ(view->LinhaAtual().value(u"cpf_cnpj"_s).toString(), u"11222333000181"_s);
}

TEST_F(ControlledCompanyWindows, DialogRules)
{
    // Numbers are typed and expected in the default locale's own notation, so the cases hold
    // whether its decimal mark is a comma or a point.
    const QLocale local;
    // Worked values: 10.6 of 100 shows 10.60 while the count is stored as 11, so the percentage is
    // not taken from the rounded count, which would give 11.00. 1 of 800 is 0.125 and becomes
    // 0.12, 3000 of 800000 is 0.375 and becomes 0.38: a half goes to the even digit. A total of 0
    // shows 0.00 instead of dividing, and 150 of 100 shows 150.00 although OK then refuses it.
    struct Case {
        const char *name;
        QString cnpj;
        QString quantidade, total;
        QString percentualMostrado;
        QString alerta; // empty: saved
        // Count, total and percentage joined by bars, compared only when the case is expected to
        // save.
        QString gravado;
    } cases[] = {
        // clang-format off
        {"fractional counts: percentage before rounding",
         u"11444777000242"_s,
         local.toString(10.6),
         u"100"_s,
         local.toString(10.6, 'f', 2),
         {},
         u"11|100|10.60"_s},
        {"a half hundredth goes to the even one",
         u"11444777000242"_s,
         u"1"_s,
         u"800"_s,
         local.toString(0.12, 'f', 2),
         {},
         u"1|800|0.12"_s},
        {"a count with thousands marks",
         u"11444777000242"_s,
         local.toString(3000),
         local.toString(800000),
         local.toString(0.38, 'f', 2),
         {},
         u"3000|800000|0.38"_s},
        {"a total of 0",
         u"11444777000242"_s,
         u"5"_s,
         u"0"_s,
         local.toString(0.0, 'f', 2),
         u"O Total de Ações tem que ser maior que 0."_s,
         {}},
        {"more shares than the total",
         u"11444777000242"_s,
         u"150"_s,
         u"100"_s,
         local.toString(150.0, 'f', 2),
         u"O Total de Ações tem que ser maior ou igual a Quantidade de Acões."_s,
         {}},
        {"the operator's own CNPJ",
         kCnpjOperadora,
         u"1"_s,
         u"10"_s,
         local.toString(10.0, 'f', 2),
         u"O CNPJ da controlada não pode ser o mesmo da Operadora"_s,
         {}},
        {"a CNPJ already registered",
         u"11222333000262"_s,
         u"1"_s,
         u"10"_s,
         local.toString(10.0, 'f', 2),
         u"Já existe uma Controlada com este CNPJ: Clinica Norte Ltda"_s,
         {}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, LastText() could return the alert of an earlier case and let a silent
        // refusal pass.
        scripted.ui().ClearHistory();
        // The empty map gives the dialog no existing company, so OK inserts a new one.
        Aberto<TFrmControlada> d{QVariantMap()};
        EXPECT_EQ(Child<QComboBox>(*d, u"cbClassificacao"_s)->currentText(), u"O-Outras"_s);
        Child<QLineEdit>(*d, u"edtCNPJ"_s)->setText(c.cnpj);
        Child<QLineEdit>(*d, u"edtNome"_s)->setText(u"Laboratorio Sul Ltda"_s);
        Child<QLineEdit>(*d, u"edtQuantidade"_s)->setText(c.quantidade);
        Child<QLineEdit>(*d, u"edtTotal"_s)->setText(c.total);
        // setText() does not emit editingFinished as a user leaving the field does, so the
        // calculation is called directly.
        d->CalcularPercentual();
        EXPECT_EQ(Child<QLineEdit>(*d, u"edtPercentual"_s)->text(), c.percentualMostrado);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        if (c.alerta.isEmpty()) {
            EXPECT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
            // The database joins the columns into one text, which also shows the stored scale:
            // 10.60 and not 10.6.
            EXPECT_EQ(db.scalar(u"select quantidade_acoes || '|' || total_acoes || '|' || percentual from controlada"
                                u" where cpf_cnpj = '"_s +
                                c.cnpj + u"'"_s),
                      c.gravado);
            // Several cases use the same new CNPJ. A row left behind would make the next one fail
            // as already registered.
            db.exec({u"delete from controlada where cpf_cnpj = '"_s + c.cnpj + u"'"_s});
        } else {
            EXPECT_EQ(d.resultado, -1);
            EXPECT_TRUE(scripted.ui().LastText().contains(c.alerta)) << scripted.ui().LastText().toStdString();
        }
        // Holds on both paths: a saved row was just deleted and a refused one was never inserted.
        EXPECT_EQ(db.count(u"select count(*) from controlada"_s), 2);
    }
}

} // namespace frm_controlada_test
