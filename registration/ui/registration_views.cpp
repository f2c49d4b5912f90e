/*
 * Binds the windows of the registration sections to the names under which the view router knows
 * them. Register() makes one call per window, with the class as template argument and a DiopsViews
 * constant as the name, and keeps no state of its own. It has to run before one of these windows
 * is requested by name.
 */
#include "registration/ui/registration_views.h"

#include "framework/ui/kv_view_router.h"
#include "registration/ui/administrators/frm_administrador_view.h"
#include "registration/ui/branches/frm_dependencia_view.h"
#include "registration/ui/controlled/frm_controlada_view.h"
#include "registration/ui/copy/copia_cadastral_view.h"
#include "registration/ui/import/importa_xml_cadastral_view.h"
#include "registration/ui/operator/frm_operadora_view.h"
#include "registration/ui/opsnops/frm_opsnops_view.h"
#include "registration/ui/representatives/frm_representante_view.h"
#include "registration/ui/responsible/frm_responsavel_view.h"
#include "registration/ui/send/gera_envia_xml_cadastral_view.h"
#include "registration/ui/shareholders/frm_acionista_view.h"
#include "registration/ui/statement/demonstrativo_cadastral_view.h"
#include "registration/ui/validation/valida_cadastral_view.h"
#include "framework/system/diops_view_names.h"

namespace RegistrationViews {

// The pairing of class and name is made by hand on each line, so a new window needs its header
// included above and its own line here.
void Register()
{
    KVViewRegistry::RegisterClass<TfrmDependenciaView>(DiopsViews::TfrmDependenciaView);
    KVViewRegistry::RegisterClass<TfrmOperadoraView>(DiopsViews::TfrmOperadoraView);
    KVViewRegistry::RegisterClass<TfrmAcionistaView>(DiopsViews::TfrmAcionistaView);
    KVViewRegistry::RegisterClass<TfrmAdministradorView>(DiopsViews::TfrmAdministradorView);
    KVViewRegistry::RegisterClass<TfrmControladaView>(DiopsViews::TfrmControladaView);
    KVViewRegistry::RegisterClass<TfrmResponsavelView>(DiopsViews::TfrmResponsavelView);
    KVViewRegistry::RegisterClass<TfrmRepresentanteView>(DiopsViews::TfrmRepresentanteView);
    KVViewRegistry::RegisterClass<TDemonstrativoCadastralView>(DiopsViews::TDemonstrativoCadastralView);
    KVViewRegistry::RegisterClass<TCopiaCadastralView>(DiopsViews::TCopiaCadastralView);
    KVViewRegistry::RegisterClass<TValidaCadastralView>(DiopsViews::TValidaCadastralView);
    // Class and constant share one spelling on each line, capitals included: this pair begins with
    // TFrm, while the Tfrm windows above use a small f.
    KVViewRegistry::RegisterClass<TFrmOPSNOPSView>(DiopsViews::TFrmOPSNOPSView);
    KVViewRegistry::RegisterClass<TGeraEnviaXMLCadastralView>(DiopsViews::TGeraEnviaXMLCadastralView);
    KVViewRegistry::RegisterClass<TImportaXMLCadastralView>(DiopsViews::TImportaXMLCadastralView);
}

} // namespace RegistrationViews
