#pragma once
// What a failed file operation tells the user: a Portuguese sentence naming the cause
// the user can act on (a full disk, no permission, a read-only disk, a name too long,
// a file in use), then the system's own text on a line of its own.
#include <QString>

class QFileDevice;

namespace KVFileError {

// The cause of the system error err (an errno value) met on fileName, and the system's
// text after it on its own line.
QString Causa(int err, const QString &fileName);
// Only the Portuguese sentence of Causa, without the system's text.
QString Frase(int err, const QString &fileName);
// The system's text of the last failure of file, or when the file recorded none (its
// text would be "Unknown error") a sentence saying the system gave no cause.
QString Texto(const QFileDevice &file);
// The longest file name (in bytes of its encoding) the file system of folder takes.
int NomeMaximo(const QString &folder);
// The longest full path (in bytes) the system takes.
int CaminhoMaximo(const QString &folder);

} // namespace KVFileError
