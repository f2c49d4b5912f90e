/*
 * Lets the user confirm or edit the path of a remote-access program and then starts it. The
 * constructor lays out the texts and fills in the default path, and showing the dialog loads the
 * example picture. The OK handler then decides between starting a file already present, offering a
 * download, or explaining that neither is possible. A file already on disk is checked here before
 * starting, while a downloaded one is checked by the download itself. Proxy has to be set before
 * OK is pressed, because the download reads it then.
 */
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

// Everything is parented to ClientArea(), the area the base dialog provides, and m_btnOK is the
// base's own button, here only given a new caption.
TKVFrmRemoteSupport::TKVFrmRemoteSupport(QWidget *parent) : TKVfrmDialog(parent)
{
    setWindowTitle(QStringLiteral("Suporte Remoto"));
    auto *layout = new QVBoxLayout(ClientArea());
    m_label3 = new QLabel(QStringLiteral("Caminho do Aplicativo"), ClientArea());
    m_label3->setObjectName(QStringLiteral("label3"));
    m_edtCaminho = new QLineEdit(ClientArea());
    m_edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    m_label1 = new QLabel(QStringLiteral("Através do Suporte Remoto, nossa equipe poderá acessar seu computador para "
                                         "identificar problemas complexos e de difícil solução. "),
                          ClientArea());
    m_label1->setObjectName(QStringLiteral("label1"));
    m_label2 = new QLabel(QStringLiteral("Para que seja possível estabelecer a conexão, nos informe por e-mail ou "
                                         "telefone o ID e senha que irão aparecer no formulário que irá se abrir. "),
                          ClientArea());
    m_label2->setObjectName(QStringLiteral("label2"));
    m_cxLabel1 = new QLabel(QStringLiteral("Você verá uma imagem como no EXEMPLO abaixo:"), ClientArea());
    m_cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    m_cxImage = new QLabel(ClientArea());
    m_cxImage->setObjectName(QStringLiteral("cxImage"));
    KVRes::PrepareImage(m_cxImage);
    for (QLabel *label : {m_label1, m_label2})
        label->setWordWrap(true);
    layout->addWidget(m_label3);
    layout->addWidget(m_edtCaminho);
    layout->addWidget(m_label1);
    layout->addWidget(m_label2);
    layout->addWidget(m_cxLabel1);
    // The stretch of 1 gives the picture the spare height when the dialog grows; the texts keep
    // theirs.
    layout->addWidget(m_cxImage, 1);
    resize(544, 420);

    m_edtCaminho->setText(KVRemoteSupport::DefaultToolPath());
    m_btnOK->setText(QStringLiteral("Continuar >"));
}

void TKVFrmRemoteSupport::showEvent(QShowEvent *event)
{
    KVRes::GetImage32(m_cxImage, QStringLiteral("KV_SUPPORT32"));
    TKVfrmDialog::showEvent(event);
}

void TKVFrmRemoteSupport::btnOKClick()
{
    IKVUserInterface &ui = KVUserInterface::Current();
    const QString path = KVString::Trim(m_edtCaminho->text());
    try {
        bool downloaded = false;
        // isFile() is false for a missing path and for a folder, so both lead to the download
        // branch.
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            // A download needs a target path and a configured source. Without either one the
            // dialog stays open, so the user can still type another path.
            if (path.isEmpty() || !KVRemoteSupport::DownloadConfigured()) {
                ui.MessageBox(QStringLiteral("O Suporte Remoto não está disponível nesta instalação: o aplicativo de "
                                             "acesso remoto não foi encontrado e o seu download não está configurado."),
                              QStringLiteral("Atenção"),
                              KVMsg::OK | KVMsg::IconWarning);
                return;
            }
            const int answer = ui.MessageBox(QStringLiteral("O Aplicativo de Acesso Remoto ") + path +
                                                 QStringLiteral(" não foi encontrado.\n\nDeseja fazer o Download ?"),
                                             QStringLiteral("Atenção"),
                                             KVMsg::YesNo | KVMsg::IconQuestion);
            // Refusing the download also leaves the dialog open with the path as typed.
            if (answer != KVMsg::IdYes)
                return;
            KVRemoteSupport::DownloadTool(path, &Proxy); // checks, and deletes a file that fails
            downloaded = true;
        }
        // DownloadTool has already checked a fresh file, so just a file that was there before is
        // checked now, ahead of StartTool.
        if (!downloaded)
            KVRemoteSupport::CheckTool(path);
        KVRemoteSupport::StartTool(path);
    } catch (const EKVError &e) {
        ui.MessageBox(e.message(), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
    // Also reached after a caught error: once the message is read the dialog closes with mrOk. The
    // early returns above are the ways to keep it open.
    done(KVModalResult::mrOk);
}
