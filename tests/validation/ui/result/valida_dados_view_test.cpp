// The window shared by the validation windows, driven by a run of its own whose
// findings each test scripts: counters, the completed flag and the automatic mode as a
// caller reads them through the view router, the filter, the memo, the printout and
// the plain list of findings.
#include "validation/ui/result/valida_dados_view.h"

#include "entities/model/entities_services.h"
#include "framework/data/kv_application_vars.h"
#include "framework/report/kv_report_layout.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_view_router.h"
#include "shell/core/diops_validacao_view.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/shell_services.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/test_validacao.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_modal_wait.h"
#include "tests/support/ui/test_widgets.h"
#include "validation/result/zq_tb_valida_erro.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

namespace valida_dados_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;
using namespace diops::test::validacao;

// What one scripted run finds; nullopt: the run did not complete.
using TRodada = std::optional<std::vector<Achado>>;

// The message breaks its line with CR LF on purpose: the memo test expects the same text back with
// a bare LF, and the printout test looks only for the first line.
const Achado kErro{
    QStringLiteral("Erro"), QStringLiteral("Balancete"), QStringLiteral("O saldo final diverge.\r\nConta 1")};
const Achado kAviso{
    QStringLiteral("Aviso"), QStringLiteral("Fluxo Caixa"), QStringLiteral("O fluxo não foi preenchido.")};
// Shares its kind with kAviso and its section with kErro, so a sort by kind and then section can
// be told apart from the scripted order: kErro, kAviso, kAviso2 goes in and kAviso2, kAviso, kErro
// comes out.
const Achado kAviso2{QStringLiteral("Aviso"), QStringLiteral("Balancete"), QStringLiteral("Conta sem movimento.")};

// The script is global because the view router builds the window from its registered name alone,
// which leaves no argument to pass the findings through. Runs are consumed from the front.
std::deque<TRodada> g_rodadas;
// Number of calls to Validar, whether or not the run completed. Tests that open several windows in
// a loop set it back to zero themselves, since they compare it with an exact count.
int g_execucoes = 0;

// Each run takes the next scripted findings.
class TJanelaRoteiro : public TValidaDadosView {
public:
    TJanelaRoteiro() : TValidaDadosView(QStringLiteral("Validar o Roteiro")) {}

protected:
    // Stands in for the validation proper; the base class calls it once per run. With the script
    // used up, the run completes with no findings, so a test that wants a run that does not
    // complete has to script std::nullopt explicitly.
    std::optional<TAchadosValidacao> Validar() override
    {
        // Counted before the script is read, so that a run that does not complete is counted too:
        // the "não concluída" case of the automatic mode expects 1.
        ++g_execucoes;
        // A copy, not a reference: the pop below destroys the front element, while the findings
        // are still needed afterwards.
        TRodada rodada = g_rodadas.empty() ? TRodada(std::vector<Achado>{}) : g_rodadas.front();
        if (!g_rodadas.empty())
            g_rodadas.pop_front();
        // The empty optional is the only sign of an incomplete run; an empty list of findings
        // means a completed run that found nothing, and the window sets Concluida differently for
        // the two.
        if (!rodada)
            return std::nullopt;
        // The findings are added in scripted order, with no sorting here, so the order the tests
        // see in the grid is not the work of this class.
        TZQTBValidaErro tabela;
        for (const Achado &a : *rodada)
            tabela.AdicionarErro(a.tipo, a.quadro, a.erro, a.chave);
        return TAchadosValidacao::Tomar(tabela);
    }
};

// The router's key for the scripted window. SetUp registers it, the tests create dialogs by it,
// and TearDown has to remove the same name.
const QString kNome = QStringLiteral("TJanelaRoteiroTeste");

// Fixture for the window tests: it registers the scripted window under its name, replaces the
// report preview with a recorder and holds the scripted user interface that collects the messages
// shown.
class ValidaDadosJanela : public ValidacaoTest {
protected:
    // The script and the run counter outlive a test because they are globals, so they are cleared
    // here; otherwise runs left over from one test would feed the next one.
    void SetUp() override
    {
        ValidacaoTest::SetUp();
        g_rodadas.clear();
        g_execucoes = 0;
        TKVApplication *app = TKVApplication::GetInstance();
        // Not mere setup: the printout test looks for this name in the text of the page.
        app->SetVar(KVAppVars::NomeOperadora, QStringLiteral("OPERADORA DE TESTE S.A."));
        app->SetVar(KVAppVars::CnpjOperadora, QStringLiteral("11222333000181"));
        KVViewRegistry::RegisterClass<TJanelaRoteiro>(kNome);
        // Printing ends in this recorder instead of a preview window, so a test can count the
        // documents and lay them out itself. The lambda holds the fixture's address, which is why
        // TearDown must unregister it before the fixture goes away.
        KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                    [this](const TKVReportDocument &d, const QString &) { previas.push_back(d); });
    }
    void TearDown() override
    {
        KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
        KVViewRegistry::UnRegisterClass(kNome);
    }

    // The window as the main window opens it, shown.
    std::unique_ptr<TValidaDadosView> Abrir()
    {
        // The router hands back a plain QDialog; ownership moves to a pointer of the concrete type
        // so that tests can reach its members. The window is shown without a modal loop, so the
        // test keeps control and does the clicking itself, and opening it starts no run.
        std::unique_ptr<QDialog> d = TKVViewRouter::CreateDialog(kNome);
        std::unique_ptr<TValidaDadosView> w(qobject_cast<TValidaDadosView *>(d.release()));
        w->show();
        return w;
    }

    // The window lists the kind in lower case: "Aviso" in the script is compared as "aviso". The
    // argument is taken by value, which leaves the shared constants unchanged.
    static Achado Minusculo(Achado a)
    {
        a.tipo = a.tipo.toLower();
        return a;
    }

    // Must stay declared before ui, which is initialised from it: members are initialised in the
    // order of their declaration.
    ScriptedScope door;
    TKVScriptedUserInterface *ui = &door.ui();
    // Documents sent to the preview, in order of printing. Empty means that nothing was printed.
    std::vector<TKVReportDocument> previas;
};

// A user's double click on a cell: press, release, double click, release.
void clicarDuasVezes(TKVGridView &grade, int linha, int coluna)
{
    // An item view receives its mouse events in the viewport, and visualRect answers in the
    // viewport's coordinates, so both the target and the point are taken from there. The area is
    // used again after the double click, so the grid must survive whatever that click sets off.
    QWidget *area = grade.viewport();
    const QPointF ponto = grade.visualRect(grade.model()->index(linha, coluna)).center();
    const QPointF global = area->mapToGlobal(ponto);
    for (QEvent::Type tipo : {QEvent::MouseButtonPress,
                              QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // For a release the left button is still the cause of the event but is no longer held,
        // hence NoButton in the set of pressed buttons.
        QMouseEvent e(tipo,
                      ponto,
                      global,
                      Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        // Delivered synchronously: when the function returns, the window has already reacted, and
        // the caller can check the outcome at once without running an event loop.
        QApplication::sendEvent(area, &e);
    }
}

// The state before any run. The two filters by kind are disabled and only "Tudo" is chosen, while
// the operator and the quarter are already filled in from the test's context.
TEST_F(ValidaDadosJanela, OpensUnvalidatedWithOnlyTudoAndCountersAtZero)
{
    auto w = Abrir();
    EXPECT_EQ(g_execucoes, 0);
    EXPECT_TRUE(Child<QRadioButton>(*w, u"rdgTudo"_s)->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(*w, u"rdgErro"_s)->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>(*w, u"rdgAviso"_s)->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*w, u"btnValidar"_s)->isEnabled());
    EXPECT_EQ(Child<QPushButton>(*w, u"btnFechar"_s)->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(Child<QLabel>(*w, u"pnQtdErros"_s)->text(), QStringLiteral("0"));
    EXPECT_EQ(Child<QLabel>(*w, u"pnQtdAvisos"_s)->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->Concluida());
    EXPECT_EQ(w->idOperadora, kOp);
    EXPECT_EQ(w->idTrimestre, tri_);
}

// One window goes through four runs in a row, so anything left over from an earlier run would show
// up in the counters, the rows or the completed flag of the next.
TEST_F(ValidaDadosJanela, EveryRunStartsFromNothingAndCountsOnlyWhatItFound)
{
    // The order matters: three findings come first so that the empty run must clear them, then the
    // incomplete run must take back the completed flag, and the last run shows that an incomplete
    // one does not block those after it.
    g_rodadas = {
        std::vector<Achado>{kErro, kAviso, kAviso2}, std::vector<Achado>{}, std::nullopt, std::vector<Achado>{kAviso}};
    struct Depois {
        int erros, avisos, linhas;
        bool concluida;
    };
    // Expected state after each run, in the order of the script. For the first, kErro plus two
    // warnings gives 1 error, 2 warnings and 3 rows.
    const Depois esperado[] = {{1, 2, 3, true}, {0, 0, 0, true}, {0, 0, 0, false}, {0, 1, 1, true}};
    auto w = Abrir();
    for (const Depois &d : esperado) {
        // Evaluated before the click, so the number in a failure message is zero-based: 0 stands
        // for the first run.
        SCOPED_TRACE(g_execucoes);
        Child<QPushButton>(*w, u"btnValidar"_s)->click();
        // The same result is read in the ways it is offered: public fields, labels, shown rows,
        // and the property that a caller holding only a QDialog uses. They have to agree after
        // every run.
        EXPECT_EQ(w->Erro, d.erros);
        EXPECT_EQ(w->Aviso, d.avisos);
        EXPECT_EQ(Child<QLabel>(*w, u"pnQtdErros"_s)->text(), QString::number(d.erros));
        EXPECT_EQ(Child<QLabel>(*w, u"pnQtdAvisos"_s)->text(), QString::number(d.avisos));
        EXPECT_EQ(int(w->LinhasMostradas().size()), d.linhas);
        EXPECT_EQ(w->Concluida(), d.concluida);
        EXPECT_EQ(w->property(DiopsValidacaoView::Concluida).toBool(), d.concluida);
    }
    // The last run found one warning and no error, yet both filters are enabled: having no finding
    // of a kind does not disable its filter.
    EXPECT_TRUE(Child<QRadioButton>(*w, u"rdgErro"_s)->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>(*w, u"rdgAviso"_s)->isEnabled());
}

TEST_F(ValidaDadosJanela, TheFilterShowsOneKindAndTheMemoTheWholeMessage)
{
    g_rodadas = {std::vector<Achado>{kErro, kAviso, kAviso2}};
    auto w = Abrir();
    Child<QPushButton>(*w, u"btnValidar"_s)->click();
    // Warnings before errors, sections in alphabetical order within a kind.
    EXPECT_EQ(AchadosMostrados(*w), (std::vector<Achado>{Minusculo(kAviso2), Minusculo(kAviso), Minusculo(kErro)}));
    // Nobody has selected a row yet. The memo already shows the first row, so the run itself must
    // leave that row current.
    EXPECT_EQ(Child<QPlainTextEdit>(*w, u"mmErro"_s)->toPlainText(), kAviso2.erro);
    Child<QRadioButton>(*w, u"rdgErro"_s)->click();
    EXPECT_EQ(AchadosMostrados(*w), std::vector<Achado>{Minusculo(kErro)});
    // The scripted CR LF comes back as a single LF, because toPlainText separates lines with "\n".
    // The memo also followed the change of filter without a click in the grid.
    EXPECT_EQ(Child<QPlainTextEdit>(*w, u"mmErro"_s)->toPlainText(), QStringLiteral("O saldo final diverge.\nConta 1"));
    Child<QRadioButton>(*w, u"rdgAviso"_s)->click();
    EXPECT_EQ(AchadosMostrados(*w), (std::vector<Achado>{Minusculo(kAviso2), Minusculo(kAviso)}));
    auto *grade = Child<TKVGridView>(*w, u"cxGridValida"_s);
    // Under the warnings filter, row 0 is kAviso2 and row 1 is kAviso. Moving the current index is
    // enough to refresh the memo; no mouse event is involved.
    grade->setCurrentIndex(grade->model()->index(1, 2));
    EXPECT_EQ(Child<QPlainTextEdit>(*w, u"mmErro"_s)->toPlainText(), kAviso.erro);
    Child<QRadioButton>(*w, u"rdgTudo"_s)->click();
    EXPECT_EQ(AchadosMostrados(*w).size(), 3u);
    // The counters count the run, not the filter.
    EXPECT_EQ(Child<QLabel>(*w, u"pnQtdErros"_s)->text(), QStringLiteral("1"));
}

// Prints with the error filter on, so one of the three findings should reach the paper, then reads
// the laid-out page as text and by bands.
TEST_F(ValidaDadosJanela, ThePrintoutHasTheHeaderAndTheRowsTheFilterShows)
{
    g_rodadas = {std::vector<Achado>{kErro, kAviso, kAviso2}};
    auto w = Abrir();
    Child<QPushButton>(*w, u"btnValidar"_s)->click();
    Child<QRadioButton>(*w, u"rdgErro"_s)->click();
    Child<QPushButton>(*w, u"btnPrint"_s)->click();
    ASSERT_EQ(previas.size(), 1u);
    // The recorder receives only the document; it has to be laid out into pages before its text
    // and bands can be read.
    const TKVReportPages paginas = KVReportPrepare(previas.front());
    ASSERT_EQ(paginas.Count(), 1);
    const QString texto = paginas.Pages.front().Text();
    EXPECT_TRUE(texto.contains(QStringLiteral("ERROS E/OU AVISOS - VALIDAÇÃO DE DADOS"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("OPERADORA DE TESTE S.A."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Competência: 2018T2"))) << texto.toStdString();
    // Rows and column captions are separate bands, so the count of 1 covers findings alone and is
    // not disturbed by the header.
    const QStringList linhas = paginas.Pages.front().BandsOf(QStringLiteral("row"));
    ASSERT_EQ(linhas.size(), 1) << texto.toStdString();
    EXPECT_TRUE(linhas.front().contains(QStringLiteral("Erro"))) << linhas.front().toStdString();
    EXPECT_TRUE(linhas.front().contains(QStringLiteral("O saldo final diverge."))) << linhas.front().toStdString();
    // Searched in the whole page and not just in the row band, so the filtered-out warning may not
    // turn up anywhere else either.
    EXPECT_FALSE(texto.contains(kAviso.erro));
    const QStringList colunas = paginas.Pages.front().BandsOf(QStringLiteral("captions"));
    ASSERT_FALSE(colunas.isEmpty());
    for (const char *c : {"Tipo", "Quadro", "Erro"})
        EXPECT_TRUE(colunas.front().contains(QLatin1String(c))) << colunas.front().toStdString();
}

// Covers two ways of having nothing to print: before any run, and after a run whose only finding,
// a warning, is hidden by the error filter. Each attempt gives one message, hence two in the
// history and no recorded document.
TEST_F(ValidaDadosJanela, NothingShownIsNothingToPrint)
{
    g_rodadas = {std::vector<Achado>{kAviso}};
    auto w = Abrir();
    Child<QPushButton>(*w, u"btnPrint"_s)->click();
    Child<QPushButton>(*w, u"btnValidar"_s)->click();
    Child<QRadioButton>(*w, u"rdgErro"_s)->click();
    Child<QPushButton>(*w, u"btnPrint"_s)->click();
    EXPECT_TRUE(previas.empty());
    ASSERT_EQ(ui->History().size(), 2u);
    for (const auto &s : ui->History()) {
        EXPECT_EQ(s.caption, QStringLiteral("Atenção"));
        EXPECT_EQ(s.text, QStringLiteral("Não existem dados para imprimir"));
    }
}

// Plays the caller's part in automatic mode: create the dialog by name, set the property, run it
// modally, then read the outcome through properties. A completed run is not enough to go on; the
// user must also have pressed "Continuar >>".
TEST_F(ValidaDadosJanela, InAutomaticModeOnlyContinuarAfterACompletedRunWithoutErrorsLetsTheCallerGoOn)
{
    struct Caso {
        const char *nome;
        TRodada rodada;
        int erro, aviso;
        bool concluida, podeContinuar;
    };
    // podeContinuar needs both a completed run and zero errors. "com erros" completes but has 1
    // error, so false; "só avisos" has 2 warnings and no error, so true; "não concluída" has zero
    // errors too but did not complete, so false.
    const Caso casos[] = {
        {"com erros", std::vector<Achado>{kErro, kAviso}, 1, 1, true, false},
        {"só avisos", std::vector<Achado>{kAviso, kAviso2}, 0, 2, true, true},
        {"sem achados", std::vector<Achado>{}, 0, 0, true, true},
        {"não concluída", std::nullopt, 0, 0, false, false},
    };
    // How the user ends the window: Cancelar, or "Continuar >>" where it is offered.
    for (const bool clicaContinuar : {false, true})
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (clicaContinuar ? " / Continuar" : " / Cancelar"));
            // A button that is not offered cannot be pressed, so the second pass covers just the
            // two cases that allow going on: four windows ended by Cancelar and two by Continuar.
            if (clicaContinuar && !c.podeContinuar)
                continue;
            g_rodadas = {c.rodada};
            g_execucoes = 0;
            std::unique_ptr<QDialog> janela = TKVViewRouter::CreateDialog(kNome);
            // setProperty returns true only for a property declared in the class; for an unknown
            // name Qt would add a dynamic one and return false. The check therefore catches a name
            // that no longer matches the window's declaration.
            EXPECT_TRUE(janela->setProperty(DiopsValidacaoView::FAutomatico, true));
            EXPECT_TRUE(janela->property(DiopsValidacaoView::FAutomatico).toBool());
            QString fechar;
            // validar and fecharHabilitado start as the opposite of what is expected below, as
            // does continuarDuranteARodada, so a callback that never ran makes the test fail.
            bool validar = true, fecharHabilitado = false, continuarVisivel = false, continuarHabilitado = false;
            bool continuarDuranteARodada = true;
            auto *v = qobject_cast<TValidaDadosView *>(janela.get());
            ASSERT_NE(v, nullptr);
            // Queued before the modal loop exists and run by it once it starts. With the window as
            // context object, the timer is dropped if the window is destroyed first.
            QTimer::singleShot(0, v, [&] {
                // Before the run ends the caller cannot be let on.
                continuarDuranteARodada = Child<QPushButton>(*v, u"btnContinuar"_s)->isEnabled();
            });
            // The buttons are read inside the callback, while the window is still open after its
            // run; the click at the end of the callback is what closes it and yields the modal
            // result.
            const int resultado = ExecAteSinal<TValidaDadosView>(
                *v, &TValidaDadosView::ValidacaoTerminada, [&](TValidaDadosView &w) {
                    fechar = Child<QPushButton>(w, u"btnFechar"_s)->text();
                    validar = Child<QPushButton>(w, u"btnValidar"_s)->isEnabled();
                    fecharHabilitado = Child<QPushButton>(w, u"btnFechar"_s)->isEnabled();
                    continuarVisivel = Child<QPushButton>(w, u"btnContinuar"_s)->isVisible();
                    continuarHabilitado = Child<QPushButton>(w, u"btnContinuar"_s)->isEnabled();
                    Child<QPushButton>(w, clicaContinuar ? u"btnContinuar"_s : u"btnFechar"_s)->click();
                });
            EXPECT_EQ(resultado, clicaContinuar ? KVModalResult::mrOk : KVModalResult::mrCancel);
            // Setting the property and showing the window started the run without any click on
            // btnValidar, and did so once.
            EXPECT_EQ(g_execucoes, 1);
            EXPECT_FALSE(continuarDuranteARodada);
            EXPECT_EQ(fechar, QStringLiteral("&Cancelar"));
            EXPECT_FALSE(validar);
            EXPECT_TRUE(fecharHabilitado);
            EXPECT_EQ(continuarVisivel, c.podeContinuar);
            EXPECT_EQ(continuarHabilitado, c.podeContinuar);
            // Read after the window has closed and through QDialog alone, as a caller does: the
            // results must stay available as long as the dialog object lives.
            EXPECT_EQ(janela->property(DiopsValidacaoView::Erro).toInt(), c.erro);
            EXPECT_EQ(janela->property(DiopsValidacaoView::Aviso).toInt(), c.aviso);
            EXPECT_EQ(janela->property(DiopsValidacaoView::Concluida).toBool(), c.concluida);
            EXPECT_EQ(janela->property(DiopsValidacaoView::Continuar).toBool(), clicaContinuar);
            // PodeContinuar follows what the user did, not what was possible: with "só avisos"
            // ended by Cancelar it is false although the button was offered.
            EXPECT_EQ(DiopsValidacaoView::PodeContinuar(*janela), clicaContinuar);
            // The mode ends with the run.
            EXPECT_FALSE(janela->property(DiopsValidacaoView::FAutomatico).toBool());
        }
}

// Esc and the close box end the automatic mode's window as Cancelar does, also where
// "Continuar >>" is offered: the caller does not go on.
TEST_F(ValidaDadosJanela, InAutomaticModeEscAndTheCloseBoxStopTheCaller)
{
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "close box");
        g_rodadas = {std::vector<Achado>{kAviso}};
        std::unique_ptr<QDialog> janela = TKVViewRouter::CreateDialog(kNome);
        janela->setProperty(DiopsValidacaoView::FAutomatico, true);
        auto *v = qobject_cast<TValidaDadosView *>(janela.get());
        ASSERT_NE(v, nullptr);
        // Shows that going on was really possible at that moment. Without it, the cancel result
        // below could simply come from a button that was not offered.
        bool oferecido = false;
        const int resultado = ExecAteSinal<TValidaDadosView>(
            *v, &TValidaDadosView::ValidacaoTerminada, [&](TValidaDadosView &w) {
                oferecido = Child<QPushButton>(w, u"btnContinuar"_s)->isEnabled();
                if (esc)
                    SendKey(&w, Qt::Key_Escape);
                else
                    w.close();
            });
        EXPECT_TRUE(oferecido);
        EXPECT_EQ(resultado, KVModalResult::mrCancel);
        // The run did complete; only the user's choice is missing. A caller that looked at
        // Concluida alone would go on by mistake, so the two flags must be kept apart.
        EXPECT_TRUE(janela->property(DiopsValidacaoView::Concluida).toBool());
        EXPECT_FALSE(janela->property(DiopsValidacaoView::Continuar).toBool());
        EXPECT_FALSE(DiopsValidacaoView::PodeContinuar(*janela));
    }
}

TEST_F(ValidaDadosJanela, AsAListItShowsTheCallersTableWithoutValidating)
{
    std::unique_ptr<QDialog> janela = TKVViewRouter::CreateDialog(kNome);
    // A cross cast from the dialog to an interface it also implements. It gives null if the
    // registered window does not implement it, hence the assertion before use.
    auto *lista = dynamic_cast<IListaValidacao *>(janela.get());
    ASSERT_NE(lista, nullptr);
    TZQTBValidaErro tabela;
    tabela.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Movimentação PESL"), QStringLiteral("b: segunda"));
    tabela.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Movimentação PESL"), QStringLiteral("a: primeira"));
    tabela.AdicionarErro(QStringLiteral("Aviso"), QStringLiteral("Movimentação PESL"), QStringLiteral("c: terceira"));
    // The rows were added as b, a, c and are expected as a, b, c: the window keeps the order of
    // the caller's index. The warning therefore comes last here, unlike after a run of the
    // window's own, where warnings precede errors.
    tabela.Dataset().SetIndexFieldNames(QStringLiteral("erro"));
    lista->MostrarLista(tabela);
    auto *w = qobject_cast<TValidaDadosView *>(janela.get());
    w->show();
    EXPECT_EQ(g_execucoes, 0);
    // The run button is hidden outright in this use, since there is nothing for the window to
    // validate; the counters below come from the caller's rows.
    EXPECT_TRUE(Child<QPushButton>(*w, u"btnValidar"_s)->isHidden());
    EXPECT_EQ(Child<QPushButton>(*w, u"btnFechar"_s)->text(), QStringLiteral("&Cancelar"));
    EXPECT_FALSE(Child<QRadioButton>(*w, u"rdgErro"_s)->isEnabled());
    EXPECT_EQ(Child<QLabel>(*w, u"pnQtdErros"_s)->text(), QStringLiteral("2"));
    EXPECT_EQ(Child<QLabel>(*w, u"pnQtdAvisos"_s)->text(), QStringLiteral("1"));
    QStringList mensagens;
    for (const auto &l : w->LinhasMostradas())
        mensagens << l.Erro;
    EXPECT_EQ(
        mensagens,
        (QStringList{QStringLiteral("a: primeira"), QStringLiteral("b: segunda"), QStringLiteral("c: terceira")}));
    // The rows are the window's now.
    EXPECT_EQ(tabela.Dataset().RecordCount(), 0);
    // Its caller is the section window: a double click opens nothing over it.
    int pedidos = 0;
    // Counts the request and answers true, as if the section had been opened. If the double click
    // did ask for it, the count would no longer be 0.
    KVServiceRegistry::Register(ShellServices::AbrirQuadro,
                                [&pedidos](const QStringList &, const QString &) { return ++pedidos > 0; });
    // The service refers to a local variable, so it must be removed before the test returns. A
    // scope guard does this on the early return of a failed ASSERT as well.
    const auto remover = qScopeGuard([] { KVServiceRegistry::Unregister(ShellServices::AbrirQuadro); });
    clicarDuasVezes(*Child<TKVGridView>(*w, u"cxGridValida"_s), 0, 2);
    EXPECT_EQ(pedidos, 0);
    EXPECT_TRUE(w->isVisible());
}

// Contrast with a run started by hand, where opening a section makes the window step aside: in
// automatic mode the caller is still waiting for the modal result, so the window has to stay until
// a button ends it.
TEST_F(ValidaDadosJanela, InAutomaticModeADoubleClickOpensTheSectionButTheWindowWaitsForItsButtons)
{
    int pedidos = 0;
    KVServiceRegistry::Register(ShellServices::AbrirQuadro,
                                [&pedidos](const QStringList &, const QString &) { return ++pedidos > 0; });
    const auto remover = qScopeGuard([] { KVServiceRegistry::Unregister(ShellServices::AbrirQuadro); });
    g_rodadas = {std::vector<Achado>{kAviso, kAviso2}};
    std::unique_ptr<QDialog> janela = TKVViewRouter::CreateDialog(kNome);
    janela->setProperty(DiopsValidacaoView::FAutomatico, true);
    auto *v = qobject_cast<TValidaDadosView *>(janela.get());
    ASSERT_NE(v, nullptr);
    bool aberta = false;
    const int resultado = ExecAteSinal<TValidaDadosView>(
        *v, &TValidaDadosView::ValidacaoTerminada, [&](TValidaDadosView &w) {
            // Row 0 is the "Balancete" warning. The request is answered true, and the visibility
            // is read before the click on Continuar, which would hide the window anyway.
            clicarDuasVezes(*Child<TKVGridView>(w, u"cxGridValida"_s), 0, 2);
            aberta = w.isVisible();
            Child<QPushButton>(w, u"btnContinuar"_s)->click();
        });
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(aberta);
    // Only warnings: the caller goes on through "Continuar >>".
    EXPECT_TRUE(DiopsValidacaoView::PodeContinuar(*janela));
    EXPECT_EQ(resultado, KVModalResult::mrOk);
}

// The send of a filing runs the validation itself and hands the window the findings
// through IAchadosValidacao alone: shown modally as at the end of an automatic run of
// the window's own, with the same buttons, no run started by the showing; the call
// answers true only for "Continuar >>".
TEST_F(ValidaDadosJanela, TheFindingsOfTheCallersRunAreShownInAutomaticModeWithoutARunOfItsOwn)
{
    int pedidos = 0;
    KVServiceRegistry::Register(ShellServices::AbrirQuadro,
                                [&pedidos](const QStringList &, const QString &) { return ++pedidos > 0; });
    const auto remover = qScopeGuard([] { KVServiceRegistry::Unregister(ShellServices::AbrirQuadro); });
    // How the user ends the window: the button offered ("Continuar >>" when it is, else
    // Cancelar), Esc, or the close box.
    enum class TFim { Oferecido, Esc, Fechar };
    struct Caso {
        const char *nome;
        TRodada rodada;
        bool continuar;
        int erro, aviso;
        bool concluida;
        TFim fim;
    };
    // The continuar column says whether the button is offered, not what the call answers. "só
    // avisos, Esc" has it true, yet the answer is false because the user did not press the button.
    const Caso casos[] = {
        {"com erros", std::vector<Achado>{kErro, kAviso}, false, 1, 1, true, TFim::Oferecido},
        {"só avisos", std::vector<Achado>{kAviso, kAviso2}, true, 0, 2, true, TFim::Oferecido},
        {"só avisos, Esc", std::vector<Achado>{kAviso, kAviso2}, true, 0, 2, true, TFim::Esc},
        {"sem achados", std::vector<Achado>{}, true, 0, 0, true, TFim::Oferecido},
        {"sem achados, fechada", std::vector<Achado>{}, true, 0, 0, true, TFim::Fechar},
        {"não concluída", std::nullopt, false, 0, 0, false, TFim::Oferecido},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        g_execucoes = 0;
        pedidos = 0;
        std::unique_ptr<QDialog> janela = TKVViewRouter::CreateDialog(kNome);
        auto *achados = dynamic_cast<IAchadosValidacao *>(janela.get());
        ASSERT_NE(achados, nullptr);
        // Stays empty for the incomplete case, which is how the caller tells the window that its
        // run did not complete; an empty table would mean a completed run without findings.
        std::optional<TAchadosValidacao> rodada;
        if (c.rodada) {
            TZQTBValidaErro tabela;
            for (const Achado &a : *c.rodada)
                tabela.AdicionarErro(a.tipo, a.quadro, a.erro, a.chave);
            rodada = TAchadosValidacao::Tomar(tabela);
        }
        auto *w = qobject_cast<TValidaDadosView *>(janela.get());
        bool visto = false;
        bool fechada = false;
        // Has to be queued before MostrarAchados, because that call returns only once the window
        // has closed; the checks and the closing click run inside its modal loop.
        QTimer::singleShot(0, w, [&] {
            visto = true;
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(w->isModal());
            EXPECT_EQ(g_execucoes, 0);
            EXPECT_EQ(Child<QPushButton>(*w, u"btnFechar"_s)->text(), QStringLiteral("&Cancelar"));
            EXPECT_TRUE(Child<QPushButton>(*w, u"btnFechar"_s)->isEnabled());
            EXPECT_EQ(Child<QPushButton>(*w, u"btnContinuar"_s)->isVisible(), c.continuar);
            EXPECT_EQ(Child<QPushButton>(*w, u"btnContinuar"_s)->isEnabled(), c.continuar);
            // As after an automatic run of the window's own, a new run cannot be started from
            // here.
            EXPECT_FALSE(Child<QPushButton>(*w, u"btnValidar"_s)->isEnabled());
            EXPECT_EQ(Child<QLabel>(*w, u"pnQtdErros"_s)->text(), QString::number(c.erro));
            EXPECT_EQ(Child<QLabel>(*w, u"pnQtdAvisos"_s)->text(), QString::number(c.aviso));
            EXPECT_EQ(w->LinhasMostradas().size(), c.rodada ? qsizetype(c.rodada->size()) : 0);
            EXPECT_EQ(janela->property(DiopsValidacaoView::Concluida).toBool(), c.concluida);
            // The window looks and behaves as in automatic mode, but the property reads false:
            // showing a caller's findings does not leave the mode set.
            EXPECT_FALSE(janela->property(DiopsValidacaoView::FAutomatico).toBool());
            // As in automatic mode: a double click opens the section, and the window waits for its buttons.
            if (!w->LinhasMostradas().isEmpty()) {
                // Skipped for cases without rows, where there is no cell to click. For the others
                // one request is expected, which is why pedidos is set back to zero for each case.
                clicarDuasVezes(*Child<TKVGridView>(*w, u"cxGridValida"_s), 0, 2);
                EXPECT_EQ(pedidos, 1);
                EXPECT_TRUE(w->isVisible());
            }
            EXPECT_EQ(g_execucoes, 0);
            switch (c.fim) {
            case TFim::Oferecido:
                Child<QPushButton>(*w, c.continuar ? u"btnContinuar"_s : u"btnFechar"_s)->click();
                break;
            case TFim::Esc:
                // Where the user presses it: in the control that has the focus.
                SendKey(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
                break;
            case TFim::Fechar:
                w->close();
                break;
            }
            // Recorded before the fallback below, so that a window which ignored the user's action
            // is still reported as a failure even though reject then closes it.
            fechada = !w->isVisible();
            // Whatever the case, the test never waits on the window.
            if (!fechada)
                w->reject();
        });
        // Blocks until the window is closed. The findings are moved in, so rodada must not be used
        // after this line.
        const bool continua = achados->MostrarAchados(std::move(rodada));
        EXPECT_TRUE(visto);
        EXPECT_TRUE(fechada);
        // Both conditions are needed: "com erros" fails the first, since its offered button is
        // Cancelar, and "sem achados, fechada" fails the second.
        EXPECT_EQ(continua, c.continuar && c.fim == TFim::Oferecido);
        EXPECT_EQ(janela->property(DiopsValidacaoView::Continuar).toBool(), continua);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(g_execucoes, 0);
    }
}

// Follows a finding from the modal window to its section. The modal window closes, and its
// findings move to a kept list in a plain window beside the main one, which lives until the user
// closes it.
TEST_F(ValidaDadosJanela, ADoubleClickOnAFindingAsksTheMainWindowForItsSectionAndTheFindingsStay)
{
    QList<QStringList> pedidos;
    // The main window's answer: false means that the section could not be opened. The test tries
    // the refusal first, because after a success the modal window is gone.
    bool abre = true;
    KVServiceRegistry::Register(ShellServices::AbrirQuadro, [&](const QStringList &views, const QString &chave) {
        pedidos.append(views);
        // None of these findings carries a row key, so the request must pass an empty one.
        EXPECT_TRUE(chave.isEmpty()) << chave.toStdString();
        return abre;
    });
    const auto remover = qScopeGuard([] { KVServiceRegistry::Unregister(ShellServices::AbrirQuadro); });
    g_rodadas = {std::vector<Achado>{kErro, kAviso, kAviso2}, std::vector<Achado>{kErro, kAviso, kAviso2}};

    // Shown rows: the "Balancete" warning, the "Fluxo Caixa" warning, the "Balancete" error.
    auto w = Abrir();
    Child<QPushButton>(*w, u"btnValidar"_s)->click();
    abre = false;
    clicarDuasVezes(*Child<TKVGridView>(*w, u"cxGridValida"_s), 1, 2);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos.at(0), QStringList{QString(DiopsViews::TFrmFluxoCaixaTrimestralView)});
    // Not in this quarter's menu: said so, and the window stays.
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_TRUE(ui->LastText().contains(QStringLiteral("\"Fluxo Caixa\""))) << ui->LastText().toStdString();
    EXPECT_TRUE(w->isVisible());

    abre = true;
    // Copied before the double click, since the modal window's own rows are empty once the
    // findings have moved to the kept list.
    const QList<TValidaDadosView::TLinhaMostrada> antes = w->LinhasMostradas();
    // Column 1 this time, where the earlier click used column 2: the row decides which section is
    // asked for. Row 2 is the "Balancete" error.
    clicarDuasVezes(*Child<TKVGridView>(*w, u"cxGridValida"_s), 2, 1);
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos.at(1), QStringList{QString(DiopsViews::TFrmBalanceteTrimestralView)});
    // The modal window makes way for the section; its findings stay listed beside the
    // main window, on the row double-clicked, with the counters of the run.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), KVModalResult::mrCancel);
    // Guarded pointers, because the list and its window are deleted by the program and not by this
    // test; both are checked for null at the end.
    QPointer<TValidaDadosView> lista = w->Mantida();
    ASSERT_FALSE(lista.isNull());
    QPointer<QWidget> janela = lista->window();
    // Cleans up if an assertion ends the test early. On the normal path the window is already
    // gone, the guarded pointer is null and the delete does nothing.
    const auto fechar = qScopeGuard([&janela] { delete janela.data(); });
    // A plain window beside the main one holds the list, with the title of the run.
    EXPECT_NE(janela.data(), lista.data());
    EXPECT_EQ(qobject_cast<QDialog *>(janela.data()), nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->windowTitle(), w->windowTitle());
    EXPECT_TRUE(lista->isVisible());
    EXPECT_TRUE(lista->EMantida());
    EXPECT_FALSE(lista->isModal());
    ASSERT_EQ(lista->LinhasMostradas().size(), antes.size());
    for (int i = 0; i < antes.size(); ++i)
        EXPECT_EQ(lista->LinhasMostradas().at(i).Erro, antes.at(i).Erro) << i;
    EXPECT_EQ(Child<TKVGridView>(*lista, u"cxGridValida"_s)->currentIndex().row(), 2);
    EXPECT_EQ(Child<QLabel>(*lista, u"pnQtdErros"_s)->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QLabel>(*lista, u"pnQtdAvisos"_s)->text(), QStringLiteral("2"));
    // Asked relative to the list itself, so the answer concerns the button's own state and not
    // whether some window around it is shown.
    EXPECT_FALSE(Child<QPushButton>(*lista, u"btnValidar"_s)->isVisibleTo(lista));
    EXPECT_EQ(Child<QPushButton>(*lista, u"btnFechar"_s)->text(), QStringLiteral("&Fechar"));
    EXPECT_TRUE(Child<QRadioButton>(*lista, u"rdgErro"_s)->isEnabled());
    EXPECT_TRUE(w->LinhasMostradas().isEmpty());

    // From the kept list every finding opens its section, and the list stays.
    clicarDuasVezes(*Child<TKVGridView>(*lista, u"cxGridValida"_s), 0, 2);
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos.at(2), QStringList{QString(DiopsViews::TFrmBalanceteTrimestralView)});
    EXPECT_TRUE(lista->isVisible());
    // A kept list names itself as the kept one, so opening another section from it does not create
    // a second list.
    EXPECT_EQ(lista->Mantida(), lista.data());

    // Fechar closes the list and its window.
    Child<QPushButton>(*lista, u"btnFechar"_s)->click();
    EXPECT_FALSE(janela->isVisible());
    // Objects released with deleteLater are destroyed only when their posted event is handled. No
    // event loop is running here, so the event is delivered by hand before the pointers are
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
    EXPECT_TRUE(lista.isNull());
}

TEST_F(ValidaDadosJanela, TheKeptFindingsCloseWhenTheQuarterChangesOrANewRunStarts)
{
    KVServiceRegistry::Register(ShellServices::AbrirQuadro, [](const QStringList &, const QString &) { return true; });
    const auto remover = qScopeGuard([] { KVServiceRegistry::Unregister(ShellServices::AbrirQuadro); });
    // Produces a kept list and returns it alone. The modal window it came from is destroyed when
    // the lambda returns, so the list must not depend on it.
    const auto manter = [this]() -> QPointer<TValidaDadosView> {
        g_rodadas = {std::vector<Achado>{kErro, kAviso2}};
        auto w = Abrir();
        Child<QPushButton>(*w, u"btnValidar"_s)->click();
        clicarDuasVezes(*Child<TKVGridView>(*w, u"cxGridValida"_s), 0, 2);
        return w->Mantida();
    };
    // Closed within its check of the context, which runs while the program waits for input.
    const auto fechaSozinha = [](QPointer<TValidaDadosView> &lista) {
        // A ceiling, not a delay: the loop ends as soon as the list is closed, and gives up after
        // 20 seconds so that a failure cannot hang the tests.
        QDeadlineTimer prazo(20000);
        while (lista && lista->isVisible() && !prazo.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        // Hidden counts as closed just as destroyed does, because the deletion may come later than
        // the closing.
        return lista.isNull() || !lista->isVisible();
    };

    QPointer<TValidaDadosView> lista = manter();
    ASSERT_FALSE(lista.isNull());
    TKVApplication *app = TKVApplication::GetInstance();
    const QString trimestre = app->GetVar(KVAppVars::IdTrimestre).toString();
    // The quarter is shared application state; the guard puts it back even when an assertion
    // leaves the test early.
    const auto voltar = qScopeGuard([&] { app->SetVar(KVAppVars::IdTrimestre, trimestre); });
    app->SetVar(KVAppVars::IdTrimestre, QStringLiteral("202604"));
    EXPECT_TRUE(fechaSozinha(lista));
    // Restored here already and not just by the guard, because the second half opens windows that
    // should work in the original quarter.
    app->SetVar(KVAppVars::IdTrimestre, trimestre);

    // A new run of the same kind of window replaces the kept findings.
    lista = manter();
    ASSERT_FALSE(lista.isNull());
    ASSERT_TRUE(lista->isVisible());
    g_rodadas = {std::vector<Achado>{kAviso}};
    auto nova = Abrir();
    Child<QPushButton>(*nova, u"btnValidar"_s)->click();
    // No event loop is needed for this half: the click on Validar closes the kept list itself, and
    // only its deletion waits for the posted event.
    EXPECT_TRUE(lista.isNull() || !lista->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lista.isNull());
    // The new window has findings but no section has been opened from it, so it has no kept list
    // yet.
    EXPECT_EQ(nova->Mantida(), nullptr);
}

TEST_F(ValidaDadosJanela, AFindingWithItsRowsKeyAsksForThatRowAndOneWithoutForNone)
{
    QList<std::pair<QStringList, QString>> pedidos;
    KVServiceRegistry::Register(ShellServices::AbrirQuadro, [&](const QStringList &views, const QString &chave) {
        pedidos.append({views, chave});
        // Refusing keeps the window open with its rows, so both double clicks can be made on the
        // same window.
        return false;
    });
    const auto remover = qScopeGuard([] { KVServiceRegistry::Unregister(ShellServices::AbrirQuadro); });
    // A copy of the shared error with a key added; kErro itself stays without one for the other
    // tests.
    Achado comConta = kErro;
    comConta.chave = QStringLiteral("121111011");
    g_rodadas = {std::vector<Achado>{comConta, kAviso2}};

    // Shown rows: the "Balancete" warning without a key, then the error about the account.
    auto w = Abrir();
    Child<QPushButton>(*w, u"btnValidar"_s)->click();
    const QList<TValidaDadosView::TLinhaMostrada> linhas = w->LinhasMostradas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0).Chave, QString());
    EXPECT_EQ(linhas.at(1).Chave, QStringLiteral("121111011"));
    // The row with a key is clicked first and the one without second, so a key carried over from
    // the previous request would show up as "121111011" in the second one.
    clicarDuasVezes(*Child<TKVGridView>(*w, u"cxGridValida"_s), 1, 2);
    clicarDuasVezes(*Child<TKVGridView>(*w, u"cxGridValida"_s), 0, 2);
    // Both findings belong to the "Balancete" section, so the two requests name the same view and
    // differ only in the key.
    const QStringList balancete{QString(DiopsViews::TFrmBalanceteTrimestralView)};
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos.at(0), std::make_pair(balancete, QStringLiteral("121111011")));
    EXPECT_EQ(pedidos.at(1), std::make_pair(balancete, QString()));
}

} // namespace valida_dados_view_test
