#pragma once
// The template of a new database carried by the program: the schema at version
// 4.7.5.0 with its reference lists, built when the program is built.
#include <QByteArray>
#include <QString>

namespace FOLTRADBTemplate {

// Version recorded in the template's DBINFO.
inline constexpr const char *Version = "4.7.5.0";

// The complete database file of the template.
QByteArray Bytes();
// An empty database file (the engine's own tables only), for the engine to open once at
// the program's start (TKVDataEngineStart).
QByteArray ScratchBytes();

// Writes a new database file from the template, replacing fileName when present.
// The bytes go to a temporary file in the same folder first, so a failure leaves
// no half-written database behind. Raises EKVError with
// "Não foi possível criar o Banco de Dados \"<file>\"." and the cause. Then the code
// lists of the reference folder are loaded into it (FOLTRAReferenceLists).
void CreateDatabase(const QString &fileName);

// The schema script (sections "template", "4.7.6.0", "4.7.6.1", "4.7.6.2", "4.7.6.3").
QString SchemaScript();

} // namespace FOLTRADBTemplate
