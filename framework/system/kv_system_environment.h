#pragma once
// Questions about the running process (its folder, platform, environment), line
// breaks, running an external program and waiting for it.
#include <QString>
#include <QStringList>

namespace KVEnvironment {

// The executable's folder, ending in "/" when lastSlash.
QString GetAppDirectory(bool lastSlash);
// Folder of the program's own data (ini file, default database): the executable's
// folder when it is writable, else the user's data folder (created when missing).
// Without a trailing "/".
QString GetDataDirectory();
// "64-bit" or "32-bit", the build's target.
QString GetTargetPlatform();
// CR LF, count times (empty for count <= 0).
QString NewLine(int count = 1);
// Login name of the process's user.
QString GetWinUserName();
// Empty when not set.
QString GetEnvironmentVariable(const QString &value);
void SetEnvironmentVar(const QString &name, const QString &value);

struct TRunResult {
    bool Started = false;
    int ExitCode = -1;
    bool Crashed = false;
    QString ErrorText;
    bool Succeeded() const { return Started && !Crashed && ExitCode == 0; }
};
// Runs the program with its arguments (no shell), waiting for its end while the
// user interface keeps processing events every 500 ms.
TRunResult RunAndWaitShell(const QString &executable, const QStringList &arguments);
// Lets the user interface process pending events after heavy work.
void GCCollector();
// Kept for the start-up sequence; leak reports are a tool's business here.
void EnableMemoryLeakAlert();

// The program was told to end (a stop signal): long work and the waits that keep the
// windows alive stop at their next look, so that nothing holds the end back.
void PedirEncerramento();
bool EncerramentoPedido();
// Forgets the request (tests that stop work on purpose).
void EsquecerEncerramento();

// Turns core dumps of this process off: a crash would otherwise write its memory, the
// regulator's password and the operator's data among it, into a file in the clear.
// True when the system took both the size limit and the process's own setting.
bool DesligarCoreDump();

} // namespace KVEnvironment

namespace KVResource {
// Writes the program resource (":/name" or a full ":/..." path) to fileName; raises
// "Não foi possível extrair o recurso <name>" + CR LF + the reason.
bool Extract(const QString &resourceName, const QString &fileName);
} // namespace KVResource
