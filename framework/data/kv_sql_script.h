#pragma once
// Splits an SQL script into the statements the engine runs one by one.
// Knows quoted texts and identifiers, "--" and "/* */" comments, SET TERM, and
// the bodies of triggers, procedures, functions and EXECUTE BLOCK, whose inner
// ";" belong to the statement.
#include <QList>
#include <QString>

namespace KVSqlScript {

struct Statement {
    QString text; // without its terminator, trimmed
    int line = 0; // line of the script where it starts (from 1)
};

QList<Statement> Split(const QString &script);

// The lines of a script between the marker "-- @section <name>" and the next
// marker (or the end). Empty when the section is missing.
QString Section(const QString &script, const QString &name);

} // namespace KVSqlScript
