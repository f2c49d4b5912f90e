#include "framework/files/kv_work_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUuid>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kExtensao[] = ".diario";
constexpr char kNomeManutencao[] = "diops-manutencao-";
// The random parts of the names made here: a file's, a folder's.
constexpr int kAleatorioArquivo = 9;
constexpr int kAleatorioPasta = 6;
// The check that ends every line: the first characters of a digest of the line.
constexpr int kConferencia = 8;

QString trabalhoAleatorio(int tamanho, bool maiusculas)
{
    static const char todas[] = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const int escolhas = maiusculas ? 62 : 36;
    QString parte;
    for (int i = 0; i < tamanho; ++i)
        parte += QLatin1Char(todas[QRandomGenerator::global()->bounded(escolhas)]);
    return parte;
}

// The name as the journal keeps it: its folder without symbolic links, so that the
// clean-up can tell a name reached through no link.
QString trabalhoNormalizado(const QString &path)
{
    const QFileInfo info(path);
    const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (pasta.isEmpty() || info.fileName().isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return pasta == QLatin1String("/") ? QString(pasta + info.fileName())
                                       : QString(pasta + QLatin1Char('/') + info.fileName());
}

QByteArray trabalhoConferencia(const QByteArray &corpo)
{
    return QCryptographicHash::hash(corpo, QCryptographicHash::Sha1).toHex().left(kConferencia);
}

// The line's sign and name; false for a line that cannot be read whole.
bool trabalhoLerLinha(const QByteArray &linha, char &sinal, QString &path)
{
    const qsizetype espaco = linha.size() - kConferencia - 1;
    if (espaco < 5 || linha.at(espaco) != ' ' || (linha.at(0) != '+' && linha.at(0) != '-'))
        return false;
    const QByteArray corpo = linha.left(espaco);
    if (linha.mid(espaco + 1) != trabalhoConferencia(corpo))
        return false;
    const auto bytes = QByteArray::fromBase64Encoding(corpo.mid(1), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes || bytes.decoded.isEmpty() || bytes.decoded.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8(bytes.decoded);
    if (utf8.hasError())
        return false;
    sinal = linha.at(0);
    path = texto;
    return true;
}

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
        KVArquivosDeTrabalho::TObservador observador;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            if (m_fd >= 0 || abrir()) {
                // After a line cut short by a failed write, the next one begins on a line
                // of its own: the damaged one is skipped, this one read.
                QByteArray linha = KVArquivosDeTrabalho::LinhaDoDiario(sinal, path);
                if (m_linhaAberta)
                    linha.prepend('\n');
                const qsizetype feito = escreverTudo(linha);
                if (feito == linha.size())
                    m_linhaAberta = false;
                else if (feito > 0)
                    m_linhaAberta = true;
            }
            observador = m_observador;
        }
        if (observador)
            observador(sinal, path);
    }
    QString Nome()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_nome;
    }
    void SetObservador(KVArquivosDeTrabalho::TObservador observador)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_observador = std::move(observador);
    }

private:
    // The bytes of linha written (all of them unless a write failed).
    qsizetype escreverTudo(const QByteArray &linha)
    {
        qsizetype feito = 0;
        while (feito < linha.size()) {
            const ssize_t n = ::write(m_fd, linha.constData() + feito, static_cast<size_t>(linha.size() - feito));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            feito += n;
        }
        return feito;
    }
    bool abrir()
    {
        const QString pasta = KVArquivosDeTrabalho::Pasta();
        if (pasta.isEmpty() || !QDir().mkpath(pasta))
            return false; // without a journal a killed run's files stay, as before
        ::chmod(QFile::encodeName(pasta).constData(), 0700);
        const QString nome = QDir(pasta).filePath(QString::number(::getpid()) + QLatin1Char('-') +
                                                  QUuid::createUuid().toString(QUuid::Id128).left(12) +
                                                  QLatin1String(kExtensao));
        const int fd = ::open(
            QFile::encodeName(nome).constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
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
    bool m_linhaAberta = false;
    QString m_nome;
    KVArquivosDeTrabalho::TObservador m_observador;
};

TDiario &diario()
{
    static TDiario d;
    return d;
}

// ---------------------------------------------------------------- the clean-up

QString trabalhoPastaTemporaria() { return QFileInfo(QDir::tempPath()).canonicalFilePath(); }

// One form of the names the program gives its work files.
struct TFormaDeTrabalho {
    QRegularExpression nome;
    bool pasta;             // a folder (else a plain file)
    bool naPastaTemporaria; // made in the temporary folder (else beside the file it serves)
};

const std::vector<TFormaDeTrabalho> &trabalhoFormas()
{
    static const std::vector<TFormaDeTrabalho> formas = [] {
        const auto tag = [](const char *t) { return QRegularExpression::escape(QLatin1String(t)); };
        const QString aleatorioArquivo = QStringLiteral("[A-Za-z0-9]{%1}").arg(kAleatorioArquivo);
        const QString aleatorioPasta = QStringLiteral("[A-Za-z0-9]{%1}").arg(kAleatorioPasta);
        return std::vector<TFormaDeTrabalho>{
            // The writer of a whole file, beside its target.
            {QRegularExpression(QStringLiteral("^.*\\.[a-z0-9]{8}\\.tmp$")), false, false},
            // The expansion of a restore and a new database, beside the database.
            {QRegularExpression(QStringLiteral("^.+(?:") + tag(KVArquivosDeTrabalho::TagRestauracao) +
                                QLatin1Char('|') + tag(KVArquivosDeTrabalho::TagNovo) + QLatin1Char(')') +
                                aleatorioArquivo + QStringLiteral("\\.tmp$")),
             false,
             false},
            // The folders of a compaction and of a repair, beside the database.
            {QRegularExpression(QStringLiteral("^.+(?:") + tag(KVArquivosDeTrabalho::TagCompactacao) +
                                QLatin1Char('|') + tag(KVArquivosDeTrabalho::TagReparacao) + QLatin1Char(')') +
                                aleatorioPasta + QLatin1Char('$')),
             true,
             false},
            // A maintenance's own folder.
            {QRegularExpression(QLatin1Char('^') + tag(kNomeManutencao) + aleatorioPasta + QLatin1Char('$')),
             true,
             true},
        };
    }();
    return formas;
}

const TFormaDeTrabalho *trabalhoFormaDe(const QString &nome)
{
    for (const TFormaDeTrabalho &forma : trabalhoFormas())
        if (forma.nome.match(nome).hasMatch())
            return &forma;
    return nullptr;
}

class TTrabalhoDescritor {
public:
    explicit TTrabalhoDescritor(int fd) : m_fd(fd) {}
    ~TTrabalhoDescritor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TTrabalhoDescritor(const TTrabalhoDescritor &) = delete;
    TTrabalhoDescritor &operator=(const TTrabalhoDescritor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool trabalhoMesmo(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A plain file of this user that no engine has open (the engine locks every file it
// opens: a file in use is nobody's leftover).
bool trabalhoRemoverArquivo(int pasta, const QByteArray &nome, const struct stat &visto)
{
    const TTrabalhoDescritor arquivo(
        ::openat(pasta, nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat aberto {};
    if (arquivo.fd() < 0 || ::fstat(arquivo.fd(), &aberto) != 0 || !S_ISREG(aberto.st_mode) ||
        !trabalhoMesmo(aberto, visto))
        return false;
    if (::flock(arquivo.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    return ::unlinkat(pasta, nome.constData(), 0) == 0;
}

// The entries of the open folder fd (its "." and ".." left out); false when it cannot
// be read.
bool trabalhoEntradas(int fd, QList<QByteArray> &entradas)
{
    const int lista = ::dup(fd);
    if (lista < 0)
        return false;
    DIR *d = ::fdopendir(lista);
    if (!d) {
        ::close(lista);
        return false;
    }
    ::rewinddir(d);
    while (const dirent *e = ::readdir(d)) {
        const QByteArray entrada(e->d_name);
        if (entrada != "." && entrada != "..")
            entradas << entrada;
    }
    ::closedir(d);
    return true;
}

// Plain files and folders of this user alone, at any depth below the open folder fd,
// reached through no link: what a work folder may hold.
constexpr int kProfundidadeMaxima = 8;

bool trabalhoSoDoUsuario(int fd, int profundidade)
{
    QList<QByteArray> entradas;
    if (profundidade > kProfundidadeMaxima || !trabalhoEntradas(fd, entradas))
        return false;
    for (const QByteArray &entrada : std::as_const(entradas)) {
        struct stat st {};
        if (::fstatat(fd, entrada.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid())
            return false;
        if (S_ISDIR(st.st_mode)) {
            const TTrabalhoDescritor sub(
                ::openat(fd, entrada.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (sub.fd() < 0 || !trabalhoSoDoUsuario(sub.fd(), profundidade + 1))
                return false;
        } else if (!S_ISREG(st.st_mode)) {
            return false;
        }
    }
    return true;
}

// Removes what the open folder fd holds, following no link.
void trabalhoEsvaziar(int fd, int profundidade)
{
    QList<QByteArray> entradas;
    if (profundidade > kProfundidadeMaxima || !trabalhoEntradas(fd, entradas))
        return;
    for (const QByteArray &entrada : std::as_const(entradas)) {
        struct stat st {};
        if (::fstatat(fd, entrada.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            const TTrabalhoDescritor sub(
                ::openat(fd, entrada.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (sub.fd() >= 0)
                trabalhoEsvaziar(sub.fd(), profundidade + 1);
            ::unlinkat(fd, entrada.constData(), AT_REMOVEDIR);
        } else {
            ::unlinkat(fd, entrada.constData(), 0);
        }
    }
}

// A work folder goes with what it holds only while that is plain files and folders of
// this user alone; anything else in it (a link, another user's file, a device) keeps it
// whole.
bool trabalhoRemoverPasta(int pasta, const QByteArray &nome, const struct stat &visto)
{
    const TTrabalhoDescritor dentro(::openat(pasta, nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat aberto {};
    if (dentro.fd() < 0 || ::fstat(dentro.fd(), &aberto) != 0 || !trabalhoMesmo(aberto, visto) ||
        !trabalhoSoDoUsuario(dentro.fd(), 0))
        return false;
    trabalhoEsvaziar(dentro.fd(), 0);
    return ::unlinkat(pasta, nome.constData(), AT_REMOVEDIR) == 0;
}

// Removes path when it can be a work file of the program (see the header); true when
// it was removed.
bool removerDeixado(const QString &path)
{
    if (!QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path)
        return false;
    const QFileInfo info(path);
    const QString nome = info.fileName();
    const TFormaDeTrabalho *forma = trabalhoFormaDe(nome);
    if (!forma)
        return false;
    // In its place and through no link: the folder as named is the folder itself.
    const QString pasta = info.path();
    const QString canonica = QFileInfo(pasta).canonicalFilePath();
    if (canonica.isEmpty() || canonica != pasta || (forma->naPastaTemporaria && canonica != trabalhoPastaTemporaria()))
        return false;
    const TTrabalhoDescritor dir(
        ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.fd() < 0)
        return false;
    const QByteArray nomeBytes = QFile::encodeName(nome);
    struct stat st {};
    if (::fstatat(dir.fd(), nomeBytes.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid())
        return false;
    if (forma->pasta)
        return S_ISDIR(st.st_mode) && trabalhoRemoverPasta(dir.fd(), nomeBytes, st);
    return S_ISREG(st.st_mode) && trabalhoRemoverArquivo(dir.fd(), nomeBytes, st);
}

} // namespace

namespace KVArquivosDeTrabalho {

QByteArray LinhaDoDiario(char sinal, const QString &path)
{
    const QByteArray corpo = QByteArray(1, sinal) + path.toUtf8().toBase64();
    return corpo + ' ' + trabalhoConferencia(corpo) + '\n';
}

void Registrar(const QString &path) { diario().Escrever('+', trabalhoNormalizado(path)); }

void Esquecer(const QString &path) { diario().Escrever('-', trabalhoNormalizado(path)); }

void SetObservador(TObservador observador) { diario().SetObservador(std::move(observador)); }

QString CriarArquivo(const QString &prefix, int *error)
{
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        const QString name = prefix + trabalhoAleatorio(kAleatorioArquivo, false) + QStringLiteral(".tmp");
        // Recorded first: a run killed right after the file is made leaves it named.
        Registrar(name);
        const int fd = ::open(
            QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        err = errno;
        Esquecer(name);
    }
    if (error)
        *error = err;
    return QString();
}

QString CriarPasta(const QString &prefix, int *error)
{
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        const QString name = prefix + trabalhoAleatorio(kAleatorioPasta, true);
        Registrar(name);
        if (::mkdir(QFile::encodeName(name).constData(), 0700) == 0)
            return name;
        err = errno;
        Esquecer(name);
    }
    if (error)
        *error = err;
    return QString();
}

QString PrefixoManutencao()
{
    const QString temporaria = trabalhoPastaTemporaria();
    return QDir(temporaria.isEmpty() ? QDir::tempPath() : temporaria).filePath(QLatin1String(kNomeManutencao));
}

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
        QList<QByteArray> linhas = conteudo.split('\n');
        // What follows the last line break is a line cut short (or nothing).
        linhas.removeLast();
        QStringList ordem;
        QSet<QString> abertos;
        for (const QByteArray &linha : std::as_const(linhas)) {
            char sinal = 0;
            QString path;
            if (!trabalhoLerLinha(linha, sinal, path))
                continue;
            if (sinal == '+') {
                if (!abertos.contains(path))
                    ordem << path;
                abertos.insert(path);
            } else {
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
