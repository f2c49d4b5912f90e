// The monthly trial-balance import wizard: the extension rules of the first page, the
// monthly XML going straight to the last page, imports of the committed text, workbook
// and monthly XML files, findings of pass 2 accepted and those of passes 1, 3 and 4
// stopping with the stored trial balance unchanged.
#include "framework/net/kv_net_settings.h"
#include "framework/ui/kv_frm_form.h"
#include "monthly/ui/balance/balancete_mensal_importa_view.h"
#include "periods/ui/import/zq_frm_importa_balancete_erro.h"
#include "tests/support/test_files.h"
#include "tests/support/test_mensal.h"
#include "tests/support/ui/test_modal_wait.h"
#include "xml/reading/xml_reading_services.h"
#include "tests/support/ui/test_child.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace balancete_mensal_importa_view_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

// Runs the whole wizard over a stored monthly period. Most tests choose a source and a file, call
// concluir() and then compare the stored trial balance, the message boxes and the error windows
// that were asked for.
class ImportaBalanceteMensal : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        // Reading an XML file goes through registered services, so they must be there before a
        // test imports one.
        XmlReadingServices::Register();
        // A cooperative: the accounts of the synthetic chart have a 7th digit other than 0.
        InserirPeriodo(kReg, kId.right(6), u"COOPM"_s);
        TBalanceteMensalService(kId).CriarBalancetePadrao();
        // A balance that the import files do not have. They bring 120 for this account, so 5
        // afterwards means that nothing was imported.
        Gravar(kId, u"111111111"_s, "5", "0", "0", "5");
        wizard = std::make_unique<TBalanceteMensalImportaView>();
        // Replaces the error window, which would otherwise wait for a user. The argument says
        // whether going on is possible at all; the answer is yes only if it is and the test wants
        // to continue.
        wizard->MostrarErros = [this](bool continuar) {
            janelas.append(continuar);
            return continuar && continuarAoVer;
        };
        wizard->show();
    }
    // Each message box as caption and text in one string, so a single comparison covers both. It
    // is also printed when a wizard step fails.
    QStringList caixas()
    {
        QStringList out;
        for (const auto &s : door.ui().History())
            out << s.caption + u": "_s + s.text;
        return out;
    }
    // The correct trial balance of the fixtures, its lines edited.
    QStringList linhasCorretas() const
    {
        QFile f(DataPath(u"balancete_mensal_123456_202402.csv"_s));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The file ends with a line break, which would give an empty last element if empty parts
        // were kept.
        return QString::fromUtf8(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }
    // Writes the lines back with the same line ends as the original, including the last one. A
    // second call with the default name writes to the same path.
    QString csv(const QStringList &linhas, const QString &nome = u"balancete.csv"_s)
    {
        return WriteFile(pasta.file(nome), (linhas.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    }
    // Walks from the current page to the last one and finishes. The number of steps depends on the
    // source, since XML skips the preview, so the loop follows the page id and does not count.
    void concluir()
    {
        while (wizard->currentId() != TZQFrmImportaBalancete::pgConcluir) {
            const int antes = wizard->currentId();
            wizard->next();
            // A refused page keeps its id, and without this check the loop would never end. The
            // assertion leaves only this helper; the calling test goes on.
            ASSERT_NE(wizard->currentId(), antes) << caixas().join(u'\n').toStdString();
        }
        wizard->button(QWizard::FinishButton)->click();
    }
    TKVCurrency saldoFinal(const QString &conta) { return Conta(kId, conta).saldoFinal; }

    TempFolder pasta;
    std::unique_ptr<TBalanceteMensalImportaView> wizard;
    // One entry for each error window asked for, holding whether going on was offered. No entry
    // means an import without findings.
    QList<bool> janelas;
    // The answer of the simulated user. It has no effect when going on is not offered.
    bool continuarAoVer = true;
};

TEST_F(ImportaBalanceteMensal, CaptionsAndThePeriodOfTheEngine)
{
    EXPECT_EQ(wizard->windowTitle(), u"Importar Balancete Mensal"_s);
    EXPECT_EQ(Child<QRadioButton>(*wizard, u"rbXML"_s)->text(), u"XML Mensal"_s);
    EXPECT_EQ(wizard->OperadoraID, kReg);
    // In the monthly edition this member holds year and month, not a quarter.
    EXPECT_EQ(wizard->Trimestre, u"202402"_s);
    EXPECT_EQ(wizard->RazaoSocial, u"OPERADORA MENSAL"_s);
    EXPECT_EQ(wizard->ZQAppKey, TEdicaoBalancete::Mensal);
    EXPECT_STREQ(TBalanceteMensalImportaView::ConfiguracaoLayoutMensal(TTipoArquivo::tpArqXML),
                 "Mensal/LayoutBalanceteXML");
}

// The text and workbook links show the built-in layout window without an address
// (tests/monthly/ui/import_layouts_test.cpp); the monthly XML has no column layout.
TEST_F(ImportaBalanceteMensal, TheXmlLayoutLinkNamesItsSettingWhenItIsBlank)
{
    // A value in the environment would fill the setting, and then the link would not be blank.
    qunsetenv(KVNetSettings::EnvironmentName("Mensal/LayoutBalanceteXML").toLatin1().constData());
    bool janela = false;
    // Only notes that a layout window was asked for. For XML none may appear; a message naming the
    // setting comes instead.
    wizard->MostrarLayout = [&janela](QDialog &) { janela = true; };
    door.ui().ClearHistory();
    wizard->ExibirLayout(TTipoArquivo::tpArqXML);
    EXPECT_FALSE(janela);
    EXPECT_TRUE(door.ui().LastText().contains(u"Mensal/LayoutBalanceteXML"_s));
}

TEST_F(ImportaBalanceteMensal, ExtensionsAreComparedWithoutCase)
{
    const QString maiusculo = WriteFile(pasta.file(u"BALANCO.CSV"_s), "1;ATIVO;0;0;0;0\r\n");
    const QString planilha = WriteFile(pasta.file(u"balanco.xlsx"_s), "x");
    const QString xml = WriteFile(pasta.file(u"mensal.XML"_s), "<diops/>");
    const QString texto = WriteFile(pasta.file(u"mensal.dat"_s), "x");
    const QString nl = u"\r\n"_s;
    struct Caso {
        QRadioButton *fonte;
        QString arquivo;
        int pagina;     // where Next leads
        QString recusa; // the box of a refused file
    };
    // Accepted files lead to the preview, or straight to the last page for XML. Refused ones stay
    // on the first page with a box listing the allowed extensions. BALANCO.CSV serves twice:
    // accepted as CSV despite its capitals, refused as XML.
    const Caso casos[] = {
        // clang-format off
        {Child<QRadioButton>(*wizard, u"rbCSV"_s), maiusculo, TZQFrmImportaBalancete::pgPreVisualizacao, {}},
        {Child<QRadioButton>(*wizard, u"rbCSV"_s), planilha, TZQFrmImportaBalancete::pgBemVindo,
         u"Arquivo inválido: O arquivo \""_s + planilha + u"\" não possui uma extensão válida."_s + nl +
             u"Extensões permitidas para essa opção: .csv e .txt"_s},
        {Child<QRadioButton>(*wizard, u"rbExcel"_s),
         DataPath(u"balancete_mensal_123456_202402.xls"_s),
         TZQFrmImportaBalancete::pgPreVisualizacao,
         {}},
        {Child<QRadioButton>(*wizard, u"rbExcel"_s),
         DataPath(u"balancete_mensal_123456_202402.xlsx"_s),
         TZQFrmImportaBalancete::pgPreVisualizacao,
         {}},
        {Child<QRadioButton>(*wizard, u"rbExcel"_s), texto, TZQFrmImportaBalancete::pgBemVindo,
         u"Arquivo inválido: O arquivo \""_s + texto + u"\" não possui uma extensão válida."_s + nl +
             u"Extensões permitidas para essa opção: .xls e .xlsx"_s},
        {Child<QRadioButton>(*wizard, u"rbXML"_s), xml, TZQFrmImportaBalancete::pgConcluir, {}},
        {Child<QRadioButton>(*wizard, u"rbXML"_s), maiusculo, TZQFrmImportaBalancete::pgBemVindo,
         u"Arquivo inválido: O arquivo \""_s + maiusculo + u"\" não possui uma extensão válida."_s + nl +
             u"Extensão permitida para essa opção: .xml"_s},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        // Goes back to the first page, as the case before may have ended on a later one.
        wizard->restart();
        // Choosing a source empties the file name, so the name must be entered after this click.
        // The check below depends on the name left over from the case before.
        c.fonte->click();
        EXPECT_TRUE(Child<QLineEdit>(*wizard, u"edtNomeArquivo"_s)->text().isEmpty());
        Child<QLineEdit>(*wizard, u"edtNomeArquivo"_s)->setText(c.arquivo);
        door.ui().ClearHistory();
        wizard->next();
        EXPECT_EQ(wizard->currentId(), c.pagina);
        // An accepted file must bring up no box at all.
        EXPECT_EQ(caixas(), c.recusa.isEmpty() ? QStringList() : QStringList{c.recusa});
    }
}

TEST_F(ImportaBalanceteMensal, CommittedFilesOfEachTypeReplaceTheTrialBalance)
{
    struct Caso {
        QRadioButton *fonte;
        const char *arquivo;
    };
    for (const Caso &c : {Caso{Child<QRadioButton>(*wizard, u"rbCSV"_s), "balancete_mensal_123456_202402.csv"},
                          Caso{Child<QRadioButton>(*wizard, u"rbExcel"_s), "balancete_mensal_123456_202402.xlsx"},
                          Caso{Child<QRadioButton>(*wizard, u"rbExcel"_s), "balancete_mensal_123456_202402.xls"},
                          Caso{Child<QRadioButton>(*wizard, u"rbXML"_s), "balancete_mensal_123456_202402.xml"}}) {
        SCOPED_TRACE(c.arquivo);
        // Puts the old balance back before each file. Without this, the 120 left by the file
        // before would let an import that does nothing pass.
        Gravar(kId, u"111111111"_s, "5", "0", "0", "5");
        wizard->restart();
        c.fonte->click();
        Child<QLineEdit>(*wizard, u"edtNomeArquivo"_s)->setText(DataPath(QString::fromLatin1(c.arquivo)));
        door.ui().ClearHistory();
        concluir();
        EXPECT_EQ(wizard->result(), KVModalResult::mrOk) << caixas().join(u'\n').toStdString();
        EXPECT_TRUE(caixas().contains(u"Importação Concluída: A importação do balancete foi concluída com sucesso"_s))
            << caixas().join(u'\n').toStdString();
        EXPECT_EQ(saldoFinal(u"111111111"_s), V("120"));
        EXPECT_EQ(saldoFinal(u"211111111"_s), V("120"));
        // The number of stored accounts equals the number of lines in the CSV file, so the import
        // replaces the trial balance and leaves no other accounts behind. The same number holds
        // for the workbook and XML files.
        EXPECT_EQ(Linhas(kId).size(), linhasCorretas().size());
        EXPECT_TRUE(janelas.isEmpty());
        // Finishing closes the wizard, so it is shown again for the next file.
        wizard->show();
    }
}

TEST_F(ImportaBalanceteMensal, FindingsOfPassTwoMayBeAccepted)
{
    Child<QLineEdit>(*wizard, u"edtNomeArquivo"_s)
        ->setText(csv(linhasCorretas() + QStringList{u"1111111110;LIVRE;0;0;0;0"_s}));
    // The added account 1111111110 causes the finding. Accepting it imports the rest of the file
    // but leaves out this line, as the checks below show.
    concluir();
    // Exactly one window, and it offered to go on.
    EXPECT_EQ(janelas, QList<bool>{true});
    EXPECT_EQ(wizard->result(), KVModalResult::mrOk) << caixas().join(u'\n').toStdString();
    EXPECT_EQ(saldoFinal(u"111111111"_s), V("120"));
    EXPECT_TRUE(Conta(kId, u"1111111110"_s).conta.isEmpty());
}

TEST_F(ImportaBalanceteMensal, FindingsOfPassesOneThreeAndFourStopWithTheTrialBalanceUnchanged)
{
    // Replaces the line of one account. The semicolon in the comparison matters: without it, 31
    // would also match 311 and the accounts below it.
    const auto trocar = [this](const QString &conta, const QString &linha) {
        QStringList l = linhasCorretas();
        for (QString &x : l)
            if (x.startsWith(conta + u";"_s))
                x = linha;
        return l;
    };
    // Removes just the line of the given account, so its subordinate accounts stay in the file
    // without it.
    const auto sem = [this](const QString &conta) {
        QStringList l = linhasCorretas();
        l.removeIf([&](const QString &x) { return x.startsWith(conta + u";"_s); });
        return l;
    };
    struct Caso {
        const char *nome;
        QStringList linhas;
        bool continuar; // the user answers the error window with continue
    };
    // Each list breaks one rule and is otherwise correct, so the intended pass is the one that
    // reports. In pass 4 the line gives 100 plus 50 less 30, which makes 120, but states 999 as
    // closing balance.
    const QList<Caso> casos = {
        {"pass 1: a line of the wrong shape", linhasCorretas() + QStringList{u"a;b"_s}, false},
        {"pass 3: a synthetic account missing", sem(u"31"_s), false},
        {"pass 4: a wrong closing balance", trocar(u"111111111"_s, u"111111111;CAIXA;100;50;30;999"_s), false},
        {"pass 2 declined", linhasCorretas() + QStringList{u"1111111110;LIVRE;0;0;0;0"_s}, false},
    };
    // Taken once, before the loop, because no case may change the stored rows. A change made by
    // one case would also show in the cases after it.
    const QList<Linha> antes = Linhas(kId);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        janelas.clear();
        continuarAoVer = c.continuar;
        wizard->restart();
        Child<QLineEdit>(*wizard, u"edtNomeArquivo"_s)->setText(csv(c.linhas));
        concluir();
        // Checking ends with the pass that reports, so one window is asked for and no second one
        // follows.
        ASSERT_EQ(janelas.size(), 1);
        EXPECT_EQ(wizard->currentId(), TZQFrmImportaBalancete::pgConcluir);
        // The wizard stays on its last page with the finish button enabled, so the user can
        // correct the file and try again.
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_TRUE(wizard->button(QWizard::FinishButton)->isEnabled());
        EXPECT_EQ(Linhas(kId), antes);
    }
}

TEST_F(ImportaBalanceteMensal, TheErrorWindowRunsInTheMonthlyEdition)
{
    // Starts with the other edition, so the comparison at the end holds only if the error window
    // really opened and had the monthly value.
    TEdicaoBalancete edicao = TEdicaoBalancete::Trimestral;
    // A wizard with its own error window.
    wizard = std::make_unique<TBalanceteMensalImportaView>();
    wizard->show();
    Child<QLineEdit>(*wizard, u"edtNomeArquivo"_s)->setText(csv(linhasCorretas() + QStringList{u"a;b"_s}));
    // Has to be set before concluir(), because the modal window blocks inside the click on the
    // finish button.
    WhenModalOfClass<TZQFrmImportaBalanceteErro>([&](TZQFrmImportaBalanceteErro *erro) {
        edicao = erro->ZQAppKey;
        EXPECT_EQ(erro->Competencia, u"202402"_s);
        EXPECT_EQ(erro->RegistroANS, kReg);
        // Closes the window, otherwise concluir() would never return.
        erro->reject();
    });
    concluir();
    EXPECT_EQ(edicao, TEdicaoBalancete::Mensal);
}

} // namespace balancete_mensal_importa_view_test
