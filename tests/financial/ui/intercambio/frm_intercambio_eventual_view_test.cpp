// The eventual intercâmbio window: accounts by quarter, the rows of each type, the
// two dialogs' refusals and the delete question.
#include "financial/intercambio/intercambio_eventual_entity.h"
#include "financial/ui/intercambio/frm_intercambio_eventual.h"
#include "financial/ui/intercambio/frm_intercambio_eventual_a_faturar.h"
#include "financial/ui/intercambio/frm_intercambio_eventual_view.h"
#include "financial/ui/intercambio/intercambio_grade.h"
#include "tests/support/test_intercambio.h"
#include "tests/support/ui/test_child.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace frm_intercambio_eventual_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Works on the view without entering a modal loop: dialogo replaces the way the view runs its
// dialogs, and gravadas reads back what reached the table. Every test starts in quarter 201604
// with one registered operator.
class JanelaEventual : public IntercambioTest {
protected:
    void SetUp() override
    {
        // The base goes first because the quarter and the operator are written to the database it
        // prepares, and the view is created last, when both are in place.
        IntercambioTest::SetUp();
        Trimestre(u"201604"_s);
        Registrar(regA, cnpjA, u"ALFA SAUDE S.A."_s);
        view = std::make_unique<TFrmIntercambioEventualView>();
    }
    void TearDown() override { view.reset(); }

    // Opens the insert or edit dialog through the view, lets acao fill it in, clicks OK and
    // returns the result. A refusal leaves the dialog open with a result other than mrOk, so
    // callers can check validation without anything blocking.
    template <class T>
    int dialogo(bool novo, const std::function<void(T &)> &acao)
    {
        // Stays at -1 if the view never gets as far as running a dialog.
        int resultado = -1;
        // The runner holds references to acao and to this call's result, so it is meant to run
        // only inside the Novo or Editar call below.
        view->DefinirExecutarDialogo([&](QDialog &d) {
            // Casting to a reference throws if the view opened a dialog of another type, so a
            // wrong dialog fails the test at once.
            auto &f = dynamic_cast<T &>(d);
            d.show();
            acao(f);
            Child<QPushButton>(f, u"btnOK"_s)->click();
            resultado = d.result();
            return resultado;
        });
        novo ? view->Novo() : view->Editar();
        return resultado;
    }
    // The due date is part of the order but not of the text, so two rows of the same operator come
    // out in due date order.
    QStringList gravadas() const
    {
        return db.texts(u"select tipo || '|' || registrooperadora || '|' || tipocobertura || '|' || saldointercambio"
                        u" from intercambio_eventual order by tipo, registrooperadora, datavencimento"_s);
    }

    const QString regA = Registro(u"31111"_s);
    const QString cnpjA = Cnpj(u"111111110001"_s);
    std::unique_ptr<TFrmIntercambioEventualView> view;
};

TEST_F(JanelaEventual, ReceivableAccountsByQuarter)
{
    view->show();
    EXPECT_EQ(Child<QLabel>(*view, u"lblContasReceber"_s)->text(), u"A Receber: 124119022 + 124129022"_s);
    EXPECT_EQ(Child<QLabel>(*view, u"lblContasPagar"_s)->text(), u"A Pagar: 211119033 + 211129033"_s);
    // The account labels are checked again only after the window has been hidden, the quarter
    // changed and the window shown once more. From 201604 to 201701 the receivable accounts go
    // from two to four.
    view->hide();
    Trimestre(u"201701"_s);
    view->show();
    EXPECT_EQ(Child<QLabel>(*view, u"lblContasReceber"_s)->text(),
              u"A Receber: 124119021 + 124119022 + 124129021 + 124129022"_s);
}

TEST_F(JanelaEventual, ReceivableRowsThroughTheDialog)
{
    view->show();
    const auto novo = [&](const QString &registro, const QDate &venc, const QString &saldo) {
        return dialogo<TFrmIntercambioEventual>(true, [&](TFrmIntercambioEventual &f) {
            EXPECT_EQ(f.windowTitle(), u"Intercâmbio Eventual a RECEBER"_s);
            Child<QLineEdit>(f, u"dbeRegistroOperadora"_s)->setText(registro);
            // Filling the field from code does not leave it, so the operator lookup is called by
            // hand.
            f.BuscarOperadora();
            Child<QDateEdit>(f, u"cxDBDateEdit1"_s)->setDate(venc);
            Child<QLineEdit>(f, u"edtSaldoIntercambio"_s)->setText(saldo);
        });
    };
    EXPECT_EQ(novo(regA, QDate(2017, 1, 10), u"10,00"_s), KVModalResult::mrOk);
    m_ui->ClearHistory();
    // Operator and due date together identify a row: the same pair is refused even with another
    // balance, while the same operator a month later is accepted below.
    EXPECT_NE(novo(regA, QDate(2017, 1, 10), u"5,00"_s), KVModalResult::mrOk);
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_TRUE(
        m_ui->History().back().text.contains(u"Já existe lançamento com mesmo Registro ANS e Data de Vencimento."_s));
    EXPECT_EQ(novo(regA, QDate(2017, 2, 10), u"5,00"_s), KVModalResult::mrOk);
    // A registration missing from the register can be saved; its name shows "?".
    const QString semCadastro = Registro(u"38888"_s);
    EXPECT_EQ(dialogo<TFrmIntercambioEventual>(true,
                                               [&](TFrmIntercambioEventual &f) {
                                                   Child<QLineEdit>(f, u"dbeRegistroOperadora"_s)->setText(semCadastro);
                                                   f.BuscarOperadora();
                                                   EXPECT_EQ(Child<QLineEdit>(f, u"dbeNome"_s)->text(), u"?"_s);
                                                   Child<QLineEdit>(f, u"edtSaldoIntercambio"_s)->setText(u"1,00"_s);
                                               }),
              KVModalResult::mrOk);
    // Four inserts were tried and one was refused, so three rows remain, and their total is 10 + 5
    // + 1 = 16.
    EXPECT_EQ(Child<TIntercambioGrade>(*view, u"grdEventual"_s)->RowCount(), 3);
    EXPECT_EQ(Child<QLabel>(*Child<TIntercambioGrade>(*view, u"grdEventual"_s), u"lblTotal"_s)->text(),
              u"Total: 16,00"_s);
    // The 10.00 row comes before the 5.00 one because January precedes February in the due date
    // order.
    EXPECT_EQ(gravadas(),
              (QStringList{u"R|"_s + regA + u"|H|10.00"_s,
                           u"R|"_s + regA + u"|H|5.00"_s,
                           u"R|"_s + semCadastro + u"|H|1.00"_s}));
}

// Rows to be billed have no operator of their own: each cover may appear once per quarter, and the
// combo index picks it, 0 for H and 1 for O.
TEST_F(JanelaEventual, RowsToBeBilledOnePerCoverAndTheDeleteQuestion)
{
    view->show();
    Child<QRadioButton>(*view, u"rdgAFaturar"_s)->click();
    EXPECT_EQ(view->TipoAtivo(), u"F"_s);
    const auto novo = [&](int cobertura, const QString &saldo) {
        return dialogo<TFrmIntercambioEventualAFaturar>(true, [&](TFrmIntercambioEventualAFaturar &f) {
            Child<QComboBox>(f, u"cbxTipo"_s)->setCurrentIndex(cobertura);
            Child<QLineEdit>(f, u"edtOdontologico"_s)->setText(saldo);
        });
    };
    m_ui->ClearHistory();
    // A zero balance is refused before anything is stored, so cover 0 is still free for the 70,00
    // that follows.
    EXPECT_NE(novo(0, u"0,00"_s), KVModalResult::mrOk);
    EXPECT_EQ(m_ui->LastText(), u"Informe o valor do saldo"_s);
    EXPECT_EQ(novo(0, u"70,00"_s), KVModalResult::mrOk);
    // Cover 0 already has its row, so a second one is refused whatever its balance; cover 1 is
    // still free.
    EXPECT_NE(novo(0, u"71,00"_s), KVModalResult::mrOk);
    EXPECT_EQ(novo(1, u"80,00"_s), KVModalResult::mrOk);
    // For this type the registration column holds the cover's index, 0 or 1, where the receivable
    // rows hold an operator's registration.
    EXPECT_EQ(gravadas(), (QStringList{u"F|0|H|70.00"_s, u"F|1|O|80.00"_s}));
    // Editing keeps the cover.
    Child<TIntercambioGrade>(*view, u"grdEventual"_s)->SetLinhaAtual(1);
    // The cover is read from the current row, so the check after the edit follows that row without
    // assuming how the grid is sorted.
    const QString coberturaAtual =
        Child<TIntercambioGrade>(*view, u"grdEventual"_s)->LinhaAtual().value(u"tipocobertura"_s).toString();
    EXPECT_EQ(
        dialogo<TFrmIntercambioEventualAFaturar>(false,
                                                 [&](TFrmIntercambioEventualAFaturar &f) {
                                                     EXPECT_FALSE(Child<QComboBox>(f, u"cbxTipo"_s)->isEnabled());
                                                     Child<QLineEdit>(f, u"edtOdontologico"_s)->setText(u"90,00"_s);
                                                 }),
        KVModalResult::mrOk);
    // Joining the number to an empty text makes the database return it as text, with its two
    // decimal places.
    EXPECT_EQ(db.scalar(u"select saldointercambio || '' from intercambio_eventual where tipocobertura = '"_s +
                        coberturaAtual + u"'"_s),
              u"90.00"_s);
    m_ui->ClearHistory();
    // The answer is No, so the test can check the wording of the question and also that nothing is
    // deleted.
    m_ui->QueueAnswer(KVMsg::IdNo);
    // Looks for the hospital row by its cover, because the question names the current row and its
    // expected text holds that row's 70,00.
    for (int r = 0; r < Child<TIntercambioGrade>(*view, u"grdEventual"_s)->RowCount(); ++r)
        if (Child<TIntercambioGrade>(*view, u"grdEventual"_s)->Linha(r).value(u"tipocobertura"_s).toString() == u"H"_s)
            Child<TIntercambioGrade>(*view, u"grdEventual"_s)->SetLinhaAtual(r);
    view->Excluir();
    EXPECT_EQ(m_ui->LastText(), u"Deseja excluir o lançamento ?\n\nTipo: Hospitalar\nSaldo: 70,00"_s);
    EXPECT_EQ(Child<TIntercambioGrade>(*view, u"grdEventual"_s)->RowCount(), 2);
}

// A key made by ChaveLinha carries type, operator and due date. SelecionarLinha switches to the
// tab of that type, makes the matching row current and returns whether it found one.
TEST_F(JanelaEventual, AFindingsKeyShowsItsTypeWithItsRowCurrent)
{
    // Writes rows straight to the table, without the dialogs and their checks; only type and due
    // date vary.
    const auto linha = [this](const char *tipo, const char *vencimento) {
        db.exec(
            {u"insert into intercambio_eventual (id_operadora, id_trimestre, tipo, registrooperadora, datavencimento, "
             "saldointercambio, tipocobertura) values ('%1', '201604', '%2', '%3', '%4', 10, 'H')"_s.arg(
                 kOp, QString::fromLatin1(tipo), regA, QString::fromLatin1(vencimento))});
    };
    linha("R", "2016-11-10");
    linha("R", "2016-12-10");
    // Same operator and due date as the second receivable row, so only the type in the key tells
    // the two apart.
    linha("P", "2016-12-10");
    // Asked before the window is shown; the receivable tab of that due date comes up.
    Child<QRadioButton>(*view, u"rdgPagarEventual"_s)->setChecked(true);
    EXPECT_TRUE(view->SelecionarLinha(IntercambioEventual::ChaveLinha(u"R"_s, regA, QDate(2016, 12, 10))));
    view->show();
    EXPECT_EQ(view->TipoAtivo(), u"R"_s);
    EXPECT_EQ(view->GradeAtiva()->LinhaAtual().value(u"datavencimento"_s).toDate(), QDate(2016, 12, 10));
    // The same request with the window already visible: only the current row has to move, from
    // December back to November.
    EXPECT_TRUE(view->SelecionarLinha(IntercambioEventual::ChaveLinha(u"R"_s, regA, QDate(2016, 11, 10))));
    EXPECT_EQ(view->GradeAtiva()->LinhaAtual().value(u"datavencimento"_s).toDate(), QDate(2016, 11, 10));
    // The type and operator exist but no row is due on this date, so the answer is false.
    EXPECT_FALSE(view->SelecionarLinha(IntercambioEventual::ChaveLinha(u"R"_s, regA, QDate(2016, 10, 1))));
    // A text that is not a row key is also answered with false.
    EXPECT_FALSE(view->SelecionarLinha(u"116"_s));
}

} // namespace frm_intercambio_eventual_view_test
