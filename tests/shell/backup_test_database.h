#pragma once
// Databases of the product for the backup, import and maintenance tests: a fresh
// file from the template in a temporary folder, optionally registered and opened as
// the "default" connection, and a dump of every table to compare files by content.
#include "tests/support/test_support.h"

#include <QMap>
#include <QString>
#include <QStringList>

class TKVConnection;

namespace diops::test {

// A new database file of the product (template) at path.
void CreateProductDatabase(const QString &path);

// Registers path as the "default" connection and opens it.
TKVConnection *OpenAsDefault(const QString &path);
// Closes "default" and points it nowhere.
void CloseDefault();

// Runs statements on a connection (raises EKVError on the first failure).
void Exec(TKVConnection *conn, const QStringList &statements);
// First column of the first row as text ("" when no row).
QString Scalar(TKVConnection *conn, const QString &sql);

// Every user table of the file -> its rows as sorted lines of text. Opens the file on
// a connection of its own and closes it again.
QMap<QString, QStringList> DumpTables(const QString &path);

} // namespace diops::test

// Readable QString values in failure messages.
#include <ostream>
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
