/*
 * Maps report numbers and module class names to report modules, creates the module and shows its
 * preview. TReportController checks the number's range; TReport::Imprimir then either calls a
 * registered service or takes the class name from kKinds, its creator from kFactories, and prints
 * the new module. Callers that need a module without printing enter at CriarModulo. The two tables
 * are joined only by the class name text, so a name must be spelled alike in both, apart from
 * case.
 */
#include "reports/controller/foltra_report_controller.h"

#include "framework/system/kv_exception.h"
#include "reports/ageing/rpt_idade_saldo.h"
#include "reports/capital/rpt_modelo_padrao_capital.h"
#include "reports/cash_flow/rpt_fluxo_caixa_mensal.h"
#include "reports/cash_flow/rpt_fluxo_caixa_trimestral.h"
#include "reports/contracts/rpt_contrato.h"
#include "reports/contracts/rpt_contrato_estipulado.h"
#include "reports/coresponsibility/rpt_contrap_evento2018.h"
#include "reports/coresponsibility/rpt_corresponsabilidade.h"
#include "reports/coresponsibility/rpt_corresponsabilidade_cedida.h"
#include "reports/coresponsibility/rpt_segregacao_corresp.h"
#include "reports/coverage/rpt_cobertura_assistencial.h"
#include "reports/coverage/rpt_cobertura_assistencial2016.h"
#include "reports/guarantee/rpt_ativo_vinculado.h"
#include "reports/guarantee/rpt_ativo_vinculado2016.h"
#include "reports/intercambio/rpt_intercambio.h"
#include "reports/intercambio/rpt_intercambio_eventual.h"
#include "reports/premiums/rpt_cp_periodo_cobertura.h"
#include "reports/premiums/rpt_cp_receber.h"
#include "reports/premiums/rpt_cp_repassar.h"
#include "reports/pesl/rpt_mov_pesl.h"
#include "reports/pfcda/rpt_composicao_pfcda.h"
#include "reports/pesl/rpt_saldo_pesl.h"
#include "reports/pesl/rpt_segregacao_pesl.h"
#include "reports/pesl/rpt_tap.h"
#include "reports/profit_loss/rpt_lucro_prejuizo.h"
#include "reports/registration/rpt_acionista.h"
#include "reports/registration/rpt_administrador.h"
#include "reports/registration/rpt_controlada.h"
#include "reports/registration/rpt_dependencia.h"
#include "reports/registration/rpt_operadora.h"
#include "reports/registration/rpt_operadora_municipio.h"
#include "reports/registration/rpt_opsnops.h"
#include "reports/registration/rpt_representante.h"
#include "reports/registration/rpt_responsavel.h"
#include "reports/reports_services.h"
#include "reports/solvency/rpt_solvencia.h"
#include "reports/solvency/rpt_solvencia_seguradora.h"
#include "reports/in20/rpt_in20.h"
#include "reports/balance/rpt_balancete.h"
#include "reports/crc/rpt_creditos_debitos_crc.h"
#include "reports/crc/rpt_fundos_investimentos_crc.h"
#include "reports/default_rate/rpt_inadimplencia_admbn.h"
#include "reports/grouping/rpt_quadro_analitico.h"

#include <array>

namespace {

using R = TReportName;

// Kind uses the enum value as the index, so the lines must stand in the order of TReportName; the
// value in each line is not compared with its position. A line inserted out of order would open
// the wrong report for a given number.
const std::array<TReport::TKind, TReportNameCount> kKinds = {{
    // clang-format off
    {R::rptnOperadora, "TRptOperadora", "OPERADORA"},
    {R::rptnAdministrador, "TRptAdministrador", "ADMINISTRADORES"},
    {R::rptnResponsavel, "TRptResponsavel", "RESPONSÁVEIS"},
    {R::rptnRepresentante, "TRptRepresentante", "REPRESENTANTES"},
    {R::rptnAcionista, "TRptAcionista", "ACIONISTAS / QUOTISTAS"},
    {R::rptnControlada, "TRptControlada", "CONTROLADA"},
    {R::rptnDependencia, "TRptDependencia", "DEPENDÊNCIAS"},
    {R::rptnBalancete, "TRptBalancete", "BALANCETE TRIMESTRAL"},
    {R::rptnAtivoGarantidor, "TRptAtivoVinculado2016", "ATIVOS GARANTIDORES"},
    {R::rptnFluxoCaixaTrimestral, "TRptFluxoCaixaTrimestral", "FLUXO DE CAIXA TRIMESTRAL"},
    {R::rptnIdadeSaldo, "TRptIdadeSaldo", "IDADE DE SALDOS"},
    {R::rptnLucroPrejuizo, "TRptLucroPrejuizo", "LUCROS OU PREJUÍZOS"},
    {R::rptnSegregacaoPESL, "TRptSegregacaoPESL", "SEGREGAÇÃO PESL"},
    {R::rptnSegregacaoCorresp, "TRptSegregacaoCorresp", "SEGREGAÇÃO CORRESPONSABILIDADE"},
    {R::rptnCoberturaAssistencial, "TRptCoberturaAssistencial", "COBERTURA ASSISTENCIAL"},
    {R::rptnCoberturaAssistencial2016, "TRptCoberturaAssistencial2016", "COBERTURA ASSISTENCIAL"},
    {R::rptnIN20, "TRptIN20", "IN-20"},
    {R::rptnTAP, "TRptTAP", "TAP - Teste de Adequação do Passivo"},
    {R::rptnAgrupamentoContrato, "TrptQuadroAnalitico", "Movimentação de Agrupamento de Contratos"},
    {R::rptnCPRepassar, "TrptCPRepassar", "Segregação do Montante de Contraprestações a Repassar"},
    {R::rptnCreditosDebitosCRC, "TRptCreditosDebitosCRC",
     "CRÉDITOS E DÉBITOS COM OPERADORAS PARA APURAÇÃO DO CAPITAL REFERENTE AO RISCO DE CRÉDITO (PARCELA 1)"},
    {R::rptnFundosInvestimentosCRC, "TRptFundosInvestimentosCRC",
     "DETALHAMENTO DE FUNDOS DE INVESTIMENTOS PARA APURAÇÃO REFERENTE AO RISCO DE CRÉDITO (PARCELA 2)"},
    {R::rptnModeloPadraoCapital, "TRptModeloPadraoCapital",
     "QUADRO DE INFORMAÇÕES ADICIONAIS PARA MODELO PADRÃO DE CAPITAL BASEADO EM RISCOS"},
    {R::rptnFluxoCaixaMensal, "TRptFluxoCaixaMensal", "FLUXO DE CAIXA DETALHADO"},
    {R::rptnOperadoraNaoOperadora, "TRptOPSNOPS", "Operadoras e não Operadoras"},
    {R::rptnOperadoraMunicipio, "TRptOperadoraMunicipio", "MUNICÍPIOS DE ATUAÇÃO"},
    {R::rptnInadimplenciaAdmbn, "TRptInadimplenciaAdmbn", "INADIMPLENCIA ADMINISTRADORA DE BENEFÍCIOS"},
    {R::rptnSaldoPesl, "TRptSaldoPESL", "Segregação da Provisão de Eventos/Sinistros a Liquidar"},
    {R::rptnSlateFluxoCaixaMensal, "TFluxoCaixaMensalReport", "FLUXO DE CAIXA MENSAL"},
    {R::rptnSlateBalancete, "TBalanceteMensalReport", "BALANCETE MENSAL"},
    // clang-format on
}};

// Gives the module classes creators of one signature, so that they can sit in one table. The class
// must be complete here, hence the include of each module's header.
template <class TModule>
std::unique_ptr<TRptModule> criar()
{
    return std::make_unique<TModule>();
}

// Holds only a name and a function pointer; no module exists, and no data are read, until Create
// is called.
struct TFactory {
    const char *ModuleClass;
    std::unique_ptr<TRptModule> (*Create)();
};

// One line per module class this version builds.
const TFactory kFactories[] = {
    {"TRptOperadora", &criar<TRptOperadora>},
    {"TRptAdministrador", &criar<TRptAdministrador>},
    {"TRptResponsavel", &criar<TRptResponsavel>},
    {"TRptRepresentante", &criar<TRptRepresentante>},
    {"TRptAcionista", &criar<TRptAcionista>},
    {"TRptControlada", &criar<TRptControlada>},
    {"TRptDependencia", &criar<TRptDependencia>},
    {"TRptOperadoraMunicipio", &criar<TRptOperadoraMunicipio>},
    {"TRptOPSNOPS", &criar<TRptOPSNOPS>},
    {"TRptSolvencia", &criar<TRptSolvencia>},
    {"TRptSolvenciaSeguradora", &criar<TRptSolvenciaSeguradora>},
    {"TRptBalancete", &criar<TRptBalancete>},
    {"TRptFluxoCaixaTrimestral", &criar<TRptFluxoCaixaTrimestral>},
    {"TRptFluxoCaixaMensal", &criar<TRptFluxoCaixaMensal>},
    {"TRptIdadeSaldo", &criar<TRptIdadeSaldo>},
    {"TRptLucroPrejuizo", &criar<TRptLucroPrejuizo>},
    {"TRptCoberturaAssistencial", &criar<TRptCoberturaAssistencial>},
    {"TRptCoberturaAssistencial2016", &criar<TRptCoberturaAssistencial2016>},
    {"TRptIN20", &criar<TRptIN20>},
    {"TRptContrapEvento2018", &criar<TRptContrapEvento2018>},
    {"TrptCPRepassar", &criar<TrptCPRepassar>},
    {"TRptCPPeriodoCobertura", &criar<TRptCPPeriodoCobertura>},
    {"TRptCPReceber", &criar<TRptCPReceber>},
    {"TRptTAP", &criar<TRptTAP>},
    {"TRptSegregacaoPESL", &criar<TRptSegregacaoPESL>},
    {"TRptSaldoPESL", &criar<TRptSaldoPESL>},
    {"TRptMovPESL", &criar<TRptMovPESL>},
    {"TRptModeloPadraoCapital", &criar<TRptModeloPadraoCapital>},
    {"TRptSegregacaoCorresp", &criar<TRptSegregacaoCorresp>},
    {"TRptIntercambio", &criar<TRptIntercambio>},
    {"TRptIntercambioEventual", &criar<TRptIntercambioEventual>},
    {"TRptCorresponsabilidade", &criar<TRptCorresponsabilidade>},
    {"TRptCorresponsabilidadeCedida", &criar<TRptCorresponsabilidadeCedida>},
    {"TRptCreditosDebitosCRC", &criar<TRptCreditosDebitosCRC>},
    {"TRptFundosInvestimentosCRC", &criar<TRptFundosInvestimentosCRC>},
    {"TrptQuadroAnalitico", &criar<TrptQuadroAnalitico>},
    {"TRptInadimplenciaAdmbn", &criar<TRptInadimplenciaAdmbn>},
    {"TRptContratoEstipulado", &criar<TRptContratoEstipulado>},
    {"TRptContrato", &criar<TRptContrato>},
    {"TRptComposicaoPFCDA", &criar<TRptComposicaoPFCDA>},
    {"TRptAtivoVinculado2016", &criar<TRptAtivoVinculado2016>},
    {"TRptAtivoVinculado", &criar<TRptAtivoVinculado>},
};

// Returns a pointer into the static table, so nobody frees it; null means the class cannot be
// built. Case is ignored: "trptbalancete" finds TRptBalancete.
const TFactory *factory(const QString &className)
{
    for (const TFactory &f : kFactories)
        if (className.compare(QLatin1String(f.ModuleClass), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Accepts 0 to TReportNameCount - 1, the valid indexes of kKinds; -1 and TReportNameCount itself
// are refused.
bool valid(int ordinal) { return ordinal >= 0 && ordinal < TReportNameCount; }

} // namespace

void TReportController::Execute(TReportName ReportName)
{
    // An enum can hold a number outside its names after a cast, so the range is checked here too;
    // such a value ends the call without a message.
    if (!valid(int(ReportName)))
        return;
    TReport report;
    report.Imprimir(ReportName);
}

void TReportController::Execute(int ordinal)
{
    // The number is tested before the cast, and one out of range is ignored without an error.
    if (valid(ordinal))
        Execute(static_cast<TReportName>(ordinal));
}

// The at call throws std::out_of_range for a value beyond the table. Execute filters such values,
// but direct callers of Kind, CriarModulo or Imprimir get the exception.
const TReport::TKind &TReport::Kind(TReportName kind) { return kKinds.at(size_t(kind)); }

// Takes a title or, where none is known, a class name; the wording is the same for both.
QString TReport::MensagemIndisponivel(const QString &relatorio)
{
    return QStringLiteral("O relatório \"") + relatorio + QStringLiteral("\" não está disponível nesta versão.");
}

// Answers from kFactories alone, without creating anything. It is false for
// TFluxoCaixaMensalReport and TBalanceteMensalReport, although Imprimir sends those to services.
bool TReport::ModuloDisponivel(const QString &className) { return factory(className) != nullptr; }

std::unique_ptr<TRptModule> TReport::CriarModulo(const QString &className)
{
    // The new module belongs to the caller. Its constructor already reads the data for the current
    // operator and quarter, so both must be set before this call.
    if (const TFactory *f = factory(className))
        return f->Create();
    // No creator was found; kKinds is searched just to name the report by its title in the
    // message. For example, TBalanceteMensalReport raises the error with BALANCETE MENSAL.
    for (const TKind &k : kKinds)
        if (className.compare(QLatin1String(k.ModuleClass), Qt::CaseInsensitive) == 0)
            throw EKVError(MensagemIndisponivel(QString::fromUtf8(k.Title)));
    throw EKVError(MensagemIndisponivel(className));
}

std::unique_ptr<TRptModule> TReport::CriarModulo(TReportName kind)
{
    const TKind &k = Kind(kind);
    // The class need not resemble the enum name: rptnAtivoGarantidor leads to
    // TRptAtivoVinculado2016.
    if (const TFactory *f = factory(QLatin1String(k.ModuleClass)))
        return f->Create();
    throw EKVError(MensagemIndisponivel(QString::fromUtf8(k.Title)));
}

void TReport::Imprimir(TReportName kind)
{
    // The two reports named here have no creator in kFactories, so they must branch off before
    // CriarModulo, which would raise the unavailable error for them.
    switch (kind) {
    case TReportName::rptnSlateFluxoCaixaMensal:
        // Get returns something callable, and the second pair of parentheses runs it at once.
        KVServiceRegistry::Get(ReportsServices::FluxoCaixaMensalReportImprimir)();
        return;
    case TReportName::rptnSlateBalancete:
        KVServiceRegistry::Get(ReportsServices::BalanceteMensalReportImprimir)();
        return;
    default:
        break;
    }
    // Owns the module until Imprimir returns. The preview is modal, so the module and its data
    // sets outlive it and are then freed, also when an exception passes through.
    const std::unique_ptr<TRptModule> module = CriarModulo(kind);
    module->Imprimir();
}
