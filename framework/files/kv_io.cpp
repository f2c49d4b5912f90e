/*
 * Implements file, folder and path helpers, among them compression to and from a single zlib
 * stream. FileZip, FileUnZip and FileZipCompare read through TZipSource and stop between chunks
 * when the program is closing; the last two receive their expanded blocks from expandStream. A
 * target written through TKVAtomicFile takes its name only at Commit, so an exception on the way
 * leaves the former file in place. The compression routines raise EKVError with the cause, while
 * helpers such as Copy, Move and SaveToFile answer with false.
 */
#include "framework/files/kv_io.h"

#include "framework/files/kv_atomic_file.h"
#include "framework/files/kv_file_error.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryFile>

#include <JlCompress.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <QCryptographicHash>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kChunk = 256 * 1024;

QString quoted(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

[[noreturn]] void notFound(const QString &file)
{
    throw EKVError(QStringLiteral("O arquivo ") + quoted(file) + QStringLiteral(" não foi encontrado!"));
}

[[noreturn]] void failed(const QString &verb, const QString &file, const QString &message)
{
    throw EKVError(QStringLiteral("Não foi possível ") + verb + QStringLiteral(" o arquivo ") + quoted(file) +
                   QStringLiteral(".\r\n") + message);
}

// The program is being ended: long file work stops at its next chunk.
void stopWhenAsked(const QString &verb, const QString &file)
{
    if (KVEnvironment::EncerramentoPedido())
        failed(verb, file, QStringLiteral("A operação foi interrompida porque o programa está sendo encerrado."));
}

// A zlib failure: what it means for the user, zlib's own words after it.
QString zMessage(const z_stream &zs, int rc)
{
    QString cause;
    switch (rc) {
    case Z_NEED_DICT:
    case Z_DATA_ERROR:
        cause = QStringLiteral("O conteúdo não está no formato compactado esperado ou está danificado.");
        break;
    case Z_MEM_ERROR:
        cause = QStringLiteral("Não há memória suficiente para a compactação.");
        break;
    case Z_BUF_ERROR:
        cause = QStringLiteral("O arquivo compactado está incompleto.");
        break;
    default:
        cause = QStringLiteral("Erro de compactação ") + QString::number(rc) + QLatin1Char('.');
        break;
    }
    return zs.msg ? cause + QStringLiteral("\r\n") + QString::fromLatin1(zs.msg) : cause;
}

// The source of a compression or expansion, read through the system so that a failure
// keeps its cause.
class TZipSource {
public:
    // The name is stored for ErrorText, and errno is taken first thing after open, before another
    // call can change it.
    explicit TZipSource(const QString &fileName)
        : m_name(fileName), m_fd(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC))
    {
        m_error = m_fd < 0 ? errno : 0;
    }
    ~TZipSource()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TZipSource(const TZipSource &) = delete;
    TZipSource &operator=(const TZipSource &) = delete;
    bool IsOpen() const { return m_fd >= 0; }
    // Bytes read, 0 at the end, -1 on failure (ErrorText tells why).
    qint64 Read(char *buffer, qint64 size)
    {
        // A signal can interrupt read before it gives anything, and the call is then repeated.
        // Fewer bytes than asked for is a normal result that callers must handle.
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, static_cast<size_t>(size));
            if (n >= 0)
                return n;
            if (errno != EINTR) {
                m_error = errno;
                return -1;
            }
        }
    }
    QString ErrorText() const { return KVFileError::Causa(m_error, m_name); }

private:
    QString m_name;
    int m_fd;
    int m_error = 0;
};

// A write to the target failed: the target is named, with the cause.
[[noreturn]] void writeFailed(const TKVAtomicFile &out)
{
    throw EKVError(QStringLiteral("Não foi possível gravar o arquivo ") + quoted(out.Target()) +
                   QStringLiteral(".\r\n") + out.ErrorText());
}

// Expands the one zlib stream of file, handing each expanded block to sink. Raises what
// failed and why (a damaged stream, one that ends too early or carries more after its
// end, a file that cannot be read) with verb and file in the message.
void expandStream(const QString &verb, const QString &file, const std::function<void(const char *, qint64)> &sink)
{
    TZipSource in(file);
    if (!in.IsOpen())
        failed(verb, file, in.ErrorText());
    z_stream zs{};
    if (inflateInit2(&zs, 15) != Z_OK)
        failed(verb, file, zMessage(zs, Z_MEM_ERROR));
    // Declared after the successful init so that inflateEnd runs on each way out, including
    // exceptions raised by sink.
    struct End {
        z_stream *z;
        ~End() { inflateEnd(z); }
    } end{&zs};
    std::vector<char> inBuf(kChunk), outBuf(kChunk);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        stopWhenAsked(verb, file);
        const qint64 n = in.Read(inBuf.data(), kChunk);
        if (n < 0)
            failed(verb, file, in.ErrorText());
        // The file ran out before zlib saw the end of the stream; an empty file ends here too.
        if (n == 0)
            failed(verb, file, QStringLiteral("O arquivo compactado está incompleto."));
        zs.next_in = reinterpret_cast<Bytef *>(inBuf.data());
        zs.avail_in = static_cast<uInt>(n);
        // A full output buffer may mean that more is waiting, so inflate is called again. If
        // nothing was left, it returns Z_BUF_ERROR with no output, which is not treated as a
        // failure.
        do {
            zs.next_out = reinterpret_cast<Bytef *>(outBuf.data());
            zs.avail_out = static_cast<uInt>(kChunk);
            rc = inflate(&zs, Z_NO_FLUSH);
            if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR)
                failed(verb, file, zMessage(zs, rc == Z_NEED_DICT ? Z_DATA_ERROR : rc));
            const qint64 have = kChunk - zs.avail_out;
            if (have > 0)
                sink(outBuf.data(), have);
        } while (zs.avail_out == 0 && rc != Z_STREAM_END);
        // Catches surplus bytes in the chunk already read; the single-byte read after the loop
        // catches those that follow when the stream ended exactly on a chunk's last byte.
        if (rc == Z_STREAM_END && zs.avail_in > 0)
            failed(verb, file, QStringLiteral("Há dados depois do fim do conteúdo compactado."));
    }
    char extra = 0;
    if (in.Read(&extra, 1) > 0)
        failed(verb, file, QStringLiteral("Há dados depois do fim do conteúdo compactado."));
}

} // namespace

namespace TKVFile {

bool Exists(const QString &fileName)
{
    const QFileInfo fi(fileName);
    return !fileName.isEmpty() && fi.exists() && !fi.isDir();
}

// A missing file gives false, unlike TKVDirectory::Delete, where a missing folder counts as
// success.
bool Delete(const QString &fileName) { return Exists(fileName) && QFile::remove(fileName); }

bool Copy(const QString &sourceFileName, const QString &destFileName, bool overwrite)
{
    if (!Exists(sourceFileName))
        return false;
    if (QFileInfo::exists(destFileName)) {
        if (!overwrite)
            return false;
        // Both names lead to the same file, perhaps through a link, so there is nothing to copy.
        if (QFileInfo(sourceFileName).canonicalFilePath() == QFileInfo(destFileName).canonicalFilePath())
            return true;
    }
    // Copy beside the target first so an existing target is replaced only by a whole copy.
    const QString tmp = destFileName + QStringLiteral(".part");
    // QFile::copy refuses an existing target, so a ".part" left by an interrupted copy has to go
    // first.
    QFile::remove(tmp);
    if (!QFile::copy(sourceFileName, tmp))
        return false;
    // QFile::rename does not replace an existing file either, so the old target is removed once
    // the copy is whole.
    if (QFileInfo::exists(destFileName) && !QFile::remove(destFileName)) {
        QFile::remove(tmp);
        return false;
    }
    return QFile::rename(tmp, destFileName);
}

bool Move(const QString &sourceFileName, const QString &destFileName)
{
    if (!Exists(sourceFileName) || QFileInfo::exists(destFileName))
        return false;
    if (QFile::rename(sourceFileName, destFileName))
        return true;
    // Across file systems: copy, then remove the original.
    return QFile::copy(sourceFileName, destFileName) && QFile::remove(sourceFileName);
}

// Checks one name, not a path: "a/b.txt" fails because of the slash. Length is not checked.
bool IsValidName(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    for (QChar c : fileName)
        if (QStringLiteral("\"*/:<>?\\|").contains(c))
            return false;
    return true;
}

// Gives -1 when nothing matches, so an empty file (0) can be told from a missing one. With a
// wildcard in the last part of the path, the size is that of the first match in name order.
qint64 GetSize(const QString &aFileName)
{
    const QFileInfo fi(aFileName);
    const QString name = fi.fileName();
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
        return fi.exists() && !fi.isDir() ? fi.size() : -1;
    const QFileInfoList list = fi.dir().entryInfoList({name}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return list.isEmpty() ? -1 : list.front().size();
}

// Replaces only the last extension: "/a/x.tar.gz" with "zip" gives "/a/x.tar.zip". A dot in a
// folder name does not count, so "/a.b/c" with "txt" gives "/a.b/c.txt". A blank extension leaves
// a closing dot.
QString ChangeExtension(const QString &path, const QString &extension)
{
    QString ext = extension.trimmed();
    if (!ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash ? path.left(dot) : path;
    return base + ext;
}

bool ResourceFileExtract(const QString &resourceName, const QString &targetFileName)
{
    const QString path = resourceName.startsWith(QLatin1Char(':')) ? resourceName : QStringLiteral(":/") + resourceName;
    QFile res(path);
    if (!res.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Não foi possível extrair o arquivo ") + quoted(resourceName) +
                       QStringLiteral(" dos recursos do programa: o programa não tem esse recurso."));
    const QByteArray bytes = res.readAll();
    TKVAtomicFile out(targetFileName);
    // The chain stops at the first step that fails, and out keeps that step's error for the
    // message.
    if (!out.Open() || !out.Write(bytes.constData(), bytes.size()) || !out.Commit())
        writeFailed(out);
    return true;
}

// Writes a bare zlib stream, not a ZIP archive; FileUnZip and FileZipCompare read it back, while
// FileUnZipFolder expects a real archive.
bool FileZip(const QString &fileSource, const QString &fileTarget)
{
    const QString verb = QStringLiteral("compactar");
    if (!Exists(fileSource))
        notFound(fileSource);
    TZipSource in(fileSource);
    if (!in.IsOpen())
        failed(verb, fileSource, in.ErrorText());
    // Written beside the target and put in place only when whole; a new backup is the
    // owner's only, one that is replaced keeps its mode.
    TKVAtomicFile out(fileTarget);
    if (!out.Open())
        writeFailed(out);

    z_stream zs{};
    if (deflateInit2(&zs, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        failed(verb, fileSource, zMessage(zs, Z_MEM_ERROR));
    struct End {
        z_stream *z;
        ~End() { deflateEnd(z); }
    } end{&zs};

    std::vector<char> inBuf(kChunk), outBuf(kChunk);
    int flush = Z_NO_FLUSH;
    do {
        stopWhenAsked(verb, fileSource);
        const qint64 n = in.Read(inBuf.data(), kChunk);
        if (n < 0)
            failed(verb, fileSource, in.ErrorText());
        // A pipe has no end until it is closed: the end is the read that gives nothing.
        flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = reinterpret_cast<Bytef *>(inBuf.data());
        zs.avail_in = static_cast<uInt>(n);
        // Runs until deflate leaves room in the output buffer. Only then has it consumed the whole
        // input, so inBuf can be filled again, and with Z_FINISH only then is the end of the
        // stream written.
        do {
            zs.next_out = reinterpret_cast<Bytef *>(outBuf.data());
            zs.avail_out = static_cast<uInt>(kChunk);
            const int rc = deflate(&zs, flush);
            if (rc == Z_STREAM_ERROR)
                failed(verb, fileSource, zMessage(zs, rc));
            const qint64 have = kChunk - zs.avail_out;
            if (have > 0 && !out.Write(outBuf.data(), have))
                writeFailed(out);
        } while (zs.avail_out == 0);
    } while (flush != Z_FINISH);
    // The target is untouched until here; an exception before this point lets the destructor of
    // out drop the temporary file.
    if (!out.Commit())
        writeFailed(out);
    return true;
}

// Expands zipFile and compares it block by block with original, without a temporary file.
// Returning normally means equal; a difference or a read failure raises.
void FileZipCompare(const QString &zipFile, const QString &original)
{
    const QString verb = QStringLiteral("conferir");
    TZipSource plain(original);
    if (!plain.IsOpen())
        failed(verb, zipFile, plain.ErrorText());
    const auto differs = [&] {
        failed(verb,
               zipFile,
               QStringLiteral("O conteúdo gravado difere do arquivo ") + quoted(original) +
                   QStringLiteral(": o disco pode estar com defeito ou o arquivo foi alterado durante a cópia."));
    };
    std::vector<char> plainBuf(kChunk);
    expandStream(verb, zipFile, [&](const char *data, qint64 have) {
        // A read may give fewer bytes than asked, so the block is compared in parts: 262144
        // expanded bytes may take reads of 200000 and 62144. A block is at most kChunk long, so
        // plainBuf holds it. A read of 0 means the original is shorter.
        for (qint64 got = 0; got < have;) {
            const qint64 m = plain.Read(plainBuf.data(), have - got);
            if (m < 0)
                failed(verb, zipFile, plain.ErrorText());
            if (m == 0 || std::memcmp(plainBuf.data(), data + got, static_cast<size_t>(m)) != 0)
                differs();
            got += m;
        }
    });
    char extra = 0;
    if (plain.Read(&extra, 1) != 0)
        differs();
}

bool FileUnZip(const QString &fileSource, const QString &fileTarget)
{
    return FileUnZip(fileSource, fileTarget, -1, QString());
}

bool FileUnZip(const QString &fileSource, const QString &fileTarget, qint64 maxTargetSize, const QString &tooLarge)
{
    const QString verb = QStringLiteral("descompactar");
    if (!Exists(fileSource))
        notFound(fileSource);
    TKVAtomicFile out(fileTarget);
    if (!out.Open())
        writeFailed(out);
    qint64 written = 0;
    expandStream(verb, fileSource, [&](const char *data, qint64 have) {
        // Counted before writing, so the file on disk does not pass the limit. With a limit of
        // 300000, a first block of 262144 is written and a second of the same size (524288 in
        // total) raises with tooLarge; a total equal to the limit is accepted.
        written += have;
        if (maxTargetSize >= 0 && written > maxTargetSize)
            failed(verb, fileSource, tooLarge);
        if (!out.Write(data, have))
            failed(verb, fileSource, out.ErrorText());
    });
    if (!out.Commit())
        failed(verb, fileSource, out.ErrorText());
    return true;
}

bool FileUnZipFolder(const QString &fileZip, const QString &folder)
{
    if (!Exists(fileZip))
        notFound(fileZip);
    if (JlCompress::extractDir(fileZip, folder).isEmpty() && !JlCompress::getFileList(fileZip).isEmpty())
        failed(QStringLiteral("descompactar"), fileZip, QStringLiteral("O arquivo ZIP não pôde ser lido."));
    return true;
}

// Appends a line break to content. The result of write need not be looked at: QSaveFile remembers
// a write error, and commit then returns false and leaves the old file.
bool SaveToFile(const QString &aFileName, const QString &content)
{
    QSaveFile out(aFileName);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(KVAnsi::Encode(content + QStringLiteral("\r\n")));
    return out.commit();
}

// Lines hold 76 characters and are joined without a closing line break: 60 bytes give 80
// characters, in lines of 76 and 4. An empty result means an empty file or one that could not be
// opened.
QString CovertToBase64(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QString b64 = QString::fromLatin1(f.readAll().toBase64());
    QStringList lines;
    for (qsizetype i = 0; i < b64.size(); i += 76)
        lines << b64.mid(i, 76);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace TKVFile

namespace TKVDirectory {

bool Exists(const QString &directoryName) { return !directoryName.isEmpty() && QFileInfo(directoryName).isDir(); }

bool Delete(const QString &path, bool recursive)
{
    if (!Exists(path))
        return true;
    QDir dir(path);
    return recursive ? dir.removeRecursively() : dir.rmdir(dir.absolutePath());
}

bool Move(const QString &sourceDirName, const QString &destDirName)
{
    return Exists(sourceDirName) && !QFileInfo::exists(destDirName) && QDir().rename(sourceDirName, destDirName);
}

// An existing folder is left as it is with its content; replace only decides whether that counts
// as success.
bool NewFolder(const QString &folder, bool replace)
{
    if (Exists(folder))
        return replace;
    return QDir().mkpath(folder);
}

// Creates missing parents first, by recursion, so they are owner-only too: with only /a existing,
// /a/b/c makes /a/b and then /a/b/c. Folders that already exist keep their mode.
bool NewOwnerOnlyFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (Exists(path))
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != path && !NewOwnerOnlyFolder(parent))
        return false;
    // Another process may create the folder between the check above and mkdir, so EEXIST is
    // accepted when a folder stands there.
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || (errno == EEXIST && Exists(path));
}

QString GetDirectoryRoot(const QString &path)
{
    Q_UNUSED(path);
    return QDir::rootPath();
}

QStringList GetFiles(const QString &path, const QString &searchPattern)
{
    QStringList out;
    const QDir dir(path);
    for (const QFileInfo &fi :
         dir.entryInfoList({searchPattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        out << fi.absoluteFilePath();
    return out;
}

QStringList GetLogicalDrives()
{
    QStringList out;
    for (const QFileInfo &fi : QDir::drives())
        out << fi.absoluteFilePath();
    return out;
}

QString GetTempPath()
{
    QString p = QDir::tempPath();
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// A missing folder gives false as well, so false alone does not prove that there is content.
bool IsEmpty(const QString &path)
{
    if (!Exists(path))
        return false;
    return QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QString GetCurrentDirectory() { return QDir::currentPath(); }

bool IsValidName(const QString &) { return true; }

// Returns full names in one text, separated by line breaks, and an empty text when nothing
// matches. The extension may come as "txt" or "*.txt".
QString GetAllFilesWithEXT(const QString &ext, const QString &directoryName)
{
    QString folder = directoryName.trimmed();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QString pattern = ext;
    if (!pattern.contains(QStringLiteral("*.")))
        pattern = QStringLiteral("*.") + pattern;
    QStringList names;
    for (const QString &f : QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        names << folder + f;
    return names.join(QStringLiteral("\r\n")).trimmed();
}

namespace {
// Adds a folder before its own subfolders, so going through the list backwards meets the deepest
// first.
void collectFolders(const QString &folder, QStringList &out)
{
    for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString sub = folder + QLatin1Char('/') + name;
        out << sub;
        collectFolders(sub, out);
    }
}
} // namespace

QStringList GetAllFolders(const QString &directoryName)
{
    QStringList out;
    QString folder = directoryName;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (Exists(folder))
        collectFolders(folder, out);
    return out;
}

bool DeleteAllFiles(const QString &directoryName)
{
    bool ok = true;
    // remove stands left of && so that it runs even after an earlier failure; the result tells
    // whether every listed file went.
    for (const QString &f : GetFiles(directoryName))
        ok = QFile::remove(f) && ok;
    return ok;
}

} // namespace TKVDirectory

namespace TKVPath {

// "/a/b.txt" gives "/a", "/b.txt" gives "/", and a name without a slash gives an empty text.
QString GetDirectoryName(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The dot is part of the result: "a.tar.gz" gives ".gz". A name ending in a dot has no extension,
// and dots in folder names are not seen.
QString GetExtension(const QString &path)
{
    const QString name = GetFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 || dot == name.size() - 1 ? QString() : name.mid(dot);
}

QString GetFileName(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return path.mid(slash + 1);
}

QString GetFileNameWithoutExtension(const QString &path)
{
    const QString name = GetFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString GetFullPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString GetRandomFileName()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    // Eight characters, a dot, then three; 36 is the number of letters and digits in alphabet,
    // leaving out the closing null.
    for (int i = 0; i < 11; ++i) {
        if (i == 8)
            s += QLatin1Char('.');
        s += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(36)]);
    }
    return s;
}

bool HasExtension(const QString &path) { return !GetExtension(path).isEmpty(); }

QString GetTempPath() { return TKVDirectory::GetTempPath(); }

QString GetTempFileName(const QString &sPath, const QString &sPrefix, const QString &sExtension)
{
    QString ext = sExtension.trimmed();
    if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    const QString prefix = sPrefix.trimmed().isEmpty() ? QString() : sPrefix + sPrefix.left(3);
    QTemporaryFile f(
        QDir(sPath.isEmpty() ? QDir::tempPath() : sPath).filePath(prefix + QStringLiteral("XXXXXX") + ext));
    // Opening creates the file, which reserves the name. With automatic removal off it outlives f,
    // and deleting it is up to the caller.
    f.setAutoRemove(false);
    if (!f.open())
        return QString();
    return f.fileName();
}

// Merges the tree into destFileName: entries already there without a counterpart in the source
// stay. A failed entry does not stop the rest, but makes the result false.
bool CopyPath(const QString &sourceFileName, const QString &destFileName, bool overwrite)
{
    if (!TKVDirectory::Exists(sourceFileName))
        return false;
    if (!QDir().mkpath(destFileName))
        return false;
    const QDir src(sourceFileName);
    bool ok = true;
    for (const QFileInfo &fi : src.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        ok = TKVFile::Copy(fi.absoluteFilePath(), QDir(destFileName).filePath(fi.fileName()), true) && ok;
    for (const QFileInfo &fi : src.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        ok = CopyPath(fi.absoluteFilePath(), QDir(destFileName).filePath(fi.fileName()), overwrite) && ok;
    return ok;
}

namespace {

// The folder part of path without its links (as the system resolves them, ".." after a
// link included) and the last part as it is; path cleaned when the folder does not exist.
QString ioCanonicalFolder(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    if (slash < 0 || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QDir::cleanPath(path);
    // realpath(3) itself: Qt's names are cleaned of ".." before the links are seen.
    char resolved[PATH_MAX];
    if (!::realpath(QFile::encodeName(slash == 0 ? QStringLiteral("/") : path.left(slash)).constData(), resolved))
        return QDir::cleanPath(path);
    const QString folder = QFile::decodeName(resolved);
    return folder == QLatin1String("/") ? QString(folder + name) : QString(folder + QLatin1Char('/') + name);
}

} // namespace

QString ResolveLinks(const QString &path)
{
    if (path.isEmpty())
        return path;
    // Also the answer when a link cannot be read or the chain of links is too long.
    const QString given = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    QString current = ioCanonicalFolder(given);
    // The system's own limit on the links of one name.
    for (int followed = 0; followed < 40; ++followed) {
        const QByteArray name = QFile::encodeName(current);
        struct stat st {};
        // lstat looks at the link itself. A name that does not exist ends the search as well, so a
        // link to a missing file resolves to the place it points to, where TKVAtomicFile can then
        // create the file.
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        // One byte more than the reported length: a target that fills the buffer may have been cut
        // and is refused below. Some file systems report a length of 0, hence the fixed size.
        QByteArray target(st.st_size > 0 ? st.st_size + 1 : 4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(name.constData(), target.data(), static_cast<size_t>(target.size()));
        if (n <= 0 || n >= target.size())
            return given;
        const QString to = QFile::decodeName(target.left(n));
        // A relative link leads from the folder it stands in (already without links).
        const QString folder = current.left(current.lastIndexOf(QLatin1Char('/')));
        // With /d and /x as plain folders, /d/atalho leading to ../x/arq becomes /d/../x/arq and
        // resolves to /x/arq.
        current = ioCanonicalFolder(to.startsWith(QLatin1Char('/')) ? to : folder + QLatin1Char('/') + to);
    }
    return given;
}

// reserve is a number of bytes to leave free below the limit, which counts encoded bytes, not
// characters. A name that fits is kept whole.
QString SideFileName(const QString &file, const QString &suffix, int reserve, const QString &prefix)
{
    const QFileInfo fi(file);
    const QString folder = fi.absolutePath();
    const QString name = fi.fileName();
    const int limit = KVFileError::NomeMaximo(folder);
    const auto bytes = [](const QString &text) { return static_cast<int>(QFile::encodeName(text).size()); };
    if (bytes(prefix + name + suffix) + reserve <= limit)
        return QDir(folder).filePath(prefix + name + suffix);
    // Taken from the whole name, so two long names with the same beginning still get different
    // side files, while the same name gives the same result each time.
    const QString digest =
        QLatin1Char('~') +
        QString::fromLatin1(
            QCryptographicHash::hash(QFile::encodeName(name), QCryptographicHash::Sha1).toHex().left(10));
    // With a limit of 255, no reserve or prefix, a digest of 11 bytes and the suffix ".tmp", 240
    // bytes remain. A negative result leaves cut empty.
    const int room = limit - reserve - bytes(prefix) - bytes(digest) - bytes(suffix);
    QString cut;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A surrogate pair is one character: never cut between its halves.
        const qsizetype width = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString next = cut + name.mid(i, width);
        if (bytes(next) > room)
            break;
        cut = next;
        i += width - 1;
    }
    return QDir(folder).filePath(prefix + cut + digest + suffix);
}

} // namespace TKVPath
