/*
 * Tests the two dialogs that manage monthly periods: one creates or edits a period, the other
 * lists, selects and deletes them. The edit tests fill the fields by object name, press OK, and
 * then compare the dialog result, the recorded messages and the table row counts, so a refusal
 * must both keep the dialog open and store nothing. The operator lookup runs against a local test
 * server reached through environment settings. The selection tests start from a fixed set of seven
 * periods and depend on which one is current when the dialog is built.
 */
#include "framework/net/kv_api_server_client.h"
#include "framework/net/kv_net_settings.h"
#include "monthly/period/opcao_mensal_dao.h"
#include "monthly/ui/period/competencia_mensal_edit_view.h"
#include "monthly/ui/period/competencia_mensal_seleciona_view.h"
#include "tests/support/test_mensal.h"
#include "tests/support/test_servers.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace competencia_mensal_dialogs_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

// Starts each test with no current period, so what a dialog proposes or preselects comes only from
// the data the test adds.
class CompetenciaMensalDialogs : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        SetCompetenciaAtual(QString());
    }
    // Fills the form with values that pass validation, leaving the month and optionally the
    // registration to the caller. A test that passes one bad value can thus tie the refusal to
    // that field.
    static void
    preencher(TCompetenciaMensalEditView &d, const QString &competencia, const QString &registro = u"123455"_s)
    {
        Child<QLineEdit>(d, u"edtRegistro_Ans"_s)->setText(registro);
        Child<QLineEdit>(d, u"edtCnpj"_s)->setText(u"11222333000181"_s);
        Child<QLineEdit>(d, u"edtNome"_s)->setText(u"OPERADORA MENSAL"_s);
        Child<QLineEdit>(d, u"edtModalidade_id"_s)->setText(u"MEDGR"_s);
        Child<QLineEdit>(d, u"edtCompetencia"_s)->setText(competencia);
    }
};

TEST_F(CompetenciaMensalDialogs, TheFirstPeriodOfTheSingleQuarterlyOperatorIsProposed)
{
    // One operator with a single quarter is enough for a proposal: after the fourth quarter of
    // 2023 the first month is 2024/01, and 2023T4 is offered as the source of the opening
    // balances.
    AddQuarter(db, u"123456"_s, u"202304"_s);
    TCompetenciaMensalEditView d;
    d.show();
    EXPECT_EQ(d.windowTitle(), u"Nova Competência Mensal"_s);
    EXPECT_EQ(Child<QLineEdit>(d, u"edtRegistro_Ans"_s)->text(), u"12345-6"_s);
    EXPECT_EQ(Child<QLineEdit>(d, u"edtCompetencia"_s)->text(), u"2024/01"_s);
    EXPECT_EQ(Child<QLabel>(d, u"lblCompetenciaAnterior"_s)->text(), u"2023T4"_s);
    EXPECT_TRUE(Child<QCheckBox>(d, u"chkCopiarSaldoAnterior"_s)->isChecked());
}

TEST_F(CompetenciaMensalDialogs, InvalidFieldsGiveTheAlertWindowAndStoreNothing)
{
    TCompetenciaMensalEditView d;
    d.show();
    // 2027 lies one year past the accepted range of 2024 to 2026, while the month 01 is valid, so
    // the year alone causes the refusal.
    preencher(d, u"202701"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    // A result of 0 together with a visible dialog means that OK was refused and the user can
    // correct the entry.
    EXPECT_EQ(d.result(), 0);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(door.ui().History().size(), 1u);
    EXPECT_EQ(door.ui().History().back().kind, u"alert"_s);
    EXPECT_TRUE(door.ui().History().back().text.contains(
        u"O ano da competência deve ser de 2024 a 2026. Esta versão do programa traz os anos até 2026"_s));
    EXPECT_EQ(db.rowCount(u"competencia_mensal"_s), 0);
}

TEST_F(CompetenciaMensalDialogs, AValidPeriodIsCreatedAndBecomesTheLastOne)
{
    TCompetenciaMensalEditView d;
    d.show();
    preencher(d, u"202402"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetID(), u"123455202402"_s);
    EXPECT_EQ(db.rowCount(u"competencia_mensal"_s), 1);
    // The new period gets one trial-balance line for each account of the plan.
    EXPECT_EQ(Linhas(u"123455202402"_s).size(), ContasPlano().size());
    TOpcaoMensalDAO dao;
    // Creating a period also stores it as the last one, so the main window would open it on its
    // next activation.
    EXPECT_EQ(dao.GetUltimaCompetencia(), u"123455202402"_s);
}

TEST_F(CompetenciaMensalDialogs, ARegistrationWithAWrongCheckDigitIsRefused)
{
    TCompetenciaMensalEditView d;
    d.show();
    // The final digit is the check digit: 419762 is refused here, and 419761 is accepted further
    // down.
    preencher(d, u"202402"_s, u"41976-2"_s);
    EXPECT_EQ(Child<QLineEdit>(d, u"edtRegistro_Ans"_s)->text(), u"41976-2"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);
    ASSERT_EQ(door.ui().History().size(), 1u);
    EXPECT_EQ(door.ui().History().back().kind, u"alert"_s);
    EXPECT_TRUE(door.ui().History().back().text.contains(u"O Registro ANS informado é inválido."_s))
        << door.ui().History().back().text.toStdString();
    EXPECT_EQ(db.rowCount(u"competencia_mensal"_s), 0);
    // The right digit: the period is created under it.
    Child<QLineEdit>(d, u"edtRegistro_Ans"_s)->setText(u"419761"_s);
    // The same dialog is used again, which shows that a refusal leaves it in a state where a
    // corrected entry can be saved.
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetID(), u"419761202402"_s);
    EXPECT_EQ(db.rowCount(u"competencia_mensal"_s), 1);
}

TEST_F(CompetenciaMensalDialogs, ANameLongerThanSixtyIsRefusedWholeAndNeverCut)
{
    TCompetenciaMensalEditView d;
    d.show();
    preencher(d, u"202402"_s);
    QStringList palavras;
    for (int i = 0; i < 30; ++i)
        palavras << u"OPERADORA"_s;
    // Thirty words of 9 letters and 29 spaces make 270 + 29 = 299 characters, so left(300) cuts
    // nothing. The assertion pins the number that the message below has to quote.
    const QString longo = palavras.join(u' ').left(300);
    ASSERT_EQ(longo.size(), 299);
    // Typed or pasted, the name stays whole in its box.
    Child<QLineEdit>(d, u"edtNome"_s)->setText(longo);
    EXPECT_EQ(Child<QLineEdit>(d, u"edtNome"_s)->text(), longo);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);
    ASSERT_EQ(door.ui().History().size(), 1u);
    EXPECT_EQ(door.ui().History().back().kind, u"alert"_s);
    EXPECT_TRUE(door.ui().History().back().text.contains(
        u"O campo \"Nome\" tem 299 caracteres; o máximo é 60. Abrevie-o para gravar."_s))
        << door.ui().History().back().text.toStdString();
    EXPECT_EQ(db.rowCount(u"competencia_mensal"_s), 0);
    // Sixty characters are taken as typed.
    const QString sessenta = longo.left(59) + u'A';
    Child<QLineEdit>(d, u"edtNome"_s)->setText(sessenta);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted) << door.ui().LastText().toStdString();
    EXPECT_EQ(db.scalar(u"select nome from competencia_mensal"_s), sessenta);
}

TEST_F(CompetenciaMensalDialogs, AFailingCreationIsShownAndTheDialogStaysOpen)
{
    // Makes the database reject inserts into the cash flow table, so creation fails partway and
    // not in the validation of the fields.
    RecusarEscrita(db, u"fluxo_caixa_mensal"_s, u"INSERT"_s);
    TCompetenciaMensalEditView d;
    d.show();
    preencher(d, u"202401"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);
    ASSERT_FALSE(door.ui().History().empty());
    EXPECT_EQ(door.ui().History().back().kind, u"error"_s);
    EXPECT_TRUE(door.ui().History().back().text.startsWith(u"Erro ao criar Competência Mensal: "_s));
    // Neither the period nor its trial balance may remain after the failure: creation is stored as
    // a whole or not at all.
    EXPECT_EQ(db.rowCount(u"competencia_mensal"_s), 0);
    EXPECT_EQ(db.rowCount(u"balancete_mensal"_s), 0);
}

TEST_F(CompetenciaMensalDialogs, EditingKeepsRegistrationAndMonth)
{
    InserirPeriodo(u"123456"_s, u"202403"_s);
    // Gives the inserted period the same CNPJ that the valid form data uses, since the field is
    // read-only in edit mode and cannot be filled in by the test.
    db.exec({u"update competencia_mensal set cnpj = '11222333000181'"_s});
    TCompetenciaMensalEditView d;
    // The action and the id are set before show(), so the dialog appears already in edit mode with
    // the stored record.
    d.SetAction(TDataAction::daEdit);
    d.SetID(u"123456202403"_s);
    d.show();
    EXPECT_EQ(d.windowTitle(), u"Editar Competência Mensal"_s);
    // Registration and month form the period's id, so they are locked when editing; only the name
    // is changed below.
    EXPECT_TRUE(Child<QLineEdit>(d, u"edtRegistro_Ans"_s)->isReadOnly());
    EXPECT_TRUE(Child<QLineEdit>(d, u"edtCompetencia"_s)->isReadOnly());
    EXPECT_TRUE(Child<QLineEdit>(d, u"edtCnpj"_s)->isReadOnly());
    EXPECT_FALSE(Child<QToolButton>(d, u"btnOperadoraNuvem"_s)->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(d, u"chkCopiarSaldoAnterior"_s)->isHidden());
    Child<QLineEdit>(d, u"edtNome"_s)->setText(u"NOVO NOME"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The record is read again from the database, so the check covers what was saved and not what
    // the form displays.
    const TCompetenciaMensalEntity e = TCompetenciaMensalDAO().GetById(u"123456202403"_s);
    EXPECT_EQ(e.Fnome, u"NOVO NOME"_s);
    EXPECT_EQ(e.Fcompetencia, u"202403"_s);
}

TEST_F(CompetenciaMensalDialogs, TheServerButtonFillsCnpjNameAndModality)
{
    TPythonServer server(u"net_http_server.py"_s, {u"--user"_s, u"u"_s, u"--password"_s, u"p"_s});
    ASSERT_TRUE(server.ok()) << server.errors().toStdString();
    // The port comes from the server just started, so the test does not depend on a fixed one
    // being free.
    TEnvSetting address(KVNetSettings::APIServerAddress, u"http://127.0.0.1:%1"_s.arg(server.port()));
    TEnvSetting user(KVNetSettings::APIServerUser, u"u"_s);
    TEnvSetting password(KVNetSettings::APIServerPassword, u"p"_s);
    TCompetenciaMensalEditView d;
    d.show();
    Child<QLineEdit>(d, u"edtRegistro_Ans"_s)->clear();
    // The handler is called directly. With an empty registration it must answer with a message
    // before any lookup can fill the fields.
    d.btnOperadoraNuvemClick();
    EXPECT_EQ(door.ui().History().back().caption, u"Registro ANS Não Informado"_s);

    Child<QLineEdit>(d, u"edtRegistro_Ans"_s)->setText(u"123456"_s);
    d.btnOperadoraNuvemClick();
    EXPECT_EQ(Child<QLineEdit>(d, u"edtNome"_s)->text(), u"Operadora Exemplo S.A."_s);
    // The box may show the CNPJ with punctuation, so everything but digits is removed before
    // comparing.
    EXPECT_EQ(Child<QLineEdit>(d, u"edtCnpj"_s)->text().remove(QRegularExpression(u"\\D"_s)), u"11222333000181"_s);
    EXPECT_TRUE(Child<QToolButton>(d, u"btnOperadoraNuvem"_s)->isEnabled());

    // No operator behind the registration: the fields stay.
    Child<QLineEdit>(d, u"edtRegistro_Ans"_s)->setText(u"999999"_s);
    d.btnOperadoraNuvemClick();
    // The name found by the previous lookup must still be there: an unknown registration neither
    // clears nor replaces it.
    EXPECT_EQ(Child<QLineEdit>(d, u"edtNome"_s)->text(), u"Operadora Exemplo S.A."_s);
}

TEST_F(CompetenciaMensalDialogs, AnUnreachableServerIsReportedAndTheButtonComesBack)
{
    // Points the client at a loopback port where no server is expected, so the request fails
    // without leaving the machine.
    TEnvSetting address(KVNetSettings::APIServerAddress, u"http://127.0.0.1:1"_s);
    TCompetenciaMensalEditView d;
    d.show();
    Child<QLineEdit>(d, u"edtRegistro_Ans"_s)->setText(u"123456"_s);
    // A marker value: if the failed request touched the name field, it would no longer read ANTES.
    Child<QLineEdit>(d, u"edtNome"_s)->setText(u"ANTES"_s);
    d.btnOperadoraNuvemClick();
    ASSERT_FALSE(door.ui().History().empty());
    EXPECT_EQ(door.ui().History().back().caption, TKVHttpClientUI::GetMsgTituloErroComunicacao());
    EXPECT_EQ(Child<QLineEdit>(d, u"edtNome"_s)->text(), u"ANTES"_s);
    // The button must be usable again after the error, or the user could not retry without
    // reopening the dialog.
    EXPECT_TRUE(Child<QToolButton>(d, u"btnOperadoraNuvem"_s)->isEnabled());
}

// Adds five months for one operator and two for another, seven in all. The uneven numbers let the
// row counts tell an operator filter from the full list.
class SelecionaCompetencia : public CompetenciaMensalDialogs {
protected:
    void SetUp() override
    {
        CompetenciaMensalDialogs::SetUp();
        for (const char *m : {"202401", "202402", "202403", "202404", "202405"})
            InserirPeriodo(u"123456"_s, QString::fromLatin1(m));
        for (const char *m : {"202401", "202402"})
            InserirPeriodo(u"654321"_s, QString::fromLatin1(m));
    }
    // Returns the listed ids in display order, so comparisons check the sorting as well as the
    // content.
    static QStringList ids(const TCompetenciaMensalSelecionaView &d)
    {
        QStringList out;
        for (const auto &l : d.Linhas())
            out << l.id;
        return out;
    }
};

TEST_F(SelecionaCompetencia, LastFourOfTheCurrentOperator)
{
    // Set before the dialog is built, because the operator it preselects comes from the current
    // period.
    SetCompetenciaAtual(u"123456202402"_s);
    TCompetenciaMensalSelecionaView d;
    d.show();
    EXPECT_EQ(Child<QComboBox>(d, u"cbxOperadora"_s)->currentText(), u"<12345-6> OPERADORA MENSAL"_s);
    // Two operators plus the entry at index 0, which stands for no operator filter.
    EXPECT_EQ(Child<QComboBox>(d, u"cbxOperadora"_s)->count(), 3);
    // At opening every period is listed.
    EXPECT_EQ(d.Linhas().size(), 7);
    Child<QRadioButton>(d, u"rbUltimas4"_s)->click();
    // The newest month comes first; with five periods for this operator, 202401 is the one that
    // drops out.
    EXPECT_EQ(ids(d), (QStringList{u"123456202405"_s, u"123456202404"_s, u"123456202403"_s, u"123456202402"_s}));
    Child<QRadioButton>(d, u"rbEspecificar"_s)->click();
    EXPECT_TRUE(Child<QComboBox>(d, u"cbxCompetencia"_s)->isEnabled());
    Child<QComboBox>(d, u"cbxCompetencia"_s)
        ->setCurrentIndex(Child<QComboBox>(d, u"cbxCompetencia"_s)->findData(u"202401"_s));
    EXPECT_EQ(ids(d), QStringList{u"123456202401"_s});
    // Going back to index 0 lifts the restriction to one month too, so all seven periods are
    // listed again.
    Child<QComboBox>(d, u"cbxOperadora"_s)->setCurrentIndex(0);
    EXPECT_EQ(d.Linhas().size(), 7);
}

TEST_F(SelecionaCompetencia, SelectingTheCurrentPeriodCancelsAndDeletingItIsReported)
{
    SetCompetenciaAtual(u"123456202405"_s);
    TCompetenciaMensalSelecionaView d;
    d.show();
    // Row 0 is the newest period of the current operator, 123456202405, which is also the open
    // one. Selecting it ends in mrCancel, so the caller sees no change, although GetID still
    // returns the id.
    d.SelecionarLinha(0);
    Child<QPushButton>(d, u"btnSelecionar"_s)->click();
    EXPECT_EQ(d.result(), KVModalResult::mrCancel);
    EXPECT_EQ(d.GetID(), u"123456202405"_s);

    door.ui().QueueAnswer(KVMsg::IdYes);
    // The selection above closed the dialog, so it is shown again and the row is selected anew
    // before deleting.
    d.show();
    d.SelecionarLinha(0);
    Child<QPushButton>(d, u"btnExcluir"_s)->click();
    EXPECT_EQ(door.ui().History().back().text,
              u"Deseja excluir Competência ? \r\n\r\nRegistro ANS: 123456\r\nNome: OPERADORA MENSAL\r\n"
              "Competência: 2024/05"_s);
    // This flag tells the caller that its open period was deleted, which the dialog result alone
    // would not reveal.
    EXPECT_TRUE(d.GetExcluiAtual());
    EXPECT_EQ(d.Linhas().size(), 6);

    // With 202405 gone the list starts at 202404, so row 1 is now 202403, the id expected below.
    d.SelecionarLinha(1);
    Child<QPushButton>(d, u"btnSelecionar"_s)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetID(), u"123456202403"_s);
}

} // namespace competencia_mensal_dialogs_test
