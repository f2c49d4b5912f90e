/*
 * Makes writes fail in a child copy of the test program and carries the result back to the parent.
 * The parent starts its own executable again with a gtest filter and passes the case through
 * environment variables; the child sets the fault up and answers with marked lines on standard
 * output, which DizerAoPai writes and LinhaDoFilho reads back. RodarFilho runs a child to its end,
 * while TFilhoVivo holds one that waits in EsperarPai until its input closes. RodarCasoDeFalha
 * joins these steps and turns the answers into test assertions. Faults last as long as the
 * process, so they belong in a child and not in the parent.
 */
#include "tests/support/test_falha_gravacao.h"

#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <grp.h>
#include <vector>
#include <poll.h>
#include <unistd.h>

namespace diops::test {

using namespace Qt::StringLiterals;

QString NomeFalha(TFalhaGravacao falha)
{
    switch (falha) {
    case TFalhaGravacao::DiscoCheio:
        return u"cheio"_s;
    case TFalhaGravacao::GravacaoRecusada:
        return u"recusada"_s;
    case TFalhaGravacao::SomenteLeitura:
        break;
    }
    return u"leitura"_s;
}

// Any name not recognised, an empty one included, falls through to SomenteLeitura, so a misspelt
// variable is not reported here.
TFalhaGravacao FalhaDeNome(const QString &nome)
{
    if (nome == u"cheio"_s)
        return TFalhaGravacao::DiscoCheio;
    return nome == u"recusada"_s ? TFalhaGravacao::GravacaoRecusada : TFalhaGravacao::SomenteLeitura;
}

namespace {

// A refusal for want of a privilege (an ordinary user may not make a mount namespace)
// begins with this, so that the parent tells it from a fault of the test.
constexpr char kSemPrivilegio[] = "no privilege for it here: ";

QString erroDoSistema(const char *passo)
{
    // errno is saved first because building the strings may change it; for the same reason this
    // must be called right after the system call that failed.
    const int codigo = errno;
    const QString texto = QString::fromLatin1(passo) + u": "_s + QString::fromLocal8Bit(std::strerror(codigo));
    return codigo == EPERM ? QString::fromLatin1(kSemPrivilegio) + texto : texto;
}

// Marks the running test skipped for the reason; the test goes on with its other cases,
// and a failure in any of them still fails it.
void saltar(const QString &motivo) { GTEST_SKIP() << motivo.toStdString(); }

} // namespace

// motivo is written only on failure and must not be null.
bool ProvocarFalha(TFalhaGravacao falha, const QString &arquivo, QString *motivo)
{
    if (falha != TFalhaGravacao::SomenteLeitura) {
        // A write past the limit then fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        // With a file of 8192 bytes, DiscoCheio still lets bytes 0 to 8191 be rewritten, and a
        // write starting at 8192 fails. A limit of 0 refuses every write to a regular file. Pipes
        // are not subject to this limit, so the child can still report to its parent.
        const rlim_t tamanho = falha == TFalhaGravacao::DiscoCheio ? static_cast<rlim_t>(QFileInfo(arquivo).size()) : 0;
        const rlimit limite{tamanho, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limite) != 0) {
            *motivo = erroDoSistema("setrlimit");
            return false;
        }
        return true;
    }
    // The folder mounted read-only over itself, seen by this process only.
    const QByteArray pasta = QFileInfo(arquivo).absolutePath().toLocal8Bit();
    if (unshare(CLONE_NEWNS) != 0) {
        *motivo = erroDoSistema("unshare");
        return false;
    }
    // The new namespace begins with the propagation settings of the old one. Making every mount
    // private first keeps the mounts below from spreading back to the rest of the system, so this
    // must stay between unshare and the bind mount.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        *motivo = erroDoSistema("mount private");
        return false;
    }
    // Two calls are needed: the remount works only on a mount point, which the bind makes of the
    // folder, and a plain bind does not apply the read-only flag. A file opened earlier would keep
    // writing through the original mount, hence the need to do this before the open.
    if (mount(pasta.constData(), pasta.constData(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, pasta.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        *motivo = erroDoSistema("mount read-only");
        return false;
    }
    return true;
}

bool ProvocarFalhaDoFilho(TFalhaGravacao falha, const QString &banco, bool noMeio, bool antesDeAbrir)
{
    // A child calls this before and after opening the database, and at most one call acts.
    // SomenteLeitura acts in the first, whatever noMeio says; a write fault acts in the second
    // when noMeio is false. With noMeio true a write fault acts in neither, and true is returned
    // because nothing failed; AcaoDeFalha is then the one to set it.
    const bool agora = antesDeAbrir ? falha == TFalhaGravacao::SomenteLeitura
                                    : falha != TFalhaGravacao::SomenteLeitura && !noMeio;
    QString motivo;
    if (!agora || ProvocarFalha(falha, banco, &motivo))
        return true;
    DizerAoPai(u"SEM_FALHA"_s, motivo);
    return false;
}

std::function<void()> AcaoDeFalha(TFalhaGravacao falha, const QString &banco)
{
    // Both values are captured by copy because the action runs later, inside the operation. A
    // refusal does not stop the operation; the parent learns of it from the SEM_FALHA line.
    return [falha, banco] {
        QString motivo;
        if (!ProvocarFalha(falha, banco, &motivo))
            DizerAoPai(u"SEM_FALHA"_s, motivo);
    };
}

bool MontarDiscoPequeno(const QString &pasta, qint64 bytes, QString *motivo)
{
    if (unshare(CLONE_NEWNS) != 0) {
        *motivo = erroDoSistema("unshare");
        return false;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        *motivo = erroDoSistema("mount private");
        return false;
    }
    const QByteArray opcoes = "size=" + QByteArray::number(bytes) + ",mode=0700";
    // The new disk starts empty and covers whatever the folder held, so files for the test must be
    // put there afterwards. tmpfs rounds the size up to whole pages and takes a size of 0 as no
    // limit.
    if (mount("tmpfs", QFileInfo(pasta).absoluteFilePath().toLocal8Bit().constData(), "tmpfs", 0, opcoes.constData()) !=
        0) {
        *motivo = erroDoSistema("mount tmpfs");
        return false;
    }
    return true;
}

bool PodeUsarOutroUsuario() { return ::geteuid() == 0; }

namespace {
// The child's environment and, for another user, its identity, set between the fork and
// the start of the program.
void prepararFilho(QProcess &filho, const QMap<QString, QString> &variaveis, const TOutroUsuario *usuario)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (usuario) {
        // Folders of this user's that the other one may not use (the engine's lock folder
        // this program chose among them).
        for (const char *pasta :
             {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "FIREBIRD_LOCK"})
            env.remove(QString::fromLatin1(pasta));
    }
    // Inserted after the removals above, so a test can still give the other user a folder of its
    // own under one of those names.
    for (auto it = variaveis.begin(); it != variaveis.end(); ++it)
        env.insert(it.key(), it.value());
    // The child runs its test whatever shard of the test program this one is.
    for (const char *shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    filho.setProcessEnvironment(env);
    if (usuario) {
        const TOutroUsuario conta = *usuario;
        filho.setChildProcessModifier([conta] {
            std::vector<gid_t> grupos(conta.grupos.cbegin(), conta.grupos.cend());
            // The order matters: once setuid has given up root, the process may no longer change
            // its groups. If any step fails the child ends with code 126 rather than run the test
            // under the wrong identity.
            if (::setgroups(grupos.size(), grupos.data()) != 0 || ::setgid(conta.gid) != 0 || ::setuid(conta.uid) != 0)
                ::_exit(126);
        });
    }
}
} // namespace

TResultadoFilho RodarFilho(const QString &filtro, const QMap<QString, QString> &variaveis, const TOutroUsuario *usuario)
{
    QProcess filho;
    prepararFilho(filho, variaveis, usuario);
    filho.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_s + filtro});
    TResultadoFilho r;
    // A child that did not start leaves the defaults: terminou false and codigo -1.
    if (!filho.waitForStarted())
        return r;
    // A child killed for running too long also keeps terminou false and codigo -1, but what it
    // wrote until then is still collected below.
    if (!filho.waitForFinished(120000)) {
        filho.kill();
        filho.waitForFinished();
    } else {
        r.terminou = filho.exitStatus() == QProcess::NormalExit;
        r.codigo = filho.exitCode();
    }
    r.saida = filho.readAllStandardOutput();
    r.erros = filho.readAllStandardError();
    return r;
}

// A failed start is not reported here; Esperar then finds the process not running and gives null.
TFilhoVivo::TFilhoVivo(const QString &filtro, const QMap<QString, QString> &variaveis, const TOutroUsuario *usuario)
{
    prepararFilho(m_processo, variaveis, usuario);
    m_processo.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_s + filtro});
    m_processo.waitForStarted();
}

TFilhoVivo::~TFilhoVivo()
{
    if (m_processo.state() == QProcess::NotRunning)
        return;
    m_processo.kill();
    m_processo.waitForFinished();
}

// m_saida keeps all the output since the start and is searched from its beginning each time. A
// line that arrived while waiting for another mark is therefore still found, and asking twice for
// one mark gives its first line again.
QString TFilhoVivo::Esperar(const QString &marca)
{
    for (;;) {
        m_saida += m_processo.readAllStandardOutput();
        const QString linha = LinhaDoFilho(m_saida, marca);
        if (!linha.isNull())
            return linha;
        // The two minutes restart with each piece of output. When they run out the result is null
        // too, though the child may still be running.
        if (m_processo.state() == QProcess::NotRunning || !m_processo.waitForReadyRead(120000)) {
            m_saida += m_processo.readAllStandardOutput();
            return LinhaDoFilho(m_saida, marca);
        }
    }
}

bool TFilhoVivo::Sinalizar(int sinal)
{
    // A number of 0 or less would signal a whole process group (ctest's, say).
    const qint64 pid = m_processo.processId();
    return pid > 0 && m_processo.state() != QProcess::NotRunning && ::kill(static_cast<pid_t>(pid), sinal) == 0;
}

TResultadoFilho TFilhoVivo::Encerrar()
{
    TResultadoFilho r;
    // The closed input is what ends EsperarPai in the child, which can then finish its test
    // normally.
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(120000)) {
        m_processo.kill();
        m_processo.waitForFinished();
    } else {
        r.terminou = m_processo.exitStatus() == QProcess::NormalExit;
        r.codigo = m_processo.exitCode();
    }
    // Output already taken by Esperar is put in front, so the result holds everything the child
    // wrote.
    r.saida = m_saida + m_processo.readAllStandardOutput();
    r.erros = m_processo.readAllStandardError();
    return r;
}

void EsperarPai()
{
    char buffer[64];
    // 1200 rounds of at most 100 ms make the two minutes. Closing the input wakes poll and read
    // then gives 0; bytes that do arrive are discarded and use up a round at once.
    for (int i = 0; i < 120 * 10; ++i) {
        pollfd p{0, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            if (::read(0, buffer, sizeof buffer) <= 0)
                return;
        }
    }
}

void DizerAoPai(const QString &marca, const QString &texto)
{
    // Backslashes are doubled before line breaks are replaced; the other way round, the backslash
    // of a new "\n" would be doubled and read back as plain text. A path such as C:\new travels as
    // C:\\new, so its "\n" is not taken for a line break.
    const QString linha = marca + u": "_s + QString(texto).replace(u"\\"_s, u"\\\\"_s).replace(u"\n"_s, u"\\n"_s);
    std::printf("%s\n", linha.toUtf8().constData());
    // Standard output into a pipe is buffered, so without the flush a parent in Esperar could wait
    // for a line the child has already printed.
    std::fflush(stdout);
}

TKVConnection *AbrirComoOutraCopia(const QString &banco)
{
    TKVConnection *conn = nullptr;
    try {
        conn = OpenAsDefault(banco);
    } catch (const EKVError &e) {
        DizerAoPai(u"ERRO"_s, e.message());
        return nullptr;
    }
    // Said only after the open succeeded, so a parent that has read PRONTO knows the database is
    // open in the child.
    DizerAoPai(u"PRONTO"_s, QString::number(QCoreApplication::applicationPid()));
    return conn;
}

QString LinhaDoFilho(const QByteArray &saida, const QString &marca)
{
    const QString prefixo = marca + u": "_s;
    // Only whole lines count: a line still being written may hold part of its text.
    const qsizetype fim = saida.lastIndexOf('\n');
    if (fim < 0)
        return QString();
    for (const QString &linha : QString::fromUtf8(saida.left(fim)).split(u'\n')) {
        if (!linha.startsWith(prefixo))
            continue;
        QString texto;
        for (qsizetype i = prefixo.size(); i < linha.size(); ++i) {
            // Undoes the escapes of DizerAoPai: backslash and n give a line break, a doubled
            // backslash gives one. A lone backslash at the end of the line is kept as it is.
            if (linha[i] == u'\\' && i + 1 < linha.size()) {
                ++i;
                texto += linha[i] == u'n' ? u'\n' : linha[i];
            } else {
                texto += linha[i];
            }
        }
        // A mark with no text gives an empty string that is not null, since callers take null to
        // mean that the line never came.
        return texto.isNull() ? u""_s : texto;
    }
    return QString();
}

QString NomeCaso(const TCasoFalha &caso) { return NomeFalha(caso.falha) + (caso.noMeio ? u" no meio"_s : QString()); }

bool RodarCasoDeFalha(const QString &filtro,
                      const TCasoFalha &caso,
                      const QString &banco,
                      const QString &arquivo,
                      const QStringList &inicios)
{
    QMap<QString, QString> variaveis{{QString::fromLatin1(kFilhoBanco), banco},
                                     {QString::fromLatin1(kFilhoArquivo), arquivo},
                                     {QString::fromLatin1(kFilhoFalha), NomeFalha(caso.falha)}};
    if (caso.noMeio)
        variaveis.insert(QString::fromLatin1(kFilhoNoMeio), u"1"_s);
    const TResultadoFilho r = RodarFilho(filtro, variaveis);
    // Checked before anything else: without the fault the operation may well succeed, and the
    // expectations below would then blame it wrongly.
    if (const QString motivo = LinhaDoFilho(r.saida, u"SEM_FALHA"_s); !motivo.isNull()) {
        if (motivo.startsWith(QString::fromLatin1(kSemPrivilegio)))
            saltar(u"the fault \""_s + NomeCaso(caso) + u"\" could not be set up, "_s + motivo);
        else
            ADD_FAILURE() << "the fault could not be set up: " << motivo.toStdString();
        return false;
    }
    EXPECT_TRUE(r.terminou && r.codigo == 0) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_TRUE(LinhaDoFilho(r.saida, u"SUCESSO"_s).isNull()) << "a failed write reported as success";
    // A Portuguese sentence of what failed, the engine's text after it.
    const QString erro = LinhaDoFilho(r.saida, u"ERRO"_s);
    // With no ERRO line erro is null and matches no non-empty beginning, so a silent child fails
    // here; an empty inicios fails too.
    EXPECT_TRUE(std::any_of(inicios.begin(), inicios.end(), [&](const QString &i) { return erro.startsWith(i); }))
        << erro.toStdString();
    EXPECT_TRUE(
        erro.contains(caso.falha == TFalhaGravacao::SomenteLeitura ? u"read-write access"_s : u"File too large"_s))
        << erro.toStdString();
    // True says only that the fault was set up; the expectations above may still have failed.
    return true;
}

} // namespace diops::test
