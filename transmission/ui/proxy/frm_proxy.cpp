/*
 * Hosts the proxy page in a dialog of its own. The first showing opens the options row in qryOpcao
 * and binds the page to it; OK validates that row, saves it and only then lets the dialog close.
 * Page and dialog share the one model, so what is typed in the page is what gets checked and
 * saved.
 */
#include "transmission/ui/proxy/frm_proxy.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "transmission/proxy/zq_proxy_opcao.h"
#include "transmission/ui/proxy/zq_frm_opcao_proxy.h"

#include <QCheckBox>
#include <QVBoxLayout>

TFrmProxy::TFrmProxy(QWidget *parent) : TKVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Proxy"));
    auto *layout = new QVBoxLayout(ClientArea());
    m_pagina = new TZQFrmOpcaoProxy(ClientArea());
    // Makes the page an embedded child instead of a window of its own.
    m_pagina->setWindowFlags(Qt::Widget);
    layout->addWidget(m_pagina);
    resize(420, 260);
}

void TFrmProxy::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    // A show event can come again for the same dialog, and opening the row anew would disturb the
    // edit in progress.
    if (m_aberto)
        return;
    m_aberto = true;
    try {
        ZQProxyOpcao::Abrir(qryOpcao);
    } catch (const EKVError &e) {
        KVUserInterface::Current().MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
    // Bound after the open, so the page meets the row already loaded.
    m_pagina->SetDataSource(&qryOpcao);
    m_pagina->show();
    m_pagina->FocarAtivacao();
}

void TFrmProxy::btnOKClick()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    try {
        TKVAlertList alerts;
        // Alerts keep the dialog open and nothing is saved.
        if (!ZQProxyOpcao::Validar(qryOpcao, alerts)) {
            const TKVApplication *app = TKVApplication::GetInstance();
            // The operator's name is passed along with the alerts; it stays empty when the
            // application does not have it.
            const QString operadora = app && app->HasVar(KVAppVars::NomeOperadora)
                                          ? app->GetVar(KVAppVars::NomeOperadora).toString()
                                          : QString();
            ui.AlertBox(alerts, operadora, QString(), QString(), false);
            return;
        }
        ZQProxyOpcao::Gravar(qryOpcao);
    } catch (const EKVError &e) {
        // The row stays in edit: the user may correct it and try again.
        ui.MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
        return;
    }
    // Reached only after a successful save.
    TKVfrmDialog::btnOKClick();
}
