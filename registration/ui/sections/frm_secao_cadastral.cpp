#include "registration/ui/sections/frm_secao_cadastral.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

using namespace Qt::StringLiterals;

TFrmSecaoCadastral::TFrmSecaoCadastral(QWidget *parent) : TKVfrmDialog(parent) {}

void TFrmSecaoCadastral::btnOKClick()
{
    TKVAlertList alertas;
    Validar(alertas);
    if (alertas.Count() > 0) {
        TKVApplication *app = TKVApplication::GetInstance();
        KVWindows::AlertBox(alertas, app->HasVar(KVAppVars::NomeOperadora)
                                         ? app->GetVar(KVAppVars::NomeOperadora).toString()
                                         : QString());
        if (AvisosBloqueiam() || alertas.HasError())
            return;
    }
    try {
        Gravar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    done(KVModalResult::mrOk);
}
