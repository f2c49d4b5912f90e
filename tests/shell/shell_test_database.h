#pragma once
// Opens a database file of the embedded engine for a test, without the program's
// connection registry, to look at what a file holds.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

class ShellTestDatabase {
public:
    explicit ShellTestDatabase(const QString &file);
    ~ShellTestDatabase();
    ShellTestDatabase(const ShellTestDatabase &) = delete;
    ShellTestDatabase &operator=(const ShellTestDatabase &) = delete;

    // Runs sql (raises std::runtime_error with the engine's message on failure).
    QSqlQuery query(const QString &sql) const;
    int count(const QString &table) const;
    QSqlDatabase handle() const;

private:
    QString m_name;
};
