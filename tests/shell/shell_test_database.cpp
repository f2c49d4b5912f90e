/*
 * Gives a test its own Qt connection to one database file: the constructor registers and opens it
 * under a random name, the queries look it up by that name, and the destructor closes it and takes
 * it out of Qt's registry.
 */
#include "tests/shell/shell_test_database.h"

#include <QSqlError>
#include <QUuid>
#include <stdexcept>

ShellTestDatabase::ShellTestDatabase(const QString &file)
    : m_name(QStringLiteral("shell-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    db.setDatabaseName(file);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
}

ShellTestDatabase::~ShellTestDatabase()
{
    {
        // Qt wants no QSqlDatabase copy alive when a connection is removed, so the inner block
        // ends db's life before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase ShellTestDatabase::handle() const { return QSqlDatabase::database(m_name, false); }

QSqlQuery ShellTestDatabase::query(const QString &sql) const
{
    QSqlQuery q(handle());
    if (!q.exec(sql))
        throw std::runtime_error(QString(sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
    return q;
}

int ShellTestDatabase::count(const QString &table) const
{
    // The table names come from the test's own list.
    QSqlQuery q = query(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return q.next() ? q.value(0).toInt() : -1;
}
