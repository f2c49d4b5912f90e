/*
 * Binds seven window classes to the names kept in DiopsViews, so that code elsewhere can ask the
 * router for a window without including its header. Each line pairs a type with a constant of the
 * same name, and nothing here opens a window.
 */
#include "transmission/ui/transmission_views.h"

#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "transmission/ui/info/frm_envio_rel_obrigatorio.h"
#include "transmission/ui/info/frm_informacao_envio_xml.h"
#include "transmission/ui/password/frm_senha_ans.h"
#include "transmission/ui/progress/frm_circular_progress.h"
#include "transmission/ui/proxy/frm_proxy.h"
#include "transmission/ui/receipt/frm_visualiza_recibo.h"
#include "transmission/ui/send/diops_gera_envia_xml_financeiro_view.h"

namespace TransmissionViews {

// Has to run before the first of these windows is asked for by name.
void Register()
{
    KVViewRegistry::RegisterClass<TFrmSenhaANS>(DiopsViews::TFrmSenhaANS);
    KVViewRegistry::RegisterClass<TFrmProxy>(DiopsViews::TFrmProxy);
    KVViewRegistry::RegisterClass<TFrmCircularProgress>(DiopsViews::TFrmCircularProgress);
    KVViewRegistry::RegisterClass<TFrmVisualizaRecibo>(DiopsViews::TFrmVisualizaRecibo);
    KVViewRegistry::RegisterClass<TFrmInformacaoEnvioXML>(DiopsViews::TFrmInformacaoEnvioXML);
    KVViewRegistry::RegisterClass<TFrmEnvioRelObrigatorio>(DiopsViews::TFrmEnvioRelObrigatorio);
    KVViewRegistry::RegisterClass<TGeraEnviaXMLFinanceiroView>(DiopsViews::TGeraEnviaXMLFinanceiroView);
}

} // namespace TransmissionViews
