#pragma once
// Version information of a program file. For the running program it is the
// version, the pre-release mark and the name compiled in by the build; for any
// other file only its readable type is known.
#include <QString>

class TKVFileVersionInfo {
public:
    // The running program.
    TKVFileVersionInfo();
    // Another file: FileType only, everything else empty or false.
    explicit TKVFileVersionInfo(const QString &sAppNamePath);

    QString FileType;
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyRight;
    QString LegalTradeMarks;
    QString OriginalFileName;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString SpecialBuildStr;
    QString PrivateBuildStr;
    QString FileFunction;
    QString Architecture;
    bool DebugBuild = false;
    bool PreRelease = false;
    bool Patched = false;
    bool PrivateBuild = false;
    bool InfoInferred = false;
    bool SpecialBuild = false;

    // The flags word of a version record: a flag is set only when its bit is
    // in both the flags and the mask.
    void SetFlags(unsigned flags, unsigned mask);
    // The running program's pre-release mark, compiled in: nothing is read for it (the
    // main window's caption needs only this, at every start).
    static bool PreReleaseBuild();
    // Readable kind of file from a file type and subtype.
    static QString FileFunctionOf(unsigned fileType, unsigned subType);

private:
    void readFileType(const QString &path);
};
