#include "shell/core/kv_instance_manager.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <optional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The channel is a Unix-domain stream socket of our own, watched by the message loop: the
// one request and its answer need nothing more, and the program then starts without the
// network library and the libraries it brings (Kerberos, proxy look-up, name resolution).

namespace {
const QByteArray kPedido = QByteArrayLiteral("raise\n");
const QByteArray kResposta = QByteArrayLiteral("ok\n");
// No line of the exchange is longer; more is no request.
constexpr qsizetype kMaiorLinha = 64;
// Each step of a request (reaching the running copy and writing, then its answer).
constexpr int kEsperaMs = 2000;

// The socket's address, or nothing when the path does not fit in one.
std::optional<sockaddr_un> enderecoDe(const QString &caminho)
{
    const QByteArray nome = QFile::encodeName(caminho);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    if (nome.isEmpty() || static_cast<size_t>(nome.size()) >= sizeof(endereco.sun_path))
        return std::nullopt;
    std::memcpy(endereco.sun_path, nome.constData(), static_cast<size_t>(nome.size()));
    return endereco;
}

// Once: the descriptor is let go even when close is interrupted.
void fechar(int descritor) { ::close(descritor); }

// Waits for the descriptor to be readable until the deadline; false when it passed.
bool esperarLeitura(int descritor, const QDeadlineTimer &prazo)
{
    for (;;) {
        pollfd p{descritor, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(prazo.remainingTime()));
        if (r > 0)
            return true;
        if (r == 0 || errno != EINTR)
            return false;
    }
}
} // namespace

struct TKVInstanceManager::TPedido {
    QByteArray linha;
    std::unique_ptr<QSocketNotifier> notifier;
};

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
    while (!m_pedidos.empty())
        closeRequest(m_pedidos.begin()->first);
    if (m_listener >= 0) {
        m_listenerNotifier.reset();
        fechar(m_listener);
        // Gone with the copy that answered on it, while its lock is still held.
        ::unlink(QFile::encodeName(socketPath()).constData());
    }
}

QString TKVInstanceManager::socketPath() const
{
    return QDir(m_folder).filePath(m_exeName + QStringLiteral(".socket"));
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
    QFile::setPermissions(dir.filePath(m_exeName + QStringLiteral(".lock")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    listen();
    return false;
}

void TKVInstanceManager::listen()
{
    const std::optional<sockaddr_un> endereco = enderecoDe(socketPath());
    if (!endereco)
        return; // a folder too deep for a socket: later starts cannot call this copy forward
    // A socket left by a copy that ended abruptly; the lock says nobody uses it.
    ::unlink(endereco->sun_path);
    const int descritor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descritor < 0)
        return;
    // Only its owner may reach it (read and write for the owner alone, as the lock).
    const mode_t mascara = ::umask(0177);
    const bool ligado = ::bind(descritor, reinterpret_cast<const sockaddr *>(&*endereco), sizeof(sockaddr_un)) == 0;
    ::umask(mascara);
    if (!ligado || ::listen(descritor, 8) != 0) {
        fechar(descritor);
        return;
    }
    m_listener = descritor;
    m_listenerNotifier = std::make_unique<QSocketNotifier>(descritor, QSocketNotifier::Read);
    connect(m_listenerNotifier.get(), &QSocketNotifier::activated, this, &TKVInstanceManager::onNewConnection);
}

QString TKVInstanceManager::GetMsgAlert(const QString &appName) const
{
    QString text = QStringLiteral("Já existe uma instância do %APP% em execução\r\n\r\nDeseja abrir outra?");
    return text.replace(QStringLiteral("%APP%"), appName);
}

QString TKVInstanceManager::GetTitleAlert() const { return QStringLiteral("Já existe uma instância em execução"); }

bool TKVInstanceManager::ReloadInstance()
{
    const std::optional<sockaddr_un> endereco = enderecoDe(socketPath());
    if (!endereco)
        return false;
    const int descritor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descritor < 0)
        return false;
    const auto fechado = qScopeGuard([descritor] { fechar(descritor); });
    // Reaching the running copy and writing the request wait at most this long.
    const timeval espera{kEsperaMs / 1000, (kEsperaMs % 1000) * 1000};
    ::setsockopt(descritor, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof espera);
    int r;
    do
        r = ::connect(descritor, reinterpret_cast<const sockaddr *>(&*endereco), sizeof(sockaddr_un));
    while (r != 0 && errno == EINTR);
    if (r != 0)
        return false; // no copy listens there (one that was killed left its socket)
    for (qsizetype enviado = 0; enviado < kPedido.size();) {
        const ssize_t n = ::send(
            descritor, kPedido.constData() + enviado, static_cast<size_t>(kPedido.size() - enviado), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        enviado += n;
    }
    QByteArray resposta;
    const QDeadlineTimer prazo(kEsperaMs);
    while (!resposta.contains('\n') && resposta.size() < kMaiorLinha) {
        if (!esperarLeitura(descritor, prazo))
            return false;
        char bloco[kMaiorLinha];
        const ssize_t n = ::recv(descritor, bloco, sizeof bloco, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        resposta.append(bloco, n);
    }
    return resposta == kResposta;
}

void TKVInstanceManager::onNewConnection()
{
    for (;;) {
        const int descritor = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descritor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // none left (or none could be taken now: the notifier calls again)
        }
        auto pedido = std::make_unique<TPedido>();
        pedido->notifier = std::make_unique<QSocketNotifier>(descritor, QSocketNotifier::Read);
        connect(
            pedido->notifier.get(), &QSocketNotifier::activated, this, [this, descritor] { onReadable(descritor); });
        m_pedidos.emplace(descritor, std::move(pedido));
    }
}

void TKVInstanceManager::onReadable(int descritor)
{
    const auto it = m_pedidos.find(descritor);
    if (it == m_pedidos.end())
        return;
    QByteArray &linha = it->second->linha;
    for (;;) {
        char bloco[kMaiorLinha];
        const ssize_t n = ::recv(descritor, bloco, sizeof bloco, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // the rest of the line is still on its way
        if (n <= 0)
            break; // closed before a whole line
        linha.append(bloco, n);
        if (linha.contains('\n') || linha.size() >= kMaiorLinha)
            break;
    }
    // Only the one request is understood; anything else closes the line.
    const qsizetype fim = linha.indexOf('\n');
    const bool pedido = fim >= 0 && linha.left(fim + 1) == kPedido;
    // Out of the table before the window is called forward: a loop run from there may
    // wake this notifier again.
    it->second->notifier->setEnabled(false);
    std::unique_ptr<TPedido> atendido = std::move(it->second);
    m_pedidos.erase(it);
    if (pedido) {
        Q_EMIT ReloadRequested();
        ::send(descritor, kResposta.constData(), static_cast<size_t>(kResposta.size()), MSG_NOSIGNAL);
    }
    atendido.reset();
    fechar(descritor);
}

void TKVInstanceManager::closeRequest(int descritor)
{
    const auto it = m_pedidos.find(descritor);
    if (it == m_pedidos.end())
        return;
    m_pedidos.erase(it); // the notifier goes before its descriptor
    fechar(descritor);
}
