/*
 * Looks for a newer version of the program and, when one is due, offers to install it. Execute
 * runs the checks in order (update enabled, connection, version decision, writable folder) and
 * opens the wizard only when they all pass. The wizard is given the versions and the description
 * address already decided; its Próximo button downloads and installs in one step and leaves either
 * Concluir or Sair to press. A failed check ends silently, while an EKVError during the download
 * or installation is shown in the wizard.
 */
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

using namespace Qt::StringLiterals;

namespace {
QString texto(const char *utf8) { return QString::fromUtf8(utf8); }

// The proxy of the options, when there is a database to read it from.
TKVProxyServerStruct proxyDasOpcoes()
{
    TKVProxyServerStruct proxy;
    try {
        TOpcaoDAL().ConfigurarProxy(proxy);
    } catch (...) {
        // ConfigurarProxy may have filled some fields before it threw; starting afresh keeps a
        // half-read proxy from reaching the download.
        proxy = TKVProxyServerStruct();
    }
    return proxy;
}
} // namespace

TKVFrmAppUpdateWizard::TKVFrmAppUpdateWizard(const QString &versaoAtual,
                                             const QString &novaVersao,
                                             const QString &descriptionURL,
                                             const QString &idAplicativo,
                                             QWidget *parent)
    : TKVfrmForm(parent), ProgramFolder(QCoreApplication::applicationDirPath()), m_descriptionURL(descriptionURL),
      m_id(idAplicativo)
{
    const TKVFileVersionInfo info;
    setWindowTitle(QStringLiteral("Atualização automática ") + TKVApplication::GetInstance()->ProductName() +
                   QLatin1Char(' ') + info.Architecture);
    resize(460, 220);
    auto *layout = new QVBoxLayout(this);
    m_lblTitulo = new QLabel(texto(KVAppUpdate::TextoNovaVersao), this);
    m_lblTitulo->setObjectName(u"lblTitulo"_s);
    QFont bold = m_lblTitulo->font();
    bold.setBold(true);
    m_lblTitulo->setFont(bold);
    m_lblTexto = new QLabel(QStringLiteral("Versão atual: %1\nNova versão: %2").arg(versaoAtual, novaVersao), this);
    m_lblTexto->setObjectName(u"lblTexto"_s);
    m_lblTexto->setWordWrap(true);
    m_lblTexto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pbTotal = new QProgressBar(this);
    m_pbTotal->setObjectName(u"pbTotal"_s);
    m_pbTotal->setVisible(false);
    layout->addWidget(m_lblTitulo);
    layout->addWidget(m_lblTexto, 1);
    layout->addWidget(m_pbTotal);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_btnProximo = new QPushButton(QStringLiteral("Próximo >"), this);
    m_btnProximo->setObjectName(u"btnProximo"_s);
    m_btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_btnCancelar->setObjectName(u"btnCancelar"_s);
    m_btnConcluir = new QPushButton(QStringLiteral("Concluir"), this);
    m_btnConcluir->setObjectName(u"btnConcluir"_s);
    m_btnConcluir->setVisible(false);
    // With auto-default on, Enter in a dialog could press one of these buttons, and Próximo starts
    // the download.
    for (QPushButton *b : {m_btnProximo, m_btnCancelar, m_btnConcluir}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_btnProximo, &QPushButton::clicked, this, &TKVFrmAppUpdateWizard::proximo);
    // After a failed download this same button reads "Sair" and still ends the dialog with
    // mrCancel.
    connect(m_btnCancelar, &QPushButton::clicked, this, [this] { done(KVModalResult::mrCancel); });
    connect(m_btnConcluir, &QPushButton::clicked, this, [this] { done(KVModalResult::mrOk); });
}

// Does the whole update inside the click: the calls run one after the other here, and the dialog
// changes to its success or failure state only when they return or throw.
void TKVFrmAppUpdateWizard::proximo()
{
    // Both buttons go off before ProcessMessages below, which could otherwise deliver a second
    // click and start this method again while it runs.
    m_btnProximo->setEnabled(false);
    m_btnCancelar->setEnabled(false);
    m_lblTitulo->setText(QStringLiteral("Fazendo o download dos arquivos"));
    m_lblTexto->setText(QStringLiteral("Progresso total:"));
    // Minimum and maximum both 0 make Qt show a busy indicator, as no percentage is reported here.
    m_pbTotal->setRange(0, 0);
    m_pbTotal->setVisible(true);
    // Lets the new texts and the bar be painted before the download holds this thread.
    KVUserInterface::Current().ProcessMessages();
    const TKVProxyServerStruct proxy = proxyDasOpcoes();
    try {
        KVAppUpdate::TKVAppUpdater updater(m_id, QCoreApplication::applicationFilePath());
        // Install works on what Download fetched, so the order is fixed; an EKVError from either
        // skips the success texts and goes to the handler below.
        updater.Download(m_descriptionURL, &proxy);
        updater.Install(ProgramFolder);
        // Leaves the busy state: value 1 in the range 0 to 1 is a full bar.
        m_pbTotal->setRange(0, 1);
        m_pbTotal->setValue(1);
        m_lblTitulo->setText(QStringLiteral("Atualização concluída..."));
        QString text = QStringLiteral("A nova versão será usada quando o programa for aberto novamente.");
        if (!updater.Description().notes.isEmpty())
            text = QStringLiteral("O que há de novo: ") + updater.Description().notes + QStringLiteral("\n\n") + text;
        m_lblTexto->setText(text);
        m_btnProximo->setVisible(false);
        m_btnCancelar->setVisible(false);
        m_btnConcluir->setVisible(true);
    } catch (const EKVError &e) {
        m_pbTotal->setVisible(false);
        m_lblTitulo->setText(texto(KVAppUpdate::TextoFalhaDownload));
        m_lblTexto->setText(e.message());
        // No second try from this window: Próximo goes away and the other button, disabled at the
        // start, is enabled again as the way out.
        m_btnProximo->setVisible(false);
        m_btnCancelar->setText(QStringLiteral("Sair"));
        m_btnCancelar->setEnabled(true);
    }
}

// The version source and the connection test are held as callables, and Execute reaches both only
// through these members.
TKVFrmAppUpdate::TKVFrmAppUpdate()
    : LatestVersion(KVAppUpdate::ApiServerFetcher()), InternetConnected([] { return TKVWeb::IsInternetConnected(); })
{
}

// Each check that fails returns early, so the later and costlier steps run only when they are
// needed.
void TKVFrmAppUpdate::Execute()
{
    try {
        if (!KVAppUpdate::AutoUpdateEnabled() || !InternetConnected())
            return;
        // Only a check that goes on needs it: it asks the type database for the file's type.
        const TKVFileVersionInfo info;
        // The same id names the inf file, feeds the version decision and goes on to the wizard's
        // updater.
        m_idAplicativo = KVAppUpdate::IdAplicativo(info.OriginalFileName, QCoreApplication::applicationFilePath());
        m_infFileName = KVAppUpdate::InfFileName(m_idAplicativo);
        const KVAppUpdate::TDecision decision = KVAppUpdate::Decide(
            m_idAplicativo, info.FileVersion, info.PreRelease, LatestVersion);
        if (!decision.due)
            return;
        const QString pasta = QCoreApplication::applicationDirPath();
        // Tested before the wizard opens because its Install writes to this same folder, the
        // program's own directory.
        if (!KVAppUpdate::FolderWritable(pasta)) {
            // Installed by the system: the user is only told.
            KVUserInterface::Current().MessageBox(
                texto(KVAppUpdate::TextoNovaVersao) +
                    QStringLiteral(
                        ".\n\nVersão atual: %1\nNova versão: %2\n\nA pasta do programa (%3) não permite "
                        "gravação: peça ao responsável pela instalação deste computador que instale a nova versão.")
                        .arg(info.FileVersion, decision.latestVersion, pasta),
                QStringLiteral("Atualização automática"),
                KVMsg::OK | KVMsg::IconInformation);
            return;
        }
        // The wizard shows these two versions as they come; it makes no comparison of its own.
        TKVFrmAppUpdateWizard wizard(info.FileVersion, decision.latestVersion, decision.descriptionURL, m_idAplicativo);
        // Blocks until the wizard closes. Its result is not needed: an installed version is used
        // only when the program is next opened.
        wizard.exec();
    } catch (...) {
        // The program goes on as usual whatever the check met.
    }
}
