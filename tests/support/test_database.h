#pragma once
// A fresh, empty database file in a temporary folder, registered and opened as the
// "default" connection (or under another name) for the lifetime of the object.
#include "tests/support/test_support.h"

#include <QString>

class TKVConnection;

namespace diops::test {

class TestDatabase {
public:
    explicit TestDatabase(const QString &connectionID = QStringLiteral("default"));
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QString path() const { return m_path; }
    QString folder() const { return m_folder.path(); }
    TKVConnection *connection() const { return m_connection; }
    // Runs each statement on the connection, raising EKVError on the first failure.
    void exec(const QStringList &statements) const;

private:
    TempFolder m_folder;
    QString m_id;
    QString m_path;
    TKVConnection *m_connection = nullptr;
};

} // namespace diops::test
