/*
 * Enters the class of the financial validation window in KVViewRegistry under the name that
 * DiopsViews holds for it.
 */
#include "validation/ui/validation_views.h"

#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "validation/ui/financial/valida_financeiro_view.h"

namespace ValidationViews {

void Register() { KVViewRegistry::RegisterClass<TValidaFinanceiroView>(DiopsViews::TValidaFinanceiroView); }

} // namespace ValidationViews
