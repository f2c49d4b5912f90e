/*
 * Tests the windows for an operator's branches: the dialog with its phones, the lookups of
 * municipality and postal code, the list view with its actions, and a link of the import wizard.
 * The dialog takes a row as a map, empty for a new branch, and is filled in and confirmed through
 * its widgets, after which the tables are read back. Messages and questions go to a scripted
 * interface, where answers must be queued before the action that asks. Printing and opening links
 * go through a registry of services, so the tests register their own handlers there and remove
 * them afterwards.
 */
#include "framework/system/framework_services.h"
#include "framework/net/kv_net_settings.h"
#include "registration/ui/branches/frm_dependencia.h"
#include "registration/ui/branches/frm_dependencia_importar.h"
#include "registration/ui/branches/frm_dependencia_view.h"
#include "registration/ui/phones/frm_telefone.h"
#include "registration/ui/registration_views.h"
#include "reports/reports_services.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_servers.h"
#include "database/foltra_model_dados.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_registration_window.h"
#include "tests/support/ui/test_widgets.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTableView>
#include <gtest/gtest.h>

namespace frm_dependencia_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Each test has its own database with one branch, "Filial Centro Ltda", and one phone belonging to
// it through the CNPJ.
class BranchWindows : public ::testing::Test {
protected:
    // The current operator and quarter are set to the same values as in the inserted rows, so the
    // windows find them. The variable cnpj_operadora holds the operator's own CNPJ, which the
    // dialog must refuse for a branch.
    void SetUp() override
    {
        SetCurrent(u"123456"_s, u"202301"_s);
        TKVApplication::GetInstance()->SetVar(u"cnpj_operadora"_s, u"11444777000161"_s);
        InsertOperadora(u"123456"_s, u"202301"_s);
        db.exec(
            {u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo, id_municipio, cep) values"
             u" ('123456', '202301', '11222333000181', 'Filial Centro Ltda', 'Filial', 355030, '01310100')"_s,
             u"insert into dependencia_telefone (dependencia_telefoneid, id_operadora, id_trimestre, cpf_cnpj,"
             u" tipo, ddd, numero) values (1, '123456', '202301', '11222333000181', 'T-Telefone', '11', '12345678')"_s});
    }

    // Fills in a branch that is complete apart from its phones and address lines. The CNPJ and the
    // name are left to the caller, as those are what the refusals turn on.
    static void fill(TfrmDependencia &d, const QString &cnpj, const QString &nome)
    {
        Child<QLineEdit>(d, u"edtCNPJ"_s)->setText(cnpj);
        Child<QLineEdit>(d, u"edtNome"_s)->setText(nome);
        Child<QComboBox>(d, u"cbTipo"_s)->setCurrentText(u"Sucursal"_s);
        Child<QLineEdit>(d, u"edtMunicipio"_s)->setText(u"355030"_s);
        // Setting the text from code does not finish the editing, so the lookup of the
        // municipality has to be called by hand.
        d.AtualizarMunicipio();
        Child<QLineEdit>(d, u"edtCEP"_s)->setText(u"01310200"_s);
    }

    // Returns the row in the form the dialog takes, with column names in lower case. If no branch
    // has that CNPJ the map is empty, and a dialog opened with it would add a new branch instead
    // of editing one.
    QVariantMap storedRow(const QString &cnpj) const
    {
        QSqlQuery q = db.query(u"select * from dependencia where cpf_cnpj = '"_s + cnpj + u"'"_s);
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i).toLower(), q.value(i));
        return m;
    }

    // Area code and number are joined, so "21" and "22223333" read "2122223333".
    QStringList phonesOf(const QString &cnpj) const
    {
        return db.texts(u"select ddd || numero from dependencia_telefone where cpf_cnpj = '"_s + cnpj +
                        u"' order by numero"_s);
    }

    TestDatabase db{TDatabaseContent::Template};
    ScriptedScope scripted;
};

TEST_F(BranchWindows, NewBranchWithAPhone)
{
    Aberto<TfrmDependencia> d{QVariantMap()};
    EXPECT_EQ(Child<QComboBox>(*d, u"cbTipo"_s)->currentText(), u"Outra"_s);
    fill(*d, u"11222333000262"_s, u"Sucursal Sul Ltda"_s);
    // Set up before NovoTelefone, which opens the phone dialog modally and returns only when it is
    // closed. The callback runs meanwhile, fills in the phone and presses OK.
    WhenModal([](QWidget *w) {
        auto *t = qobject_cast<TFrmTelefone *>(w);
        ASSERT_NE(t, nullptr);
        // The phone dialog shows the name typed in the branch dialog, although that branch has not
        // been saved yet.
        EXPECT_EQ(Child<QLineEdit>(*t, u"edtNome"_s)->text(), u"Sucursal Sul Ltda"_s);
        Child<QLineEdit>(t, u"edtDDD"_s)->setText(u"21"_s);
        Child<QLineEdit>(*t, u"edtNumero"_s)->setText(u"22223333"_s);
        Child<QPushButton>(t, u"btnOK"_s)->click();
    });
    d->NovoTelefone();
    // Counts the phones held by the open dialog; the table is read only after OK has stored the
    // branch together with them.
    EXPECT_EQ(d->Telefones().RecordCount(), 1);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.resultado, KVModalResult::mrOk);
    EXPECT_EQ(storedRow(u"11222333000262"_s).value(u"nome"_s).toString(), u"Sucursal Sul Ltda"_s);
    EXPECT_EQ(phonesOf(u"11222333000262"_s), QStringList{u"2122223333"_s});
}

TEST_F(BranchWindows, RefusalsKeepTheDialogOpen)
{
    // The first two cases are caught by a rule and give an alert. On edit the duplicate is met
    // only when the row is written, so there the user sees the message of a failed save.
    struct Case {
        const char *name;
        bool inserindo;
        QString cnpj;
        QString kind;
        QString text;
    } cases[] = {
        // clang-format off
        {"duplicate CNPJ on insert", true, u"11222333000181"_s, u"alert"_s,
         u"Já existe uma Dependência com este CNPJ. Nome: Filial Centro Ltda"_s},
        {"the operator's own CNPJ", true, u"11444777000161"_s, u"alert"_s,
         u"O CNPJ da Dependência deve ser diferente do CNPJ da Operadora"_s},
        {"a CNPJ of another branch on edit", false, u"11222333000181"_s, u"message"_s, u"Erro ao salvar os dados.\n"_s},
        // clang-format on
    };
    // A second branch, so that the edit case has a row of its own whose CNPJ can be changed to
    // that of the first.
    db.exec({u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo, id_municipio, cep) values"
             u" ('123456', '202301', '11222333000262', 'Sucursal Sul Ltda', 'Sucursal', 355030, '01310200')"_s});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted.ui().ClearHistory();
        Aberto<TfrmDependencia> d{c.inserindo ? QVariantMap() : storedRow(u"11222333000262"_s)};
        fill(*d, c.cnpj, u"Outra Razao Ltda"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        // Still -1, so the dialog has stayed open and the user can correct the entry.
        EXPECT_EQ(d.resultado, -1);
        ASSERT_FALSE(scripted.ui().History().empty());
        EXPECT_EQ(scripted.ui().History().back().kind, c.kind);
        EXPECT_TRUE(scripted.ui().History().back().text.contains(c.text)) << scripted.ui().LastText().toStdString();
        EXPECT_EQ(db.count(u"select count(*) from dependencia"_s), 2);
        // The dialog held another name, so this shows that the refused entry did not overwrite the
        // branch owning the CNPJ.
        EXPECT_EQ(storedRow(u"11222333000181"_s).value(u"nome"_s).toString(), u"Filial Centro Ltda"_s);
    }
}

// The inner block closes the first dialog before the stored row is read, so the tick of the second
// one comes from the database and not from a shared window.
TEST_F(BranchWindows, ForeignBranchReopensTicked)
{
    {
        Aberto<TfrmDependencia> d{QVariantMap()};
        fill(*d, QString(), u"Filial Exterior Ltda"_s);
        Child<QCheckBox>(*d, u"chkEstrangeiro"_s)->setChecked(true);
        // Ticking the box locks the CNPJ, and the save below succeeds without one having been
        // typed.
        EXPECT_FALSE(Child<QLineEdit>(*d, u"edtCNPJ"_s)->isEnabled());
        Child<QPushButton>(d, u"btnOK"_s)->click();
        // ASSERT, as without a stored row the second dialog would open empty and say nothing about
        // reopening.
        ASSERT_EQ(d.resultado, KVModalResult::mrOk) << scripted.ui().LastText().toStdString();
    }
    Aberto<TfrmDependencia> d{storedRow(u"00000000000000"_s)};
    EXPECT_TRUE(Child<QCheckBox>(*d, u"chkEstrangeiro"_s)->isChecked());
}

TEST_F(BranchWindows, UnknownMunicipalityIsClearedAndASevenDigitOneKeptByItsSix)
{
    Aberto<TfrmDependencia> d{storedRow(u"11222333000181"_s)};
    // "?" is what the label shows when a code has no municipality; the stored 355030 must
    // therefore give something else.
    EXPECT_NE(Child<QLabel>(*d, u"lblMunicipio"_s)->text(), u"?"_s);
    Child<QLineEdit>(*d, u"edtMunicipio"_s)->setText(u"999999"_s);
    d->AtualizarMunicipio();
    EXPECT_EQ(Child<QLabel>(*d, u"lblMunicipio"_s)->text(), u"?"_s);
    // The field is emptied too, so an unknown code cannot remain and be saved with the branch.
    EXPECT_TRUE(Child<QLineEdit>(*d, u"edtMunicipio"_s)->text().isEmpty());
    // The seven-digit IBGE code is the municipality of the list; with a wrong check digit it is none.
    Child<QLineEdit>(*d, u"edtMunicipio"_s)->setText(u"3550308"_s);
    d->AtualizarMunicipio();
    // The seventh digit is dropped once it has proved right: 3550308 becomes 355030, the form in
    // which the branches store it.
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtMunicipio"_s)->text(), u"355030"_s);
    EXPECT_NE(Child<QLabel>(*d, u"lblMunicipio"_s)->text(), u"?"_s);
    // Differs from the code above only in the check digit. Cutting it to six digits without a
    // check would find 355030 again and hide the typing error.
    Child<QLineEdit>(*d, u"edtMunicipio"_s)->setText(u"3550309"_s);
    d->AtualizarMunicipio();
    EXPECT_EQ(Child<QLabel>(*d, u"lblMunicipio"_s)->text(), u"?"_s);
    EXPECT_TRUE(Child<QLineEdit>(*d, u"edtMunicipio"_s)->text().isEmpty());
}

TEST_F(BranchWindows, PostalCodeFromTheServerAndItsFailure)
{
    // A local server stands in for the real service and asks for this user and password; its port
    // is known only once it runs, so the address is built from it.
    TPythonServer server(u"net_http_server.py"_s, {u"--user"_s, u"u"_s, u"--password"_s, u"p"_s});
    ASSERT_TRUE(server.ok());
    // The client belongs to the shared data module, not to the dialog, so changing its address or
    // password affects an open dialog at its next search.
    TKVAPIServerClient *client = Tdmdb2::Instance()->APIClient();
    ASSERT_NE(client, nullptr);
    client->SetAddress(u"http://127.0.0.1:%1"_s.arg(server.port()));
    client->BasicAuthentication().Username = u"u"_s;
    client->BasicAuthentication().Password = u"p"_s;
    Aberto<TfrmDependencia> d{storedRow(u"11222333000181"_s)};
    // Searches with the postal code of the stored row, 01310100. The answer fills in the street,
    // the district and the municipality.
    d->BuscarCEP();
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtEndereco"_s)->text(), u"Avenida Paulista"_s);
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtBairro"_s)->text(), u"Bela Vista"_s);
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtMunicipio"_s)->text(), u"355030"_s);

    // From here the server refuses the login. The street is overwritten first, so the check can
    // tell a kept entry from one filled in by the earlier answer.
    client->BasicAuthentication().Password = u"errada"_s;
    Child<QLineEdit>(*d, u"edtEndereco"_s)->setText(u"Rua Digitada"_s);
    scripted.ui().ClearHistory();
    d->BuscarCEP();
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtEndereco"_s)->text(), u"Rua Digitada"_s);
    // The failure must be reported as well; keeping the typed street in silence would look like a
    // search without effect.
    EXPECT_FALSE(scripted.ui().History().empty());

    // Without the server's address the user is told where it is set.
    client->SetAddress(QString());
    scripted.ui().ClearHistory();
    d->BuscarCEP();
    EXPECT_EQ(Child<QLineEdit>(*d, u"edtEndereco"_s)->text(), u"Rua Digitada"_s);
    ASSERT_EQ(scripted.ui().History().size(), 1u);
    EXPECT_EQ(scripted.ui().History().front().caption, u"Erro ao tentar carregar dados da nuvem"_s);
    // Compared with the text that the settings themselves supply, so a new wording there does not
    // break the test.
    EXPECT_EQ(scripted.ui().History().front().text, KVNetSettings::APIServerAddressMissing());
}

TEST_F(BranchWindows, ABadPhoneKeepsThePhoneDialogOpen)
{
    Aberto<TfrmDependencia> d{storedRow(u"11222333000181"_s)};
    ASSERT_EQ(d->Telefones().RecordCount(), 1);
    // The phone dialog edits the current record of the set it is given, so a new one has to be
    // appended before it opens.
    d->Telefones().Append();
    Aberto<TFrmTelefone> t{d->Telefones(), u"Filial"_s};
    // One digit where two are needed, and seven below where eight are needed. Both complaints are
    // expected in the same alert, so the check does not stop at the first.
    Child<QLineEdit>(*t, u"edtDDD"_s)->setText(u"1"_s);
    Child<QLineEdit>(*t, u"edtNumero"_s)->setText(u"1234567"_s);
    Child<QPushButton>(t, u"btnOK"_s)->click();
    EXPECT_EQ(t.resultado, -1);
    EXPECT_EQ(scripted.ui().History().back().kind, u"alert"_s);
    EXPECT_TRUE(scripted.ui().LastText().contains(u"O DDD deve conter dois digitos"_s));
    EXPECT_TRUE(scripted.ui().LastText().contains(u"O número do telefone deve conter oito digitos"_s));
    // Cancelling must also take back the record appended above, which is why the count returns to
    // one.
    t->reject();
    EXPECT_EQ(d->Telefones().RecordCount(), 1);
}

TEST_F(BranchWindows, ViewDeletesWithPhonesAndPrintsThroughTheRegistry)
{
    // The view is created by name, which works only after its maker has been registered. The
    // caller owns the new widget, hence the unique_ptr.
    RegistrationViews::Register();
    std::unique_ptr<QWidget> w(KVViewRegistry::Create(DiopsViews::TfrmDependenciaView));
    auto *view = qobject_cast<TfrmDependenciaView *>(w.get());
    ASSERT_NE(view, nullptr);
    view->show();
    EXPECT_EQ(view->RowCount(), 1);
    EXPECT_TRUE(Child<QAction>(*view, u"alExportar"_s)->isEnabled());

    scripted.ui().ClearHistory();
    // No print service is registered yet, so the action cannot print; it has to say which service
    // it lacks instead of doing nothing.
    Child<QAction>(*view, u"alImprimir"_s)->trigger();
    ASSERT_FALSE(scripted.ui().History().empty());
    EXPECT_TRUE(scripted.ui().LastText().contains(u"TReportController.Execute"_s))
        << scripted.ui().LastText().toStdString();
    std::vector<int> pedidos;
    // With a handler in place the same action passes the number of the branch report. The handler
    // keeps a reference to the local list, so it has to be removed before the test ends.
    KVServiceRegistry::Register(ReportsServices::ReportControllerExecute, [&](int r) { pedidos.push_back(r); });
    Child<QAction>(*view, u"alImprimir"_s)->trigger();
    KVServiceRegistry::Unregister(ReportsServices::ReportControllerExecute);
    EXPECT_EQ(pedidos, std::vector<int>{int(TReportName::rptnDependencia)});

    // Queued before the trigger, since the question is answered while the action runs. The first
    // answer is No and must leave the row; the second is Yes and deletes it.
    scripted.ui().QueueAnswer(KVMsg::IdNo);
    Child<QAction>(*view, u"alExcluir"_s)->trigger();
    EXPECT_EQ(view->RowCount(), 1);
    scripted.ui().QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*view, u"alExcluir"_s)->trigger();
    EXPECT_EQ(scripted.ui().History().back().text, u"Deseja excluir a Dependência \"Filial Centro Ltda\" ?"_s);
    EXPECT_EQ(view->RowCount(), 0);
    // Nothing is left to edit or export, so both actions are switched off with the last row.
    EXPECT_FALSE(Child<QAction>(*view, u"alEditar"_s)->isEnabled());
    EXPECT_FALSE(Child<QAction>(*view, u"alExportar"_s)->isEnabled());
    // The phones go with their branch; otherwise they would stay behind under a CNPJ that no
    // branch has.
    EXPECT_EQ(db.count(u"select count(*) from dependencia_telefone"_s), 0);
}

TEST_F(BranchWindows, ViewListsTheNamesInPortugueseOrder)
{
    // Inserted out of order and with an accented initial. A plain comparison of character codes
    // would put "Ética" after "Zona", while Portuguese order treats É like E and places it before
    // "Filial".
    db.exec({u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo) values"
             u" ('123456', '202301', '11444777000161', 'Zona Norte', 'Filial')"_s,
             u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo) values"
             u" ('123456', '202301', '45723174000110', 'Ética Sucursal', 'Sucursal')"_s});
    RegistrationViews::Register();
    std::unique_ptr<QWidget> w(KVViewRegistry::Create(DiopsViews::TfrmDependenciaView));
    auto *view = qobject_cast<TfrmDependenciaView *>(w.get());
    ASSERT_NE(view, nullptr);
    view->show();
    // The rows as the grid shows them, from the top.
    QStringList nomes;
    auto *grade = Child<QTableView>(*view, u"cxGrid"_s);
    for (int r = 0; r < view->RowCount(); ++r) {
        // The index comes from the grid's own model, so row r is the row on the screen. Making it
        // current is what lets LinhaAtual return it.
        grade->setCurrentIndex(grade->model()->index(r, 0));
        nomes << view->LinhaAtual().value(u"nome"_s).toString();
    }
    EXPECT_EQ(nomes, (QStringList{u"Ética Sucursal"_s, u"Filial Centro Ltda"_s, u"Zona Norte"_s}));
}

// The import wizard's "Exibir Layout" opens entry 104 of the link catalogue, or says
// that its address is not set.
TEST_F(BranchWindows, ImportWizardLayoutLinkOpensItsCatalogueEntry)
{
    TFrmDependenciaImportar w;
    QLabel *lblLayout = diops::test::Child<QLabel>(w, u"lblLayout"_s);
    EXPECT_TRUE(lblLayout->text().contains(u"Exibir Layout"_s));
    QStringList abertos;
    // Takes the place of the browser: the addresses are collected instead of opened.
    KVServiceRegistry::Register(KVFrameworkServices::OpenURL, [&abertos](const QString &url) { abertos << url; });
    {
        // The setting holds only within its block, so the case without an address and the one with
        // it do not mix.
        TEnvSetting semEndereco{KVNetSettings::HelpWiki, QString()};
        // Emitting the signal does what a click on the link would do, without having to find its
        // place inside the label.
        Q_EMIT lblLayout->linkActivated(u"#"_s);
        EXPECT_EQ(scripted.ui().LastText(), u"O endereço desta página não está configurado."_s);
    }
    {
        TEnvSetting wiki{KVNetSettings::HelpWiki, u"ajuda.exemplo"_s};
        Q_EMIT lblLayout->linkActivated(u"#"_s);
    }
    // The handler refers to a local list and must not outlive it.
    KVServiceRegistry::Unregister(KVFrameworkServices::OpenURL);
    // Two clicks but one address: the click without a configured host opened nothing.
    ASSERT_EQ(abertos.size(), 1);
    // The setting holds a bare host name, and the scheme is put in front when the address is
    // built.
    EXPECT_TRUE(abertos.first().startsWith(u"https://ajuda.exemplo/"_s)) << abertos.first().toStdString();
    EXPECT_TRUE(abertos.first().contains(u"Depend"_s)) << abertos.first().toStdString();
}

} // namespace frm_dependencia_test
