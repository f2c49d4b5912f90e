/*
 * Connects service keys to the financial classes that do the work, so that a caller can go through
 * KVServiceRegistry without including those classes. Register has to run before the first of these
 * services is requested. Where a service is an object's method, a lambda builds a new object for
 * each call, so no object state passes from one call to the next. One service also depends on the
 * application's current quarter, which TTrimestreDoServico switches for the length of the call.
 */
#include "financial/financial_services.h"

#include "financial/capital/modelo_padrao_capital.h"
#include "financial/coresponsibility/corresponsabilidade_cedida.h"
#include "financial/coresponsibility/segregacao_corresp.h"
#include "financial/pesl/saldo_pesl_dao.h"
#include "financial/pesl/tap.h"
#include "financial/premiums/contraprestacao_receber.h"
#include "financial/premiums/cp_periodo_cobertura.h"
#include "financial/profit_loss/lucro_prejuizo_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "database/shell_database_services.h"

#include <optional>

namespace FinancialServices {

namespace {

// Makes a quarter the current one while a service built on the current quarter runs
// for it, and gives the previous one back afterwards.
class TTrimestreDoServico {
public:
    explicit TTrimestreDoServico(const QString &trimestre)
    {
        TKVApplication *app = TKVApplication::GetInstance();
        // Read before SetVar overwrites it; m_anterior stays empty when no current quarter was
        // set.
        if (app->HasVar(KVAppVars::IdTrimestre))
            m_anterior = app->GetVar(KVAppVars::IdTrimestre);
        app->SetVar(KVAppVars::IdTrimestre, trimestre);
    }
    ~TTrimestreDoServico()
    {
        // Being in the destructor, this also runs when the service leaves by a caught exception.
        // With 202301 current and a call for 202204, the variable is 202204 during the call and
        // 202301 again afterwards. If there was no previous quarter, an empty QVariant is set.
        TKVApplication::GetInstance()->SetVar(KVAppVars::IdTrimestre, m_anterior.value_or(QVariant()));
    }
    // A copy would restore the quarter a second time, possibly over a value set in the meantime.
    TTrimestreDoServico(const TTrimestreDoServico &) = delete;
    TTrimestreDoServico &operator=(const TTrimestreDoServico &) = delete;

private:
    std::optional<QVariant> m_anterior;
};

} // namespace

void Register()
{
    // clang-format off
    KVServiceRegistry::Register(ShellDatabaseServices::RecalcularLucroPrejuizo,
                                [](const QString &operadora, const QString &trimestre) {
                                    TLucro_PrejuizoDAL().Recalcular(operadora, trimestre);
                                });
    // Static functions can be registered directly; the object methods below need a lambda to
    // create their object.
    KVServiceRegistry::Register(CreateTrimestreCPPeriodoCobertura, TCPPeriodoCobertura::CreateTrimestre);
    KVServiceRegistry::Register(RecalcularTodosTrimestresCPReceber, TContraprestacaoReceber::RecalcularTodosTrimestres);
    KVServiceRegistry::Register(ConfigurarSinalCPReceber, [] { TContraprestacaoReceber::ConfigurarSinal(); });
    KVServiceRegistry::Register(TTAPCreateTrimestre, [](const QString &operadora, const QString &trimestre) {
        TTAP().CreateTrimestre(operadora, trimestre);
    });
    KVServiceRegistry::Register(TSaldoPeslDAOCriarTemplate, [](const QString &operadora, const QString &trimestre) {
        TSaldoPeslDAO().CriarTemplate(operadora, trimestre);
    });
    KVServiceRegistry::Register(TModeloPadraoCapitalCriarTrimestre,
                                [](const QString &operadora, const QString &trimestre) {
                                    TModeloPadraoCapital().CriarTrimestre(operadora, trimestre);
                                });
    KVServiceRegistry::Register(SegregacaoCorrespCreateTemplate,
                                [](const QString &operadora, const QString &trimestre) {
                                    TSegregacaoCorresp().CreateTemplate(operadora, trimestre);
                                });
    KVServiceRegistry::Register(CorresponsabilidadeCedidaVerificarSeExisteAnoMes, [](const QString &trimestre) {
        // The guard needs a name: an unnamed temporary would end with its own statement and give
        // the old quarter back before the check runs. It also has to come before
        // TCorresponsabilidadeCedida, so that the object is built and used with the requested
        // quarter as the current one.
        const TTrimestreDoServico atual(trimestre);
        TCorresponsabilidadeCedida(trimestre).VerificarSeExisteAnoMes();
    });
    // clang-format on
}

} // namespace FinancialServices
