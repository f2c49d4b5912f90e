#include "periods/periods_services.h"

#include "framework/system/kv_service_registry.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/foltra_ui.h"

namespace PeriodsServices {

void Register()
{
    KVServiceRegistry::Register<RecriarBalanceteSignature>(
        QString::fromLatin1(RecriarBalanceteService),
        [](const QString &trimestre) { TBalanceteDAL().Recriar(trimestre); });
    KVServiceRegistry::Register<RecalcularSaldoSignature>(
        QString::fromLatin1(RecalcularSaldoService),
        [](const QString &operadora, const QString &trimestre) { TFOLTRAUI::RecalcularSaldo(operadora, trimestre); });
    KVServiceRegistry::Register<ExcluirContaSemMovimentoSignature>(
        QString::fromLatin1(ExcluirContaSemMovimentoService),
        [](const QString &operadora, const QString &trimestre, bool mostrarProgresso) {
            TFOLTRAUI::ExcluirContaSemMovimento(operadora, trimestre, mostrarProgresso);
        });
}

} // namespace PeriodsServices
