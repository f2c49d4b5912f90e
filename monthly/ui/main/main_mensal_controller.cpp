/*
 * Gathers the actions of the monthly main window behind one class without state of its own.
 * Windows are opened modally, some by name through TKVViewRouter and others built here on the
 * stack, and the caller gets the modal result once they close. Questions about periods are passed
 * to controllers created for the single call. The help page and the theme depend on settings that
 * may be absent, and each has its own answer for that case.
 */
#include "monthly/ui/main/main_mensal_controller.h"

#include "entities/registration/opcao_controller.h"
#include "entities/registration/opcao_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_settings.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/net/kv_frm_remote_support.h"
#include "monthly/period/competencia_mensal_controller.h"
#include "monthly/period/opcao_mensal_controller.h"
#include "monthly/ui/main/slate_feedback_view.h"
#include "framework/system/diops_view_names.h"

using namespace Qt::StringLiterals;

namespace {

// Opening by name spares this unit the headers of those views; the result of ShowModal is returned
// unchanged.
int modalMensalPorNome(QLatin1StringView nome) { return TKVViewRouter().ShowModal(nome); }

} // namespace

int TMainMensalController::EnviaAnsView() { return modalMensalPorNome(DiopsViews::TXmlMensalEnviaView); }
int TMainMensalController::ImportaXmlView() { return modalMensalPorNome(DiopsViews::TXmlMensalImportaView); }
int TMainMensalController::OpcaoMensalView() { return modalMensalPorNome(DiopsViews::TOpcaoMensalView); }
int TMainMensalController::ValidaCompetenciaView()
{
    return modalMensalPorNome(DiopsViews::TValidaCompetenciaMensalView);
}
int TMainMensalController::DemonstrativoPeriodoRelatorioView()
{
    return modalMensalPorNome(DiopsViews::TDemonstrativoMensalRelatorioView);
}

int TMainMensalController::FeedBackView(QWidget *parent)
{
    // On the stack although it has a parent: the window is destroyed on return, before the parent
    // could delete it.
    TSlateFeedbackView janela(parent);
    return janela.exec();
}

int TMainMensalController::SuporteRemotoView(QWidget *parent)
{
    TKVFrmRemoteSupport janela(parent);
    // Has to come before exec, which does not return until the window is closed; the proxy would
    // otherwise be set too late to serve the session.
    TOpcaoDAL().ConfigurarProxy(janela.Proxy);
    return janela.exec();
}

void TMainMensalController::AjudaView()
{
    // Trimmed, so a setting of nothing but spaces counts as not configured.
    const QString endereco = KVNetSettings::Value(AjudaURL).trimmed();
    if (endereco.isEmpty()) {
        // Names both the setting and its environment name, so that whoever maintains the
        // installation knows what to fill in.
        KVWindows::MessageBox(u"O endereço da Ajuda do DIOPS Mensal não foi configurado nesta instalação."_s +
                                  KVEnvironment::NewLine() + u"Configuração: "_s + QString::fromLatin1(AjudaURL) +
                                  u" ("_s + KVNetSettings::EnvironmentName(AjudaURL) + u")"_s,
                              u"Ajuda"_s);
        return;
    }
    TKVWeb::OpenURL(endereco);
}

// The last period is kept by TOpcaoMensalController, not here, so each call asks for it anew.
QString TMainMensalController::GetUltimaCompetenciaID() { return TOpcaoMensalController().GetUltimaCompetencia(); }

void TMainMensalController::SetUltimaCompetenciaID(const QString &CompetenciaMensalID)
{
    TOpcaoMensalController().SetUltimaCompetencia(CompetenciaMensalID);
}

int TMainMensalController::GetQuantidadeCompetenciasCadastradas()
{
    return TCompetenciaMensalController().GetQuantidadeCompetenciasCadastradas();
}

QString TMainMensalController::GetTemaAtual()
{
    // The quarterly options belong to the quarter the quarterly window opened; without
    // one the monthly window keeps the program's look.
    const TKVApplication *app = TKVApplication::GetInstance();
    // Both variables are required: with an operator set but no quarter, the result is an empty
    // string and TOpcaoController is not asked.
    if (!app->HasVar(KVAppVars::IdOperadora) || !app->HasVar(KVAppVars::IdTrimestre))
        return QString();
    return TOpcaoController::New()->GetTemaAtual();
}
