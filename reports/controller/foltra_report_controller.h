#pragma once
// The report controller: every print action names a report kind, and the
// controller creates the kind's module for the current operator and quarter, has
// it print, and frees it.
#include <QString>
#include <memory>

class TRptModule;

// The report kinds; the ordinal is the position.
enum class TReportName {
    rptnOperadora,
    rptnAdministrador,
    rptnResponsavel,
    rptnRepresentante,
    rptnAcionista,
    rptnControlada,
    rptnDependencia,
    rptnBalancete,
    rptnAtivoGarantidor,
    rptnFluxoCaixaTrimestral,
    rptnIdadeSaldo,
    rptnLucroPrejuizo,
    rptnSegregacaoPESL,
    rptnSegregacaoCorresp,
    rptnCoberturaAssistencial,
    rptnCoberturaAssistencial2016,
    rptnIN20,
    rptnTAP,
    rptnAgrupamentoContrato,
    rptnCPRepassar,
    rptnCreditosDebitosCRC,
    rptnFundosInvestimentosCRC,
    rptnModeloPadraoCapital,
    rptnFluxoCaixaMensal,
    rptnOperadoraNaoOperadora,
    rptnOperadoraMunicipio,
    rptnInadimplenciaAdmbn,
    rptnSaldoPesl,
    rptnSlateFluxoCaixaMensal,
    rptnSlateBalancete,
};

inline constexpr int TReportNameCount = 30;

class TReportController {
public:
    // Prints one report of the current operator and quarter (of the current monthly
    // period for the two monthly kinds); returns when the preview closes. A value
    // outside the 30 kinds does nothing. Errors of the module propagate after it is freed.
    static void Execute(TReportName ReportName);
    // The same by the kind's ordinal: outside 0 to 29 nothing happens.
    static void Execute(int ordinal);
};

// The worker of one Execute: the kinds, their module classes and titles, and one
// factory per module class that this version builds.
class TReport {
public:
    struct TKind {
        TReportName Name;
        const char *ModuleClass;
        const char *Title;
    };
    // The kind's entry; ordinal inside 0 to 29.
    static const TKind &Kind(TReportName kind);

    // The module of that class (case ignored), created for the current operator and
    // quarter: its data are read. Raises "O relatório "…" não está disponível nesta
    // versão." for a class this version does not build, naming the kind's title when
    // the class prints a kind.
    static std::unique_ptr<TRptModule> CriarModulo(const QString &className);
    static std::unique_ptr<TRptModule> CriarModulo(TReportName kind);
    // This version builds the module of that class.
    static bool ModuloDisponivel(const QString &className);

    // The kind routine: create the module, Imprimir, free it. The two monthly kinds
    // go through the monthly edition's services.
    void Imprimir(TReportName kind);

    static QString MensagemIndisponivel(const QString &relatorio);
};
