/*
 * Drives one validation run as a walk through an ordered table of steps. Validar loads the shared
 * TValidaContexto, copies the quarter, the two operator flags and the account-digit setting into a
 * small TContextoValidacao, and asks each step whether it applies to that copy. A step that
 * applies builds its section validator over the shared context, calls one method on it and drops
 * it, so anything a later step needs from an earlier one has to live in the context.
 * PassosAplicaveis asks the same questions without running a check. The remaining methods lend the
 * context to callers outside a run.
 */
#include "validation/financial/valida_financeiro.h"

#include "validation/financial/valida_cobertura.h"
#include "validation/financial/valida_contraprestacoes.h"
#include "validation/financial/valida_contratos.h"
#include "validation/financial/valida_corresponsabilidade.h"
#include "validation/financial/valida_cp_receber.h"
#include "validation/financial/valida_crc.h"
#include "validation/financial/valida_financeiro_ativos.h"
#include "validation/financial/valida_financeiro_balancete.h"
#include "validation/financial/valida_financeiro_quadros.h"
#include "validation/financial/valida_fluxo_caixa.h"
#include "validation/financial/valida_idade_saldo.h"
#include "validation/financial/valida_intercambio.h"
#include "validation/financial/valida_lucro_solvencia.h"
#include "validation/financial/valida_movimentacao_pesl.h"
#include "validation/financial/valida_segregacao_pesl.h"
#include "validation/financial/valida_tributo_saldo.h"

namespace {

// Matches five first quarters exactly, for step 23. The same five codes are written out again in
// TValidaBalancete::AvisarMudancaPlano, which holds the texts, and in ValidarTrimestreAnterior,
// which narrows its comparison in them; a new change of chart has to be entered in all three
// places.
bool trimestreDeMudancaDePlano(const QString &t)
{
    return t == QLatin1String("200901") || t == QLatin1String("201001") || t == QLatin1String("201101") ||
           t == QLatin1String("201201") || t == QLatin1String("201301");
}

// Stands in the table where a step has no condition. Validar and PassosAplicaveis call Aplica
// without testing it for null, so a step cannot leave the predicate out.
bool sempre(const TContextoValidacao &) { return true; }

// Left undefined on purpose of the match below: a pointer to a method that returns a value or
// takes arguments finds no specialisation and fails to compile. ValidarGruposBalancete returns
// bool, so it could not be listed in the table directly.
template <class TChecagem>
struct TSecaoDaChecagem;
// Recovers the class from the type of the method pointer. For
// &TValidaCRC::ValidarCreditosDebitosCRC, TSecao is deduced as TValidaCRC. A method inherited from
// a base would give the base class, since that is the type its pointer carries.
template <class TSecao>
struct TSecaoDaChecagem<void (TSecao::*)()> {
    using Tipo = TSecao;
};

// One check of a section: a validator of that section over the run's context.
template <auto Checar>
void executar(TValidaContexto &contexto)
{
    // The validator exists for this one call, so its own members cannot carry anything to the next
    // step, even when that step belongs to the same section.
    typename TSecaoDaChecagem<decltype(Checar)>::Tipo secao(contexto);
    (secao.*Checar)();
}

} // namespace

// The context is created with the object but not loaded; that waits for Validar. A context exists
// from here on, so findings can be added and a correspondence set before a run.
TValidaFinanceiro::TValidaFinanceiro() : m_contexto(std::make_unique<TValidaContexto>()) {}

TValidaFinanceiro::~TValidaFinanceiro() = default;

// The table is built on the first call and shared by later ones, so callers get a reference that
// stays valid. Position in the vector decides the order of execution; Numero is only the label
// PassosAplicaveis returns, so the two have to be kept in step by hand.
const std::vector<TPassoValidacao> &TValidaFinanceiro::Passos()
{
    using C = const TContextoValidacao &;
    // Quarters are six characters, year then quarter, so comparing them as text follows time:
    // "201704" < "201801". Ranges may share a quarter: 201201 runs steps 11 and 12, and 201301
    // runs steps 12 and 13. The lambdas must capture nothing, because Aplica is a plain function
    // pointer.
    static const std::vector<TPassoValidacao> passos{
        // clang-format off
        {1, "ValidarGruposBalancete", sempre, &executar<&TValidaBalancete::passoGruposBalancete>},
        {2, "ValidarAtivoImobiliario",
         [](C c) { return c.Trimestre < QLatin1String("201001") || c.Trimestre >= QLatin1String("201201"); },
         &executar<&TValidaAtivosGarantidores::ValidarAtivoImobiliario>},
        {3, "ValidarAtivoInvestimento", [](C c) { return c.Trimestre < QLatin1String("201801"); },
         &executar<&TValidaAtivosGarantidores::ValidarAtivoInvestimento>},
        {4, "saldos dos ativos garantidores", [](C c) { return c.Trimestre < QLatin1String("201801"); },
         &executar<&TValidaAtivosGarantidores::ValidarSaldosAtivosGarantidores>},
        {5, "ValidarFluxoCaixaBalancete", sempre, &executar<&TValidaFluxoCaixa::ValidarFluxoCaixaBalancete>},
        {6, "ValidarFluxoCaixaMensal", sempre, &executar<&TValidaFluxoCaixa::ValidarFluxoCaixaMensal>},
        {7, "ValidarIdadeSaldo", sempre, &executar<&TValidaIdadeSaldo::ValidarIdadeSaldo>},
        {8, "ValidarLucroPrejuizo", sempre, &executar<&TValidaLucroSolvencia::ValidarLucroPrejuizo>},
        {9, "ValidarSolvencia", [](C c) { return c.Trimestre < QLatin1String("201601"); },
         &executar<&TValidaLucroSolvencia::ValidarSolvencia>},
        {10, "ValidarIntercambio2010",
         [](C c) { return c.Trimestre >= QLatin1String("201001") && c.Trimestre <= QLatin1String("201004"); },
         &executar<&TValidaIntercambio::ValidarIntercambio2010>},
        {11, "ValidarIntercambio2011",
         [](C c) { return c.Trimestre >= QLatin1String("201101") && c.Trimestre <= QLatin1String("201201"); },
         &executar<&TValidaIntercambio::ValidarIntercambio2011>},
        {12, "ValidarIntercambio2012",
         [](C c) { return c.Trimestre >= QLatin1String("201201") && c.Trimestre <= QLatin1String("201301"); },
         &executar<&TValidaIntercambio::ValidarIntercambio2012>},
        {13, "ValidarIntercambioEventual",
         [](C c) { return c.Trimestre >= QLatin1String("201301") && c.Trimestre <= QLatin1String("201704"); },
         &executar<&TValidaIntercambio::ValidarIntercambioEventual>},
        {14, "ValidarSegregacaoPESL",
         [](C c) { return c.Trimestre >= QLatin1String("201101") && c.Trimestre <= QLatin1String("202104"); },
         &executar<&TValidaSegregacaoPESL::ValidarSegregacaoPESL>},
        {15, "ValidarCorresponsabilidadeCedida", [](C c) { return c.Trimestre >= QLatin1String("201901"); },
         &executar<&TValidaCorresponsabilidade::ValidarCorresponsabilidadeCedida>},
        {16, "ValidarContraprestacoesPecuniarias", [](C c) { return c.Trimestre >= QLatin1String("201901"); },
         &executar<&TValidaContraprestacoes::ValidarContraprestacoesPecuniarias>},
        {17, "ValidarContratoEstipulado", [](C c) { return c.Trimestre >= QLatin1String("201201"); },
         &executar<&TValidaContratos::ValidarContratoEstipulado>},
        {18, "corresponsabilidade 2011 e 2012",
         [](C c) { return c.Trimestre >= QLatin1String("201101") && c.Trimestre < QLatin1String("201301"); },
         &executar<&TValidaQuadrosDoBalancete::ValidarCorresponsabilidadeBalancete>},
        {19, "ValidarCoberturaAssistencial", [](C c) { return c.Trimestre >= QLatin1String("201301"); },
         &executar<&TValidaCobertura::ValidarCoberturaAssistencial>},
        {20, "ExcluirTributoSaldoSemConta", sempre, &executar<&TValidaTributoSaldo::ExcluirTributoSaldoSemConta>},
        {21, "IN 20 e conta 1319", [](C c) { return c.Trimestre >= QLatin1String("201301"); },
         &executar<&TValidaQuadrosDoBalancete::ValidarIN20Conta1319>},
        {22, "sinais do plano de contas", sempre, &executar<&TValidaBalancete::ValidarSinaisPlanoContas>},
        {23, "mudanças do plano de contas", [](C c) { return trimestreDeMudancaDePlano(c.Trimestre); },
         &executar<&TValidaBalancete::AvisarMudancaPlano>},
        {24, "trimestre anterior", sempre, &executar<&TValidaBalancete::ValidarTrimestreAnterior>},
        {25, "ValidarContasSemMovimento", sempre, &executar<&TValidaBalancete::ValidarContasSemMovimento>},
        {26, "equação do balancete", sempre, &executar<&TValidaBalancete::ValidarEquacaoBalancete>},
        {27, "grupos 3 e 4 positivos", sempre, &executar<&TValidaBalancete::ValidarGrupos3e4Positivos>},
        {28, "subníveis das contas de resultado",
         [](C c) { return c.Trimestre < QLatin1String("201301") && c.DigitoBalancete != QLatin1String("4"); },
         &executar<&TValidaBalancete::ValidarSubniveisResultado>},
        {29, "resultado do período", sempre, &executar<&TValidaBalancete::ValidarResultadoPeriodo>},
        {30, "contas de compensação", sempre, &executar<&TValidaBalancete::ValidarContasCompensacao>},
        {31, "ValidarIN09xIN24", [](C c) { return c.Trimestre == QLatin1String("200901"); },
         &executar<&TValidaBalancete::ValidarIN09xIN24>},
        {32, "grupo 46151900", [](C c) { return c.Trimestre == QLatin1String("201001"); },
         &executar<&TValidaBalancete::ValidarGrupo46151900>},
        {33, "ValidarContraprestacaoRepassar",
         [](C c) { return c.EAdministradoraBeneficio && c.Trimestre >= QLatin1String("201601"); },
         &executar<&TValidaContraprestacoes::ValidarContraprestacaoRepassar>},
        {34, "ValidarContraprestacaoReceber",
         [](C c) {
             // Covers the four quarters of 2016, 201601 to 201604, for operators without the
             // EAdministradoraBeneficio flag. Step 33 takes those with the flag, from the same
             // quarter but with no end.
             return !c.EAdministradoraBeneficio && c.Trimestre >= QLatin1String("201601") &&
                    c.Trimestre < QLatin1String("201701");
         },
         &executar<&TValidaContraprestacaoReceber::ValidarContraprestacaoReceber>},
        {35, "ValidarMovimentacaoPESL",
         [](C c) {
             // The two flags are separate fields, and either one alone is enough to leave the step
             // out.
             return !c.EAdministradoraBeneficio && !c.EAdministradora && c.Trimestre >= QLatin1String("201601");
         },
         &executar<&TValidaMovimentacaoPESL::ValidarMovimentacaoPESL>},
        {36, "ValidarSegregacaoCorresponsabilidade",
         [](C c) { return c.Trimestre >= QLatin1String("201801") && c.Trimestre <= QLatin1String("201804"); },
         &executar<&TValidaCorresponsabilidade::ValidarSegregacaoCorresponsabilidade>},
        {37, "ValidarAgrupamentoContratos",
         [](C c) { return c.Trimestre >= QLatin1String("201701") && !c.EAdministradoraBeneficio; },
         &executar<&TValidaContratos::ValidarAgrupamentoContratos>},
        {38, "ValidarComposicaoPFCDA", sempre, &executar<&TValidaQuadrosDoBalancete::ValidarComposicaoPFCDA>},
        {39, "ValidarContrapEventos2018", [](C c) { return c.Trimestre == QLatin1String("201904"); },
         &executar<&TValidaCorresponsabilidade::ValidarContrapEventos2018>},
        {40, "ValidarFundosInvestimentosCRC", [](C c) { return c.Trimestre >= QLatin1String("202101"); },
         &executar<&TValidaCRC::ValidarFundosInvestimentosCRC>},
        {41, "ValidarCreditosDebitosCRC", [](C c) { return c.Trimestre >= QLatin1String("202101"); },
         &executar<&TValidaCRC::ValidarCreditosDebitosCRC>},
        {42, "ValidarSaldoSegregacaoPESL", [](C c) { return c.Trimestre >= QLatin1String("202201"); },
         &executar<&TValidaSegregacaoPESL::ValidarSaldoSegregacaoPESL>},
        // clang-format on
    };
    return passos;
}

// Uses the predicates of a real run but reads no data, so the caller fills the context. With
// Trimestre "200901", both flags false and an empty DigitoBalancete, the result is 1 to 9, 20, 22
// to 31 and 38. An empty Trimestre sorts before every code, so steps with just an upper limit
// would still apply.
std::vector<int> TValidaFinanceiro::PassosAplicaveis(const TContextoValidacao &contexto)
{
    std::vector<int> out;
    for (const TPassoValidacao &p : Passos())
        if (p.Aplica(contexto))
            out.push_back(p.Numero);
    return out;
}

void TValidaFinanceiro::Validar()
{
    // Has to come first: the assignments below copy the values once, and the copy does not follow
    // later changes of m_contexto.
    m_contexto->Ler();
    TContextoValidacao contexto;
    contexto.Trimestre = m_contexto->IdTrimestre;
    contexto.EAdministradoraBeneficio = m_contexto->EAdministradoraBeneficio;
    contexto.EAdministradora = m_contexto->EAdministradora;
    contexto.DigitoBalancete = m_contexto->DigitoBalancete;
    // The predicates see the copy while the checks receive the live context. A check that alters
    // the context therefore affects what later checks read, but not which of them are run.
    for (const TPassoValidacao &passo : Passos())
        if (passo.Aplica(contexto))
            passo.Executar(*m_contexto);
}

void TValidaFinanceiro::AdicionarErro(const QString &Tipo,
                                      const QString &Quadro,
                                      const QString &Erro,
                                      const QString &Chave)
{
    m_contexto->AdicionarErro(Tipo, Quadro, Erro, Chave);
}

// Takes ownership. Set it before Validar to have step 31 use it; that check builds the default
// table when it finds the pointer null, so passing null asks for the default.
void TValidaFinanceiro::SetCorrespondenciaIN09xIN24(std::unique_ptr<TTBIN09xIN24> correspondencia)
{
    m_contexto->Correspondencia = std::move(correspondencia);
}

// Works through a temporary validator on the context as it stands. Ler is not called here, so the
// amounts compared are those the context already holds.
void TValidaFinanceiro::CompararIdadeSaldo(
    const QStringList &Contas, const QString &Coluna, const QString &Lado, const QString &Mensagem, const QString &Dias)
{
    TValidaIdadeSaldo(*m_contexto).CompararIdadeSaldo(Contas, Coluna, Lado, Mensagem, Dias);
}

void TValidaFinanceiro::CompararIdadeSaldoIN24(
    const QStringList &Contas, const QString &Coluna, const QString &Lado, const QString &Mensagem, const QString &Dias)
{
    TValidaIdadeSaldo(*m_contexto).CompararIdadeSaldoIN24(Contas, Coluna, Lado, Mensagem, Dias);
}
