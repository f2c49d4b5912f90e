#pragma once
// Compaction (backup and restore through the engine's gbak tool) and repair (gfix
// -mend -ignore) of a database file. The tools run as child processes with argument
// lists; the administrator credentials go through the child's environment, never on
// a command line or into a file. Both operations work on a copy and put it in place
// of the database only when the tool ended with status 0 and the result opens.
#include <QString>
#include <QStringList>

#include "framework/files/kv_work_folder.h"

class TKVConnection;

class TKVFBEFix {
public:
    TKVFBEFix();
    ~TKVFBEFix();
    TKVFBEFix(const TKVFBEFix &) = delete;
    TKVFBEFix &operator=(const TKVFBEFix &) = delete;

    // The connection closed while a tool works on its file and opened again afterwards.
    void SetDBConnection(TKVConnection *connection) { m_connection = connection; }

    // True when the file was rebuilt and replaced; false when a tool failed (the
    // database is then as it was and the log tells why). Raises EKVError when gbak is
    // missing or the tool cannot be started.
    bool Compactar(const QString &databaseName);
    // True when gfix ended with status 0 and the mended copy replaced the file.
    bool Reparar(const QString &databaseName);
    // The gbak backup step alone; true on exit status 0.
    bool Backup(const QString &bancoOrigem, const QString &bancoDestino);
    // The engine's full validation of the file (gfix, reading only); true when it ended
    // with status 0 and found no error. Warnings, such as the orphan pages an engine
    // stopped midway leaves, do not count. The tool's report goes to the log.
    bool Validar(const QString &databaseName);
    // Whether a report of the validation counts any error.
    static bool ValidacaoTemErros(const QString &report);

    // Why the last compaction or repair failed, in Portuguese (a full disk, no
    // permission, a read-only file, a file in use...), read from the tool's output.
    QString Motivo() const;
    // Text of the log of the last operation (the tools' output). Raises EKVError
    // "Ocorreu um erro ao tentar ler o arquivo de log" + cause when it cannot be read.
    QString GetLog() const;
    QString LogFileName() const;

    // Paths of the tools: installation settings, by default the system's.
    static QString GBakPath();
    static void SetGBakPath(const QString &path);
    static QString GFixPath();
    static void SetGFixPath(const QString &path);

private:
    // Runs the tool from folder (its files named from there), appends its output to the
    // log, returns its exit status (-1 when it crashed). The tool ends with the program.
    // Raises EKVError when it cannot be started, or when the program is being ended.
    int run(const QString &program, const QStringList &arguments, const QString &folder = QString());
    // A copy of the database, which this process holds, for a tool to work on.
    static void copyHeld(const QString &database, const QString &copy);
    void appendLog(const QString &text);
    // Checks the tool (toolFile names it in the message) and the work folder and empties
    // the log; returns the database's absolute name.
    QString prepare(const QString &tool, const QString &toolFile, const QString &databaseName);
    // Raises EKVError when the folder beside the database for the new file (so that
    // putting it in place is a rename) could not be made.
    static void requireBeside(const TKVWorkFolder &beside, const QString &database);
    // Puts made in place of the database when it opens; otherwise logs failure and why.
    bool putInPlace(const QString &made, const QString &database, const QString &failure);

    // Closes the connection while a tool works on its file and opens it again at the end.
    class TReconnect {
    public:
        TReconnect(TKVConnection *connection, const QString &database);
        ~TReconnect();
        TReconnect(const TReconnect &) = delete;
        TReconnect &operator=(const TReconnect &) = delete;

    private:
        TKVConnection *m_closed = nullptr;
    };

    // Lock, closed connection and hold on the file while a tool remakes it.
    class TExclusive;

    TKVConnection *m_connection = nullptr;
    TKVWorkFolder m_work;
};
