#include "financial/financial_services.h"

#include "financial/premiums/contraprestacao_receber.h"
#include "financial/premiums/cp_periodo_cobertura.h"
#include "financial/capital/modelo_padrao_capital.h"
#include "financial/pesl/saldo_pesl_dao.h"
#include "financial/pesl/tap.h"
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
    KVServiceRegistry::Register(TTAPCreateTrimestre, [](const QString &operadora, const QString &trimestre) {
        TTAP().CreateTrimestre(operadora, trimestre);
    });
    KVServiceRegistry::Register(TSaldoPeslDAOCriarTemplate, [](const QString &operadora, const QString &trimestre) {
        TSaldoPeslDAO().CriarTemplate(operadora, trimestre);
    });
    KVServiceRegistry::Register(TModeloPadraoCapitalCriarTrimestre, [](const QString &operadora, const QString &trimestre) {
        TModeloPadraoCapital().CriarTrimestre(operadora, trimestre);
    });
}

} // namespace FinancialServices
