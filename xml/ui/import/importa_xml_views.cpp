/*
 * Hands KVViewRegistry the wizard's class as a template argument together with its DiopsViews
 * name, without an instance or a parent window.
 */
#include "xml/ui/import/importa_xml_views.h"

#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "xml/ui/import/importa_xml_financeiro_view.h"

namespace ImportaXmlViews {

void Register() { KVViewRegistry::RegisterClass<TImportaXMLFinanceiroView>(DiopsViews::TImportaXMLFinanceiroView); }

} // namespace ImportaXmlViews
