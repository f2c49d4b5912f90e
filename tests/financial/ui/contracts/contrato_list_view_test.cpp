// The administered-contract window offscreen from its navigation node: both lists,
// the controller's dialog with its refusals, a refused write keeping the dialog open,
// the delete question, the import notice and the print.
#include "entities/model/entities_services.h"
#include "financial/ui/contracts/contrato_edit_view.h"
#include "financial/ui/contracts/contrato_list_view.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_view_router.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace contrato_list_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Runs the administered-contract window against a test database and compares its two lists, its
// dialogs and the Contrato table. The fixture stores the contracts before creating the window from
// its navigation node, so the first listing already includes them. Tests replace the controller's
// Executar callback, which receives each dialog in place of a modal run, and let preencher fill
// the fields and press OK. The dialog's result then flows back to the controller as if a user had
// closed it. Messages land in the fake message layer, cleared where a test must know which dialog
// raised them.
class ContratoView : public SecaoViewTest {
protected:
    std::unique_ptr<TContratoListView> abrir(const QStringList &contratos = {})
    {
        TornarAtual(u"202204"_s);
        // No main window runs here to keep the operator's name and CNPJ, so they are set by hand
        // before anything is printed.
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE S.A."_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"12345678000195"_s);
        // A second quarter, so that a test can store a contract that the window must neither list
        // nor change.
        AddQuarter(db, kOp, u"202201"_s);
        // 222222 is the counterpart with a registered name and CNPJ. Contracts with any other
        // number test the unregistered case.
        db.exec(
            {u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('222222', '77888999000155', 'OPERADORA DOIS', 'S')"_s});
        db.exec(contratos);
        const QString classe = ClasseDoNo(u"202204"_s, u"Contratos Administrados"_s);
        EXPECT_EQ(classe, u"TContratoListView"_s);
        return Mostrar<TContratoListView>(KVViewRegistry::Create(classe));
    }
    QString banco() const { return db.Conteudo({u"Contrato"_s}); }
    // Fills the dialog and presses OK; the dialog's result.
    static int preencher(TContratoEditView &d, const QString &registro, const QString &vidas, const QString &valor)
    {
        // When an existing contract is edited the registration number is locked, so registro is
        // ignored and may be empty.
        if (!diops::test::Child<QLineEdit>(d, u"dbeRegistro_Ans"_s)->isReadOnly()) {
            diops::test::Child<QLineEdit>(d, u"dbeRegistro_Ans"_s)->setText(registro);
            // Setting the text by code moves no focus, so the exit handler that pads and looks up
            // the number is called by hand.
            d.dbeRegistro_AnsExit();
        }
        diops::test::Child<QLineEdit>(d, u"dbeQuantidade_Vida"_s)->setText(vidas);
        diops::test::Child<QLineEdit>(d, u"dbeValor"_s)->setText(valor);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        // A refused OK leaves the dialog unaccepted, so callers compare with QDialog::Accepted to
        // tell a save from a refusal.
        return d.result();
    }
};

// Values in order: id, operator, quarter, counterpart, type, lives and amount. CES puts the
// contract in the stipulated list, CNE in the other.
const QString kCES = u"insert into Contrato values (101, '123456', '202204', '222222', 'CES', 10, 100)"_s;

} // namespace

TEST_F(ContratoView, ASecondStipulatedContractIsRefusedANonStipulatedOneAccepted)
{
    auto w = abrir({kCES});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u"Contratos "_s);
    ASSERT_EQ(Child<QTableWidget>(*w, u"cxGridContratoEstipulado"_s)->rowCount(), 1);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridContratoEstipulado"_s)->item(0, 0)->text(), u"22222-2"_s);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridContratoNaoEstipulado"_s)->rowCount(), 0);
    // With no row in the second list there is nothing to edit, so its action starts disabled.
    EXPECT_FALSE(Child<QAction>(*w, u"actEditContratoNaoEstipulado"_s)->isEnabled());

    QStringList titulos, alertas;
    // Runs in place of the modal dialog; the value returned is what the controller takes as the
    // dialog's result. The lambda captures locals by reference, so it is meant for actions
    // triggered within this test.
    w->Controller().Executar = [&](QDialog &dlg) {
        auto &d = dynamic_cast<TContratoEditView &>(dlg);
        titulos << d.windowTitle();
        m_ui->ClearHistory();
        const int r = preencher(d, u"222222"_s, u"5"_s, u"50,00"_s);
        // An empty entry stands for a dialog that raised no message, which keeps alertas in step
        // with titulos.
        alertas << (m_ui->History().empty() ? QString() : m_ui->LastText());
        return r;
    };
    // Both actions enter the same counterpart, 222222. The first meets the stored CES contract and
    // is refused; the second is accepted because the duplicate check is made within one type.
    Child<QAction>(*w, u"actInsertContratoEstipulado"_s)->trigger();
    Child<QAction>(*w, u"actInsertContratoNaoEstipulado"_s)->trigger();
    EXPECT_EQ(titulos, (QStringList{u"Contrato Estipulado"_s, u"Contrato Não Estipulado"_s}));
    // The alert quotes the amount already stored, 100,00, and not the 50,00 just typed.
    EXPECT_TRUE(
        alertas[0].contains(u"Já existe um Lançamento para esta operadora. Registro ANS: 222222 Valor: 100,00"_s))
        << alertas[0].toStdString();
    EXPECT_TRUE(alertas[1].isEmpty()) << alertas[1].toStdString();
    ASSERT_EQ(Child<QTableWidget>(*w, u"cxGridContratoNaoEstipulado"_s)->rowCount(), 1);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridContratoNaoEstipulado"_s)->item(0, 1)->text(), u"OPERADORA DOIS"_s);
    // The footer counts the new contract alone, so the 10 lives of the stipulated one stay out.
    EXPECT_EQ(Child<QLabel>(*w, u"lblTotalNaoEstipulado"_s)->text(), u"Qt Vidas: 5    Valor: 50,00"_s);
}

TEST_F(ContratoView, TheDialogsRefusalsAndARefusedWriteKeepItOpen)
{
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    // Each row breaks one rule and is otherwise complete, so the alert can be traced to that rule.
    // 123456 is the operator the window works for.
    const struct {
        const char16_t *registro, *vidas, *valor, *alerta;
    } recusados[] = {
        {u"123456", u"1", u"1,00", u"Não pode fazer apontamento para a própria operadora:123456"},
        {u"", u"1", u"1,00", u"O Registro ANS não foi informado."},
        {u"222222", u"0", u"1,00", u"A Quantidade de Vidas não foi informada."},
        {u"222222", u"2", u"", u"O Valor não foi informado."},
    };
    for (const auto &r : recusados) {
        // A new dialog for each case, so no field or result carries over. The id -1 stands for a
        // contract not yet stored.
        TContratoEditView d;
        d.SetParams(-1, u"CES"_s);
        m_ui->ClearHistory();
        EXPECT_NE(
            preencher(d, QString::fromUtf16(r.registro), QString::fromUtf16(r.vidas), QString::fromUtf16(r.valor)),
            QDialog::Accepted);
        ASSERT_FALSE(m_ui->History().empty());
        EXPECT_EQ(m_ui->History().back().kind, u"alert"_s);
        EXPECT_TRUE(m_ui->LastText().contains(QString::fromUtf16(r.alerta))) << m_ui->LastText().toStdString();
    }
    // A type the table cannot hold makes the database refuse the insert.
    TContratoEditView d;
    // The field values are good and pass the dialog's own checks, so the write is attempted and
    // the failure comes from the database.
    d.SetParams(-1, u"XXXX"_s);
    m_ui->ClearHistory();
    EXPECT_NE(preencher(d, u"222222"_s, u"1"_s, u"1,00"_s), QDialog::Accepted);
    EXPECT_TRUE(m_ui->LastText().startsWith(u"Erro ao salvar os dados."_s)) << m_ui->LastText().toStdString();
    // The table started empty, so this covers the four refusals above and the failed insert
    // together.
    EXPECT_EQ(banco(), QString());

    TContratoEditView novo;
    novo.SetParams(-1, u"CNE"_s);
    // A short number is padded with zeros to six digits, 2222 to 002222. That number is not
    // registered, so leaving the field also raises the notice.
    diops::test::Child<QLineEdit>(novo, u"dbeRegistro_Ans"_s)->setText(u"2222"_s);
    novo.dbeRegistro_AnsExit();
    EXPECT_EQ(diops::test::Child<QLineEdit>(novo, u"dbeRegistro_Ans"_s)->text(), u"002222"_s);
    EXPECT_EQ(m_ui->History().back().caption, u"Registro ANS não encontrado"_s);
    // The same dialog recovers after the failed lookup: a registered number fills the CNPJ with
    // its punctuation.
    diops::test::Child<QLineEdit>(novo, u"dbeRegistro_Ans"_s)->setText(u"222222"_s);
    novo.dbeRegistro_AnsExit();
    EXPECT_EQ(diops::test::Child<QLineEdit>(novo, u"edtCNPJ"_s)->text(), u"77.888.999/0001-55"_s);
}

TEST_F(ContratoView, AnUnregisteredCounterpartIsListedEditedByDoubleClickAndPrinted)
{
    // The same counterpart in two quarters, and it has no row in tb_operadora. The line of the
    // current quarter must still be listed, with an empty name, and the other must stay hidden.
    auto w = abrir({u"insert into Contrato values (107, '123456', '202204', '654321', 'CNE', 3, 30)"_s,
                    u"insert into Contrato values (108, '123456', '202201', '654321', 'CNE', 9, 90)"_s});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridContratoEstipulado"_s)->rowCount(), 0);
    ASSERT_EQ(Child<QTableWidget>(*w, u"cxGridContratoNaoEstipulado"_s)->rowCount(), 1);
    EXPECT_TRUE(Child<QTableWidget>(*w, u"cxGridContratoNaoEstipulado"_s)->item(0, 1)->text().isEmpty());
    EXPECT_TRUE(Child<QAction>(*w, u"actPrint"_s)->isEnabled());
    w->Controller().Executar = [&](QDialog &dlg) {
        auto &d = dynamic_cast<TContratoEditView &>(dlg);
        EXPECT_EQ(d.windowTitle(), u"Contrato Não Estipulado"_s);
        // The counterpart cannot change once the contract exists, so both the number and its
        // search button are locked.
        EXPECT_TRUE(diops::test::Child<QLineEdit>(d, u"dbeRegistro_Ans"_s)->isReadOnly());
        EXPECT_FALSE(diops::test::Child<QToolButton>(d, u"btnPesquisar"_s)->isEnabled());
        EXPECT_EQ(diops::test::Child<QLineEdit>(d, u"dbeValor"_s)->text(), u"30,00"_s);
        return preencher(d, QString(), u"4"_s, u"44,00"_s);
    };
    // The signal is emitted directly in place of a mouse event, after Executar is set so that the
    // handler receives the dialog.
    Q_EMIT Child<QTableWidget>(*w, u"cxGridContratoNaoEstipulado"_s)->cellDoubleClicked(0, 1);
    // Only contract 107 moves, from 3 lives and 30 to 4 and 44. Contract 108 shares its
    // counterpart and has to keep its values.
    EXPECT_EQ(banco(), u"Contrato:107|123456|202204|654321|CNE|4|44\nContrato:108|123456|202201|654321|CNE|9|90"_s);

    std::vector<QString> nomes;
    // Takes the place of the preview and notes the report's name. The lambda refers to the local
    // nomes, so it is unregistered before the test ends.
    KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                [&](const TKVReportDocument &, const QString &nome) { nomes.push_back(nome); });
    Child<QAction>(*w, u"actPrint"_s)->trigger();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    ASSERT_EQ(nomes.size(), 1u) << m_ui->LastText().toStdString();
    // Quarter 202204 appears as 2022T4 in the name; checking the start leaves the rest of the name
    // free.
    EXPECT_TRUE(nomes[0].startsWith(u"contrato_administrado_123456_2022T4"_s)) << nomes[0].toStdString();

    Child<QAction>(*w, u"actImport"_s)->trigger();
    EXPECT_EQ(m_ui->LastText(), u"Rotina em desenvolvimento. Aguarde nova versão !"_s);
    EXPECT_EQ(m_ui->History().back().caption, u"Atenção"_s);

    // Deleting works on the current row, so one is chosen first. It stays current after the "No",
    // and the second attempt needs no new choice.
    Child<QTableWidget>(*w, u"cxGridContratoNaoEstipulado"_s)->setCurrentCell(0, 0);
    m_ui->QueueAnswer(KVMsg::IdNo);
    Child<QAction>(*w, u"actDeleteContratoNaoEstipulado"_s)->trigger();
    // The question shows the values saved by the double-click edit, 4 and 44,00, so the list was
    // refreshed after it.
    EXPECT_EQ(m_ui->LastText(),
              u"Deseja excluir o contrato ?\n\nOperadora: 123456\nTrimestre: 202204\nQtd Vidas: 4\nValor: 44,00"_s);
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridContratoNaoEstipulado"_s)->rowCount(), 1);
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*w, u"actDeleteContratoNaoEstipulado"_s)->trigger();
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridContratoNaoEstipulado"_s)->rowCount(), 0);
    // Printing depends on the listed rows: contract 108 is still in the table but belongs to
    // another quarter.
    EXPECT_FALSE(Child<QAction>(*w, u"actPrint"_s)->isEnabled());
    EXPECT_EQ(banco(), u"Contrato:108|123456|202201|654321|CNE|9|90"_s);
}

} // namespace contrato_list_view_test
