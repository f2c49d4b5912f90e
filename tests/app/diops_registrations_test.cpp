// The program registers every view and service its menu and windows name, or lists
// it as belonging to a part not built yet; nothing is both.
#include "app/diops_registrations.h"
#include "entities/model/entities_services.h"
#include "financial/financial_services.h"
#include "framework/system/framework_services.h"
#include "framework/ui/kv_view_router.h"
#include "periods/periods_financial_services.h"
#include "reports/reports_services.h"
#include "shell/core/diops_view_names.h"
#include "shell/core/foltra_menu_secoes.h"
#include "shell/core/shell_services.h"
#include "shell/database/shell_database_services.h"
#include "shell/ui/main/diops_main_view.h"

#include <gtest/gtest.h>

namespace diops_registrations_test {

namespace {

bool listado(const QString &nome)
{
    return DiopsRegistrations::NaoConstruidos().contains(nome, Qt::CaseInsensitive);
}

// Registered or listed as not built, never both.
template <class Signature>
void conferir(const TKVServiceKey<Signature> &key, QStringList &conferidos)
{
    EXPECT_NE(KVServiceRegistry::IsRegistered(key), listado(key.Name())) << key.name;
    conferidos << key.Name();
}

TEST(ProgramRegistrations, EveryViewAndServiceNamedIsRegisteredOrListedAsNotYetBuilt)
{
    DiopsRegistrations::Registrar();

    // The views opened by name: the main window's by-name actions and its other
    // actions, the shell's dialogs, and the sections of the menu in every quarter.
    QStringList views = TMainView().ViewsPorNome();
    EXPECT_EQ(views.size(), 11);
    views << DiopsViews::TZQFrmManutencaoDB << DiopsViews::TFrmImportaDB << DiopsViews::TZQFrmImportaBalancete
          << DiopsViews::TMainMensalView << DiopsViews::TZQFrmSelOperadoraCompetencia
          << DiopsViews::TFrmNovaCompetencia << DiopsViews::TZQFrmPaginaInicial << DiopsViews::TFrmMovPESLValidacao;
    // The windows the monthly edition opens by name.
    views << DiopsViews::TFluxoCaixaMensalView << DiopsViews::TBalanceteMensalImportaView
          << DiopsViews::TBalanceteMensalExportaView << DiopsViews::TDemonstrativoMensalRelatorioView
          << DiopsViews::TValidaCompetenciaMensalView << DiopsViews::TXmlMensalEnviaView
          << DiopsViews::TXmlMensalImportaView << DiopsViews::TOpcaoMensalView;
    for (const QString &classe : FOLTRAMenuSecoes::ClassesDeJanela())
        views << classe;
    for (const QString &view : std::as_const(views))
        EXPECT_NE(KVViewRegistry::IsRegistered(view), listado(view)) << view.toStdString();

    QStringList servicos;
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

    // The list names only what the program uses.
    for (const QString &nome : DiopsRegistrations::NaoConstruidos())
        EXPECT_TRUE(views.contains(nome, Qt::CaseInsensitive) || servicos.contains(nome)) << nome.toStdString();
}

TEST(ProgramRegistrations, AViewNotBuiltYetRaisesTheRouterMessage)
{
    DiopsRegistrations::Registrar();
    // A view of the list: one that is not registered.
    QString nome;
    for (const QString &n : DiopsRegistrations::NaoConstruidos())
        if (nome.isEmpty() && n.startsWith(QLatin1Char('T')) && !KVViewRegistry::IsRegistered(n) &&
            !n.contains(QLatin1Char('.')))
            nome = n;
    ASSERT_FALSE(nome.isEmpty());
    try {
        TKVViewRouter().ShowModal(nome);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), TKVViewRouter::NotFoundMessage(nome));
    }
}

} // namespace

} // namespace diops_registrations_test
