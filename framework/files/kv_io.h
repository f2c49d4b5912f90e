#pragma once
// File-system operations of the whole program: one file, folders and path names,
// and the compression of one file into one zlib stream and back (the backup format).
// Most operations report failure as false or an empty result; compression and
// resources raise EKVError with the texts the user sees.
#include <QString>
#include <QStringList>

namespace TKVFile {

bool Exists(const QString &fileName);
bool Delete(const QString &fileName);
bool Copy(const QString &sourceFileName, const QString &destFileName, bool overwrite = true);
bool Move(const QString &sourceFileName, const QString &destFileName);
// False for an empty name and for one holding " * / : < > ? \ or |.
bool IsValidName(const QString &fileName);
// Size of the first entry matching the name (wildcards allowed in the file part); -1 when none.
qint64 GetSize(const QString &aFileName);
QString ChangeExtension(const QString &path, const QString &extension);
// Writes the program resource (":/name" or a full ":/..." path) to the file.
bool ResourceFileExtract(const QString &resourceName, const QString &targetFileName);

// Compresses the file into one zlib stream (deflate, level 9, 15-bit window, memory
// level 8, default strategy). The target is written under a temporary name and put
// in place only when complete. A failure names the file it met and its cause.
bool FileZip(const QString &fileSource, const QString &fileTarget);
// Expands the zlib stream of zipFile and compares it with original, byte for byte.
// Raises EKVError with what differs (or why the stream cannot be read).
void FileZipCompare(const QString &zipFile, const QString &original);
// Expands a zlib stream. The target is replaced only when the whole stream was read
// and its checksum matched; otherwise the target is left as it was.
bool FileUnZip(const QString &fileSource, const QString &fileTarget);
// The same, stopping as soon as the expanded bytes pass maxTargetSize: a small stream
// can expand to far more than the disk holds. The cause of that failure is tooLarge.
bool FileUnZip(const QString &fileSource, const QString &fileTarget, qint64 maxTargetSize, const QString &tooLarge);
// Extracts every entry of a ZIP archive into the folder.
bool FileUnZipFolder(const QString &fileZip, const QString &folder);
// Writes content and CR LF in the ANSI code page, replacing the file.
bool SaveToFile(const QString &aFileName, const QString &content);
// The file's bytes in Base64 with CR LF after every 76 characters.
QString CovertToBase64(const QString &fileName);

} // namespace TKVFile

namespace TKVDirectory {

bool Exists(const QString &directoryName);
// True when the folder does not exist or was deleted.
bool Delete(const QString &path, bool recursive);
bool Move(const QString &sourceDirName, const QString &destDirName);
// Creates the folder with its parents; false when it exists and replace is false.
bool NewFolder(const QString &folder, bool replace = true);
// Creates the folder with its missing parents, each one made here readable, writable
// and searchable by its owner only (0700); folders that exist keep their mode.
bool NewOwnerOnlyFolder(const QString &folder);
QString GetDirectoryRoot(const QString &path);
// Full names of the files (not subfolders) of the folder matching the pattern.
QStringList GetFiles(const QString &path, const QString &searchPattern = QStringLiteral("*"));
QStringList GetLogicalDrives();
// The temporary folder, ending in "/".
QString GetTempPath();
bool IsEmpty(const QString &path);
QString GetCurrentDirectory();
bool IsValidName(const QString &directoryName);
// Files of the folder with that extension ("xml" or "*.xml"), joined by CR LF.
QString GetAllFilesWithEXT(const QString &ext, const QString &directoryName);
// Every folder below, at any depth, each followed by its own subfolders.
QStringList GetAllFolders(const QString &directoryName);
bool DeleteAllFiles(const QString &directoryName);

} // namespace TKVDirectory

namespace TKVPath {

QString GetDirectoryName(const QString &path);
// With its "." (empty when none).
QString GetExtension(const QString &path);
QString GetFileName(const QString &path);
QString GetFileNameWithoutExtension(const QString &path);
QString GetFullPath(const QString &path);
// 8 characters, ".", 3 characters.
QString GetRandomFileName();
bool HasExtension(const QString &path);
QString GetTempPath();
// A new empty file in sPath named sPrefix + a unique part + sExtension. The file is
// created at once so that no other process can take the name; the caller overwrites it.
QString GetTempFileName(const QString &sPath, const QString &sPrefix, const QString &sExtension);
// The full name of a file of its own beside file: prefix, file's own name and suffix,
// leaving room for reserve more bytes. When that would pass the longest name the file
// system takes, file's name is cut and a digest of the whole name added, so that every
// copy of the program derives the same name from the same file.
QString SideFileName(const QString &file, const QString &suffix, int reserve = 0, const QString &prefix = QString());
bool CopyPath(const QString &sourceFileName, const QString &destFileName, bool overwrite = true);
// The file a name stands for, as an absolute name: where its symbolic links lead,
// followed to the end (also when the last one leads to no file yet), with the folder's
// own links resolved; the name itself when it is no link. A file put in place of that
// name replaces the file the links lead to, and the links stay. The name as given when
// the links go round in a circle or cannot be read.
QString ResolveLinks(const QString &path);

} // namespace TKVPath
