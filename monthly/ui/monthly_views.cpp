/*
 * Fills the view registry with the monthly windows, pairing each class with its name constant, so
 * that code elsewhere can create a window without including its header. Register has to run before
 * the first such request by name.
 */
#include "monthly/ui/monthly_views.h"

#include "framework/ui/kv_view_router.h"
#include "monthly/ui/balance/balancete_mensal_exporta_view.h"
#include "monthly/ui/balance/balancete_mensal_importa_view.h"
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_view.h"
#include "monthly/ui/main/main_mensal_view.h"
#include "monthly/ui/options/opcao_mensal_view.h"
#include "monthly/ui/report/demonstrativo_mensal_relatorio_view.h"
#include "monthly/ui/validation/valida_competencia_mensal_view.h"
#include "monthly/ui/xml/xml_mensal_envia_view.h"
#include "monthly/ui/xml/xml_mensal_importa_view.h"
#include "framework/system/diops_view_names.h"

void MonthlyViews::Register()
{
    KVViewRegistry::RegisterClass<TMainMensalView>(DiopsViews::TMainMensalView);
    KVViewRegistry::RegisterClass<TXmlMensalEnviaView>(DiopsViews::TXmlMensalEnviaView);
    KVViewRegistry::RegisterClass<TXmlMensalImportaView>(DiopsViews::TXmlMensalImportaView);
    KVViewRegistry::RegisterClass<TOpcaoMensalView>(DiopsViews::TOpcaoMensalView);
    // The main monthly window relies on this entry: its tree asks the router for the cash flow
    // view under this name. The balance view has no entry because that window constructs it
    // directly.
    KVViewRegistry::RegisterClass<TFluxoCaixaMensalView>(DiopsViews::TFluxoCaixaMensalView);
    KVViewRegistry::RegisterClass<TBalanceteMensalImportaView>(DiopsViews::TBalanceteMensalImportaView);
    KVViewRegistry::RegisterClass<TBalanceteMensalExportaView>(DiopsViews::TBalanceteMensalExportaView);
    KVViewRegistry::RegisterClass<TDemonstrativoMensalRelatorioView>(DiopsViews::TDemonstrativoMensalRelatorioView);
    KVViewRegistry::RegisterClass<TValidaCompetenciaMensalView>(DiopsViews::TValidaCompetenciaMensalView);
}
