#include "shell/ui/navigation/zq_shell_navigation_views.h"

#include "framework/ui/kv_view_router.h"
#include "shell/ui/navigation/frm_nova_competencia.h"
#include "shell/ui/navigation/zq_frm_sel_operadora_competencia.h"

namespace ZQShellNavigationViews {

void Register()
{
    KVViewRegistry::RegisterClass<TZQFrmSelOperadoraCompetencia>(QStringLiteral("TZQFrmSelOperadoraCompetencia"));
    KVViewRegistry::RegisterClass<TFrmNovaCompetencia>(QStringLiteral("TFrmNovaCompetencia"));
}

} // namespace ZQShellNavigationViews
