/*
 * Connects the options, database version and start windows to the view registry, and the update
 * window to the service registry. The names and the key used here are the ones callers must ask
 * for.
 */
#include "shell/ui/options/zq_shell_options_views.h"

#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/shell_services.h"
#include "shell/ui/database/diops_dbversion_view.h"
#include "shell/ui/options/diops_opcao_view.h"
#include "shell/ui/main/kv_frm_app_update.h"
#include "shell/ui/main/zq_frm_pagina_inicial.h"

namespace ZQShellOptionsViews {

void Register()
{
    KVViewRegistry::RegisterClass<TOpcaoView>(DiopsViews::TOpcaoView);
    KVViewRegistry::RegisterClass<TDBVersionView>(DiopsViews::TDBVersionView);
    KVViewRegistry::RegisterClass<TZQFrmPaginaInicial>(DiopsViews::TZQFrmPaginaInicial);
    // Only the function is stored; the update window is created when the service is called.
    KVServiceRegistry::Register(ShellServices::AtualizarAplicativo, AtualizarAplicativo);
}

void AtualizarAplicativo()
{
    TKVFrmAppUpdate update;
    update.Execute();
}

} // namespace ZQShellOptionsViews
