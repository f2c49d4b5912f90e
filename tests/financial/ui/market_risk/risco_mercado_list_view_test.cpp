// The market-risk windows offscreen from their navigation node in 202304: the list
// with its actions, the edit dialog's checks in one box, the account pick list, and
// a missing account list keeping the account typed, with one warning.
#include "financial/ui/market_risk/risco_mercado_conta_list_view.h"
#include "financial/ui/market_risk/risco_mercado_edit_view.h"
#include "financial/ui/market_risk/risco_mercado_list_view.h"
#include "entities/model/entities_services.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/report/kv_report_model.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_view_router.h"
#include "database/foltra_reference_lists.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace risco_mercado_list_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Operates the market-risk list, its edit dialog and its account pick list through their widgets,
// then checks the messages shown and the rows saved. The fixture makes the quarter current and
// offers steps to seed the accounts, open the list from its node and fill the edit dialog. Whether
// the account list is seeded before a dialog looks up an account decides the outcome: a known
// account is accepted, an unknown one is refused, and with no list at all the account is kept with
// a warning. Replaceable callbacks stand in for the modal windows.
class RiscoMercadoView : public SecaoViewTest {
protected:
    void SetUp() override
    {
        SecaoViewTest::SetUp();
        TornarAtual(u"202304"_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE S.A."_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"12345678000195"_s);
    }
    // Matching on conta makes the statements repeatable: an account already there is updated
    // instead of inserted twice. The percentage stored for 238 is the one the grid later shows as
    // 0,1594.
    void lista() const
    {
        // A small list of our own: the program ships the table empty.
        // An account kept meanwhile without a description gets it.
        db.exec(
            {u"update or insert into risco_mercado_conta (conta, descricao, percentual) values ('238', 'CONTA DE TESTE "
             u"A', "
             "0.1594) matching (conta)"_s,
             u"update or insert into risco_mercado_conta (conta, descricao, percentual) values ('12211901', 'CONTA DE "
             "TESTE B', 0.0016) matching (conta)"_s});
    }
    // Creates the window from the class registered for the navigation node, so the node's title
    // and its registration are tested too. Callers check for null before using it.
    std::unique_ptr<TRiscoMercadoListView> abrir()
    {
        return Mostrar<TRiscoMercadoListView>(
            KVViewRegistry::Create(ClasseDoNo(u"202304"_s, u"Risco de Mercado - ALM"_s)));
    }
    // Both combo boxes are set by position: sign 2 shows "-", and indexers 1, 3, 4 and 5 are
    // Pré-fixado, IPCA, IGPM and Cambial.
    static void preencher(
        TRiscoMercadoEditView &d, const char *conta, const char *valor, int sinal, const char *prazo, int indexador)
    {
        Child<QLineEdit>(d, u"edtConta"_s)->setText(QString::fromLatin1(conta));
        // Setting the text from code does not end the editing of the field, so the description
        // lookup has to be called here.
        d.ProcurarDescricao();
        Child<QLineEdit>(d, u"edtValor"_s)->setText(QString::fromLatin1(valor));
        Child<QComboBox>(d, u"cbxSinal"_s)->setCurrentIndex(sinal);
        Child<QLineEdit>(d, u"edtPrazoMedio"_s)->setText(QString::fromLatin1(prazo));
        Child<QComboBox>(d, u"cbxIndexador"_s)->setCurrentIndex(indexador);
    }
};

} // namespace

TEST_F(RiscoMercadoView, TheSameAccountTwiceListedWithItsDescription)
{
    lista();
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u"Capital Baseado em Riscos - Risco de Mercado - ALM"_s);
    EXPECT_FALSE(Child<QAction>(*w, u"alImportar"_s)->isVisible());
    // With no lines yet there is nothing to print or edit; printing is checked again once lines
    // exist and after the last one is deleted.
    EXPECT_FALSE(Child<QAction>(*w, u"alImprimir"_s)->isEnabled());
    EXPECT_FALSE(Child<QAction>(*w, u"alEditar"_s)->isEnabled());
    int abertos = 0;
    // Takes the place of the modal edit window. The counter gives the first line IPCA and the
    // second Pré-fixado, the only difference between two lines of the same account, and the value
    // returned tells the list whether something was saved.
    w->DefinirAbrirEdicao([&](qint64 id) {
        ++abertos;
        TRiscoMercadoEditView d(id);
        preencher(d, "238", "1.000,00", 1, "12", abertos == 1 ? 3 : 1);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        return d.result() == QDialog::Accepted;
    });
    Child<QAction>(*w, u"alNovo"_s)->trigger();
    Child<QAction>(*w, u"alNovo"_s)->trigger();
    // An assertion, because item() returns null for a row that does not exist and the checks below
    // use it directly.
    ASSERT_EQ(Child<QTableWidget>(*w, u"cxGrid"_s)->rowCount(), 2);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGrid"_s)->item(0, 1)->text(), u"CONTA DE TESTE A"_s);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGrid"_s)->item(0, 5)->text(), u"IPCA"_s);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGrid"_s)->item(1, 5)->text(), u"Pré-fixado"_s);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGrid"_s)->item(0, 2)->text(), u"1.000,00"_s);
    // The percentage was not typed in the dialog; it comes from the account list.
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGrid"_s)->item(0, 6)->text(), u"0,1594"_s);

    // With lines listed they can be printed: the preview gets them as the grid shows them.
    ASSERT_TRUE(Child<QAction>(*w, u"alImprimir"_s)->isEnabled());
    std::vector<TKVReportDocument> impressos;
    // The service keeps a lambda that refers to the local vector, so it is unregistered right
    // after printing; left in place, it would outlive that vector.
    KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                [&](const TKVReportDocument &d, const QString &) { impressos.push_back(d); });
    Child<QAction>(*w, u"alImprimir"_s)->trigger();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    ASSERT_EQ(impressos.size(), 1u) << m_ui->LastText().toStdString();
    EXPECT_EQ(impressos[0].Header.Lines[0].Center, u"CAPITAL BASEADO EM RISCOS - RISCO DE MERCADO - ALM"_s);
    const auto &tabela = std::get<TKVReportTable>(impressos[0].Parts.at(0).Items.at(0));
    ASSERT_EQ(tabela.Columns.size(), 7u);
    EXPECT_EQ(tabela.Columns[4].Caption, u"Prazo Médio (Meses)"_s);
    ASSERT_EQ(tabela.Rows.size(), 2u);
    // Compares the report with the grid cell by cell, two lines by seven columns. Agreement alone
    // does not prove the content, so one amount is checked against a fixed text afterwards.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(tabela.Rows[size_t(r)].Values.value(c).toString(),
                      Child<QTableWidget>(*w, u"cxGrid"_s)->item(r, c)->text())
                << r << ' ' << c;
    EXPECT_EQ(tabela.Rows[0].Values.value(2).toString(), u"1.000,00"_s);

    // Deletion acts on the current line, so one is chosen before the action runs.
    Child<QTableWidget>(*w, u"cxGrid"_s)->setCurrentCell(1, 0);
    // The answer is queued before the action, since the question is asked and answered while
    // trigger() runs. No leaves both lines in place.
    m_ui->QueueAnswer(KVMsg::IdNo);
    Child<QAction>(*w, u"alExcluir"_s)->trigger();
    EXPECT_EQ(m_ui->LastText(), u"Deseja excluir a conta ?\n\nConta: 238\nDescrição: CONTA DE TESTE A"_s);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGrid"_s)->rowCount(), 2);
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*w, u"alExcluir"_s)->trigger();
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGrid"_s)->rowCount(), 1);
    // No line is chosen here: after the first deletion the remaining one must already be current
    // for the action to work.
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*w, u"alExcluir"_s)->trigger();
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGrid"_s)->rowCount(), 0);
    EXPECT_FALSE(Child<QAction>(*w, u"alImprimir"_s)->isEnabled());
}

TEST_F(RiscoMercadoView, TheDialogReportsEveryFailingCheckInOneBox)
{
    lista();
    TRiscoMercadoEditView d;
    // 23 is the beginning of account 238 but no account itself, so the lookup gives "?" instead of
    // completing it.
    Child<QLineEdit>(d, u"edtConta"_s)->setText(u"23"_s);
    d.ProcurarDescricao();
    EXPECT_EQ(Child<QLabel>(d, u"pnlDescricao"_s)->text(), u"?"_s);
    Child<QLineEdit>(d, u"edtPrazoMedio"_s)->setText(u"0"_s);
    // Amount, sign and indexer were left untouched, which with the bad account and the term of 0
    // makes five failing checks. They come as five lines of a single message.
    Child<QPushButton>(d, u"btnOK"_s)->click();
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_EQ(m_ui->LastText(),
              u"Informe uma conta válida para o Risco de Mercado\nInforme um valor diferente de 0\n"
              "Informe o sinal\nO Prazo médio deve ser maior que 0\nInforme o indexador"_s);
    EXPECT_EQ(m_ui->History().back().caption, u"Atenção"_s);
    EXPECT_NE(d.result(), QDialog::Accepted);

    // Terms are rounded to whole months with halves going to the even number: 2,5 becomes 2 and
    // 3,5 becomes 4. Rounding halves up would give 3 in the first case.
    const std::pair<const char *, int> prazos[] = {{"2,5", 2}, {"3,5", 4}};
    for (const auto &[prazo, meses] : prazos) {
        TRiscoMercadoEditView novo;
        preencher(novo, "238", "10,00", 2, prazo, 5);
        EXPECT_EQ(Child<QLabel>(novo, u"pnlDescricao"_s)->text(), u"CONTA DE TESTE A"_s);
        Child<QPushButton>(novo, u"btnOK"_s)->click();
        EXPECT_EQ(novo.result(), QDialog::Accepted) << m_ui->LastText().toStdString();
        // The highest id is the line just saved, so each pass reads its own term.
        EXPECT_EQ(db.scalar(u"select prazo_medio from risco_mercado order by risco_mercado_id desc rows 1"_s),
                  QString::number(meses));
    }
    // The lowest id is the line saved first in the loop, with sign 2 and indexer 5, which the
    // dialog must show again as "-" and Cambial.
    const qint64 id = db.scalar(u"select min(risco_mercado_id) from risco_mercado"_s).toLongLong();
    TRiscoMercadoEditView editar(id);
    EXPECT_EQ(Child<QLineEdit>(editar, u"edtConta"_s)->text(), u"238"_s);
    EXPECT_EQ(Child<QComboBox>(editar, u"cbxSinal"_s)->currentText(), u"-"_s);
    EXPECT_EQ(Child<QComboBox>(editar, u"cbxIndexador"_s)->currentText(), u"Cambial"_s);
    Child<QComboBox>(editar, u"cbxIndexador"_s)->setCurrentIndex(4);
    Child<QPushButton>(editar, u"btnOK"_s)->click();
    // The column keeps the indexer's text, not its position in the combo box.
    EXPECT_EQ(db.scalar(u"select indexador from risco_mercado where risco_mercado_id = %1"_s.arg(id)), u"IGPM"_s);
}

// An amount or a term that is no number is said to be none, as the grids say it, not
// taken for 0; an empty one is still asked for; nothing is saved.
TEST_F(RiscoMercadoView, ATypedTextThatIsNoNumberIsRefusedAsSuch)
{
    lista();
    // The two kinds of failure have different texts: what cannot be read as a number is quoted
    // back, while an empty amount gets the same request as 0,00. With both fields unreadable, the
    // amount's message comes before the term's in one box.
    const struct {
        const char *caso;
        const char *valor;
        const char *prazo;
        QString texto;
    } casos[] = {
        {"amount 1x0", "1x0", "12", TKVCurrency::TypedTextError(u"1x0"_s)},
        {"amount 12,3,4", "12,3,4", "12", TKVCurrency::TypedTextError(u"12,3,4"_s)},
        {"term 2x", "10,00", "2x", u"O Prazo médio \"2x\" não é um número de meses."_s},
        {"both",
         "abc",
         "1 ano",
         TKVCurrency::TypedTextError(u"abc"_s) + u"\nO Prazo médio \"1 ano\" não é um número de meses."_s},
        {"amount left empty", "", "12", u"Informe um valor diferente de 0"_s},
        {"amount 0,00", "0,00", "12", u"Informe um valor diferente de 0"_s},
        {"term left empty", "10,00", "", u"O Prazo médio deve ser maior que 0"_s},
    };
    // Taken once before the loop, so a row saved by an earlier case would also fail the later
    // ones.
    const QString antes = db.scalar(u"select count(*) from risco_mercado"_s);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Clearing the messages lets each case count exactly one of its own.
        m_ui->ClearHistory();
        TRiscoMercadoEditView d;
        // Account, sign and indexer are valid in every case, so only the amount or the term can
        // cause the message.
        preencher(d, "238", c.valor, 1, c.prazo, 1);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        ASSERT_EQ(m_ui->History().size(), 1u);
        EXPECT_EQ(m_ui->LastText(), c.texto);
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(db.scalar(u"select count(*) from risco_mercado"_s), antes);
    }
}

TEST_F(RiscoMercadoView, ThePickListStartsOnTheTypedAccountAndADoubleClickPicks)
{
    lista();
    TRiscoMercadoContaListView contas;
    EXPECT_EQ(contas.windowTitle(), u"Contas"_s);
    // Conta carries the typed text in and the picked account out, so it has to be set before the
    // list is shown.
    contas.Conta = u"2"_s;
    contas.show();
    ASSERT_EQ(Child<QTableWidget>(contas, u"cxGrid"_s)->rowCount(), 2);
    // Accounts are ordered as text, which puts 12211901 in row 0 and 238 in row 1. The typed 2 is
    // the beginning of 238, so the list starts on row 1.
    EXPECT_EQ(Child<QTableWidget>(contas, u"cxGrid"_s)->currentRow(), 1);
    contas.cxGridDblClick(0);
    EXPECT_EQ(contas.result(), QDialog::Accepted);
    EXPECT_EQ(contas.Conta, u"12211901"_s);

    TRiscoMercadoEditView d;
    // Replaces the pick list with a fixed choice. The button must both write the account in the
    // field and look up its description.
    d.EscolherConta = [](const QString &) { return u"12211901"_s; };
    Child<QToolButton>(d, u"btnConta"_s)->click();
    EXPECT_EQ(Child<QLineEdit>(d, u"edtConta"_s)->text(), u"12211901"_s);
    EXPECT_EQ(Child<QLabel>(d, u"pnlDescricao"_s)->text(), u"CONTA DE TESTE B"_s);
}

// The account table is left unseeded for the first half, so the account cannot be checked against
// it.
TEST_F(RiscoMercadoView, WithoutTheAccountListTheTypedAccountIsKeptWithOneWarning)
{
    ReferenceFolder referencia;
    TRiscoMercadoEditView d;
    bool escolheu = false;
    // Records whether the pick list was asked for; with no accounts to offer, the button must warn
    // without getting this far.
    d.EscolherConta = [&](const QString &) {
        escolheu = true;
        return QString();
    };
    preencher(d, "238", "10,00", 1, "1", 1);
    EXPECT_EQ(Child<QLabel>(d, u"pnlDescricao"_s)->text(), u"(sem descrição: lista não instalada)"_s);
    // Nothing to pick: the warning says which file is missing and that the account typed is kept.
    Child<QToolButton>(d, u"btnConta"_s)->click();
    EXPECT_FALSE(escolheu);
    // The expected warning is taken from the loader itself, so the test follows its wording.
    const QString aviso = FOLTRAReferenceLists::CarregarSeVazia(u"RISCO_MERCADO_CONTA"_s);
    EXPECT_TRUE(m_ui->LastText().startsWith(aviso)) << m_ui->LastText().toStdString();
    EXPECT_TRUE(m_ui->LastText().contains(u"RISCO_MERCADO_CONTA.csv"_s)) << m_ui->LastText().toStdString();
    // Drops the button's warning, so the count below covers only what OK shows.
    m_ui->ClearHistory();
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted) << m_ui->LastText().toStdString();
    ASSERT_EQ(m_ui->History().size(), 1u);
    // The warning about the list and the note on the accepted account share one box, separated by
    // an empty line.
    EXPECT_EQ(m_ui->LastText(),
              RiscoMercado::AvisoContasSemLista(aviso) + u"\n\nA conta 238 foi aceita sem descrição."_s);
    EXPECT_EQ(db.count(u"select count(*) from risco_mercado where conta_contabil = '238'"_s), 1);

    // Once the list is installed, an account it lacks is refused.
    lista();
    TRiscoMercadoEditView depois;
    // With the list filled, the same steps that kept 238 now give "?" for 239, and OK refuses it.
    preencher(depois, "239", "10,00", 1, "1", 1);
    EXPECT_EQ(Child<QLabel>(depois, u"pnlDescricao"_s)->text(), u"?"_s);
    Child<QPushButton>(depois, u"btnOK"_s)->click();
    EXPECT_NE(depois.result(), QDialog::Accepted);
    EXPECT_EQ(m_ui->LastText(), u"Informe uma conta válida para o Risco de Mercado"_s);
}

} // namespace risco_mercado_list_view_test
