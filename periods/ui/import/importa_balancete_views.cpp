/*
 * Makes the import wizard available to the view registry, so callers can open it by name without
 * including its class.
 */
#include "periods/ui/import/importa_balancete_views.h"

#include "framework/ui/kv_view_router.h"
#include "periods/ui/import/zq_frm_importa_balancete.h"
#include "framework/system/diops_view_names.h"

namespace ImportaBalanceteViews {

void Register() { KVViewRegistry::RegisterClass<TZQFrmImportaBalancete>(DiopsViews::TZQFrmImportaBalancete); }

} // namespace ImportaBalanceteViews
