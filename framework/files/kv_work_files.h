#pragma once
// The work files a run of the program makes and means to rename or remove before it ends
// (the temporary file of a backup, the expansion of a restore, a new database written
// beside its name), recorded in a journal of the run in the user's data folder, so that
// a run that was killed leaves none of them for good: the next start removes what the
// journals of ended runs still name, wherever it was written.
//
// A name is recorded before its file is made, so a run killed at any point leaves no
// file the journal does not name; a name recorded and never made is nothing to remove.
//
// Each run's journal is locked by it while it runs (the lock ends with the process, a
// killed one included), so a journal is read only once its run has ended. A journal is
// outside input (edited, copied back with a home folder, damaged): the clean-up removes
// only what can be the program's own work file, a name of the forms below in the place
// the program makes it, a file or folder of this user reached through no symbolic link
// (a folder only while it holds nothing but this user's plain files and folders), and no
// file in use; a line that cannot be read whole (cut short, damaged) is skipped.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace KVArquivosDeTrabalho {

// The tags of the work files beside a database, after its file name: the expansion of a
// restore and a new database ("<tag><9 letters or digits>.tmp"), the folders of a
// compaction and of a repair ("<tag><6 letters or digits>"). The writer of a whole file
// (TKVAtomicFile) names its work file "<target's name>.<8 letters or digits>.tmp".
inline constexpr char TagRestauracao[] = ".restaurando.";
inline constexpr char TagNovo[] = ".novo-banco.";
inline constexpr char TagCompactacao[] = ".compactando-";
inline constexpr char TagReparacao[] = ".reparando-";

// Records a file (or a folder) this run is about to make under a name of its own.
void Registrar(const QString &path);
// The file was put in place under its final name, or removed, or never made.
void Esquecer(const QString &path);

// A new empty file for its owner only, prefix followed by a random part and ".tmp",
// recorded before it is made. Empty when it cannot be made; error (when given) receives
// the system's cause.
QString CriarArquivo(const QString &prefix, int *error = nullptr);
// A new folder for its owner only, prefix followed by a random part, recorded before it
// is made. Empty when it cannot be made; error (when given) receives the system's cause.
QString CriarPasta(const QString &prefix, int *error = nullptr);

// The beginning of the name of a maintenance's own folder (its tools' log and an
// intermediate backup), in the temporary folder.
QString PrefixoManutencao();

// The folder of the journals: "trabalho" in the user's data folder.
QString Pasta();
// Removes what the journals in folder of runs that have ended still name, and those
// journals; the running ones' are left alone. The paths removed.
QStringList LimparDeixados(const QString &folder = Pasta());

// The line of a journal that records path as made ('+') or done with ('-').
QByteArray LinhaDoDiario(char sinal, const QString &path);

// Called after each line this run writes to its journal; a test sees with it that a
// name is recorded before its file is made. An empty function removes it.
using TObservador = std::function<void(char sinal, const QString &path)>;
void SetObservador(TObservador observador);

} // namespace KVArquivosDeTrabalho
