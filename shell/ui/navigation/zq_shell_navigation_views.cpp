/*
 * Makes two dialogs creatable by name and publishes a service that fills a tree widget with the
 * menu of a given quarter, so callers reach all of them through the registries.
 */
#include "shell/ui/navigation/zq_shell_navigation_views.h"

#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/shell_services.h"
#include "shell/ui/navigation/foltra_menu.h"
#include "shell/ui/navigation/frm_nova_competencia.h"
#include "shell/ui/navigation/zq_frm_sel_operadora_competencia.h"

namespace ZQShellNavigationViews {

void Register()
{
    KVViewRegistry::RegisterClass<TZQFrmSelOperadoraCompetencia>(DiopsViews::TZQFrmSelOperadoraCompetencia);
    KVViewRegistry::RegisterClass<TFrmNovaCompetencia>(DiopsViews::TFrmNovaCompetencia);
    KVServiceRegistry::Register(
        ShellServices::FOLTRAMenuCarregarTreeList,
        [](const QString &trimestre, QTreeWidget *treeList, TKVImageList *imgList, const QString &grupo) {
            // Returned as a shared pointer so the caller can keep the menu alive once the tree is
            // filled.
            auto menu = std::make_shared<TFOLTRAMenu>(trimestre);
            menu->CarregarTreeList(treeList, imgList, grupo);
            return menu;
        });
}

} // namespace ZQShellNavigationViews
