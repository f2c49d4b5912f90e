// The controller: kinds by ordinal, the message of a kind this version does not
// build, ordinals outside the kinds, the monthly kinds, and a failing creation.
#include "framework/system/kv_exception.h"
#include "reports/base/rpt_module.h"
#include "reports/controller/foltra_report_controller.h"
#include "reports/reports_services.h"
#include "tests/support/test_report_context.h"

namespace foltra_report_controller_test {

using namespace diops::test::report;

namespace {

using R = TReportName;

// Drives the controller by kind, by ordinal and through the registered service, and judges the
// result by the previews opened or the error raised. An ordinary kind leads to its module class,
// whose document goes to a preview; the two monthly kinds go to services that must be registered
// separately. Tests that use the registered route call ReportsServices::Register first. Previews
// pile up within a test, so their count shows whether a failed or ignored request opened one.
class ReportController : public ReportTest {};

// Turns the outcome of a call into text for comparison. A call that raises nothing gives a marker
// that matches no expected message, so a missing error fails the test; exceptions other than
// EKVError pass through to the test framework.
std::string message(const std::function<void()> &call)
{
    try {
        call();
    } catch (const EKVError &e) {
        return e.what();
    }
    return "<nenhum erro>";
}

// Takes the route of a caller that knows only the service's name and an ordinal. The service must
// have been registered beforehand.
void executarPeloRegistro(int ordinal) { KVServiceRegistry::Get(ReportsServices::ReportControllerExecute)(ordinal); }

} // namespace

TEST(ReportKinds, OrdinalsClassesAndTitlesThatCallersRelyOn)
{
    struct Case {
        R kind;
        int ordinal;
        const char *moduleClass;
        const char *title;
    };
    // The ordinals are written out because callers pass them as plain numbers. Inserting or
    // reordering a kind would make an existing number print another report.
    const Case cases[] = {
        {R::rptnOperadora, 0, "TRptOperadora", "OPERADORA"},
        {R::rptnBalancete, 7, "TRptBalancete", "BALANCETE TRIMESTRAL"},
        {R::rptnFluxoCaixaTrimestral, 9, "TRptFluxoCaixaTrimestral", "FLUXO DE CAIXA TRIMESTRAL"},
        {R::rptnIdadeSaldo, 10, "TRptIdadeSaldo", "IDADE DE SALDOS"},
        {R::rptnLucroPrejuizo, 11, "TRptLucroPrejuizo", "LUCROS OU PREJUÍZOS"},
        {R::rptnCoberturaAssistencial, 14, "TRptCoberturaAssistencial", "COBERTURA ASSISTENCIAL"},
        {R::rptnCoberturaAssistencial2016, 15, "TRptCoberturaAssistencial2016", "COBERTURA ASSISTENCIAL"},
        {R::rptnSegregacaoCorresp, 13, "TRptSegregacaoCorresp", "SEGREGAÇÃO CORRESPONSABILIDADE"},
        {R::rptnIN20, 16, "TRptIN20", "IN-20"},
        {R::rptnFluxoCaixaMensal, 23, "TRptFluxoCaixaMensal", "FLUXO DE CAIXA DETALHADO"},
        {R::rptnSlateFluxoCaixaMensal, 28, "TFluxoCaixaMensalReport", "FLUXO DE CAIXA MENSAL"},
        {R::rptnSlateBalancete, 29, "TBalanceteMensalReport", "BALANCETE MENSAL"},
    };
    EXPECT_EQ(TReportNameCount, 30);
    for (const Case &c : cases) {
        EXPECT_EQ(int(c.kind), c.ordinal);
        const TReport::TKind &kind = TReport::Kind(c.kind);
        // The entry found for a kind must carry that same kind, which catches a table whose order
        // has drifted from the enumeration.
        EXPECT_EQ(kind.Name, c.kind);
        EXPECT_STREQ(kind.ModuleClass, c.moduleClass);
        EXPECT_EQ(QString::fromUtf8(kind.Title), QString::fromUtf8(c.title));
    }
}

TEST_F(ReportController, EachKindPrintsItsModuleUnderItsFileName)
{
    // The two assistance-coverage kinds are separate modules but share one file name for the same
    // operator and quarter.
    const std::pair<R, const char *> cases[] = {
        {R::rptnBalancete, "Balancete_Trimestral_123456_2023T4"},
        {R::rptnFluxoCaixaTrimestral, "Fluxo_Caixa_Trimestral_123456_2023T4"},
        {R::rptnFluxoCaixaMensal, "Fluxo_Caixa_Detalhado_123456_2023T4"},
        {R::rptnIdadeSaldo, "Idade_Saldo_123456_2023T4"},
        {R::rptnLucroPrejuizo, "Lucro_Prejuizo_123456_2023T4"},
        {R::rptnCoberturaAssistencial, "Cobert_Assistencial_123456_2023T4"},
        {R::rptnCoberturaAssistencial2016, "Cobert_Assistencial_123456_2023T4"},
        {R::rptnIN20, "IN20_123456_2023T4"},
        {R::rptnCPRepassar, "Contraprestação Repassar_123456_2023T4"},
        {R::rptnTAP, "TAP_123456_2023T4"},
        {R::rptnSegregacaoPESL, "Segre_PESL_123456_2023T4"},
        {R::rptnSaldoPesl, "saldo_pesl_123456_2023T4"},
        {R::rptnModeloPadraoCapital, "ModeloPadraoCapital_123456_2023T4"},
        {R::rptnSegregacaoCorresp, "SegregacaoCorresp_123456_2023T4"},
        {R::rptnOperadora, "OPS_Trimestre_123456_2023T4"},
        {R::rptnAdministrador, "Administrador_123456_2023T4"},
        {R::rptnResponsavel, "Responsavel_123456_2023T4"},
        {R::rptnRepresentante, "Representante_123456_2023T4"},
        {R::rptnAcionista, "Acionista_123456_2023T4"},
        {R::rptnControlada, "Controlada_123456_2023T4"},
        {R::rptnDependencia, "Dependencia_123456_2023T4"},
        {R::rptnOperadoraMunicipio, "Muncipio_Atuacao_123456_2023T4"},
        {R::rptnOperadoraNaoOperadora, "OPS_Nao_OPS_123456_2023T4"},
        {R::rptnAgrupamentoContrato, "agrupamento_contrato_123456_2023T4"},
        {R::rptnCreditosDebitosCRC, "CreditosDebitosCRC_123456_2023T4"},
        {R::rptnFundosInvestimentosCRC, "FundosInvestimentosCRC_123456_2023T4"},
        {R::rptnInadimplenciaAdmbn, "Inadimplencia_admbn_123456_2023T4"},
        {R::rptnAtivoGarantidor, "Ativo_Vinculado_123456_2023T4"},
    };
    for (const auto &[kind, fileName] : cases) {
        TReportController::Execute(kind);
        // Stops the test here if nothing was opened, since back() on an empty list is undefined.
        ASSERT_FALSE(previews().empty());
        EXPECT_EQ(previews().back().FileName, QString::fromUtf8(fileName));
        EXPECT_EQ(previews().back().Document.Name, QString::fromUtf8(TReport::Kind(kind).Title));
    }
    // One preview per request: a kind that opened two would still pass the checks on the last
    // preview inside the loop.
    EXPECT_EQ(previews().size(), std::size(cases));
}

TEST_F(ReportController, AKindWithoutItsModuleSaysSoAndOpensNothing)
{
    ReportsServices::Register();
    // Every kind whose module this version does not build, asked for by kind, by the
    // registered ordinal and, as the statement windows do, by class name.
    for (int ordinal = 0; ordinal < TReportNameCount; ++ordinal) {
        const TReport::TKind &kind = TReport::Kind(R(ordinal));
        // The monthly kinds are left out because they go through services and not through a
        // module. The others are asked whether their module exists, so a kind that gains one drops
        // out of this loop without a change here.
        if (ordinal == int(R::rptnSlateFluxoCaixaMensal) || ordinal == int(R::rptnSlateBalancete) ||
            TReport::ModuloDisponivel(QString::fromLatin1(kind.ModuleClass)))
            continue;
        SCOPED_TRACE(kind.ModuleClass);
        // The message carries the kind's title even when the request came by class name, so
        // CriarModulo has to find the kind that belongs to the class.
        const std::string esperada = "O relatório \"" + std::string(kind.Title) +
                                     "\" não está disponível nesta versão.";
        EXPECT_EQ(message([&] { TReportController::Execute(R(ordinal)); }), esperada);
        EXPECT_EQ(message([&] { executarPeloRegistro(ordinal); }), esperada);
        EXPECT_EQ(message([&] { TReport::CriarModulo(QString::fromLatin1(kind.ModuleClass)); }), esperada);
    }
    // A class that belongs to no kind has no title, so the message quotes the class name as it was
    // given.
    EXPECT_EQ(message([] { TReport::CriarModulo(QStringLiteral("TRptQualquerOutro")); }),
              "O relatório \"TRptQualquerOutro\" não está disponível nesta versão.");
    EXPECT_TRUE(previews().empty());
}

TEST_F(ReportController, OrdinalsOutsideTheKindsDoNothing)
{
    ReportsServices::Register();
    // The kinds run from 0 to 29, so 30 is the first value past the end, and -1 covers the lower
    // bound. The range has to be checked before the table of kinds is read.
    for (int ordinal : {30, 31, -1, 255}) {
        EXPECT_NO_THROW(TReportController::Execute(ordinal)) << ordinal;
        // A value cast to the enumeration can be out of range too, so the overload that takes a
        // kind needs the same check as the one that takes a number.
        EXPECT_NO_THROW(TReportController::Execute(static_cast<R>(ordinal))) << ordinal;
        EXPECT_NO_THROW(executarPeloRegistro(ordinal)) << ordinal;
    }
    EXPECT_TRUE(previews().empty());
    // The registered name prints a kind by its ordinal.
    executarPeloRegistro(9);
    // The ignored ordinals left nothing behind, so the one preview comes from ordinal 9. The
    // assertion also guards the access to element 0 below.
    ASSERT_EQ(previews().size(), 1u);
    EXPECT_EQ(previews()[0].FileName, QStringLiteral("Fluxo_Caixa_Trimestral_123456_2023T4"));
}

TEST_F(ReportController, MonthlyKindsGoThroughTheMonthlyEditionsServices)
{
    using ReportsServices::BalanceteMensalReportImprimir;
    using ReportsServices::FluxoCaixaMensalReportImprimir;
    // Clears registrations that may remain from elsewhere, so that the first request meets a
    // missing service and reports its name.
    KVServiceRegistry::Unregister(FluxoCaixaMensalReportImprimir);
    KVServiceRegistry::Unregister(BalanceteMensalReportImprimir);
    EXPECT_EQ(message([] { TReportController::Execute(R::rptnSlateBalancete); }),
              KVServiceRegistry::NotFoundMessage(BalanceteMensalReportImprimir.Name()).toStdString());
    QStringList called;
    // The handlers hold a reference to the local list, so they must be unregistered before this
    // test returns; a later call would write to a list that no longer exists.
    KVServiceRegistry::Register(FluxoCaixaMensalReportImprimir, [&] { called << QStringLiteral("fluxo"); });
    KVServiceRegistry::Register(BalanceteMensalReportImprimir, [&] { called << QStringLiteral("balancete"); });
    TReportController::Execute(R::rptnSlateFluxoCaixaMensal);
    // The plain number 29 must take the same service route as the enumerated kind.
    TReportController::Execute(29);
    EXPECT_EQ(called, (QStringList{QStringLiteral("fluxo"), QStringLiteral("balancete")}));
    KVServiceRegistry::Unregister(FluxoCaixaMensalReportImprimir);
    KVServiceRegistry::Unregister(BalanceteMensalReportImprimir);
}

TEST_F(ReportController, AFailingCreationLeavesNoPreviewAndTheDatabaseUsable)
{
    // A missing application variable, then a failing statement.
    TKVApplication::GetInstance()->ResetVariablesForTests();
    EXPECT_EQ(message([] { TReportController::Execute(R::rptnFluxoCaixaTrimestral); }),
              "A variável de Aplicativo 'id_operadora' não existe.");
    // Puts the variables back, so that the next failure comes from the database and not from a
    // missing variable.
    SetCurrentQuarter(QStringLiteral("202304"));
    db().exec({QStringLiteral("drop table Fluxo_Caixa")});
    const std::string failed = message([] { TReportController::Execute(R::rptnFluxoCaixaTrimestral); });
    // Only the part naming the step that failed is compared, since the rest of the message may
    // hold the database's own text.
    EXPECT_NE(failed.find("ler o fluxo de caixa do trimestre"), std::string::npos) << failed;
    EXPECT_TRUE(previews().empty());
    // A transaction left open by the failed read would carry over into the next report on the same
    // connection.
    EXPECT_FALSE(db().connection()->InTransaction());
    // The trial balance reads another table, so it can still print; its preview is the only one,
    // as both failures opened none.
    TReportController::Execute(R::rptnBalancete);
    EXPECT_EQ(previews().size(), 1u);
}

} // namespace foltra_report_controller_test
