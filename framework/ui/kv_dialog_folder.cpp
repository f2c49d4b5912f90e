/*
 * Chooses the folder where a file dialog starts and keeps the last one chosen in an INI file.
 * StartFolder tries the requested folder, then the remembered one, then the documents, and passes
 * over those that no longer exist. Remember writes what StartFolder reads, both through StoreFile,
 * so a changed store file serves both.
 */
#include "framework/ui/kv_dialog_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kKey = QStringLiteral("FileDialogs/LastFolder");

QString &storeOverride()
{
    static QString file;
    return file;
}

// Gives folders one absolute form, so that they can be compared as text. Empty stays empty, since
// QDir would read it as the current directory.
QString cleanFolder(const QString &folder)
{
    return folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString documents()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? cleanFolder(folder) : cleanFolder(QDir::homePath());
}

bool isProgramFolder(const QString &folder)
{
    if (!QCoreApplication::instance() || folder.isEmpty())
        return false;
    const QString program = QCoreApplication::applicationDirPath();
    if (folder == cleanFolder(program))
        return true;
    // The same folder reached through a link.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder that does not exist has an empty canonical path, which must not count as a match.
    return !canonical.isEmpty() && canonical == QFileInfo(program).canonicalFilePath();
}

bool meansNoPreference(const QString &folder)
{
    if (folder.isEmpty())
        return true;
    return isProgramFolder(folder) ||
           folder == cleanFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

} // namespace

namespace KVDialogFolder {

QString StartFolder(const QString &requested)
{
    const QString asked = cleanFolder(requested);
    if (!meansNoPreference(asked) && QFileInfo(asked).isDir())
        return asked;
    // A program folder kept by an earlier version is not a folder of the user's.
    const QString last = cleanFolder(QSettings(StoreFile(), QSettings::IniFormat).value(kKey).toString());
    if (!last.isEmpty() && !isProgramFolder(last) && QFileInfo(last).isDir())
        return last;
    return documents();
}

void Remember(const QString &chosen)
{
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // A file that does not exist yet, such as one about to be saved, is not a folder, so its
    // parent is kept.
    const QString folder = cleanFolder(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    // The database usually lives in the program folder: opening it there leaves the
    // user's own folder for the next dialog.
    if (isProgramFolder(folder))
        return;
    QSettings store(StoreFile(), QSettings::IniFormat);
    store.setValue(kKey, folder);
}

QString StoreFile()
{
    // Setting an empty name brings the default file back.
    if (!storeOverride().isEmpty())
        return storeOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("dialogos.ini"));
}

void SetStoreFile(const QString &fileName) { storeOverride() = fileName; }

} // namespace KVDialogFolder
