#include "shell/ui/main/kv_frm_app_update.h"

#include "entities/registration/opcao_entity.h"
#include "framework/data/kv_structs.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_file_version_info.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString texto(const char *utf8) { return QString::fromUtf8(utf8); }

// The proxy of the options, when there is a database to read it from.
TKVProxyServerStruct proxyDasOpcoes()
{
    TKVProxyServerStruct proxy;
    try {
        TOpcaoDAL().ConfigurarProxy(proxy);
    } catch (...) {
        proxy = TKVProxyServerStruct();
    }
    return proxy;
}
} // namespace

TKVFrmAppUpdateWizard::TKVFrmAppUpdateWizard(const QString &versaoAtual, const QString &novaVersao,
                                             const QString &descriptionURL, const QString &idAplicativo, QWidget *parent)
    : TKVfrmForm(parent), ProgramFolder(QCoreApplication::applicationDirPath()), m_descriptionURL(descriptionURL),
      m_id(idAplicativo)
{
    const TKVFileVersionInfo info;
    setWindowTitle(QStringLiteral("Atualização automática ") + TKVApplication::GetInstance()->ProductName() +
                   QLatin1Char(' ') + info.Architecture);
    resize(460, 220);
    auto *layout = new QVBoxLayout(this);
    lblTitulo = new QLabel(texto(KVAppUpdate::TextoNovaVersao), this);
    QFont bold = lblTitulo->font();
    bold.setBold(true);
    lblTitulo->setFont(bold);
    lblTexto = new QLabel(QStringLiteral("Versão atual: %1\nNova versão: %2").arg(versaoAtual, novaVersao), this);
    lblTexto->setWordWrap(true);
    lblTexto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pbTotal = new QProgressBar(this);
    pbTotal->setVisible(false);
    layout->addWidget(lblTitulo);
    layout->addWidget(lblTexto, 1);
    layout->addWidget(pbTotal);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnProximo = new QPushButton(QStringLiteral("Próximo >"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnConcluir = new QPushButton(QStringLiteral("Concluir"), this);
    btnConcluir->setVisible(false);
    for (QPushButton *b : {btnProximo, btnCancelar, btnConcluir}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(btnProximo, &QPushButton::clicked, this, &TKVFrmAppUpdateWizard::proximo);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(KVModalResult::mrCancel); });
    connect(btnConcluir, &QPushButton::clicked, this, [this] { done(KVModalResult::mrOk); });
}

void TKVFrmAppUpdateWizard::proximo()
{
    btnProximo->setEnabled(false);
    btnCancelar->setEnabled(false);
    lblTitulo->setText(QStringLiteral("Fazendo o download dos arquivos"));
    lblTexto->setText(QStringLiteral("Progresso total:"));
    pbTotal->setRange(0, 0);
    pbTotal->setVisible(true);
    KVUserInterface::Current().ProcessMessages();
    const TKVProxyServerStruct proxy = proxyDasOpcoes();
    try {
        KVAppUpdate::TKVAppUpdater updater(m_id, QCoreApplication::applicationFilePath());
        updater.Download(m_descriptionURL, &proxy);
        updater.Install(ProgramFolder);
        pbTotal->setRange(0, 1);
        pbTotal->setValue(1);
        lblTitulo->setText(QStringLiteral("Atualização concluída..."));
        QString text = QStringLiteral("A nova versão será usada quando o programa for aberto novamente.");
        if (!updater.Description().notes.isEmpty())
            text = QStringLiteral("O que há de novo: ") + updater.Description().notes + QStringLiteral("\n\n") + text;
        lblTexto->setText(text);
        btnProximo->setVisible(false);
        btnCancelar->setVisible(false);
        btnConcluir->setVisible(true);
    } catch (const EKVError &e) {
        pbTotal->setVisible(false);
        lblTitulo->setText(texto(KVAppUpdate::TextoFalhaDownload));
        lblTexto->setText(e.message());
        btnProximo->setVisible(false);
        btnCancelar->setText(QStringLiteral("Sair"));
        btnCancelar->setEnabled(true);
    }
}

TKVFrmAppUpdate::TKVFrmAppUpdate()
    : LatestVersion(KVAppUpdate::ApiServerFetcher()), InternetConnected([] { return TKVWeb::IsInternetConnected(); })
{
}

void TKVFrmAppUpdate::Execute()
{
    try {
        const TKVFileVersionInfo info;
        if (!KVAppUpdate::AutoUpdateEnabled() || !InternetConnected())
            return;
        m_idAplicativo = KVAppUpdate::IdAplicativo(info.OriginalFileName, QCoreApplication::applicationFilePath());
        m_infFileName = KVAppUpdate::InfFileName(m_idAplicativo);
        const KVAppUpdate::TDecision decision =
            KVAppUpdate::Decide(m_idAplicativo, info.FileVersion, info.PreRelease, LatestVersion);
        if (!decision.due)
            return;
        const QString pasta = QCoreApplication::applicationDirPath();
        if (!KVAppUpdate::FolderWritable(pasta)) {
            // Installed by the system: the user is only told.
            KVUserInterface::Current().MessageBox(
                texto(KVAppUpdate::TextoNovaVersao) +
                    QStringLiteral(".\n\nVersão atual: %1\nNova versão: %2\n\nA pasta do programa (%3) não permite "
                                   "gravação: peça ao responsável pela instalação deste computador que instale a nova versão.")
                        .arg(info.FileVersion, decision.latestVersion, pasta),
                QStringLiteral("Atualização automática"), KVMsg::OK | KVMsg::IconInformation);
            return;
        }
        TKVFrmAppUpdateWizard wizard(info.FileVersion, decision.latestVersion, decision.descriptionURL, m_idAplicativo);
        wizard.setAttribute(Qt::WA_DeleteOnClose, false);
        wizard.exec();
    } catch (...) {
        // The program goes on as usual whatever the check met.
    }
}
