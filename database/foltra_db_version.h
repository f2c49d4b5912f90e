#pragma once
// Writing the schema version by hand (the database version window): only a
// well-formed version is written, and a version that makes the updater take again
// steps the database has already run is written only after the user, told which of
// those steps delete data, answers Yes.
#include <QString>
#include <QStringList>

namespace FOLTRADBVersion {

// Digits separated by single dots ("4.7.6.1"), after trimming.
bool IsWellFormed(const QString &version);

// The steps the updater will take again at the next opening when newVersion replaces
// recordedVersion (steps above newVersion that the database has already run).
QStringList PassosRepetidos(const QString &newVersion, const QString &recordedVersion);
// Of those, the ones that delete data, each as "version: what it deletes".
QStringList PassosQueApagamDados(const QString &newVersion, const QString &recordedVersion);

// The whole write on the "default" connection: refuses a malformed text, asks before
// a version that re-runs steps, then records the version and tells the user.
// True when the version was written.
bool Gravar(const QString &typedVersion);

} // namespace FOLTRADBVersion
