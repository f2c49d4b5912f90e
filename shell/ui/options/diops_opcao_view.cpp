/*
 * Drives an options dialog whose pages are picked from a list of links and edit one shared options
 * row. The first show builds the link list for the current quarter, creates a page per link to
 * measure it, then opens the row and shows the import page. Each later link goes through
 * ControlarNavBar(), which builds its page by name. OK validates the row, saves it and only then
 * hands over to the base dialog.
 */
#include "shell/ui/options/diops_opcao_view.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_view_router.h"
#include "shell/core/diops_opcao.h"
#include "framework/system/diops_view_names.h"
#include "shell/ui/options/frm_opcao_default.h"
#include "shell/ui/options/frm_opcao_gera_xml.h"
#include "shell/ui/options/frm_opcao_importa.h"
#include "shell/ui/options/frm_opcao_relatorio.h"
#include "transmission/ui/proxy/zq_frm_opcao_proxy.h"
#include "shell/ui/options/zq_frm_opcao_smtp.h"
#include "shell/ui/options/zq_frm_opcao_valida.h"
#include "shell/ui/options/zq_frm_tema.h"

#include <QListWidget>
#include <QPushButton>

namespace {
// An application variable as text, empty when it is not set, so the dialog also works without a
// quarter or operator.
QString variavel(QLatin1StringView name)
{
    const TKVApplication *app = TKVApplication::GetInstance();
    return app->HasVar(name) ? app->GetVar(name).toString() : QString();
}
} // namespace

TOpcaoView::TOpcaoView(QWidget *parent) : TZQFrmOpcao(parent) {}

void TOpcaoView::showEvent(QShowEvent *event)
{
    TZQFrmOpcao::showEvent(event);
    if (m_mostrado)
        return;
    // Set before FormShow(), so a failure there is reported once and not repeated each time the
    // dialog is shown again.
    m_mostrado = true;
    try {
        FormShow();
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
}

void TOpcaoView::FormShow()
{
    setWindowTitle(QStringLiteral("Opções do ") + TKVApplication::GetInstance()->ProductName());
    const QString trimestre = variavel(KVAppVars::IdTrimestre);
    // The movement-validation page comes from a later part of the program; without it the link is not offered.
    CarregarNavBar(DiopsOpcao::Paginas(trimestre, KVViewRegistry::IsRegistered(DiopsViews::TFrmMovPESLValidacao)));
    // The widest and tallest page sets the dialog's size once.
    for (const QString &link : Links()) {
        bool bind = true;
        // Upper case because novaPagina() compares its first five names exactly: a link written
        // "Importação" matches only as "IMPORTAÇÃO".
        ReservarEspaco(novaPagina(link.toUpper(), bind));
    }
    AbrirOpcao();
    ControlarNavBar(QStringLiteral("IMPORTAÇÃO"));
    MarcarPrimeiroLink();
}

void TOpcaoView::ControlarNavBar(const QString &Item)
{
    bool bind = true;
    QWidget *page = novaPagina(Item, bind);
    MostrarPagina(page, bind);
}

QWidget *TOpcaoView::novaPagina(const QString &Item, bool &bind)
{
    QWidget *page = nullptr;
    bind = true;
    if (Item == u"IMPORTAÇÃO")
        page = new TFrmOpcaoImporta;
    else if (Item == u"VALIDAÇÃO ARQUIVO XML")
        page = new TZQFrmOpcaoValida;
    else if (Item == u"GERAÇÃO DO XML")
        page = new TFrmOpcaoGeraXML;
    else if (Item == u"RELATÓRIOS")
        page = new TFrmOpcaoRelatorio;
    else if (Item == u"DADOS PADRÃO")
        page = new TFrmOpcaoDefault;
    else if (KVString::Equals(Item, QStringLiteral("Validação Mov. Eventos Indenizáveis"))) {
        // Created through the router by name, so this code needs no header of that page. It does
        // not edit the options row, hence bind is false, and as a dialog it would otherwise show
        // its own buttons inside this one.
        page = TKVViewRouter::CreateView(DiopsViews::TFrmMovPESLValidacao);
        bind = false;
        if (auto *dialog = qobject_cast<TKVfrmDialog *>(page))
            dialog->OcultarBotoes();
    } else if (KVString::Equals(Item, QStringLiteral("Tema Visual")))
        page = new TZQFrmTema;
    else if (KVString::Equals(Item, QStringLiteral("Servidor Proxy")))
        page = new TZQFrmOpcaoProxy;
    else if (KVString::Equals(Item, QStringLiteral("Servidor SMTP")))
        page = new TZQFrmOpcaoSMTP;
    return page;
}

bool TOpcaoView::Validar(TKVAlertList &alerts) { return DiopsOpcao::Validar(qryOpcao, alerts); }

void TOpcaoView::btnOKClick()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    try {
        TKVAlertList alerts;
        if (!Validar(alerts)) {
            ui.AlertBox(alerts, variavel(KVAppVars::NomeOperadora), QString(), QString(), false);
            return;
        }
        DiopsOpcao::Gravar(qryOpcao, NovoRegistro());
    } catch (const EKVError &e) {
        // The row stays in edit: the user may correct it and try again.
        ui.MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    // Reached only when the checks passed and the save raised no EKVError; both failure paths
    // return earlier, leaving the base handler uncalled.
    TZQFrmOpcao::btnOKClick();
}
