/*
 * Hands KVViewRegistry a single window class, the financial statement's, paired with the
 * DiopsViews constant it is asked for by.
 */
#include "xml/ui/xml_views.h"

#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "xml/ui/financial/diops_demonstrativo_financeiro_view.h"

namespace XmlViews {

void Register()
{
    KVViewRegistry::RegisterClass<TDemonstrativoFinanceiroView>(DiopsViews::TDemonstrativoFinanceiroView);
}

} // namespace XmlViews
