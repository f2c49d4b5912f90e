// The co-responsibility window offscreen from its navigation node, its edit dialog,
// the import dialog and the review of an import.
#include "entities/model/entities_services.h"
#include "financial/ui/coresponsibility/frm_corresponsabilidade.h"
#include "financial/ui/coresponsibility/frm_corresponsabilidade_view.h"
#include "financial/ui/coresponsibility/frm_importar_corresponsabilidade.h"
#include "financial/ui/coresponsibility/frm_importar_corresponsabilidade_erro.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_view_router.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace frm_corresponsabilidade_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Exercises the grid window, the entry dialog, the import and its error review against one test
// database with two counterpart operators, 001234 and 222222. Tests put rows in the
// Corresponsabilidade table, act through named widgets and then compare the whole table as text,
// which shows unwanted changes as well as wanted ones. Answers to questions are queued in m_ui
// before the click that asks them, and alerts are read from it afterwards. Printing is caught by
// registering a temporary ReportPreview service that records what it receives.
class CorrespView : public SecaoViewTest {
protected:
    // Sets up what the window and dialogs look up: the operator's own name and CNPJ as application
    // variables, and two counterparts in tb_operadora. It inserts fixed ids, so a test that calls
    // it more than once has to empty that table in between.
    void TornarAtualComContrapartes(const QString &trimestre)
    {
        TornarAtual(trimestre);
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE S.A."_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"12345678000195"_s);
        db.exec(
            {u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('001234', '11222333000181', 'OPERADORA UM', 'S')"_s,
             u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('222222', '77888999000155', 'OPERADORA DOIS', 'S')"_s});
    }
    // Rows that a test wants to see at opening must be in the table before the view is created, so
    // such tests call the setup and create the view themselves instead of using this helper.
    std::unique_ptr<TFrmCorresponsabilidadeView> abrir(const QString &trimestre)
    {
        TornarAtualComContrapartes(trimestre);
        return Mostrar<TFrmCorresponsabilidadeView>(
            KVViewRegistry::Create(ClasseDoNo(trimestre, u"Corresponsabilidade"_s)));
    }
    // Gives the whole table as text, one line per row in the form
    // table:operator|quarter|type|counterpart|balance, so a single comparison covers both types.
    QString banco() const { return db.Conteudo({u"Corresponsabilidade"_s}); }
};

} // namespace

TEST_F(CorrespView, TheTabsShowTheAccountsOfTheQuarterAndTheirRows)
{
    // The account lists differ by quarter: the 2011 case expects assumed accounts ending in 110
    // and two transferred ones, the 2012 case accounts ending in 100 and four transferred ones.
    const struct {
        const char16_t *trimestre, *assumida, *transferida;
    } casos[] = {
        // clang-format off
        {u"201104", u"Contas: 123411110 + 123412110 + 123421110 + 123422110", u"Contas: 213519100 + 213529100"},
        {u"201204", u"Contas: 123411100 + 123412100 + 123421100 + 123422100",
         u"Contas: 213519100 + 213519200 + 213529100 + 213529200"},
        // clang-format on
    };
    for (const auto &c : casos) {
        const QString t = QString::fromUtf16(c.trimestre);
        SCOPED_TRACE(t.toStdString());
        // abrir inserts the same two counterparts on each pass, so those of the previous quarter
        // are removed first.
        db.exec({u"delete from tb_operadora"_s});
        auto w = abrir(t);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), u"Corresponsabilidade"_s);
        EXPECT_EQ(Child<QLabel>(*w, u"lblContasAssumida"_s)->text(), QString::fromUtf16(c.assumida));
        EXPECT_EQ(Child<QLabel>(*w, u"lblContasTransferida"_s)->text(), QString::fromUtf16(c.transferida));
        // With no rows for the quarter there is nothing to print or edit, so both actions start
        // disabled.
        EXPECT_FALSE(Child<QAction>(*w, u"alImprimir"_s)->isEnabled());
        EXPECT_FALSE(Child<QAction>(*w, u"alEditar"_s)->isEnabled());
    }
}

TEST_F(CorrespView, OnlyTransferredRowsEnablePrintingOnTheAssumedTabAndDeletingAsksFirst)
{
    TornarAtualComContrapartes(u"201204"_s);
    // The rows are inserted with 222222 first, so finding it in grid row 1 later shows that the
    // grid orders by operator code and not by insertion.
    db.exec({u"insert into Corresponsabilidade values ('123456', '201204', 'T', '222222', 20)"_s,
             u"insert into Corresponsabilidade values ('123456', '201204', 'T', '001234', 5.5)"_s});
    auto w = Mostrar<TFrmCorresponsabilidadeView>(
        KVViewRegistry::Create(ClasseDoNo(u"201204"_s, u"Corresponsabilidade"_s)));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridAssumida"_s)->rowCount(), 0);
    // Printing looks at both types, so transferred rows are enough to enable it, while deleting
    // depends on the tab in view, which is empty here.
    EXPECT_TRUE(Child<QAction>(*w, u"alImprimir"_s)->isEnabled());
    EXPECT_FALSE(Child<QAction>(*w, u"alExcluir"_s)->isEnabled());
    Child<QTabWidget>(*w, u"pgcCorresponsabilidade"_s)->setCurrentWidget(Child<QWidget>(*w, u"cxTbsTransferida"_s));
    ASSERT_EQ(Child<QTableWidget>(*w, u"cxGridTransferida"_s)->rowCount(), 2);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridTransferida"_s)->item(1, 2)->text(), u"77.888.999/0001-55"_s);
    // 20 + 5.5 gives 25,50.
    EXPECT_EQ(Child<QLabel>(*w, u"lblTotalTransferida"_s)->text(), u"Total: 25,50"_s);
    // Deleting acts on the current row, so the row of 222222 is selected before the action is
    // triggered.
    Child<QTableWidget>(*w, u"cxGridTransferida"_s)->setCurrentCell(1, 0);
    // The answer has to be queued before the trigger, because the question is asked while the
    // action runs. Answering no must leave both rows in place.
    m_ui->QueueAnswer(KVMsg::IdNo);
    Child<QAction>(*w, u"alExcluir"_s)->trigger();
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridTransferida"_s)->rowCount(), 2);
    EXPECT_EQ(m_ui->History().back().caption, u"Excluir"_s);
    EXPECT_EQ(m_ui->LastText(),
              u"Deseja excluir o lançamento ?\n\nOperadora: 222222\nNome: OPERADORA DOIS\nSaldo: 20,00"_s);
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*w, u"alExcluir"_s)->trigger();
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridTransferida"_s)->rowCount(), 1);
    // Only the confirmed row is gone; the other keeps its balance of 5.5.
    EXPECT_EQ(banco(), u"Corresponsabilidade:123456|201204|T|001234|5.5"_s);

    std::vector<QString> arquivos;
    // The handler holds a reference to a local vector, so it is unregistered right after printing
    // and before the first ASSERT, which could leave the test early with the handler still
    // registered.
    KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                [&](const TKVReportDocument &, const QString &nome) { arquivos.push_back(nome); });
    Child<QAction>(*w, u"alImprimir"_s)->trigger();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    ASSERT_EQ(arquivos.size(), 1u) << m_ui->LastText().toStdString();
    EXPECT_TRUE(arquivos[0].startsWith(u"Corresponsabilidade_123456_"_s)) << arquivos[0].toStdString();
}

TEST_F(CorrespView, TheDialogWritesSixDigitsLooksUpAndRefusesWithItsAlerts)
{
    TornarAtualComContrapartes(u"201204"_s);
    // This assumed row with balance -5 is what the duplicate check below runs into.
    db.exec({u"insert into Corresponsabilidade values ('123456', '201204', 'A', '222222', -5)"_s});
    TFrmCorresponsabilidade novo(u"A"_s);
    EXPECT_EQ(novo.windowTitle(), u"Corresponsabilidade Assumida"_s);
    diops::test::Child<QLineEdit>(novo, u"dbeId_Operadora_ans"_s)->setText(u"1234"_s);
    // Setting the text from code does not leave the field, so the exit handler is called directly.
    // It pads 1234 to 001234 and then fills in the name and the formatted CNPJ from tb_operadora.
    novo.dbeId_Operadora_ansExit();
    EXPECT_EQ(diops::test::Child<QLineEdit>(novo, u"dbeId_Operadora_ans"_s)->text(), u"001234"_s);
    EXPECT_EQ(diops::test::Child<QLineEdit>(novo, u"edtNome"_s)->text(), u"OPERADORA UM"_s);
    EXPECT_EQ(diops::test::Child<QLineEdit>(novo, u"edtCNPJ"_s)->text(), u"11.222.333/0001-81"_s);

    // An unknown code is cleared from its field and the name shows a question mark, so the details
    // of the operator found before do not linger.
    diops::test::Child<QLineEdit>(novo, u"dbeId_Operadora_ans"_s)->setText(u"999"_s);
    novo.dbeId_Operadora_ansExit();
    EXPECT_EQ(diops::test::Child<QLineEdit>(novo, u"edtNome"_s)->text(), u"?"_s);
    EXPECT_TRUE(diops::test::Child<QLineEdit>(novo, u"dbeId_Operadora_ans"_s)->text().isEmpty());

    // Each case breaks one rule: 222222 already has an assumed entry, 123456 is the operator
    // itself, and 001234 would be valid but for its zero balance.
    const struct {
        const char16_t *registro, *saldo, *alerta;
    } recusados[] = {
        {u"222222", u"3,00", u"Já existe um Lançamento para esta operadora: 222222 Saldo: -5,00"},
        {u"123456", u"3,00", u"Não pode fazer apontamento para a própria operadora."},
        {u"001234", u"0,00", u"O Valor do Saldo não foi informado."},
    };
    for (const auto &r : recusados) {
        TFrmCorresponsabilidade d(u"A"_s);
        diops::test::Child<QLineEdit>(d, u"dbeId_Operadora_ans"_s)->setText(QString::fromUtf16(r.registro));
        diops::test::Child<QLineEdit>(d, u"dbeSaldo"_s)->setText(QString::fromUtf16(r.saldo));
        // With the history emptied, an alert found after the click must come from this case and
        // not from an earlier one.
        m_ui->ClearHistory();
        Child<QPushButton>(d, u"btnOK"_s)->click();
        ASSERT_FALSE(m_ui->History().empty());
        EXPECT_EQ(m_ui->History().back().kind, u"alert"_s);
        EXPECT_TRUE(m_ui->LastText().contains(QString::fromUtf16(r.alerta))) << m_ui->LastText().toStdString();
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
    // The duplicate check is made per type: 222222 already has an assumed row, yet a transferred
    // one is accepted. A negative balance is valid too, and -7,25 is stored as -7.25.
    TFrmCorresponsabilidade aceito(u"T"_s);
    EXPECT_EQ(aceito.windowTitle(), u"Corresponsabilidade Transferida"_s);
    diops::test::Child<QLineEdit>(aceito, u"dbeId_Operadora_ans"_s)->setText(u"222222"_s);
    diops::test::Child<QLineEdit>(aceito, u"dbeSaldo"_s)->setText(u"-7,25"_s);
    Child<QPushButton>(aceito, u"btnOK"_s)->click();
    EXPECT_EQ(aceito.result(), QDialog::Accepted);
    EXPECT_EQ(banco(),
              u"Corresponsabilidade:123456|201204|A|222222|-5\nCorresponsabilidade:123456|201204|T|222222|-7.25"_s);
}

TEST_F(CorrespView, ImportChecksTheFileReviewsAndReplacesTheQuarter)
{
    TornarAtualComContrapartes(u"201204"_s);
    // One row of each type shows how far the import reaches: only rows of the type chosen in the
    // dialog may be replaced.
    db.exec({u"insert into Corresponsabilidade values ('123456', '201204', 'A', '222222', 1)"_s,
             u"insert into Corresponsabilidade values ('123456', '201204', 'T', '222222', 2)"_s});
    TFrmImportarCorresponsabilidade d;
    EXPECT_EQ(Child<QPushButton>(d, u"btnOK"_s)->text(), u"&Importar"_s);
    EXPECT_TRUE(Child<QCheckBox>(d, u"chkSomarAutomatico"_s)->isChecked());
    // Without a file name the dialog stops at its alert, and the same dialog is used for the real
    // import below.
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(m_ui->LastText(), u"Informe o nome do arquivo a ser importado !"_s);

    QTemporaryDir dir;
    const QString nome = dir.filePath(u"corresp.txt"_s);
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two lines for the same operator give 100 + 50 = 150 when summing is on, and the lower case t
    // shows that the type letter is read in either case. The assumed line has to be left out when
    // transferred is chosen.
    f.write("001234;100,00;T\n001234;50;t\n222222;1.234,56;A\n");
    // Closing flushes the buffered text, so the dialog reads a complete file.
    f.close();
    Child<QLineEdit>(d, u"edtNomeArquivo"_s)->setText(nome);
    Child<QRadioButton>(d, u"rdgTransferida"_s)->setChecked(true);
    int revisoes = 0;
    // Stands in for the review window. It sees the lines after filtering and summing, so three
    // file lines have become one, and returning true lets the import go on.
    d.SetRevisar([&](TImportarCorresponsabilidade &imp) {
        ++revisoes;
        EXPECT_FALSE(imp.TemErros());
        EXPECT_EQ(imp.Linhas().size(), 1);
        return true;
    });
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(revisoes, 1);
    EXPECT_EQ(m_ui->LastText(), u"O processo de Importação de Corresponsabilidade foi concluído com Sucesso !"_s);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The old transferred row of 222222 is gone, replaced by 001234 with 150. The assumed row
    // keeps its 1, so the 1.234,56 in the file was not imported.
    EXPECT_EQ(banco(),
              u"Corresponsabilidade:123456|201204|A|222222|1\nCorresponsabilidade:123456|201204|T|001234|150"_s);
}

TEST_F(CorrespView, TheReviewShowsTheErrorsAndBlocksConcluir)
{
    TornarAtualComContrapartes(u"201204"_s);
    TImportarCorresponsabilidade imp;
    // One good line, one with an operator that is not registered, and one blank line, which also
    // counts as an error.
    imp.Ler({u"001234;10;A"_s, u"777777;5;A"_s, QString()});
    TFrmImportarCorresponsabilidadeErro w(imp);
    w.show();
    // Before Preparar the grid lists all three lines; afterwards it is narrowed to the two with
    // errors.
    EXPECT_EQ(Child<QTableWidget>(w, u"cxGridErroCorresponsabilidade"_s)->rowCount(), 3);
    // With errors present, Preparar raises the alert, switches the filter to errors and disables
    // the button that concludes the import.
    w.Preparar();
    EXPECT_EQ(m_ui->LastText(), u"Existem erros que não permitem a importação, você deve corrigir o arquivo."_s);
    EXPECT_TRUE(Child<QRadioButton>(w, u"rdgErros"_s)->isChecked());
    EXPECT_FALSE(Child<QPushButton>(w, u"btnConcluir"_s)->isEnabled());
    ASSERT_EQ(Child<QTableWidget>(w, u"cxGridErroCorresponsabilidade"_s)->rowCount(), 2);
    EXPECT_EQ(Child<QTableWidget>(w, u"cxGridErroCorresponsabilidade"_s)->item(0, 1)->text(), u"2"_s);
    EXPECT_EQ(Child<QPlainTextEdit>(w, u"memErro"_s)->toPlainText(),
              u"Instituição não está cadastrada para Intercâmbio / Corresponsabilidade."_s);
    EXPECT_EQ(Child<QPlainTextEdit>(w, u"memLinha"_s)->toPlainText(), u"777777;5;A"_s);

    std::vector<TKVReportDocument> docs;
    std::vector<QString> nomes;
    // The handler copies the document and refers to local vectors, so it must be unregistered
    // before they go out of scope.
    KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                [&](const TKVReportDocument &doc, const QString &nome) {
                                    docs.push_back(doc);
                                    nomes.push_back(nome);
                                });
    Child<QPushButton>(w, u"btnImprimir"_s)->click();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    ASSERT_EQ(docs.size(), 1u) << m_ui->LastText().toStdString();
    // This report is passed on with an empty file name, unlike the one printed from the main
    // window.
    EXPECT_TRUE(nomes[0].isEmpty());
    // Choosing all lines lifts the filter and brings the valid line back.
    Child<QRadioButton>(w, u"rdgTodos"_s)->setChecked(true);
    EXPECT_EQ(w.LinhasMostradas().size(), 3);
}

} // namespace frm_corresponsabilidade_view_test
