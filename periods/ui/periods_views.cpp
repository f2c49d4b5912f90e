#include "periods/ui/periods_views.h"

#include "framework/ui/kv_view_router.h"
#include "periods/ui/spc/frm_spc_view.h"
#include "shell/core/diops_view_names.h"

namespace PeriodsViews {

void Register() { KVViewRegistry::RegisterClass<TFrmSPCView>(DiopsViews::TFrmSPCView); }

} // namespace PeriodsViews
