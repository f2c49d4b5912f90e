/*
 * Fills a version record with texts and flags, either for the running program or for a file given
 * by path. The default constructor takes its values from the application object and the build's
 * macros, and passes the flags through SetFlags. The path constructor reads the file's type and
 * turns into the default record when the path is the program's own.
 */
#include "framework/ui/kv_file_version_info.h"

#include "diops_version.h"
#include "framework/system/kv_system_environment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>

TKVFileVersionInfo::TKVFileVersionInfo()
{
    const QString path = QCoreApplication::applicationFilePath();
    readFileType(path);
    const QString name = QFileInfo(path).fileName();
    CompanyName = QCoreApplication::organizationName();
    FileDescription = QCoreApplication::applicationName();
    FileVersion = QStringLiteral(DIOPS_VERSION_TEXT);
    ProductVersion = FileVersion;
    InternalName = name;
    OriginalFileName = name;
    ProductName = QCoreApplication::applicationName();
    // Type 1 gives "Application"; the subtype plays no part there.
    FileFunction = FileFunctionOf(1, 0);
    Architecture = KVEnvironment::GetTargetPlatform();
    unsigned flags = 0;
#ifndef NDEBUG
    flags |= 0x01;
#endif
    if (PreReleaseBuild())
        flags |= 0x02;
    // The mask lets all six flags through. A debug build marked as pre-release passes 0x03, which
    // sets DebugBuild and PreRelease and clears the other four.
    SetFlags(flags, 0x3F);
}

bool TKVFileVersionInfo::PreReleaseBuild()
{
#if DIOPS_PRERELEASE
    return true;
#else
    return false;
#endif
}

TKVFileVersionInfo::TKVFileVersionInfo(const QString &sAppNamePath)
{
    readFileType(sAppNamePath);
    // Both paths are made absolute first, so a relative path to the program is recognised too.
    if (QFileInfo(sAppNamePath).absoluteFilePath() ==
        QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath())
        *this = TKVFileVersionInfo();
}

void TKVFileVersionInfo::readFileType(const QString &path)
{
    const QFileInfo info(path);
    // A missing file leaves FileType empty.
    if (!info.exists())
        return;
    FileType = QMimeDatabase().mimeTypeForFile(info).comment().left(80);
}

void TKVFileVersionInfo::SetFlags(unsigned flags, unsigned mask)
{
    const unsigned f = flags & mask;
    DebugBuild = f & 0x01;
    PreRelease = f & 0x02;
    Patched = f & 0x04;
    PrivateBuild = f & 0x08;
    InfoInferred = f & 0x10;
    SpecialBuild = f & 0x20;
}

QString TKVFileVersionInfo::FileFunctionOf(unsigned fileType, unsigned subType)
{
    static const char *drivers[] = {"Unknown Driver",
                                    "Printer Driver",
                                    "Keyboard Driver",
                                    "Language Driver",
                                    "Display Driver",
                                    "Mouse Driver",
                                    "Network Driver",
                                    "System Driver",
                                    "InstallableDriver",
                                    "Sound Driver",
                                    "Communications Driver"};
    static const char *fonts[] = {"Unknown Font", "Raster Font", "Vector Font", "Truetype Font"};
    switch (fileType) {
    case 0:
        return QStringLiteral("Unknown");
    case 1:
        return QStringLiteral("Application");
    case 2:
        return QStringLiteral("DLL");
    case 3:
        // The bound keeps the index inside the table: subtype 1 is "Printer Driver", 10 the last
        // entry, and 11 gives an empty text.
        return subType <= 10 ? QLatin1String(drivers[subType]) : QString();
    case 4:
        return subType <= 3 ? QLatin1String(fonts[subType]) : QString();
    case 5:
        // Eight hexadecimal digits padded with zeros: subtype 42 gives 0000002A. Only the number
        // is put in upper case, not the text before it.
        return QStringLiteral("Virtual Defice Identifier = ") +
               QStringLiteral("%1").arg(subType, 8, 16, QLatin1Char('0')).toUpper();
    case 7:
        return QStringLiteral("Static-link Library");
    default:
        return QString();
    }
}
