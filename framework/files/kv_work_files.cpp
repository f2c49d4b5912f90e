#include "framework/files/kv_work_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kExtensao[] = ".diario";

// This run's journal: made at the first record, locked for the whole run, removed at a
// clean end.
class TDiario {
public:
    ~TDiario()
    {
        if (m_fd < 0)
            return;
        ::unlink(QFile::encodeName(m_nome).constData());
        ::close(m_fd);
    }
    void Escrever(char sinal, const QString &path)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_fd < 0 && !abrir())
            return; // without a journal a killed run's files stay, as before
        const QByteArray linha = QByteArray(1, sinal) + path.toUtf8().toBase64() + '\n';
        for (qsizetype feito = 0; feito < linha.size();) {
            const ssize_t n = ::write(m_fd, linha.constData() + feito, static_cast<size_t>(linha.size() - feito));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            feito += n;
        }
    }
    QString Nome()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_nome;
    }

private:
    bool abrir()
    {
        const QString pasta = KVArquivosDeTrabalho::Pasta();
        if (pasta.isEmpty() || !QDir().mkpath(pasta))
            return false;
        ::chmod(QFile::encodeName(pasta).constData(), 0700);
        const QString nome = QDir(pasta).filePath(QString::number(::getpid()) + QLatin1Char('-') +
                                                  QUuid::createUuid().toString(QUuid::Id128).left(12) +
                                                  QLatin1String(kExtensao));
        const int fd = ::open(
            QFile::encodeName(nome).constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::unlink(QFile::encodeName(nome).constData());
            ::close(fd);
            return false;
        }
        m_fd = fd;
        m_nome = nome;
        return true;
    }
    std::mutex m_mutex;
    int m_fd = -1;
    QString m_nome;
};

TDiario &diario()
{
    static TDiario d;
    return d;
}

bool removerDeixado(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

} // namespace

namespace KVArquivosDeTrabalho {

void Registrar(const QString &path) { diario().Escrever('+', QFileInfo(path).absoluteFilePath()); }

void Esquecer(const QString &path) { diario().Escrever('-', QFileInfo(path).absoluteFilePath()); }

QString Pasta()
{
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return dados.isEmpty() ? QString() : QDir(dados).filePath(QStringLiteral("trabalho"));
}

QStringList LimparDeixados(const QString &folder)
{
    QStringList removidos;
    if (folder.isEmpty())
        return removidos;
    const QString proprio = QFileInfo(diario().Nome()).fileName();
    const QDir dir(folder);
    for (const QString &nome : dir.entryList({QStringLiteral("*") + QLatin1String(kExtensao)}, QDir::Files)) {
        if (nome == proprio)
            continue;
        const QString caminho = dir.filePath(nome);
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // Locked: its run goes on.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        QFile leitura;
        QByteArray conteudo;
        if (leitura.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            conteudo = leitura.readAll();
        QStringList ordem;
        QSet<QString> abertos;
        for (const QByteArray &linha : conteudo.split('\n')) {
            if (linha.size() < 2)
                continue;
            const QString path = QString::fromUtf8(QByteArray::fromBase64(linha.mid(1)));
            if (path.isEmpty())
                continue;
            if (linha[0] == '+') {
                if (!abertos.contains(path))
                    ordem << path;
                abertos.insert(path);
            } else if (linha[0] == '-') {
                abertos.remove(path);
            }
        }
        for (const QString &path : std::as_const(ordem))
            if (abertos.contains(path) && removerDeixado(path))
                removidos << path;
        ::unlink(QFile::encodeName(caminho).constData());
        ::close(fd);
    }
    return removidos;
}

} // namespace KVArquivosDeTrabalho
