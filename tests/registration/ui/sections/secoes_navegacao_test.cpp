/*
 * Walks the section menu of a quarter and opens the window behind each node of the registration
 * group. The views are registered first, because the registry creates each window from the class
 * name held by its menu entry. Windows that are sections must start empty, with only the New
 * action of the two enabled.
 */
#include "registration/ui/registration_views.h"
#include "registration/ui/sections/frm_secao_cadastral_view.h"
#include "framework/ui/kv_view_router.h"
#include "shell/core/foltra_menu_secoes.h"
#include "tests/support/ui/test_registration_window.h"
#include "tests/support/ui/test_child.h"

namespace secoes_navegacao_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

class RegistrationNavigation : public RegistrationWindowTest {};

// Every node of the registration group opens its window on a quarter that holds
// nothing but its operator row.
TEST_F(RegistrationNavigation, EveryNodeOpensItsViewOnAFreshQuarter)
{
    RegistrationViews::Register();
    int secoes = 0;
    for (const TFOLTRASecao &s : FOLTRAMenuSecoes::Secoes(kTrimestre)) {
        if (s.Grupo != FOLTRAMenuSecoes::GrupoXMLCadastral)
            continue;
        SCOPED_TRACE(s.Text.toStdString());
        std::unique_ptr<QWidget> w(KVViewRegistry::Create(s.FormClass));
        // Stops here on a class name without a view, since the lines below dereference the widget.
        ASSERT_NE(w, nullptr) << s.FormClass.toStdString();
        w->show();
        if (auto *secao = qobject_cast<TFrmSecaoCadastralView *>(w.get())) {
            ++secoes;
            EXPECT_EQ(secao->RowCount(), 0);
            EXPECT_TRUE(Child<QAction>(*secao, u"alNovo"_s)->isEnabled());
            EXPECT_FALSE(Child<QAction>(*secao, u"alEditar"_s)->isEnabled());
        }
        EXPECT_TRUE(scripted.ui().History().empty()) << scripted.ui().LastText().toStdString();
    }
    // Keeps the test from passing when the group filter or the cast matches nothing.
    EXPECT_EQ(secoes, 6);
}

} // namespace secoes_navegacao_test
