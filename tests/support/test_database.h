#pragma once
// The database of a test. TestDatabase is a fresh file in a temporary folder of its
// own, empty or made from the program's template, registered and opened under a
// connection name for the object's lifetime ("default", the program's current
// database, unless another is asked); or a file the test made, opened under a name of
// its own to look at what it holds. The functions after it do the same steps on files
// the test names itself.
#include "tests/support/test_support.h"

#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class TKVConnection;
class TZQTemporaryConnection;

namespace diops::test {

// What a new database file holds.
enum class TDatabaseContent {
    Empty,    // a bare file of the engine, without tables
    Template, // the program's template: the schema and the reference lists
};

// A database file the test made itself.
struct TExistingFile {
    QString path;
};

class TestDatabase {
public:
    explicit TestDatabase(TDatabaseContent content = TDatabaseContent::Empty,
                          const QString &connectionID = QStringLiteral("default"));
    explicit TestDatabase(const TExistingFile &file);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QString path() const { return m_path; }
    TKVConnection *connection() const { return m_connection; }
    QSqlDatabase handle() const;

    // Runs each statement through the program's query, raising EKVError on the first failure.
    void exec(const QStringList &statements) const;
    // The first value of the first row as text; empty when there is no row.
    QString scalar(const QString &sql) const;
    // The first value of the first row as a number (a count, a key); -1 when there is no row.
    int count(const QString &sql) const;
    // The first value of every row, as the driver gives it, as text.
    QStringList texts(const QString &sql) const;
    // Rows of a table the test names.
    int rowCount(const QString &table) const;
    // Runs sql through the driver and gives its rows; raises std::runtime_error with
    // the engine's message.
    QSqlQuery query(const QString &sql) const;

private:
    std::optional<TempFolder> m_folder;                       // of a new file
    std::unique_ptr<TZQTemporaryConnection> m_fileConnection; // of a file the test made
    QString m_id;
    QString m_path;
    TKVConnection *m_connection = nullptr;
};

// Another process of the embedded engine that keeps a database file open for its
// lifetime, as another copy of the program would.
class OtherEngineProcess {
public:
    explicit OtherEngineProcess(const QString &databaseFile);
    ~OtherEngineProcess();
    OtherEngineProcess(const OtherEngineProcess &) = delete;
    OtherEngineProcess &operator=(const OtherEngineProcess &) = delete;
    // True once the process has the file open.
    bool holding() const { return m_holding; }

private:
    QProcess m_process;
    bool m_holding = false;
};

// A new database file at path.
void CreateDatabase(const QString &path, TDatabaseContent content);
// Registers path as the "default" connection and opens it.
TKVConnection *OpenAsDefault(const QString &path);
// A database made from the template at path, brought to the current schema (its
// password columns then hold the protected form), opened as "default", with an
// empty options table.
TKVConnection *OpenCurrentWithoutOptions(const QString &path);
// Closes the "default" connection and leaves it pointing nowhere (it always stays registered).
void CloseDefault();
void Exec(TKVConnection *connection, const QStringList &statements);
QString Scalar(TKVConnection *connection, const QString &sql);
// Every table of the file with its rows ("a|b|<null>"), sorted, to compare files by content;
// the tables left out are not read at all.
QMap<QString, QStringList> DumpTables(const QString &path, const QStringList &leftOut = {});
// One row into a table the test names, each value bound to its column's name, through
// the program's query on the "default" connection; raises EKVError when the engine refuses it.
void InsertRow(const QString &table, const QVariantMap &values);

// count rows (keys 0 to count - 1) in BALANCETETMP, each described by description and
// its key; the engine commits them when the statement goes, at the end of the call.
void FillBalanceteTmp(TKVConnection *connection, int count, const QString &description);
// A database from the template with many rows in BALANCETETMP, one of whose data pages
// is then overwritten in the middle: the file still opens and reads as the program's,
// but the engine's validation finds the damage.
void CreateDamagedDatabase(const QString &path);

} // namespace diops::test
