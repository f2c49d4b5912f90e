/*
 * Registers two window classes under their view names, so that each can be opened by name; this
 * has to run before the first such request.
 */
#include "periods/ui/periods_views.h"

#include "framework/ui/kv_view_router.h"
#include "periods/ui/quarterly/frm_balancete_trimestral_view.h"
#include "periods/ui/spc/frm_spc_view.h"
#include "framework/system/diops_view_names.h"

namespace PeriodsViews {

void Register()
{
    KVViewRegistry::RegisterClass<TFrmSPCView>(DiopsViews::TFrmSPCView);
    KVViewRegistry::RegisterClass<TFrmBalanceteTrimestralView>(DiopsViews::TFrmBalanceteTrimestralView);
}

} // namespace PeriodsViews
