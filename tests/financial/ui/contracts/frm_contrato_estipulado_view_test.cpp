// The stipulated-contract window offscreen from its navigation node, its edit dialog,
// the delete question, the import dialog and the print.
#include "entities/model/entities_services.h"
#include "financial/contracts/importa_contrato_estipulado.h"
#include "financial/ui/contracts/frm_contrato_estipulado.h"
#include "financial/ui/contracts/frm_contrato_estipulado_view.h"
#include "financial/ui/contracts/frm_importar_contrato_estipulado.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/report/kv_report_model.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_view_router.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace frm_contrato_estipulado_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Tests the stipulated-contract window, its edit dialog and its import dialog against the
// Contrato_Estipulado table. The fixture stores two contracts in the current quarter and one in
// the previous quarter, then creates the window from its navigation node. Tests either work on a
// dialog directly or pass a function to DefinirExecutar, which receives the dialog that an action
// of the window opens and returns its result. Each change is checked against a text dump of the
// table, in which the contract of the previous quarter must stay as it was. Questions and alerts
// are read from the fake message layer.
class EstipuladoView : public SecaoViewTest {
protected:
    std::unique_ptr<TFrmContratoEstipuladoView> abrir()
    {
        TornarAtual(u"201904"_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE S.A."_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"12345678000195"_s);
        AddQuarter(db, kOp, u"201903"_s);
        // Of the current quarter's contracts, 222222 has a registered operator and 333333 has
        // none. Contract 5 repeats 222222 in 201903 to reveal any listing, deletion or import that
        // ignores the quarter.
        db.exec(
            {u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('004567', '11222333000181', 'OPERADORA UM', 'S')"_s,
             u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('222222', '77888999000155', 'OPERADORA DOIS', 'S')"_s,
             u"insert into Contrato_Estipulado values (3, '123456', '201904', '222222', 1500.25)"_s,
             u"insert into Contrato_Estipulado values (4, '123456', '201904', '333333', 10)"_s,
             u"insert into Contrato_Estipulado values (5, '123456', '201903', '222222', 30)"_s});
        // The label must match the navigation node letter for letter, since the class to create is
        // looked up from it.
        const QString classe = ClasseDoNo(u"201904"_s, u"Contrato Estipulados"_s);
        EXPECT_EQ(classe, u"TFrmContratoEstipuladoView"_s);
        return Mostrar<TFrmContratoEstipuladoView>(KVViewRegistry::Create(classe));
    }
    QString banco() const { return db.Conteudo({u"Contrato_Estipulado"_s}); }
};

} // namespace

TEST_F(EstipuladoView, ListsEveryCounterpartDeletesAfterAskingAndPrints)
{
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u"Contratos Estipulados"_s);
    QTableWidget *g = Child<QTableWidget>(*w, u"cxGridContratoEstipulado"_s);
    ASSERT_EQ(g->rowCount(), 2);
    // The stored digits 77888999000155 are shown with the CNPJ punctuation.
    EXPECT_EQ(g->item(0, 2)->text(), u"77.888.999/0001-55"_s);
    EXPECT_EQ(g->item(1, 0)->text(), u"333333"_s);
    // A counterpart without a registered operator keeps its line and only loses its name.
    EXPECT_TRUE(g->item(1, 1)->text().isEmpty());
    // 1500.25 + 10 = 1.510,25; the 30 of the previous quarter is left out.
    EXPECT_EQ(Child<QLabel>(*w, u"lblTotal"_s)->text(), u"Total: 1.510,25"_s);
    EXPECT_TRUE(Child<QAction>(*w, u"alImprimir"_s)->isEnabled());

    std::vector<TKVReportDocument> docs;
    std::vector<QString> nomes;
    // Stands in for the preview and keeps what it is given. Unregistering right after the trigger
    // matters because the lambda refers to local vectors.
    KVServiceRegistry::Register(EntitiesServices::ReportPreview, [&](const TKVReportDocument &d, const QString &nome) {
        docs.push_back(d);
        nomes.push_back(nome);
    });
    Child<QAction>(*w, u"alImprimir"_s)->trigger();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    ASSERT_EQ(nomes.size(), 1u) << m_ui->LastText().toStdString();
    // The operator and the quarter are part of the name, with 201904 written as 2019T4.
    EXPECT_TRUE(nomes[0].startsWith(u"Contr_Estipulado_123456_2019T4"_s)) << nomes[0].toStdString();

    // The deletion acts on the current row, here 222222, which the question then names with its
    // balance.
    g->setCurrentCell(0, 0);
    m_ui->QueueAnswer(KVMsg::IdNo);
    Child<QAction>(*w, u"alExcluir"_s)->trigger();
    EXPECT_EQ(m_ui->LastText(),
              u"Deseja excluir o lançamento ?\n\nOperadora: 222222\nNome: OPERADORA DOIS\nSaldo a Receber: 1.500,25"_s);
    EXPECT_EQ(g->rowCount(), 2);
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*w, u"alExcluir"_s)->trigger();
    EXPECT_EQ(banco(),
              u"Contrato_Estipulado:4|123456|201904|333333|10\nContrato_Estipulado:5|123456|201903|222222|30"_s);
    // With the first contract gone, 333333 has moved up to row 0, so the row is chosen again
    // before the next deletion.
    g->setCurrentCell(0, 0);
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*w, u"alExcluir"_s)->trigger();
    EXPECT_EQ(g->rowCount(), 0);
    // Editing and printing need a listed line. Contract 5 does not count, because it belongs to
    // another quarter.
    EXPECT_FALSE(Child<QAction>(*w, u"alEditar"_s)->isEnabled());
    EXPECT_FALSE(Child<QAction>(*w, u"alImprimir"_s)->isEnabled());
}

TEST_F(EstipuladoView, TheDialogLooksUpRefusesAndSaves)
{
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    // This dialog is used only for the lookup and is never confirmed, so nothing it shows is
    // stored.
    TFrmContratoEstipulado novo;
    EXPECT_EQ(novo.windowTitle(), u"Contrato Estipulado"_s);
    // Leaving the field pads 4567 to 004567 before the search, which is why the stored operator is
    // found.
    diops::test::Child<QLineEdit>(novo, u"dbeId_Operadora_ans"_s)->setText(u"4567"_s);
    novo.dbeId_Operadora_ansExit();
    EXPECT_EQ(diops::test::Child<QLineEdit>(novo, u"dbeId_Operadora_ans"_s)->text(), u"004567"_s);
    EXPECT_EQ(diops::test::Child<QLineEdit>(novo, u"edtNome"_s)->text(), u"OPERADORA UM"_s);
    EXPECT_EQ(diops::test::Child<QLineEdit>(novo, u"edtCNPJ"_s)->text(), u"11.222.333/0001-81"_s);
    diops::test::Child<QLineEdit>(novo, u"dbeId_Operadora_ans"_s)->setText(u"999"_s);
    novo.dbeId_Operadora_ansExit();
    EXPECT_EQ(m_ui->History().back().caption, u"Registro ANS não encontrado"_s);
    // 999 becomes 000999 and is shown in the message as 00099-9.
    EXPECT_EQ(m_ui->LastText(),
              u"O Registro ANS informado não foi encontrado na base de dados\n\nRegistro ANS:00099-9"_s);
    // A failed lookup must clear the name left by the previous one, or the dialog would show
    // OPERADORA UM beside a number that is not its own.
    EXPECT_TRUE(diops::test::Child<QLineEdit>(novo, u"edtNome"_s)->text().isEmpty());

    // One broken rule in each row: a counterpart already entered in the quarter, the window's own
    // operator, no number, and a zero amount. The first alert quotes the 3,00 being typed, since
    // the stored balance is 1500.25.
    const struct {
        const char16_t *registro, *valor, *alerta;
    } recusados[] = {
        {u"222222", u"3,00", u"Já existe um Lançamento para esta operadora. Operadora: 222222 Saldo a Receber: 3,00"},
        {u"123456", u"3,00", u"Não pode fazer apontamento para a própria operadora."},
        {u"", u"3,00", u"O código da operadora não foi informado."},
        {u"004567", u"0,00", u"O Valor do Saldo a receber não foi informado."},
    };
    for (const auto &r : recusados) {
        TFrmContratoEstipulado d;
        // The exit handler is not called here, so pressing OK has to catch the problem by itself.
        diops::test::Child<QLineEdit>(d, u"dbeId_Operadora_ans"_s)->setText(QString::fromUtf16(r.registro));
        diops::test::Child<QLineEdit>(d, u"dbeSaldo"_s)->setText(QString::fromUtf16(r.valor));
        m_ui->ClearHistory();
        Child<QPushButton>(d, u"btnOK"_s)->click();
        ASSERT_FALSE(m_ui->History().empty());
        EXPECT_EQ(m_ui->History().back().kind, u"alert"_s);
        EXPECT_TRUE(m_ui->LastText().contains(QString::fromUtf16(r.alerta))) << m_ui->LastText().toStdString();
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
    // The function fills the dialog that alIncluir opens and presses OK. Its return value tells
    // the window whether the contract was saved.
    w->DefinirExecutar([&](QDialog &dlg) {
        auto &d = dynamic_cast<TFrmContratoEstipulado &>(dlg);
        diops::test::Child<QLineEdit>(d, u"dbeId_Operadora_ans"_s)->setText(u"004567"_s);
        diops::test::Child<QLineEdit>(d, u"dbeSaldo"_s)->setText(u"1.234,56"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        return d.result();
    });
    Child<QAction>(*w, u"alIncluir"_s)->trigger();
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridContratoEstipulado"_s)->rowCount(), 3);
    // The new contract is in the first row, as 004567 comes before 222222 in the list.
    Child<QTableWidget>(*w, u"cxGridContratoEstipulado"_s)->setCurrentCell(0, 0);
    // Replaces the function used for the insertion, since editing meets a locked counterpart with
    // its name already filled in.
    w->DefinirExecutar([&](QDialog &dlg) {
        auto &d = dynamic_cast<TFrmContratoEstipulado &>(dlg);
        EXPECT_TRUE(diops::test::Child<QLineEdit>(d, u"dbeId_Operadora_ans"_s)->isReadOnly());
        EXPECT_FALSE(diops::test::Child<QToolButton>(d, u"btnPesquisar"_s)->isEnabled());
        EXPECT_EQ(diops::test::Child<QLineEdit>(d, u"edtNome"_s)->text(), u"OPERADORA UM"_s);
        diops::test::Child<QLineEdit>(d, u"dbeSaldo"_s)->setText(u"7,00"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        return d.result();
    });
    Child<QAction>(*w, u"alEditar"_s)->trigger();
    // The new contract took id 6, and its amount is 7 instead of the 1.234,56 first entered: the
    // edit changed that row and added no other.
    EXPECT_EQ(banco(),
              u"Contrato_Estipulado:3|123456|201904|222222|1500.25\nContrato_Estipulado:4|123456|201904|333333|10\n"
              "Contrato_Estipulado:5|123456|201903|222222|30\nContrato_Estipulado:6|123456|201904|004567|7"_s);
}

TEST_F(EstipuladoView, ImportListsTheLinesInErrorOrReplacesTheQuarter)
{
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    // The folder and both files are removed when dir goes out of scope, so it must outlive the
    // import below.
    QTemporaryDir dir;
    const QString ruim = dir.filePath(u"ruim.txt"_s);
    const QString bom = dir.filePath(u"bom.txt"_s);
    // Each line is a counterpart, a semicolon and an amount. The first file has one line in error,
    // the operator's own number 123456; the second names its second counterpart by CNPJ, which
    // belongs to 222222.
    for (const auto &[nome, conteudo] : {std::pair{ruim, QByteArray("004567;1\n123456;2\n")},
                                         std::pair{bom, QByteArray("004567;1\n77888999000155;2,50\n")}}) {
        // The file object ends with each pass, which closes the file and writes out its content
        // before the import reads it.
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    const QString antes = banco();
    w->DefinirExecutar([&](QDialog &dlg) {
        auto &d = dynamic_cast<TFrmImportarContratoEstipulado &>(dlg);
        EXPECT_EQ(d.windowTitle(), u"Importar Contratos Estipulados"_s);
        // Pressing OK with no file chosen gives the alert and leaves the dialog usable for the two
        // attempts that follow.
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(m_ui->LastText(), u"O Arquivo não foi informado."_s);
        int erros = 0;
        // Replaces the display of the errors. The count is copied out during the call, so imp is
        // not needed afterwards.
        d.MostrarErros = [&](TImportaContratoEstipulado &imp) { erros = imp.Erros().GetErrorsCount(); };
        diops::test::Child<QLineEdit>(d, u"edtNomeArquivo"_s)->setText(ruim);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(erros, 1);
        // The first line of that file was good, yet nothing is stored: one line in error stops the
        // whole import.
        EXPECT_EQ(banco(), antes);
        diops::test::Child<QLineEdit>(d, u"edtNomeArquivo"_s)->setText(bom);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(m_ui->LastText(), u"O processo de Importação foi concluído com Sucesso !"_s);
        return d.result();
    });
    Child<QAction>(*w, u"alImportar"_s)->trigger();
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridContratoEstipulado"_s)->rowCount(), 2);
    // Contracts 3 and 4 of the current quarter give way to the two imported lines, while contract
    // 5 is kept. The CNPJ was turned into 222222 and 2,50 is stored as 2.5.
    EXPECT_EQ(banco(),
              u"Contrato_Estipulado:5|123456|201903|222222|30\nContrato_Estipulado:6|123456|201904|004567|1\n"
              "Contrato_Estipulado:7|123456|201904|222222|2.5"_s);
}

} // namespace frm_contrato_estipulado_view_test
