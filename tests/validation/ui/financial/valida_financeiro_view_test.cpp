// The financial validation window with real runs over a quarter of 201804: what the
// validator finds is what the window lists; the re-check of the trial balance with its
// progress and error windows; the automatic mode as the financial send window drives
// it by name; the main window's action.
#include "validation/ui/financial/valida_financeiro_view.h"

#include "framework/data/kv_application_vars.h"
#include "framework/ui/kv_view_router.h"
#include "periods/ui/import/zq_frm_importa_balancete_erro.h"
#include "shell/core/diops_validacao_view.h"
#include "framework/system/diops_view_names.h"
#include "shell/ui/main/diops_main_view.h"
#include "tests/support/test_valida_execucao.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_modal_wait.h"
#include "tests/support/ui/test_widgets.h"
#include "validation/ui/validation_views.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace valida_financeiro_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;
using namespace diops::test::validacao;

// Drives the window in two ways: Abrir shows it for a test to click through, and Automatico runs
// it modally as another window would. Both create it by name, and both work on the data that SetUp
// stores, which is chosen to give errors as well as warnings.
class ValidaFinanceiroJanela : public ExecucaoValidacaoTest {
protected:
    void SetUp() override
    {
        ExecucaoValidacaoTest::SetUp();
        TKVApplication *app = TKVApplication::GetInstance();
        // The import's error window shows this name as its RazaoSocial, which one of the tests
        // checks.
        app->SetVar(KVAppVars::NomeOperadora, QStringLiteral("OPERADORA DE TESTE S.A."));
        app->SetVar(KVAppVars::CnpjOperadora, QStringLiteral("11222333000181"));
        // The router can create the window by name only once the views are registered.
        ValidationViews::Register();
        // Accounts 1 and 2 only: the groups 3 and 4 are missing (errors), the previous
        // quarter and the result of the period give warnings.
        Conta(QStringLiteral("1"), "100", "100");
        Conta(QStringLiteral("2"), "100", "100");
    }

    // The window as the router creates it, shown (it stays the test's).
    static std::unique_ptr<TValidaFinanceiroView> Abrir()
    {
        std::unique_ptr<QDialog> d = TKVViewRouter::CreateDialog(DiopsViews::TValidaFinanceiroView);
        std::unique_ptr<TValidaFinanceiroView> w(qobject_cast<TValidaFinanceiroView *>(d.release()));
        // When no window of the expected class was created, the null pointer goes back to the
        // caller, who can assert on it.
        if (w)
            w->show();
        return w;
    }

    // What the validator itself finds now.
    std::vector<Achado> DoValidador()
    {
        std::vector<Achado> out = Validar();
        // The window's table stores the kinds in lower case, so the expected findings are lowered
        // before the lists are compared.
        for (Achado &a : out)
            a.tipo = a.tipo.toLower();
        return out;
    }

    // An automatic run as the send window makes it: created by name, FAutomatico set,
    // shown modally and closed with the close button once the run is over. atuar, when
    // given, answers the first window the run opens modally (the import's error window).
    struct TAutomatico {
        // The starting values are ones the tests do not expect: -1 for the counts and true for
        // what should be refused. A value that was never read back therefore fails the test
        // instead of passing by chance.
        int Erro = -1, Aviso = -1;
        bool Concluida = false, PodeContinuar = true, ContinuarOferecido = true;
        QString Fechar;
        int Linhas = -1;
        QString PrimeiraModal;
    };
    TAutomatico Automatico(std::function<void(TZQFrmImportaBalanceteErro *)> atuar = {})
    {
        TAutomatico r;
        std::unique_ptr<QDialog> janela = TKVViewRouter::CreateDialog(DiopsViews::TValidaFinanceiroView);
        // Set as a dynamic property because the caller knows the window only as a QDialog; it has
        // to be there before the window is run.
        janela->setProperty(DiopsValidacaoView::FAutomatico, true);
        auto *v = qobject_cast<TValidaFinanceiroView *>(janela.get());
        if (atuar)
            WhenModalOfClass<TZQFrmImportaBalanceteErro>([&r, atuar](TZQFrmImportaBalanceteErro *w) {
                r.PrimeiraModal = QString::fromLatin1(w->metaObject()->className());
                atuar(w);
            });
        // The buttons and rows are read while the window is still open: once it closes, isVisible
        // would be false whatever had been offered. The click comes last, because it ends the
        // modal loop.
        ExecAteSinal<TValidaDadosView>(*v, &TValidaDadosView::ValidacaoTerminada, [&r](TValidaDadosView &w) {
            r.Fechar = Child<QPushButton>(w, u"btnFechar"_s)->text();
            r.ContinuarOferecido = Child<QPushButton>(w, u"btnContinuar"_s)->isVisible();
            r.Linhas = int(w.LinhasMostradas().size());
            Child<QPushButton>(w, u"btnFechar"_s)->click();
        });
        // The results are read from the closed window by property name, the way the caller gets
        // them.
        r.Erro = janela->property(DiopsValidacaoView::Erro).toInt();
        r.Aviso = janela->property(DiopsValidacaoView::Aviso).toInt();
        r.Concluida = janela->property(DiopsValidacaoView::Concluida).toBool();
        r.PodeContinuar = DiopsValidacaoView::PodeContinuar(*janela);
        return r;
    }
};

TEST_F(ValidaFinanceiroJanela, RegisteredUnderItsNameWithItsCaption)
{
    auto w = Abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Validar o Financeiro"));
    EXPECT_FALSE(Child<QLabel>(*w, u"imgValidaDados"_s)->pixmap().isNull());
}

TEST_F(ValidaFinanceiroJanela, ValidarListsWhatTheValidatorFinds)
{
    // With the trial balance marked as validated the run asks nothing, hence the empty history
    // expected below.
    Marca("S");
    const std::vector<Achado> esperado = DoValidador();
    int erros = 0, avisos = 0;
    for (const Achado &a : esperado)
        (a.tipo == QStringLiteral("erro") ? erros : avisos)++;
    // Both kinds must be present, or the filter at the end would prove nothing.
    ASSERT_GT(erros, 0);
    ASSERT_GT(avisos, 0);
    auto w = Abrir();
    Child<QPushButton>(*w, u"btnValidar"_s)->click();
    EXPECT_TRUE(ui->History().empty()) << Caixas().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(AchadosMostrados(*w), esperado);
    EXPECT_EQ(w->Erro, erros);
    EXPECT_EQ(w->Aviso, avisos);
    EXPECT_EQ(Child<QLabel>(*w, u"pnQtdErros"_s)->text(), QString::number(erros));
    EXPECT_TRUE(w->Concluida());
    // Choosing warnings narrows the list. Checking the kind of each row and then the number shows
    // that nothing else is left in and no warning is lost.
    Child<QRadioButton>(*w, u"rdgAviso"_s)->click();
    for (const Achado &a : AchadosMostrados(*w))
        EXPECT_EQ(a.tipo, QStringLiteral("aviso"));
    EXPECT_EQ(int(AchadosMostrados(*w).size()), avisos);
}

TEST_F(ValidaFinanceiroJanela, AnUnvalidatedTrialBalanceIsCheckedAgainWhenTheUserAgrees)
{
    struct Caso {
        int resposta;
        QString marca;
    };
    // Yes repeats the check of the stored trial balance and marks it S; No leaves the mark at N.
    // In both cases the validation itself goes on to its end.
    for (const Caso &c : {Caso{KVMsg::IdYes, QStringLiteral("S")}, Caso{KVMsg::IdNo, QStringLiteral("N")}}) {
        SCOPED_TRACE(c.resposta);
        // The history and the mark of the first pass would otherwise be taken for those of the
        // second.
        ui->ClearHistory();
        Marca("N");
        BalanceteArmazenado();
        // The answer is queued before the click, because the question appears while the click is
        // being handled.
        ui->QueueAnswer(c.resposta);
        auto w = Abrir();
        Child<QPushButton>(*w, u"btnValidar"_s)->click();
        ASSERT_FALSE(ui->History().empty());
        EXPECT_EQ(ui->History().front().caption, QStringLiteral("Balancete não validado"));
        EXPECT_EQ(MarcaGravada(), c.marca);
        EXPECT_TRUE(w->Concluida());
        EXPECT_GT(w->LinhasMostradas().size(), 0);
    }
}

TEST_F(ValidaFinanceiroJanela, AutomaticModeWithErrorsStopsTheCaller)
{
    Marca("S");
    const TAutomatico r = Automatico();
    EXPECT_TRUE(r.Concluida);
    EXPECT_GT(r.Erro, 0);
    EXPECT_GT(r.Aviso, 0);
    // Errors turn the close button into a cancel and hide the continue button, so the user cannot
    // let the caller go on.
    EXPECT_EQ(r.Fechar, QStringLiteral("&Cancelar"));
    EXPECT_FALSE(r.ContinuarOferecido);
    // Both kinds are listed together, with no filter chosen beforehand.
    EXPECT_EQ(r.Linhas, r.Erro + r.Aviso);
    EXPECT_FALSE(r.PodeContinuar);
}

TEST_F(ValidaFinanceiroJanela, AutomaticModeWithARecheckStoppedAtItsErrorWindowIsNoRun)
{
    Marca("N");
    // A free-use group: pass 2 lists it and the user does not go on.
    BalanceteArmazenado(QStringList(importacao::BalanceteCorreto()) << QStringLiteral("8;LIVRE;0,00;0,00;0,00;0,00"));
    // Agrees to check the trial balance again, which leads to the error window handled below.
    ui->QueueAnswer(KVMsg::IdYes);
    const TAutomatico r = Automatico([](TZQFrmImportaBalanceteErro *erros) {
        EXPECT_EQ(erros->windowTitle(), QStringLiteral("Avisos e/ou Erros de Importação"));
        EXPECT_EQ(erros->RazaoSocial, QStringLiteral("OPERADORA DE TESTE S.A."));
        erros->reject();
    });
    // Proves that the error window really opened; without it the expectations inside the callback
    // would simply not have run.
    EXPECT_EQ(r.PrimeiraModal, QStringLiteral("TZQFrmImportaBalanceteErro"));
    EXPECT_FALSE(r.Concluida);
    // Zero errors do not mean success here: the run never finished, so a caller has to look at
    // Concluida or PodeContinuar and not at the count alone. The mark also stays at N.
    EXPECT_EQ(r.Erro, 0);
    EXPECT_EQ(r.Linhas, 0);
    EXPECT_EQ(r.Fechar, QStringLiteral("&Cancelar"));
    EXPECT_FALSE(r.ContinuarOferecido);
    EXPECT_FALSE(r.PodeContinuar);
    EXPECT_EQ(MarcaGravada(), QStringLiteral("N"));
}

TEST_F(ValidaFinanceiroJanela, AutomaticModeWithAFailingQueryIsNoRun)
{
    Marca("S");
    // Makes one of the queries of the validation fail while it runs.
    db.exec({QStringLiteral("drop table ativo_imobiliario")});
    const TAutomatico r = Automatico();
    EXPECT_FALSE(r.Concluida);
    EXPECT_EQ(r.Erro, 0);
    // Findings collected before the failure are not shown, so a partial list cannot be mistaken
    // for a result.
    EXPECT_EQ(r.Linhas, 0);
    EXPECT_EQ(r.Fechar, QStringLiteral("&Cancelar"));
    EXPECT_FALSE(r.ContinuarOferecido);
    EXPECT_FALSE(r.PodeContinuar);
    EXPECT_TRUE(Mostrou(QStringLiteral("Erro ao validar Financeiro")));
}

TEST_F(ValidaFinanceiroJanela, TheMainWindowsActionOpensItOnTheQuarter)
{
    Marca("S");
    TMainView principal;
    // The action has to be enabled before it can be triggered.
    principal.HabilitarAcoes(true, true);
    QAction *acao = principal.Acao(QStringLiteral("actValidaFinanceiro"));
    ASSERT_TRUE(acao->isEnabled());
    QString titulo, trimestre;
    bool validarHabilitado = false;
    // Set up before the trigger, which does not return until the modal window is closed. The
    // values are copied out because the window may no longer be there afterwards.
    WhenModalThenClose([&](QWidget *w) {
        auto *v = qobject_cast<TValidaFinanceiroView *>(w);
        // This leaves only the callback, not the test; the title and quarter would then stay empty
        // and fail the comparisons at the end.
        ASSERT_NE(v, nullptr);
        titulo = v->windowTitle();
        trimestre = v->idTrimestre;
        validarHabilitado = Child<QPushButton>(*v, u"btnValidar"_s)->isEnabled();
        Child<QPushButton>(*v, u"btnValidar"_s)->click();
        EXPECT_GT(v->LinhasMostradas().size(), 0);
    });
    acao->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Validar o Financeiro"));
    EXPECT_EQ(trimestre, QStringLiteral("201804"));
    EXPECT_TRUE(validarHabilitado);
}

} // namespace valida_financeiro_view_test
