#pragma once
// The folder a file dialog opens in: the one the caller names, else the folder of
// the last file chosen in any file dialog (kept per user, across sessions), else
// the user's documents. Never the program's own folder.
#include <QString>

namespace KVDialogFolder {

// `requested` when it is an existing folder of the caller's own choosing; an empty
// text, the program's folder or the documents folder mean "no preference".
QString StartFolder(const QString &requested = QString());
// Keeps the folder of a chosen file (or of a chosen folder) for the next dialog; a file
// of the program's folder leaves the folder kept before.
void Remember(const QString &chosen);
// The per-user file that keeps the folder; tests point it elsewhere.
QString StoreFile();
void SetStoreFile(const QString &fileName);

} // namespace KVDialogFolder
