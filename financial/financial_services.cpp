#include "financial/financial_services.h"

#include "financial/premiums/contraprestacao_receber.h"
#include "financial/premiums/cp_periodo_cobertura.h"
#include "financial/profit_loss/lucro_prejuizo_entity.h"
#include "shell/database/shell_database_services.h"

namespace FinancialServices {

void Register()
{
    KVServiceRegistry::Register(ShellDatabaseServices::RecalcularLucroPrejuizo,
                                [](const QString &operadora, const QString &trimestre) {
                                    TLucro_PrejuizoDAL().Recalcular(operadora, trimestre);
                                });
    KVServiceRegistry::Register(CreateTrimestreCPPeriodoCobertura, TCPPeriodoCobertura::CreateTrimestre);
    KVServiceRegistry::Register(RecalcularTodosTrimestresCPReceber, TContraprestacaoReceber::RecalcularTodosTrimestres);
    KVServiceRegistry::Register(ConfigurarSinalCPReceber, [] { TContraprestacaoReceber::ConfigurarSinal(); });
}

} // namespace FinancialServices
