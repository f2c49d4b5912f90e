#include "registration/ui/registration_views.h"

#include "framework/ui/kv_view_router.h"
#include "registration/ui/branches/frm_dependencia_view.h"
#include "registration/ui/operator/frm_operadora_view.h"
#include "registration/ui/opsnops/frm_opsnops_view.h"
#include "shell/core/diops_view_names.h"

namespace RegistrationViews {

void Register()
{
    KVViewRegistry::RegisterClass<TfrmDependenciaView>(DiopsViews::TfrmDependenciaView);
    KVViewRegistry::RegisterClass<TfrmOperadoraView>(DiopsViews::TfrmOperadoraView);
    KVViewRegistry::RegisterClass<TFrmOPSNOPSView>(DiopsViews::TFrmOPSNOPSView);
}

} // namespace RegistrationViews
