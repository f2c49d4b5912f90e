// The import wizard of filed financial XML opened from the main window's "Importar
// Arquivo XML Financeiro...", as the program registers it: the folder page's checks,
// the listing with another operator's file in red, "Todos", a run to the end, and a run
// whose second file fails, after which the wizard stays open.
#include "entities/model/entities_services.h"
#include "financial/financial_services.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_settings.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/zq_frm_importa_erro.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/zq_main.h"
#include "shell/ui/main/diops_main_view.h"
#include "tests/support/test_programa.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/test_xml_financeiro.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"
#include "xml/financial/gera_xml_financeiro2016.h"
#include "xml/ui/import/importa_xml_financeiro_view.h"
#include "xml/ui/import/importa_xml_views.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace importa_xml_financeiro_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// The operator the selection dialog makes current; files of kOutra belong to another one and are
// expected to be listed but not markable.
const QString kOperadora = u"123456"_s;
const QString kOutra = u"111111"_s;

// The variable name is derived from the setting's key, so setting and clearing it in the fixture
// always use the same name.
QByteArray envHost() { return KVNetSettings::EnvironmentName(KVNetSettings::RegulatorSite).toLatin1(); }

// The selection dialog: makes the operator and quarter of the test current.
class TSelecaoTeste : public QDialog {
public:
    // Overrides exec so that no dialog appears and no event loop runs: it writes the option row,
    // sets the current operator and quarter, and returns mrOk at once. The later updates and reads
    // of opcao rely on the row inserted here.
    int exec() override
    {
        auto q = KVData::CreateQuery(
            u"insert into opcao (opcaoid, id_operadora, id_trimestre) values (1, :o, '202301')"_s);
        q->SetParam(u"o"_s, kOperadora);
        q->ExecSQL(u"preparar as opções do teste"_s);
        TKVApplication::GetInstance()->SetVar(u"id_operadora"_s, kOperadora);
        TKVApplication::GetInstance()->SetVar(u"id_trimestre"_s, u"202301"_s);
        TKVApplication::GetInstance()->SetVar(u"digito_balancete"_s, u"9"_s);
        return KVModalResult::mrOk;
    }
};

// Fixture that starts the main window on a fresh program folder and drives the import wizard
// through its action. The files to import are written by the program's own generator, and the same
// quarter is then deleted, so rows found after a run come from the import.
class ImportaXmlFinanceiroJanela : public ::testing::Test {
protected:
    // Every file of the folder marked and imported; the window closed when it stays open.
    static void importarTodos(TImportaXMLFinanceiroView &w)
    {
        // No folder is typed here, so the wizard must have opened with one already filled in,
        // which the tests arrange through opcao.pastaimportaxml.
        w.next();
        Child<QCheckBox>(w, u"cbxTodos"_s)->click();
        w.next();
        w.button(QWizard::FinishButton)->click();
        // A successful run closes the wizard by itself. After a failed one it is still visible and
        // has to be rejected, or the modal loop would not end.
        if (w.isVisible())
            w.reject();
    }
    void SetUp() override
    {
        // The environment, program folder, parameters, views and services are all in place before
        // the main window is created, since its start already makes use of the selection dialog
        // registered here.
        qputenv(envHost().constData(), "diops.exemplo.test");
        PrepararProgramaDIOPS(programa.path());
        TZQMain::SetParametros(QStringList());
        // Registered under the name of the real selection dialog, so the window's start gets the
        // test's own, which answers without a user.
        KVViewRegistry::RegisterClass(DiopsViews::TZQFrmSelOperadoraCompetencia,
                                      [] { return static_cast<QWidget *>(new TSelecaoTeste); });
        // Replaces the service with one that does nothing, so these tests do not depend on its
        // effects.
        KVServiceRegistry::Register(EntitiesServices::CriarCoberturaAssistencial,
                                    [](const QString &, const QString &) {});
        FinancialServices::Register();
        ImportaXmlViews::Register();
        janela = std::make_unique<TMainView>();
        janela->FormShow();
        janela->FormActivate();
        // Built after the window's start because it needs the default connection.
        quarter.emplace(conexao());
        // The generated files carry account 121110001 in the market-risk quadro, and an account
        // missing from this list is refused on import. Two tests below empty the list to reach the
        // other outcomes.
        Exec(conexao(),
             {u"insert into RISCO_MERCADO_CONTA (CONTA, DESCRICAO) values ('121110001', 'CONTA DE TESTE')"_s});
        // The boxes of the program's start (a new database) are not the wizard's.
        door.ui().ClearHistory();
    }
    void TearDown() override
    {
        // The helper and the window are released before the registrations and the connection they
        // work with are removed. The rest undoes the process-wide state of SetUp, so that the next
        // test starts clean.
        quarter.reset();
        janela.reset();
        KVViewRegistry::UnRegisterClass(DiopsViews::TImportaXMLFinanceiroView);
        KVViewRegistry::UnRegisterClass(DiopsViews::TZQFrmSelOperadoraCompetencia);
        KVServiceRegistry::Unregister(EntitiesServices::CriarCoberturaAssistencial);
        TKVDBConnection::GetInstance()->DeleteConnection(u"default"_s);
        TZQMain::SetPastaPrograma(QString());
        TZQMain::SetParametros(std::nullopt);
        qunsetenv(envHost().constData());
    }

    // A filing of the quarter written by the program, then the quarter removed again.
    void arquivo(const QString &nome, const QString &operadora, const QString &t, bool quebrado = false)
    {
        // The quarter is created first and then made current for the generator. Afterwards the
        // previous operator is restored and the quarter goes back to 202301, the one chosen by the
        // selection dialog.
        quarter->Trimestre(operadora, t, u"COOPM"_s);
        const QVariant atual = TKVApplication::GetInstance()->GetVar(u"id_operadora"_s);
        TKVApplication::GetInstance()->SetVar(u"id_operadora"_s, operadora);
        TKVApplication::GetInstance()->SetVar(u"id_trimestre"_s, t);
        TGeraXMLFinanceiro2016 xml(t, QString(), pasta.path());
        // An ASSERT leaves just this helper and not the calling test, and it needs a void return
        // type.
        ASSERT_TRUE(xml.GerarXML()) << xml.GetAlertList().ToStringMessage().toStdString();
        TKVApplication::GetInstance()->SetVar(u"id_operadora"_s, atual);
        TKVApplication::GetInstance()->SetVar(u"id_trimestre"_s, u"202301"_s);
        QString texto = xml.GetConteudoStr();
        // Puts a word where a number belongs, so the file is still well-formed XML but its trial
        // balance cannot be imported. It depends on the generator writing exactly this element;
        // with another number format nothing would be replaced and the file would import.
        if (quebrado)
            texto.replace(u"<saldoFinal>1.0</saldoFinal>"_s, u"<saldoFinal>um</saldoFinal>"_s);
        WriteFile(pasta.file(nome), texto.toUtf8());
        // The operator row is deleted last, after the rows filed under it. Without this step the
        // assertions could find the generated rows and take them for imported ones.
        for (const QString &tabela : {u"balancete"_s,
                                      u"tributo_conta"_s,
                                      u"creditos_debitos_crc"_s,
                                      u"fundos_investimentos_crc"_s,
                                      u"risco_mercado"_s,
                                      u"operadora"_s})
            Exec(conexao(),
                 {u"delete from %1 where id_operadora = '%2' and id_trimestre = '%3'"_s.arg(tabela, operadora, t)});
    }

    // Opens the wizard from the main window and runs passo on it while it is modal.
    void abrir(std::function<void(TImportaXMLFinanceiroView &)> passo)
    {
        // The step is handed over before the action is triggered, because trigger does not return
        // until the wizard has closed. That is also why capturing passo by reference is sound.
        WhenModalThenClose([&](QWidget *w) {
            auto *wizard = qobject_cast<TImportaXMLFinanceiroView *>(w);
            ASSERT_NE(wizard, nullptr);
            passo(*wizard);
        });
        janela->Acao(u"actImportaXMLFinanceiro"_s)->trigger();
    }
    // Turns every row into one string: the cells joined by a bar, then a word for red text and one
    // for a row that can be ticked. The first cell is the tick column and has no text, so each
    // string starts with a bar.
    QStringList linhas(const TImportaXMLFinanceiroView &w) const
    {
        QStringList out;
        for (int i = 0; i < Child<QTableWidget>(w, u"cxGridView"_s)->rowCount(); ++i) {
            QStringList celulas;
            for (int c = 0; c < Child<QTableWidget>(w, u"cxGridView"_s)->columnCount(); ++c)
                celulas << Child<QTableWidget>(w, u"cxGridView"_s)->item(i, c)->text();
            // Colour and the ability to be ticked are read from the first column alone, which
            // stands for the row.
            const bool vermelha = Child<QTableWidget>(w, u"cxGridView"_s)->item(i, 0)->foreground().color() == Qt::red;
            const bool marcavel =
                Child<QTableWidget>(w, u"cxGridView"_s)->item(i, 0)->flags().testFlag(Qt::ItemIsUserCheckable);
            out << celulas.join(u'|') + (vermelha ? u" vermelha"_s : QString()) +
                       (marcavel ? u" marcável"_s : QString());
        }
        return out;
    }
    // The pointer belongs to TKVDBConnection and is no longer valid once TearDown has deleted the
    // connection.
    static TKVConnection *conexao() { return TKVDBConnection::GetInstance()->GetConnection(u"default"_s); }
    // Gives the first column of every row as text, in the order the query returns them.
    static QStringList textos(const QString &sql)
    {
        QStringList out;
        for (auto q = KVData::CreateQuery(sql, true, u"ler o resultado do teste"_s); !q->Eof(); q->Next())
            out << q->FieldValue(0).toString();
        return out;
    }
    // The boxes shown so far as "caption: text", in order, so one comparison checks wording, count
    // and sequence.
    QStringList caixas()
    {
        QStringList out;
        for (const auto &s : door.ui().History())
            out << s.caption + u": "_s + s.text;
        return out;
    }
    static void marcar(TImportaXMLFinanceiroView &w, int linha, bool marcado)
    {
        // Sets the state on the item itself instead of clicking, so it reaches one row without
        // touching cbxTodos.
        Child<QTableWidget>(w, u"cxGridView"_s)
            ->item(linha, TImportaXMLFinanceiroView::ColumnMarcado)
            ->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }

    // The program's own folder; pasta is the separate one holding the XML files, so the listing
    // contains nothing but what a test put there.
    TempFolder programa;
    TempFolder pasta;
    ScriptedScope door;
    std::unique_ptr<TMainView> janela;
    // Optional because it cannot be built before SetUp has a connection, and must be released
    // before TearDown deletes it.
    std::optional<XmlFinanceiroQuarter> quarter;
};

} // namespace

TEST_F(ImportaXmlFinanceiroJanela, ListsTheFolderMarksTheCurrentOperatorsFilesAndImportsTheMarkedOne)
{
    arquivo(u"X123456_2023.XML"_s, kOperadora, u"202301"_s);
    arquivo(u"outra_operadora.xml"_s, kOutra, u"202302"_s);
    QFile::copy(DataPath(u"xml_arquivado/financeiro_ate2015_ans.xml"_s), pasta.file(u"antigo_2015.xml"_s));
    // Cut off in the middle of a tag. It is expected to be left out of the listing without a
    // message: four files are in the folder and three rows are listed.
    WriteFile(pasta.file(u"ilegivel.xml"_s), QByteArray("<diops><identific"));

    // Starts at a value that is not mrOk, so a wizard that never opened or stopped at an ASSERT
    // cannot pass the check after the run.
    int resultado = -1;
    WhenModal([&](QWidget *w) {
        auto *wizard = qobject_cast<TImportaXMLFinanceiroView *>(w);
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->windowTitle(), u"Importar Arquivo XML Financeiro"_s);
        // Each refused step leaves the wizard on its page and adds one box: no folder, then an
        // unknown folder, and later no file marked. The list of boxes after the run checks them in
        // this order.
        Child<QLineEdit>(wizard, u"edtPathXml"_s)->clear();
        wizard->next();
        EXPECT_EQ(wizard->currentId(), TImportaXMLFinanceiroView::dxWizardSelecionar);
        Child<QLineEdit>(wizard, u"edtPathXml"_s)->setText(pasta.file(u"nao_existe"_s));
        wizard->next();
        EXPECT_EQ(wizard->currentId(), TImportaXMLFinanceiroView::dxWizardSelecionar);
        Child<QLineEdit>(wizard, u"edtPathXml"_s)->setText(pasta.path());
        wizard->next();
        ASSERT_EQ(wizard->currentId(), TImportaXMLFinanceiroView::dxWizardConfirmar);
        // The current operator's files come first, 2023/01 before 2015/04, and the other
        // operator's 2023/02 last. Quarter 202301 is shown as 2023/01 and operator 123456 as
        // 12345-6.
        EXPECT_EQ(linhas(*wizard),
                  (QStringList{u"|2023/01|12345-6|X123456_2023.XML|S|11.444.777/0001-61 marcável"_s,
                               u"|2015/04|12345-6|antigo_2015.xml|S|11.222.333/0001-81 marcável"_s,
                               u"|2023/02|11111-1|outra_operadora.xml|N|11.444.777/0001-61 vermelha"_s}));
        // A picture is saved only when the variable names a file; ordinary runs skip this.
        const QString imagem = qEnvironmentVariable("DIOPS_SCREENSHOT");
        if (!imagem.isEmpty())
            wizard->grab().save(imagem);
        EXPECT_TRUE(wizard->button(QWizard::NextButton)->isEnabled());
        Child<QCheckBox>(wizard, u"cbxTodos"_s)->click();
        EXPECT_EQ(wizard->Marcados().size(), 2) << "the other operator's file stays unmarked";
        // The second click takes the two marks away again, so the next step meets an empty
        // selection.
        Child<QCheckBox>(wizard, u"cbxTodos"_s)->click();
        wizard->next();
        EXPECT_EQ(wizard->currentId(), TImportaXMLFinanceiroView::dxWizardConfirmar);
        marcar(*wizard, 0, true);
        wizard->next();
        ASSERT_EQ(wizard->currentId(), TImportaXMLFinanceiroView::dxWizardConcluir);
        EXPECT_FALSE(Child<QLabel>(wizard, u"lblAviso"_s)->isHidden());
        wizard->button(QWizard::FinishButton)->click();
        // Read before the reject below, which would overwrite the result with that of a cancelled
        // dialog.
        resultado = wizard->result();
        if (wizard->isVisible())
            wizard->reject();
    });
    janela->Acao(u"actImportaXMLFinanceiro"_s)->trigger();

    EXPECT_EQ(resultado, int(KVModalResult::mrOk));
    EXPECT_EQ(caixas(),
              (QStringList{u"Pasta não informada: A pasta que contém os arquivos XML Não foi informado."_s,
                           u"Pasta não encontrada: A Pasta informada não foi encontrada no sistema."_s,
                           u"Nenhuma opção marcada: Deve ser marcado pelo menos um xml para ser importado"_s,
                           u"Atenção!: Importação concluída com sucesso!"_s}));
    EXPECT_EQ(
        Scalar(conexao(),
               u"select validoubalancete || '|' || origem_balancete from operadora where id_trimestre = '202301'"_s),
        u"N|Importado"_s);
    // The folder typed by the user is kept for the next run, which the following test checks from
    // the other side.
    EXPECT_EQ(Scalar(conexao(), u"select pastaimportaxml from opcao"_s), pasta.path());
}

TEST_F(ImportaXmlFinanceiroJanela, AFailingSecondFileKeepsTheWizardOpenWithItsButtonsAndTheFirstFileImported)
{
    // The broken file is second both by name and from newest to oldest quarter (202301, 201904,
    // 201604), so one file comes before it and one after.
    arquivo(u"a.xml"_s, kOperadora, u"202301"_s);
    arquivo(u"b.xml"_s, kOperadora, u"201904"_s, true);
    arquivo(u"c.xml"_s, kOperadora, u"201604"_s);
    Exec(conexao(), {u"update opcao set pastaimportaxml = '%1'"_s.arg(pasta.path())});
    abrir([&](TImportaXMLFinanceiroView &w) {
        EXPECT_EQ(Child<QLineEdit>(w, u"edtPathXml"_s)->text(), pasta.path()) << "the folder of the last run";
        w.next();
        ASSERT_EQ(Child<QTableWidget>(w, u"cxGridView"_s)->rowCount(), 3);
        Child<QCheckBox>(w, u"cbxTodos"_s)->click();
        w.next();
        w.button(QWizard::FinishButton)->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.currentId(), TImportaXMLFinanceiroView::dxWizardConcluir);
        // The user must be able to go back, try again or give up after the failure, so all three
        // buttons have to be enabled again.
        for (QWizard::WizardButton b : {QWizard::BackButton, QWizard::FinishButton, QWizard::CancelButton})
            EXPECT_TRUE(w.button(b)->isEnabled()) << b;
        EXPECT_FALSE(Child<QLabel>(w, u"lblConcluir"_s)->isHidden());
        w.reject();
    });
    const QStringList vistas = caixas();
    // An ASSERT, because the next check reads the first element.
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(
        vistas[0].startsWith(u"Erro na importação do XML do DIOPS: Ocorreu um erro ao tentar importar a tabela: "
                             u"balancete trimestral"_s))
        << vistas[0].toStdString();
    // The first file stays imported, the failing one is not recorded, and the third, though valid,
    // is not reached.
    EXPECT_EQ(textos(u"select id_trimestre from operadora where origem_balancete = 'Importado'"_s),
              QStringList{u"202301"_s});
    // The failure happens while the trial balance is being imported, so finding no 201904 row
    // shows that nothing of the failed file stays in that table.
    EXPECT_EQ(textos(u"select distinct id_trimestre from balancete"_s), QStringList{u"202301"_s});
}

// A value the file holds and the database cannot take is shown in the list of what was
// not imported; the rest of the file is imported.
TEST_F(ImportaXmlFinanceiroJanela, WhatTheImportCouldNotStoreIsListedAfterTheRun)
{
    arquivo(u"risco.xml"_s, kOperadora, u"202302"_s);
    // The installed list lacks the file's account.
    Exec(conexao(),
         {u"delete from RISCO_MERCADO_CONTA"_s,
          u"insert into RISCO_MERCADO_CONTA (CONTA, DESCRICAO) values ('999999999', 'OUTRA CONTA')"_s});
    Exec(conexao(), {u"update opcao set pastaimportaxml = '%1'"_s.arg(pasta.path())});
    QStringList listados;
    abrir([&](TImportaXMLFinanceiroView &w) {
        // Takes the place of the window that would list the values and copies the rows instead. It
        // is set before the run because the wizard calls it from within importarTodos.
        w.MostrarNaoGravados = [&](TZQImportaErro &erros) {
            TKVMemTable &t = erros.GetDataset();
            for (t.First(); !t.Eof(); t.Next())
                listados << t.FieldByName(u"LinhaConteudo"_s).toString() + u" | "_s +
                                t.FieldByName(u"Mensagem"_s).toString();
            const QString imagem = qEnvironmentVariable("DIOPS_SCREENSHOT_NAO_GRAVADOS");
            if (!imagem.isEmpty()) {
                // The real list window is built just for the picture and shows the same entries;
                // the assertions do not depend on it.
                TZQFrmImportaErro janela(&w);
                janela.TituloRelatorio = u"Valores do XML Financeiro que não foram importados"_s;
                janela.ImportaErro = &erros;
                janela.show();
                janela.grab().save(imagem);
            }
        };
        importarTodos(w);
    });
    EXPECT_EQ(listados,
              QStringList{u"risco.xml: quadroRiscoMercado, conta 121110001 | A conta \"121110001\" não está "
                          u"na lista de contas do risco de mercado; a linha não foi importada."_s});
    // A refused line does not make the run a failure: the success box still appears and the
    // quarter is recorded as imported.
    EXPECT_EQ(caixas(), QStringList{u"Atenção!: Importação concluída com sucesso!"_s});
    EXPECT_EQ(textos(u"select id_trimestre from operadora where origem_balancete = 'Importado'"_s),
              QStringList{u"202302"_s});
}

// Without the market-risk list the file's lines are stored; the list of the run shows
// the one warning that names the missing list.
TEST_F(ImportaXmlFinanceiroJanela, AMissingListIsShownAsAWarningAfterTheRun)
{
    ReferenceFolder referencia;
    arquivo(u"risco.xml"_s, kOperadora, u"202302"_s);
    // The list is left with no rows at all, unlike the previous test, where it holds another
    // account. An empty list cannot show that an account is wrong, so the line is stored.
    Exec(conexao(), {u"delete from RISCO_MERCADO_CONTA"_s});
    Exec(conexao(), {u"update opcao set pastaimportaxml = '%1'"_s.arg(pasta.path())});
    QStringList listados;
    // Starts at -1 so that the expected 0 can come only from the hook having been called.
    int erros = -1;
    abrir([&](TImportaXMLFinanceiroView &w) {
        w.MostrarNaoGravados = [&](TZQImportaErro &lista) {
            erros = lista.GetErrorsCount();
            TKVMemTable &t = lista.GetDataset();
            for (t.First(); !t.Eof(); t.Next())
                listados << t.FieldByName(u"LinhaConteudo"_s).toString();
        };
        importarTodos(w);
    });
    // The warning is a row of the dataset but does not count as an error: one row is listed and
    // the error count is zero.
    EXPECT_EQ(erros, 0);
    EXPECT_EQ(listados, QStringList{u"risco.xml: quadroRiscoMercado"_s});
    EXPECT_EQ(textos(u"select conta_contabil from risco_mercado"_s), QStringList{u"121110001"_s});
}

} // namespace importa_xml_financeiro_view_test
