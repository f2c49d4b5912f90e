/*
 * Adds the operator and period selection window and the new period window to the view registry, so
 * that they can be opened by class name.
 */
#include "shell/ui/zq_shell_navigation_views.h"

#include "framework/ui/kv_view_router.h"
#include "shell/ui/frm_nova_competencia.h"
#include "shell/ui/zq_frm_sel_operadora_competencia.h"

namespace ZQShellNavigationViews {

void Register()
{
    KVViewRegistry::RegisterClass<TZQFrmSelOperadoraCompetencia>(QStringLiteral("TZQFrmSelOperadoraCompetencia"));
    KVViewRegistry::RegisterClass<TFrmNovaCompetencia>(QStringLiteral("TFrmNovaCompetencia"));
}

} // namespace ZQShellNavigationViews
