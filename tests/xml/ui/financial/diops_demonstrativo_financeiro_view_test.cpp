// The financial statement window: the tick list from the shell's menu, the refusals
// before any file is chosen or written, and one PDF of the quadros whose reports
// this version builds, read back with pdfinfo and pdftotext.
#include "tests/support/ui/test_child.h"
#include "xml/ui/financial/diops_demonstrativo_financeiro_view.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "shell/ui/navigation/zq_shell_navigation_views.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/test_xml_tools.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace diops_demonstrativo_financeiro_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// The same id goes into the operator row, the current selection and the inserted balancete rows,
// so the window and its reports all look at one operator.
const QString kOperadora = u"123456"_s;

// Fixture that gives every test a fresh template database, scripted dialogs, a temporary folder
// and, once abrir has run, the window itself. The helpers read m_view, so abrir must come before
// them.
class StatementView : public ::testing::Test {
protected:
    void SetUp() override { ZQShellNavigationViews::Register(); }

    // Prepares the operator row, the current quarter and the application variables before the
    // window is built. The returned reference belongs to m_view and is valid until the next abrir
    // or the end of the test.
    TDemonstrativoFinanceiroView &abrir(const QString &t, const QString &modalidade = u"MEGRP"_s)
    {
        InsertOperadora(kOperadora, t, modalidade, u"MEDHO"_s);
        SetCurrent(kOperadora, t);
        // The report headers read what the main window keeps of the quarter's operator.
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE"_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"11222333000181"_s);
        m_view = std::make_unique<TDemonstrativoFinanceiroView>();
        m_view->show();
        return *m_view;
    }

    QTreeWidgetItem *linha(const QString &texto) const
    {
        // The walk visits the group as well as its quadros and compares column 1 by exact text. A
        // text that matches no row records a failure and gives null, which the callers
        // dereference, so texts must be spelled as in the tree.
        for (QTreeWidgetItemIterator it(Child<QTreeWidget>(*m_view, u"TreeListFinanceiro"_s)); *it; ++it)
            if ((*it)->text(1) == texto)
                return *it;
        ADD_FAILURE() << "no row " << texto.toStdString();
        return nullptr;
    }
    // The quadros all hang under the first top-level item. An empty tree would give null here,
    // which is why the first test asserts the item count before using it.
    QTreeWidgetItem *grupo() const { return Child<QTreeWidget>(*m_view, u"TreeListFinanceiro"_s)->topLevelItem(0); }
    // Only the rows named stay ticked.
    void marcarSomente(const QStringList &textos) const
    {
        // Unticking the group clears its quadros, and ticking a quadro does not tick the group
        // again, so the rows ticked next stay the only ones.
        grupo()->setCheckState(0, Qt::Unchecked);
        for (const QString &t : textos)
            linha(t)->setCheckState(0, Qt::Checked);
    }
    // Lists the states in tree order, with the group's own state first and then those of its
    // quadros.
    std::vector<Qt::CheckState> estados() const
    {
        std::vector<Qt::CheckState> out;
        for (QTreeWidgetItemIterator it(Child<QTreeWidget>(*m_view, u"TreeListFinanceiro"_s)); *it; ++it)
            out.push_back((*it)->checkState(0));
        return out;
    }

    // Members are destroyed in reverse order, so the window goes first, while the folder, the
    // scripted dialogs and the database still exist. Keep m_view last.
    TestDatabase m_db{TDatabaseContent::Template};
    ScriptedScope m_ui;
    TempFolder m_pasta;
    std::unique_ptr<TDemonstrativoFinanceiroView> m_view;
};

TEST_F(StatementView, EveryQuadroStartsTickedAndTicksFollowTheGroup)
{
    TDemonstrativoFinanceiroView &v = abrir(u"202304"_s);
    EXPECT_EQ(v.windowTitle(), u"Relatório Demonstrativo Financeiro"_s);
    EXPECT_EQ(Child<QPushButton>(v, u"btnOK"_s)->text(), u"Salvar em PDF"_s);
    ASSERT_EQ(Child<QTreeWidget>(v, u"TreeListFinanceiro"_s)->topLevelItemCount(), 1);
    EXPECT_EQ(grupo()->text(1), u"XML Financeiro"_s);
    ASSERT_GT(grupo()->childCount(), 5);
    for (Qt::CheckState s : estados())
        EXPECT_EQ(s, Qt::Checked);

    // Unticking one quadro unticks the group and no other quadro.
    linha(u"Balancete Trimestral"_s)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(grupo()->checkState(0), Qt::Unchecked);
    EXPECT_EQ(linha(u"Idade de Saldos"_s)->checkState(0), Qt::Checked);
    // Ticking it again leaves the group alone; ticking the group ticks everything.
    linha(u"Balancete Trimestral"_s)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(grupo()->checkState(0), Qt::Unchecked);
    // The group is still unticked at this point, so this is a real change of state even though the
    // quadros are already ticked. The untick below is what shows a state travelling down from the
    // group to ticked quadros.
    grupo()->setCheckState(0, Qt::Checked);
    for (Qt::CheckState s : estados())
        EXPECT_EQ(s, Qt::Checked);
    grupo()->setCheckState(0, Qt::Unchecked);
    for (Qt::CheckState s : estados())
        EXPECT_EQ(s, Qt::Unchecked);
}

TEST_F(StatementView, NothingTickedOrAReportNotBuiltStopsBeforeAnyFileIsChosen)
{
    abrir(u"201504"_s);
    const QString arquivo = m_pasta.file(u"demonstrativo.pdf"_s);
    grupo()->setCheckState(0, Qt::Unchecked);
    // One file name serves both clicks: the first is expected to stop before asking for a file, so
    // the name is still waiting when the second click may ask.
    m_ui.ui().QueueFileName(arquivo);
    Child<QPushButton>(m_view, u"btnOK"_s)->click();
    ASSERT_EQ(m_ui.ui().History().size(), 1u);
    EXPECT_EQ(m_ui.ui().History().front().caption, u"Atenção"_s);
    EXPECT_EQ(m_ui.ui().History().front().text, u"Você não selecionou nenhum quadro para impressão."_s);

    // Every quadro ticked: a quadro whose report this version does not build stops the
    // run before the file is asked for; when every report is built the file is asked for.
    m_ui.ui().ClearHistory();
    grupo()->setCheckState(0, Qt::Checked);
    Child<QPushButton>(m_view, u"btnOK"_s)->click();
    // No recorded save dialog means the run stopped early, so exactly one refusal must have been
    // shown and no file written. Otherwise the queued name must have become a file.
    if (m_ui.SaveDialogs().isEmpty()) {
        ASSERT_EQ(m_ui.ui().History().size(), 1u);
        EXPECT_TRUE(m_ui.ui().History().front().text.contains(u"não está disponível nesta versão"_s))
            << m_ui.ui().History().front().text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(arquivo));
    } else {
        EXPECT_TRUE(QFileInfo::exists(arquivo));
    }
    // The button has to be usable again whichever way the run ended.
    EXPECT_TRUE(Child<QPushButton>(m_view, u"btnOK"_s)->isEnabled());
}

TEST_F(StatementView, OnePdfOfTheTickedQuadrosWithDataReplacingTheChosenFileOnlyOnYes)
{
    abrir(u"201504"_s);
    // Only the long account code is searched for in the PDF below; a bare 1 would match almost any
    // text.
    for (const char *conta : {"1", "121111111"})
        InsertRow(u"balancete"_s,
                  {{u"id_operadora"_s, kOperadora},
                   {u"id_trimestre"_s, u"201504"_s},
                   {u"id_conta"_s, QString::fromLatin1(conta)},
                   {u"descricao"_s, u"CONTA DE TESTE"_s},
                   {u"saldo_final"_s, u"10"_s}});
    // The cash flow has no rows and adds nothing.
    marcarSomente({u"Balancete Trimestral"_s, u"Idade de Saldos"_s, u"Fluxo de Caixa Trimestral"_s});
    // The old content is plain text and not a PDF. Finding it unchanged proves that No wrote
    // nothing, and pdfinfo accepting the file later proves that Yes replaced it.
    const QString arquivo = WriteFile(m_pasta.file(u"DIOPS_Demonstrativo_Financeiro_201504.pdf"_s), "antigo");

    // No to the replace question: the old file stays and nothing is produced.
    m_ui.ui().QueueFileName(arquivo);
    m_ui.ui().QueueAnswer(KVMsg::IdNo);
    Child<QPushButton>(m_view, u"btnOK"_s)->click();
    EXPECT_EQ(ReadFile(arquivo), QByteArray("antigo"));
    ASSERT_EQ(m_ui.ui().History().size(), 1u);
    EXPECT_EQ(m_ui.ui().History().front().text,
              u"O Arquivo \"%1\" já existe. \r\n\r\nDeseja sustituir ?"_s.arg(arquivo));
    // That question is the only one: the file dialog does not ask too.
    ASSERT_FALSE(m_ui.SaveDialogs().isEmpty());
    EXPECT_FALSE(m_ui.SaveDialogs().back().perguntaNoDialogo);

    // Clearing the history makes the count of two below refer to the second run alone.
    m_ui.ui().ClearHistory();
    m_ui.ui().QueueFileName(arquivo);
    // The answers are used in the order they are queued: Yes to replacing the file, then No to
    // opening the finished PDF, which keeps the test from starting a reader.
    m_ui.ui().QueueAnswer(KVMsg::IdYes);
    m_ui.ui().QueueAnswer(KVMsg::IdNo);
    Child<QPushButton>(m_view, u"btnOK"_s)->click();
    ASSERT_EQ(m_ui.ui().History().size(), 2u) << m_ui.ui().History().back().text.toStdString();
    EXPECT_EQ(m_ui.ui().History().back().caption, u"Arquivo gerado com sucesso"_s)
        << m_ui.ui().History().back().text.toStdString();
    EXPECT_EQ(m_ui.ui().History().back().text,
              u"O arquivo PDF foi gerado com sucesso:\r\n"_s + arquivo +
                  u"\r\n\r\nDeseja abrir o arquivo agora? (É necessário ter um programa leitor de PDF instalado.)"_s);
    EXPECT_TRUE(Child<QLabel>(*m_view, u"lblAction"_s)->isHidden());

    // A zero exit code means the tool could parse the file as a PDF.
    const TToolResult info = RunTool(u"pdfinfo"_s, {arquivo});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // The final dash sends the extracted text to standard output, where it can be searched without
    // a second file.
    const TToolResult texto = RunTool(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    ASSERT_EQ(texto.exitCode, 0) << texto.err.toStdString();
    const QString pdf = QString::fromUtf8(texto.out);
    EXPECT_TRUE(pdf.contains(u"121111111"_s)) << texto.out.left(400).toStdString();
    EXPECT_TRUE(pdf.contains(u"DISTRIBUIÇÃO DOS SALDOS DE CONTA A PAGAR"_s)) << texto.out.left(400).toStdString();
    EXPECT_FALSE(pdf.contains(u"FLUXO DE CAIXA"_s, Qt::CaseInsensitive));
    // The trial balance comes first, as in the tree.
    EXPECT_LT(pdf.indexOf(u"121111111"_s), pdf.indexOf(u"DISTRIBUIÇÃO DOS SALDOS"_s));
}

// Asks the static PassosDoQuadro directly, so neither a window nor an operator row is set up.
TEST_F(StatementView, AdministratorsAndOthersGetTheirOwnContractReports)
{
    // Collects the module names of the steps in the order they would run. An empty list means the
    // quadro has no report for that quarter and kind of operator.
    const auto modulos = [](int quadro, bool adm) {
        QStringList nomes;
        for (const auto &p : TDemonstrativoFinanceiroView::PassosDoQuadro(quadro, u"202304"_s, adm))
            nomes << p.Modulo;
        return nomes;
    };
    EXPECT_EQ(modulos(8, true), QStringList{u"TRptContratoEstipulado"_s});
    EXPECT_EQ(modulos(24, true), QStringList{u"TrptCPRepassar"_s});
    EXPECT_EQ(modulos(41, true), QStringList{u"TRptContrato"_s});
    EXPECT_TRUE(modulos(29, true).isEmpty());
    // Quadros 8, 24 and 41 have a report for administrators alone, while 29 is the reverse: empty
    // with adm true, one module with adm false.
    for (int q : {8, 24, 41})
        EXPECT_TRUE(modulos(q, false).isEmpty()) << q;
    EXPECT_EQ(modulos(29, false), QStringList{u"TrptQuadroAnalitico"_s});
    // The coverage module by year, and the two CRC reports in order.
    const auto cobertura = [](const char *t) {
        return TDemonstrativoFinanceiroView::PassosDoQuadro(7, QString::fromLatin1(t), false).at(0).Modulo;
    };
    EXPECT_EQ(cobertura("201502"), u"TRptCoberturaAssistencial"_s);
    EXPECT_EQ(cobertura("201602"), u"TRptCoberturaAssistencial2016"_s);
    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    EXPECT_EQ(modulos(36, false), (QStringList{u"TRptCreditosDebitosCRC"_s, u"TRptFundosInvestimentosCRC"_s}));
    EXPECT_TRUE(modulos(44, false).isEmpty());
}

} // namespace

} // namespace diops_demonstrativo_financeiro_view_test
