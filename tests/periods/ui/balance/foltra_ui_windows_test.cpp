// The progress window of the trial-balance operations: shown while the operation
// runs with the rest of the program disabled, gone afterwards.
#include "framework/ui/kv_frm_progress.h"
#include "periods/balance/foltra_ui.h"
#include "periods/ui/balance/foltra_ui_windows.h"
#include "tests/support/test_balancete.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace foltra_ui_windows_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

QStringList janelasDeProgresso()
{
    QStringList titulos;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TKVFrmProgress *>(w) && w->isVisible())
            titulos << w->windowTitle();
    return titulos;
}

} // namespace

TEST_F(BalanceteTest, CreationRunsUnderItsProgressWindowWithTheProgramDisabled)
{
    InsertOperadora(kOp, kTri);
    carregarPlano(u"RN472"_s, fixture(u"plano_contas_sintetico_nove_grupos.csv"_s));
    TFOLTRAUIWindows::Install();
    QWidget principal;
    principal.show();
    QStringList vistas;
    bool principalHabilitada = true;
    // Runs at the first notification, when the window lets pending events through.
    QTimer::singleShot(0, [&] {
        vistas = janelasDeProgresso();
        principalHabilitada = principal.isEnabled();
    });
    EXPECT_TRUE(TFOLTRAUI::CriarBalancetePadrao(kOp, kTri, QString()));
    EXPECT_EQ(vistas, QStringList{u"Criando Balancete Padrão"_s});
    EXPECT_FALSE(principalHabilitada);
    EXPECT_TRUE(principal.isEnabled());
    EXPECT_TRUE(janelasDeProgresso().isEmpty());
    EXPECT_EQ(linhas(kOp, kTri).size(), 45);
    TFOLTRAUI::InstalarJanelaProgresso(nullptr);
}

} // namespace foltra_ui_windows_test
