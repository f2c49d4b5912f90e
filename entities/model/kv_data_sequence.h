#pragma once
// Surrogate keys: the largest value of the key column plus one (nothing is reserved:
// two callers that ask before either inserts get the same value).
#include <QString>

class TKVConnection;

class TKVGenerator {
public:
    // The current ("default") connection.
    TKVGenerator();
    explicit TKVGenerator(TKVConnection *connection);

    // Next value of the column on the current connection; 1 for an empty table.
    // Table and column must exist in the schema, otherwise EKVError is raised.
    qint64 SYSSequence(const QString &tableName, const QString &fieldName);
    // The key column is the table name followed by "ID".
    qint64 SYSSequence(const QString &tableName);
    // Next value of the column on the generator's own connection.
    qint64 Increment(const QString &tableName, const QString &fieldName);
    // A new GUID in upper case with braces (38 characters); empty when none can be made.
    static QString Guid();

private:
    TKVConnection *m_dbConnection;
};
