// The trial-balance import wizard opened from the main window's "Importar
// Balancete...", as the program registers it, run to the end with a text file,
// a workbook and filed XML of both layouts; the options are stored afterwards.
#include "entities/model/entities_services.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/kv_frm_preview.h"
#include "periods/ui/import/importa_balancete_views.h"
#include "periods/ui/import/zq_frm_importa_balancete.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/zq_main.h"
#include "shell/ui/main/diops_main_view.h"
#include "tests/support/test_importa_balancete.h"
#include "tests/support/test_programa.h"
#include "tests/support/ui/test_widgets.h"
#include "xml/reading/xml_reading_services.h"
#include "tests/support/ui/test_child.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace importa_balancete_janela_principal_test {

using namespace diops::test;
using namespace diops::test::importacao;
using namespace Qt::StringLiterals;

namespace {

const QString kOperadora = u"123455"_s;
// The view registry creates the selection dialog through a factory without arguments, so the
// quarter of the test reaches it through this variable. It must be set before the main window
// opens.
QString g_trimestre;

// The selection dialog: makes the operator and quarter of the test current.
class TSelecaoTeste : public QDialog {
public:
    // Replaces the modal loop: nothing is shown, the quarter is prepared and OK is returned at
    // once, as if the user had chosen it.
    int exec() override
    {
        const auto exec = [](const QString &sql) {
            auto q = KVData::CreateQuery(sql);
            q->SetParam(u"o"_s, kOperadora);
            q->SetParam(u"t"_s, g_trimestre);
            q->ExecSQL(u"preparar o trimestre do teste"_s);
        };
        exec(u"insert into operadora (id_operadora, id_trimestre, nome, cpf_cnpj, id_modalidade) "
             "values (:o, :t, 'OPERADORA DE TESTE', '11222333000181', 'MEDGR')"_s);
        // The options row of the quarter. The import later stores the file name in it, and the
        // text file test reads it back.
        exec(u"insert into opcao (opcaoid, id_operadora, id_trimestre) values (1, :o, :t)"_s);
        TKVApplication::GetInstance()->SetVar(u"id_operadora"_s, kOperadora);
        TKVApplication::GetInstance()->SetVar(u"id_trimestre"_s, g_trimestre);
        return KVModalResult::mrOk;
    }
};

class ImportaBalanceteDaJanelaPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararProgramaDIOPS(pasta.path());
        TZQMain::SetParametros(QStringList());
        // Takes the place of the real selection dialog, so that opening the main window needs no
        // user. The cast gives the lambda the return type QWidget pointer.
        KVViewRegistry::RegisterClass(DiopsViews::TZQFrmSelOperadoraCompetencia,
                                      [] { return static_cast<QWidget *>(new TSelecaoTeste); });
        // This service does nothing here, as the import tests have no use for its result.
        KVServiceRegistry::Register(EntitiesServices::CriarCoberturaAssistencial,
                                    [](const QString &, const QString &) {});
        ImportaBalanceteViews::Register();
        XmlReadingServices::Register();
    }
    void TearDown() override
    {
        // The window goes first, while the views, the services and the connection it may use still
        // exist.
        janela.reset();
        KVViewRegistry::UnRegisterClass(DiopsViews::TZQFrmImportaBalancete);
        KVViewRegistry::UnRegisterClass(DiopsViews::TZQFrmSelOperadoraCompetencia);
        KVServiceRegistry::Unregister(EntitiesServices::CriarCoberturaAssistencial);
        // The members are destroyed after TearDown, so the connection is dropped while the folder
        // object still exists.
        TKVDBConnection::GetInstance()->DeleteConnection(u"default"_s);
        TZQMain::SetPastaPrograma(QString());
        // Returns the parameters to unset, which is not the same as the empty list given in SetUp.
        TZQMain::SetParametros(std::nullopt);
    }
    // Opens the quarter in the main window and imports the file through the wizard.
    void importar(const QString &trimestre, const QString &fonte, const QString &arquivo, bool cabecalho = false)
    {
        g_trimestre = trimestre;
        janela = std::make_unique<TMainView>();
        janela->FormShow();
        janela->FormActivate();
        // Comes after the window has opened, because it is the selection dialog that makes the
        // operator and quarter current.
        CarregarPlanoTeste();
        // Any other modal window (the error window) is closed as its Cancel would.
        wizardMostrouErros = false;
        // Must be arranged before the action is triggered: the wizard is modal, so trigger() does
        // not return until it closes and all the driving has to happen in here.
        WhenModal([&](QWidget *w) {
            auto *wizard = qobject_cast<TZQFrmImportaBalancete *>(w);
            ASSERT_NE(wizard, nullptr);
            aberto = wizard->property("OperadoraID").toString() + u'|' + wizard->property("Competencia").toString();
            // Stands in for the error window: it notes that the wizard wanted to show errors and
            // answers false, as Cancel would.
            wizard->MostrarErros = [this](bool) {
                wizardMostrouErros = true;
                return false;
            };
            Child<QRadioButton>(*wizard, fonte)->click();
            Child<QLineEdit>(*wizard, u"edtNomeArquivo"_s)->setText(arquivo);
            // Moves on page by page. A page that refuses leaves currentId unchanged, and comparing
            // it with the value before next() keeps this from looping forever.
            while (wizard->currentId() != TZQFrmImportaBalancete::pgConcluir) {
                const int antes = wizard->currentId();
                wizard->next();
                // The header option is set as soon as the preview page appears, before the
                // following next() leaves that page.
                if (cabecalho && wizard->currentId() == TZQFrmImportaBalancete::pgPreVisualizacao)
                    Child<QCheckBox>(*wizard, u"chkPrimeiraLinhaCabecalho"_s)->click();
                if (wizard->currentId() == antes) {
                    wizard->reject();
                    return;
                }
            }
            wizard->button(QWizard::FinishButton)->click();
            // If Finish was refused the wizard is still open, and closing it lets the triggered
            // action return.
            if (wizard->isVisible())
                wizard->reject();
        });
        janela->Acao(u"alImportarBalancete"_s)->trigger();
    }
    // Gives one line per message box in the form "caption: text", so a test can search all of them
    // at once and print them on failure.
    QString caixas()
    {
        QStringList out;
        for (const auto &s : door.ui().History())
            out << s.caption + u": "_s + s.text;
        return out.join(u'\n');
    }
    int contas(const QString &trimestre) const
    {
        auto q = KVData::CreateQuery(u"select count(*) from balancete where id_operadora = :o and id_trimestre = :t"_s);
        q->SetParam(u"o"_s, kOperadora);
        q->SetParam(u"t"_s, trimestre);
        q->Open(u"contar o balancete"_s);
        return q->FieldValue(0).toInt();
    }

    TempFolder pasta;
    ScriptedScope door;
    std::unique_ptr<TMainView> janela;
    QString aberto;
    bool wizardMostrouErros = false;
};

} // namespace

TEST_F(ImportaBalanceteDaJanelaPrincipal, TextFileOf201204)
{
    // Written with Windows line ends and in Latin-1, one account per line, so the number of lines
    // is also the number of rows expected in the trial balance.
    const QString csv = WriteFile(pasta.file(u"balancete.txt"_s), (BalanceteCorreto().join(u"\r\n"_s)).toLatin1());
    importar(u"201204"_s, u"rbCSV"_s, csv);
    // The wizard must have received the operator and the quarter from the main window, since the
    // test never hands them to it.
    EXPECT_EQ(aberto, u"123455|201204"_s);
    EXPECT_TRUE(caixas().contains(u"Importação Concluída"_s)) << caixas().toStdString();
    EXPECT_EQ(contas(u"201204"_s), BalanceteCorreto().size());
    // The main window stores the file name for the next import.
    {
        auto q = KVData::CreateQuery(u"select nome_arquivo_balancete from opcao where id_trimestre = '201204'"_s);
        q->Open(u"ler as opções"_s);
        EXPECT_EQ(q->FieldValue(0).toString(), csv);
    }
}

TEST_F(ImportaBalanceteDaJanelaPrincipal, WorkbookOf201603)
{
    // With the header option. The row after the empty one (account 999999999,
    // not in the chart) is read too, so the wizard shows its alerts; cancelled
    // there, the import stores nothing.
    importar(u"201603"_s, u"rbExcel"_s, DataPath(u"balancete_importacao_201603.xlsx"_s), true);
    EXPECT_TRUE(wizardMostrouErros);
    EXPECT_FALSE(caixas().contains(u"Importação Concluída"_s)) << caixas().toStdString();
    // The count covers the whole quarter, so not even the valid rows of the workbook may have been
    // stored.
    EXPECT_EQ(contas(u"201603"_s), 0);
}

TEST_F(ImportaBalanceteDaJanelaPrincipal, FiledXmlOfBothLayouts)
{
    importar(u"201603"_s, u"rbXML"_s, DataPath(u"balancete_importacao_201603.xml"_s));
    EXPECT_TRUE(caixas().contains(u"Importação Concluída"_s)) << caixas().toStdString();
    EXPECT_EQ(contas(u"201603"_s), BalanceteCorreto().size());
}

TEST_F(ImportaBalanceteDaJanelaPrincipal, FiledXmlBefore2016)
{
    importar(u"201204"_s, u"rbXML"_s, DataPath(u"balancete_importacao_201204.xml"_s));
    EXPECT_TRUE(caixas().contains(u"Importação Concluída"_s)) << caixas().toStdString();
    // The older layout must give as many rows as the newer one and the text file, as all three are
    // measured against the same list.
    EXPECT_EQ(contas(u"201204"_s), BalanceteCorreto().size());
}

} // namespace importa_balancete_janela_principal_test
