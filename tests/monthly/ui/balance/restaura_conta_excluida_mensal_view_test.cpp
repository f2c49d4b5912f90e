/*
 * Checks the dialog that brings deleted accounts back into a monthly trial balance, either keeping
 * their balances or restoring the chart alone. The fixture first deletes accounts, so that there
 * is something to restore. The tests then queue an answer, click OK and compare the stored rows,
 * the boxes shown and the state of the dialog. An answer of Yes or No closes the dialog, while a
 * failed write leaves it open.
 */
#include "monthly/balance/balancete_mensal_service.h"
#include "monthly/ui/balance/restaura_conta_excluida_mensal_view.h"
#include "tests/support/test_mensal.h"
#include "tests/support/ui/test_child.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace restaura_conta_excluida_mensal_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;
using namespace diops::test::mensal;

class RestauraContaExcluidaMensalView : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        CriarPeriodoComPlano();
        // Account 1399 is not part of the chart, and its opening balance of 7 tells the two modes
        // apart: it comes back when balances are kept and is absent when they are zeroed.
        Gravar(kId, QStringLiteral("1399"), "7");
        // Removes accounts without movement, which leaves the period short of rows before each
        // test.
        TBalanceteMensalService(kId).ExcluirContasSemMovimento(kId);
    }
    // Joins kind, caption and text of each box in the order shown, so one comparison also catches
    // an extra or missing box.
    QStringList caixas()
    {
        QStringList out;
        for (const auto &s : door.ui().History())
            out << s.kind + QStringLiteral("|") + s.caption + QStringLiteral("|") + s.text;
        return out;
    }
};

TEST_F(RestauraContaExcluidaMensalView, ShowsItsHeaderAndChoices)
{
    TRestauraContaExcluidaMensalView d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Restaurar Contas Excluídas"));
    EXPECT_TRUE(d.TextHeader().contains(QStringLiteral("É aconselhável fazer um backup antes deste processo.")));
    EXPECT_EQ(Child<QPushButton>(d, u"btnOK"_s)->text(), QStringLiteral("&Restaurar"));
    EXPECT_TRUE(Child<QRadioButton>(d, u"rbManterSaldo"_s)->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(d, u"rbZerarSaldo"_s)->isChecked());
}

TEST_F(RestauraContaExcluidaMensalView, YesRestoresKeepingBalancesAndCloses)
{
    door.ui().QueueAnswer(KVMsg::IdYes);
    TRestauraContaExcluidaMensalView d;
    d.show();
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The whole chart is back, plus the row of 1399.
    EXPECT_EQ(Linhas(kId).size(), ContasPlano().size() + 1);
    EXPECT_EQ(Conta(kId, QStringLiteral("1399")).saldoAnterior, V("7"));
    EXPECT_EQ(caixas(),
              (QStringList{QStringLiteral("message|Restaurar Contas excluídas|Restaurar Contas excluídas e "
                                          "substituir Balancete.\r\n\r\nConfirma ?"),
                           QStringLiteral("message|Concluído|Contas restauradas com sucesso.")}));
}

TEST_F(RestauraContaExcluidaMensalView, ZeroingRestoresOnlyTheChart)
{
    door.ui().QueueAnswer(KVMsg::IdYes);
    TRestauraContaExcluidaMensalView d;
    d.show();
    // Radio buttons in one group exclude each other, so this also clears the default choice of
    // keeping balances.
    Child<QRadioButton>(d, u"rbZerarSaldo"_s)->setChecked(true);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    // One row fewer than when balances are kept, because 1399 does not return.
    EXPECT_EQ(Linhas(kId).size(), ContasPlano().size());
}

TEST_F(RestauraContaExcluidaMensalView, NoChangesNothingAndStillCloses)
{
    const QList<Linha> antes = Linhas(kId);
    door.ui().QueueAnswer(KVMsg::IdNo);
    TRestauraContaExcluidaMensalView d;
    d.show();
    Child<QPushButton>(d, u"btnOK"_s)->click();
    // Accepted only says that the dialog closed; the unchanged rows below are what show that
    // nothing was restored.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Linhas(kId), antes);
}

TEST_F(RestauraContaExcluidaMensalView, AFailureIsShownAndTheDialogStaysOpen)
{
    const QList<Linha> antes = Linhas(kId);
    // Makes inserts into the table fail, so the restoration breaks off while writing.
    RecusarEscrita(db, QStringLiteral("balancete_mensal"), QStringLiteral("INSERT"));
    door.ui().QueueAnswer(KVMsg::IdYes);
    TRestauraContaExcluidaMensalView d;
    d.show();
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    // Exactly two boxes are expected, the question and then the error.
    ASSERT_EQ(door.ui().History().size(), 2u);
    EXPECT_EQ(door.ui().History().back().kind, QStringLiteral("error"));
    // Only the start is compared, because the text after the line break depends on the error
    // raised.
    EXPECT_TRUE(
        door.ui().History().back().text.startsWith(QStringLiteral("Erro ao Restaurar as Contas Excluídas.\r\n")));
    // A failed attempt must leave the rows as they were, with no part of the restoration kept.
    EXPECT_EQ(Linhas(kId), antes);
}

} // namespace restaura_conta_excluida_mensal_view_test
