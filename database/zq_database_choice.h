#pragma once
// What the program decides about a database file the user chose (Novo, Abrir)
// or that it found in use, before anything of the working database is touched.
// Windows only ask the questions and show the texts these functions give.
#include <QString>

namespace ZQDatabaseChoice {

// The same file on disk, whatever the spelling of the two names.
bool SameFile(const QString &a, const QString &b);

// Novo: the name proposed for a new file in folder: base.ext, else the first free
// base_2.ext, base_3.ext... (never an existing file, so never the open database).
QString ProposedNewName(const QString &folder, const QString &base, const QString &ext);
// Novo: the refusal when the chosen name is the open database; empty when it may be used.
QString RefuseNewFile(const QString &chosen, const QString &openDatabase);
// Novo: the one question before an existing file (not the open database) is replaced.
QString ReplaceQuestion(const QString &chosen);

// Abrir: checks the chosen file on a connection of its own. Empty when it opens and
// belongs to the product; a file in use elsewhere is said so, naming who has it (see
// InUseNotice); else one message in Portuguese with the engine's text as detail. The
// working database stays open either way.
QString CheckExisting(const QString &chosen);

// Another process has the file open or works on it (another copy of the program, of
// this user or another, or another program of the engine).
bool InUseByAnotherCopy(const QString &file);
// That the database is in use, by whom (the other copy and its process, the program), and
// cannot be used by this copy; a maintenance there is said with what runs.
QString InUseNotice(const QString &file);
// The notice of a database in use by the other copy, asked with Yes (open another
// file), No (create a new one) and Cancel (go on without a database).
QString InUseText(const QString &file);

} // namespace ZQDatabaseChoice
