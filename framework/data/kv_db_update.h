#pragma once
// The schema version register (table DBINFO) and the execution of SQL scripts and
// commands on a connection of its own, a copy of the one it was given.
#include "framework/data/kv_windows_alert_list.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TKVConnection;

class TKVDBUpdate {
public:
    // Copies the "default" connection, or the given one (opened first when needed).
    TKVDBUpdate();
    explicit TKVDBUpdate(TKVConnection *connection);
    // Copies the connection (driver, file, user, password, options) and opens the copy.
    // Raises EKVError when the copy cannot be opened.
    explicit TKVDBUpdate(const QSqlDatabase &connection);
    ~TKVDBUpdate();
    TKVDBUpdate(const TKVDBUpdate &) = delete;
    TKVDBUpdate &operator=(const TKVDBUpdate &) = delete;

    bool ExistTableDBInfo();
    // Creates DBINFO with its primary key PK_DBINFO; true when the key was created.
    bool CreateTableDBInfo();
    // True when the table is missing, cannot be read, or has no row.
    bool IsDBInfoEmpty();
    // Column VERSION of the row, trimmed; empty when there is none or on any error.
    // Creates the table when it is missing.
    QString GetDBVersion();
    // Column APPKEY of the row, trimmed; empty when there is none or on any error.
    // Creates the table when it is missing.
    QString GetAppKey();
    // Records the version (inserting the row when the table is empty). False, with the
    // warning "Erro ao tentar criar a tabela DBInfo", when the table cannot be created.
    bool UpdateDBVersion(const QString &newVersion);
    bool UpdateAPPKey(const QString &appKey);
    // Whether a user table or view of that name (trimmed, any case) exists.
    bool ExistTable(const QString &tableName);

    // Runs the statements of a script in one transaction. A failing statement rolls the
    // whole script back, shows the window "Ocorreu um Problema" with the statement and
    // returns false; with errorIgnore false it then raises EKVError as well.
    bool ExecuteScript(const QString &script, bool errorIgnore);
    bool ExecuteScript(const QStringList &script, bool errorIgnore);
    // Runs one statement and commits it. A failure raises EKVError
    // ("Erro ao tentar executar o Comando SQL ...") unless errorIgnore; returns success.
    bool ExecuteCommand(const QString &command, bool errorIgnore);
    bool ExecuteCommand(const QStringList &command, bool errorIgnore);

    TKVAlertList &GetAlertList() { return m_alerts; }
    // The updater's own connection.
    QSqlDatabase Connection() const;

    // Text of the error window for a failing statement. errorClass is
    // KVData::EngineErrorClass() when the engine refused it (message is the engine's
    // text, shown after a sentence of what failed), anything else for the program's own
    // failures (message is that sentence).
    static QString ScriptErrorText(const QString &errorClass, const QString &message, const QString &statement);

private:
    QString m_name;
    TKVAlertList m_alerts;
};
