#include "periods/periods_services.h"

#include "periods/balance/balancete_entity.h"
#include "periods/balance/foltra_ui.h"
#include "shell/database/shell_database_services.h"

namespace PeriodsServices {

void Register()
{
    KVServiceRegistry::Register(ShellDatabaseServices::RecriarBalancete,
                                [](const QString &trimestre) { TBalanceteDAL().Recriar(trimestre); });
    KVServiceRegistry::Register(ShellDatabaseServices::RecalcularSaldo, [](const QString &operadora, const QString &trimestre) {
        TFOLTRAUI::RecalcularSaldo(operadora, trimestre);
    });
    KVServiceRegistry::Register(ShellDatabaseServices::ExcluirContaSemMovimento,
                                [](const QString &operadora, const QString &trimestre, bool mostrarProgresso) {
                                    TFOLTRAUI::ExcluirContaSemMovimento(operadora, trimestre, mostrarProgresso);
                                });
}

} // namespace PeriodsServices
