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

QString cleanFolder(const QString &folder)
{
    return folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString documents()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? cleanFolder(folder) : cleanFolder(QDir::homePath());
}

bool meansNoPreference(const QString &folder)
{
    if (folder.isEmpty())
        return true;
    const QString program = QCoreApplication::instance() ? cleanFolder(QCoreApplication::applicationDirPath())
                                                         : QString();
    return folder == program ||
           folder == cleanFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

} // namespace

namespace KVDialogFolder {

QString StartFolder(const QString &requested)
{
    const QString asked = cleanFolder(requested);
    if (!meansNoPreference(asked) && QFileInfo(asked).isDir())
        return asked;
    const QString last = cleanFolder(QSettings(StoreFile(), QSettings::IniFormat).value(kKey).toString());
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return documents();
}

void Remember(const QString &chosen)
{
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    QSettings store(StoreFile(), QSettings::IniFormat);
    store.setValue(kKey, QDir::cleanPath(folder));
}

QString StoreFile()
{
    if (!storeOverride().isEmpty())
        return storeOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("dialogos.ini"));
}

void SetStoreFile(const QString &fileName) { storeOverride() = fileName; }

} // namespace KVDialogFolder
