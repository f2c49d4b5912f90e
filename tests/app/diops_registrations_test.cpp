// The program registers every view and service its menu and windows name.
#include "app/diops_registrations.h"
#include "entities/model/entities_services.h"
#include "financial/financial_services.h"
#include "framework/system/framework_services.h"
#include "framework/ui/kv_view_router.h"
#include "periods/periods_financial_services.h"
#include "reports/reports_services.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/foltra_menu_secoes.h"
#include "shell/core/shell_services.h"
#include "database/shell_database_services.h"
#include "shell/ui/main/diops_main_view.h"

#include <gtest/gtest.h>

namespace diops_registrations_test {

namespace {

// Signature is deduced from the key, so services with different function types go through the same
// check. EXPECT_TRUE does not stop the test, so one run reports each missing service by name.
template <class Signature>
void conferir(const TKVServiceKey<Signature> &key, QStringList &conferidos)
{
    EXPECT_TRUE(KVServiceRegistry::IsRegistered(key)) << key.name;
    conferidos << key.Name();
}

// Gathers the view names from several sources into one list and checks them in a single loop, then
// checks the services key by key. It looks only at the registries: no view is opened and no
// service is called, so a pass says that a name is known, not that its window or function works.
TEST(ProgramRegistrations, EveryViewAndServiceNamedIsRegistered)
{
    // Must come first, since the checks below read what this call puts in the registries.
    DiopsRegistrations::Registrar();

    // The views opened by name: the main window's by-name actions and its other
    // actions, the shell's dialogs, and the sections of the menu in every quarter.
    QStringList views = TMainView().ViewsPorNome();
    // Pins the number of names the main window supplies. Without it, an empty or shortened list
    // would let the loop below pass while checking less; adding or removing a by-name action means
    // updating this number.
    EXPECT_EQ(views.size(), 11);
    views << DiopsViews::TZQFrmManutencaoDB << DiopsViews::TFrmImportaDB << DiopsViews::TZQFrmImportaBalancete
          << DiopsViews::TMainMensalView << DiopsViews::TZQFrmSelOperadoraCompetencia << DiopsViews::TFrmNovaCompetencia
          << DiopsViews::TZQFrmPaginaInicial << DiopsViews::TFrmMovPESLValidacao;
    // The windows the monthly edition opens by name.
    views << DiopsViews::TFluxoCaixaMensalView << DiopsViews::TBalanceteMensalImportaView
          << DiopsViews::TBalanceteMensalExportaView << DiopsViews::TDemonstrativoMensalRelatorioView
          << DiopsViews::TValidaCompetenciaMensalView << DiopsViews::TXmlMensalEnviaView
          << DiopsViews::TXmlMensalImportaView << DiopsViews::TOpcaoMensalView;
    // Taken from the menu itself, so a window added to its sections is checked without a change
    // here.
    for (const QString &classe : FOLTRAMenuSecoes::ClassesDeJanela())
        views << classe;
    // as_const keeps the range loop from detaching the Qt list. The name is part of the failure
    // text, because the line number is the same for each view.
    for (const QString &view : std::as_const(views))
        EXPECT_TRUE(KVViewRegistry::IsRegistered(view)) << view.toStdString();

    QStringList servicos;
    // Each key is written out by hand, so a new service is covered only once it has a line here.
    conferir(KVFrameworkServices::OpenURL, servicos);
    conferir(KVFrameworkServices::ImprimirAlertas, servicos);
    conferir(EntitiesServices::ReportPreview, servicos);
    conferir(EntitiesServices::CriarCoberturaAssistencial, servicos);
    conferir(ShellDatabaseServices::MostrarBackupConfirma, servicos);
    conferir(ShellDatabaseServices::MostrarGerarBackup, servicos);
    conferir(ShellDatabaseServices::MostrarRestaurarBackup, servicos);
    conferir(ShellDatabaseServices::RecriarBalancete, servicos);
    conferir(ShellDatabaseServices::RecalcularSaldo, servicos);
    conferir(ShellDatabaseServices::ExcluirContaSemMovimento, servicos);
    conferir(ShellDatabaseServices::RecalcularLucroPrejuizo, servicos);
    conferir(ShellDatabaseServices::CriarTodosMovPESLValidacao, servicos);
    conferir(ShellDatabaseServices::VerificarEstruturaMovPESL, servicos);
    conferir(ShellDatabaseServices::GetValorMovPESL, servicos);
    conferir(ShellDatabaseServices::GetTotalAnoMesMovPESL, servicos);
    conferir(ShellDatabaseServices::SalvarMovPESL, servicos);
    conferir(ShellDatabaseServices::CopiarDadosParaMovIndenizavel, servicos);
    conferir(ShellDatabaseServices::ConfigurarSinalMovPESL, servicos);
    conferir(FinancialServices::CreateTrimestreCPPeriodoCobertura, servicos);
    conferir(FinancialServices::RecalcularTodosTrimestresCPReceber, servicos);
    conferir(FinancialServices::ConfigurarSinalCPReceber, servicos);
    conferir(ShellDatabaseServices::CriarQuadroAnalitico, servicos);
    conferir(PeriodsFinancialServices::CPPeriodoCoberturaCreateTrimestre, servicos);
    conferir(PeriodsFinancialServices::TAPCreateTrimestre, servicos);
    conferir(PeriodsFinancialServices::SaldoPeslCriarTemplate, servicos);
    conferir(PeriodsFinancialServices::ModeloPadraoCapitalCriarTrimestre, servicos);
    conferir(PeriodsFinancialServices::SegregacaoCorrespCreateTemplate, servicos);
    conferir(PeriodsFinancialServices::CorresponsabilidadeCedidaVerificarSeExisteAnoMes, servicos);
    conferir(ShellServices::AtualizarAplicativo, servicos);
    conferir(ShellServices::NovoTrimestre, servicos);
    conferir(ShellServices::FOLTRAMenuCarregarTreeList, servicos);
    conferir(ReportsServices::ReportControllerExecute, servicos);
    conferir(ReportsServices::FluxoCaixaMensalReportImprimir, servicos);
    conferir(ReportsServices::BalanceteMensalReportImprimir, servicos);
}

// Covers the opposite case: asking the router for an unknown name must raise EKVError with the
// router's own text.
TEST(ProgramRegistrations, AnUnregisteredViewRaisesTheRouterMessage)
{
    // Repeated here so that the test also holds when run alone. When both tests run in one process
    // the registration happens twice, and it has to tolerate that.
    DiopsRegistrations::Registrar();
    const QString nome = QStringLiteral("TViewSemRegistro");
    // A precondition, hence ASSERT: if the name were registered, ShowModal would find a view and
    // the rest would prove nothing.
    ASSERT_FALSE(KVViewRegistry::IsRegistered(nome));
    try {
        TKVViewRouter().ShowModal(nome);
        // Reached only if ShowModal returns normally; without it a router that raised nothing
        // would pass the test.
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        // The expected text is built by the router's own function, so rewording the message does
        // not break the test, while leaving out or changing the view name in the raised error
        // does.
        EXPECT_EQ(e.message(), TKVViewRouter::NotFoundMessage(nome));
    }
}

} // namespace

} // namespace diops_registrations_test
