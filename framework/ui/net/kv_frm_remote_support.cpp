#include "framework/ui/net/kv_frm_remote_support.h"

#include "framework/net/kv_remote_support.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_res.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TKVFrmRemoteSupport::TKVFrmRemoteSupport(QWidget *parent) : TKVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Suporte Remoto"));
    auto *layout = new QVBoxLayout(ClientArea());
    Label3 = new QLabel(QStringLiteral("Caminho do Aplicativo"), ClientArea());
    edtCaminho = new QLineEdit(ClientArea());
    Label1 = new QLabel(QStringLiteral("Através do Suporte Remoto, nossa equipe poderá acessar seu computador para "
                                       "identificar problemas complexos e de difícil solução. "),
                        ClientArea());
    Label2 = new QLabel(QStringLiteral("Para que seja possível estabelecer a conexão, nos informe por e-mail ou "
                                       "telefone o ID e senha que irão aparecer no formulário que irá se abrir. "),
                        ClientArea());
    cxLabel1 = new QLabel(QStringLiteral("Você verá uma imagem como no EXEMPLO abaixo:"), ClientArea());
    cxImage = new QLabel(ClientArea());
    KVRes::PrepareImage(cxImage);
    for (QLabel *label : {Label1, Label2})
        label->setWordWrap(true);
    layout->addWidget(Label3);
    layout->addWidget(edtCaminho);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(cxLabel1);
    layout->addWidget(cxImage, 1);
    resize(544, 420);

    edtCaminho->setText(KVRemoteSupport::DefaultToolPath());
    btnOK->setText(QStringLiteral("Continuar >"));
}

void TKVFrmRemoteSupport::showEvent(QShowEvent *event)
{
    KVRes::GetImage32(cxImage, QStringLiteral("KV_SUPPORT32"));
    TKVfrmDialog::showEvent(event);
}

void TKVFrmRemoteSupport::btnOKClick()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    const QString path = KVString::Trim(edtCaminho->text());
    try {
        bool downloaded = false;
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            if (path.isEmpty() || !KVRemoteSupport::DownloadConfigured()) {
                ui.MessageBox(QStringLiteral("O Suporte Remoto não está disponível nesta instalação: o aplicativo de "
                                             "acesso remoto não foi encontrado e o seu download não está configurado."),
                              QStringLiteral("Atenção"), KVMsg::OK | KVMsg::IconWarning);
                return;
            }
            const int answer = ui.MessageBox(QStringLiteral("O Aplicativo de Acesso Remoto ") + path +
                                                 QStringLiteral(" não foi encontrado.\n\nDeseja fazer o Download ?"),
                                             QStringLiteral("Atenção"), KVMsg::YesNo | KVMsg::IconQuestion);
            if (answer != KVMsg::IdYes)
                return;
            KVRemoteSupport::DownloadTool(path, &Proxy); // checks, and deletes a file that fails
            downloaded = true;
        }
        if (!downloaded)
            KVRemoteSupport::CheckTool(path);
        KVRemoteSupport::StartTool(path);
    } catch (const EKVError &e) {
        ui.MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
    done(KVModalResult::mrOk);
}
