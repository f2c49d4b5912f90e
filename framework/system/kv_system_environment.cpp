/*
 * Answers questions about the process and its folders, runs external programs, keeps the request
 * to end, and copies program resources to disk. The request is one atomic flag shared by the whole
 * process: PedirEncerramento sets it and RunAndWaitShell looks at it on each pass of its wait.
 * Failures are reported in different ways: a program run fills a TRunResult, while a resource that
 * cannot be extracted raises EKVError.
 */
#include "framework/system/kv_system_environment.h"

#include "framework/files/kv_file_error.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_stop_signals.h"
#include "framework/system/kv_user_interface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <atomic>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace KVEnvironment {

QString GetAppDirectory(bool lastSlash)
{
    // applicationDirPath needs an application object; before one exists the current directory
    // stands in.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // The size test keeps the root folder "/" from being cut down to empty text.
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return lastSlash && !dir.endsWith(QLatin1Char('/')) ? dir + QLatin1Char('/') : dir;
}

QString GetDataDirectory()
{
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!exe.isEmpty() && QFileInfo(exe).isWritable())
        return GetAppDirectory(false);
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        data = QDir::homePath();
    QDir().mkpath(data);
    return QDir::cleanPath(data);
}

QString GetTargetPlatform() { return sizeof(void *) == 8 ? QStringLiteral("64-bit") : QStringLiteral("32-bit"); }

QString NewLine(int count) { return count <= 0 ? QString() : QStringLiteral("\r\n").repeated(count); }

QString GetWinUserName()
{
    // Looks up the effective user, falling back to the USER variable when the system has no entry
    // for it.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString GetEnvironmentVariable(const QString &value) { return qEnvironmentVariable(value.toLocal8Bit().constData()); }

void SetEnvironmentVar(const QString &name, const QString &value)
{
    qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
}

TRunResult RunAndWaitShell(const QString &executable, const QStringList &arguments)
{
    TRunResult result;
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    // The modifier runs in the child process, before the new program takes over, so it does not
    // alter this process.
    process.setChildProcessModifier([] { KVStopSignals::DevolverAoFilho(); });
    process.start();
    if (!process.waitForStarted()) {
        result.ErrorText = process.errorString();
        return result;
    }
    result.Started = true;
    while (process.state() != QProcess::NotRunning) {
        // A request to end is noticed between waits, so the kill can come some 500 ms late, plus
        // the time spent on events. The wait after the kill lets the process finish before its
        // exit status is read below.
        if (EncerramentoPedido()) {
            process.kill();
            process.waitForFinished(-1);
            break;
        }
        process.waitForFinished(500);
        KVUserInterface::Current().ProcessMessages();
    }
    result.Crashed = process.exitStatus() == QProcess::CrashExit;
    result.ExitCode = process.exitCode();
    if (result.Crashed)
        result.ErrorText = process.errorString();
    return result;
}

void GCCollector() { KVUserInterface::Current().ProcessMessages(); }

void EnableMemoryLeakAlert() {}

namespace {
// The flag stays set until EsquecerEncerramento: meanwhile RunAndWaitShell kills any program still
// running at its first look.
std::atomic<bool> &encerramento()
{
    static std::atomic<bool> pedido{false};
    return pedido;
}
} // namespace

void PedirEncerramento() { encerramento().store(true); }

bool EncerramentoPedido() { return encerramento().load(); }

void EsquecerEncerramento() { encerramento().store(false); }

bool DesligarCoreDump()
{
    // The size limit stops a core file; the process's own setting also stops a core
    // handed to a program of the system (a crash reporter), which ignores the limit.
    const rlimit nenhum{0, 0};
    // Both calls are made before the results are combined, so a refused limit does not skip the
    // process setting. The zero pair lowers the hard limit as well as the soft one.
    const bool limite = ::setrlimit(RLIMIT_CORE, &nenhum) == 0;
    const bool processo = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return limite && processo;
}

} // namespace KVEnvironment

namespace KVResource {

bool Extract(const QString &resourceName, const QString &fileName)
{
    const QString path = resourceName.startsWith(QLatin1Char(':')) ? resourceName : QStringLiteral(":/") + resourceName;
    QFile res(path);
    QString reason;
    if (!res.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("Recurso não encontrado.");
    } else {
        QSaveFile out(fileName);
        // QSaveFile replaces the destination only on commit, so a failed write leaves an existing
        // file as it was. An empty resource writes 0 bytes and still succeeds.
        if (out.open(QIODevice::WriteOnly) && out.write(res.readAll()) >= 0 && out.commit())
            return true;
        // Read while out still exists, since it holds the error. Failure then leaves by the
        // exception; the function does not return false.
        reason = KVFileError::Texto(out);
    }
    throw EKVError(QStringLiteral("Não foi possível extrair o recurso ") + resourceName + QStringLiteral("\r\n") +
                   reason);
}

} // namespace KVResource
