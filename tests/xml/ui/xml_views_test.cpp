// The financial statement and the financial generate-and-send window (registered by
// the transmission windows) open from the main window's actions, under the names the
// actions build, for a quarter of each layout.
#include "tests/support/ui/test_child.h"
#include "xml/ui/xml_views.h"

#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "shell/ui/main/diops_main_view.h"
#include "shell/ui/navigation/zq_shell_navigation_views.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_widgets.h"
#include "transmission/ui/send/diops_gera_envia_xml_financeiro_view.h"
#include "transmission/ui/transmission_views.h"
#include "xml/ui/financial/diops_demonstrativo_financeiro_view.h"

#include <QAction>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace xml_views_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Follows the whole path from an action's name through the registered view to the modal window.
// Both windows are recognised by their type, so a wrong view under the right name also fails.
TEST(XmlViews, TheMainWindowsActionsOpenBothWindowsForEachLayout)
{
    XmlViews::Register();
    TransmissionViews::Register();
    ZQShellNavigationViews::Register();
    EXPECT_EQ(TMainView::NomeViewDaAcao(u"actGeraEnviaXMLFinanceiro"_s), DiopsViews::TGeraEnviaXMLFinanceiroView);
    EXPECT_EQ(TMainView::NomeViewDaAcao(u"actDemonstrativoFinanceiro"_s), DiopsViews::TDemonstrativoFinanceiroView);
    for (const QString &t : {u"201504"_s, u"202304"_s}) {
        // Declared before the main window and therefore destroyed after it, so each quarter runs
        // on its own database and script, with nothing left from the one before.
        TestDatabase db(TDatabaseContent::Template);
        ScriptedScope ui;
        InsertOperadora(u"123456"_s, t, u"MEGRP"_s, u"MEDHO"_s);
        SetCurrent(u"123456"_s, t);
        TMainView main;
        // A disabled action ignores trigger(), and then no window would open.
        main.HabilitarAcoes(true, true);

        // Stays empty when no window opens or another type does, which the comparison after the
        // trigger reports. The trigger returns only once the window is closed, so the value can be
        // read straight after it.
        QString envio;
        WhenModalThenClose([&](QWidget *w) {
            if (auto *v = qobject_cast<TGeraEnviaXMLFinanceiroView *>(w))
                envio = v->windowTitle() + u"|"_s +
                        (Child<QRadioButton>(v, u"rbAPIRemota"_s)->isEnabled() ? u"relay"_s : u"no relay"_s);
        });
        main.Acao(u"actGeraEnviaXMLFinanceiro"_s)->trigger();
        EXPECT_EQ(envio, u"Gerar e Enviar Arquivo XML Financeiro|no relay"_s) << t.toStdString();

        // Tells the failures apart: -1 means the window never opened, 0 that its tree has no
        // group, and a small number that the group has too few quadros.
        int quadros = -1;
        WhenModalThenClose([&](QWidget *w) {
            if (auto *v = qobject_cast<TDemonstrativoFinanceiroView *>(w))
                quadros = Child<QTreeWidget>(v, u"TreeListFinanceiro"_s)->topLevelItem(0)
                              ? Child<QTreeWidget>(v, u"TreeListFinanceiro"_s)->topLevelItem(0)->childCount()
                              : 0;
        });
        main.Acao(u"actDemonstrativoFinanceiro"_s)->trigger();
        EXPECT_GT(quadros, 3) << t.toStdString();
        // Neither window may show a message box while opening.
        EXPECT_TRUE(ui.ui().History().empty()) << ui.ui().LastText().toStdString();
    }
}

} // namespace

} // namespace xml_views_test
