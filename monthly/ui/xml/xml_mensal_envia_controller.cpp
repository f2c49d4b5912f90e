/*
 * Opens the proxy dialog through the view router and hands back its modal result.
 */
#include "monthly/ui/xml/xml_mensal_envia_controller.h"

#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"

int TXmlMensalEnviaController::MostrarProxyView() { return TKVViewRouter().ShowModal(DiopsViews::TFrmProxy); }
