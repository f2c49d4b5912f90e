#include "shell/core/kv_instance_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {
const QByteArray kPedido = QByteArrayLiteral("raise\n");
const QByteArray kResposta = QByteArrayLiteral("ok\n");
} // namespace

TKVInstanceManager::TKVInstanceManager(const QString &exeName, const QString &folder)
    : m_exeName(QFileInfo(exeName).fileName().toLower())
{
    m_folder = folder;
    if (m_folder.isEmpty())
        m_folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (m_folder.isEmpty())
        m_folder = QDir::tempPath();
    QDir().mkpath(m_folder);
}

TKVInstanceManager::~TKVInstanceManager()
{
    if (m_server)
        m_server->close();
}

bool TKVInstanceManager::InstanceAlredyActive()
{
    if (m_owner)
        return false;
    const QDir dir(m_folder);
    m_lock = std::make_unique<QLockFile>(dir.filePath(m_exeName + QStringLiteral(".lock")));
    // Held for the whole run: only a lock whose process has ended is taken over.
    m_lock->setStaleLockTime(0);
    // It names this user's running copy, nobody else's business: created readable by its
    // owner only (the lock file is made with the process's file mask; this runs at
    // start-up, before any other thread writes a file).
    const mode_t mascara = ::umask(077);
    const bool livre = m_lock->tryLock(0);
    ::umask(mascara);
    if (!livre) {
        m_lock.reset();
        return true;
    }
    m_owner = true;
    QFile::setPermissions(dir.filePath(m_exeName + QStringLiteral(".lock")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString socket = dir.filePath(m_exeName + QStringLiteral(".socket"));
    // A socket left by a copy that ended abruptly; the lock says nobody uses it.
    QLocalServer::removeServer(socket);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &TKVInstanceManager::onNewConnection);
    m_server->listen(socket);
    return false;
}

QString TKVInstanceManager::GetMsgAlert(const QString &appName) const
{
    QString text = QStringLiteral("Já existe uma instância do %APP% em execução\r\n\r\nDeseja abrir outra?");
    return text.replace(QStringLiteral("%APP%"), appName);
}

QString TKVInstanceManager::GetTitleAlert() const { return QStringLiteral("Já existe uma instância em execução"); }

bool TKVInstanceManager::ReloadInstance()
{
    QLocalSocket socket;
    socket.connectToServer(QDir(m_folder).filePath(m_exeName + QStringLiteral(".socket")));
    if (!socket.waitForConnected(2000))
        return false;
    socket.write(kPedido);
    if (!socket.waitForBytesWritten(2000))
        return false;
    QByteArray resposta;
    while (!resposta.contains('\n') && socket.waitForReadyRead(2000))
        resposta += socket.readAll();
    return resposta == kResposta;
}

void TKVInstanceManager::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one request is understood; anything else closes the line.
            if (!socket->canReadLine())
                return;
            const QByteArray linha = socket->readLine(64);
            if (linha == kPedido) {
                Q_EMIT ReloadRequested();
                socket->write(kResposta);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}
