#pragma once
// The work files a run of the program makes and means to rename or remove before it ends
// (the temporary file of a backup, the expansion of a restore, a new database written
// beside its name), recorded in a journal of the run in the user's data folder, so that
// a run that was killed leaves none of them for good: the next start removes what the
// journals of ended runs still name, wherever it was written.
//
// Each run's journal is locked by it while it runs (the lock ends with the process, a
// killed one included), so a journal is read only once its run has ended.
#include <QString>
#include <QStringList>

namespace KVArquivosDeTrabalho {

// Records a file (or a folder) this run has just made under a name of its own.
void Registrar(const QString &path);
// The file was put in place under its final name, or removed.
void Esquecer(const QString &path);

// The folder of the journals: "trabalho" in the user's data folder.
QString Pasta();
// Removes what the journals in folder of runs that have ended still name, and those
// journals; the running ones' are left alone. The paths removed.
QStringList LimparDeixados(const QString &folder = Pasta());

} // namespace KVArquivosDeTrabalho
