#pragma once
// A new database made from the program's template in a temporary folder, registered
// and opened as the "default" connection for the lifetime of the object.
#include "tests/support/test_support.h"

#include <QString>
#include <QStringList>

class TKVConnection;

class EntityTestDatabase {
public:
    EntityTestDatabase();
    ~EntityTestDatabase();
    EntityTestDatabase(const EntityTestDatabase &) = delete;
    EntityTestDatabase &operator=(const EntityTestDatabase &) = delete;

    TKVConnection *connection() const { return m_connection; }
    void exec(const QStringList &statements) const;
    int count(const QString &sqlCount) const;

private:
    diops::test::TempFolder m_folder;
    TKVConnection *m_connection = nullptr;
};
