/*
 * Builds the texts shown after a failed file operation. Causa puts the sentence chosen by Frase
 * before the system's own text, while Texto works from the state a QFileDevice recorded. The two
 * limit functions ask the file system of the nearest existing folder through fileErrorPathConf,
 * and Frase uses them to give real numbers when a name is too long.
 */
#include "framework/files/kv_file_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

QString fileErrorQuoted(const QString &name)
{
    return QStringLiteral("\"") + QDir::toNativeSeparators(name) + QStringLiteral("\"");
}

QString fileErrorFolder(const QString &fileName)
{
    const QFileInfo fi(fileName);
    // A path that does not exist, or is a file, gives its parent folder.
    return fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
}

long fileErrorPathConf(const QString &folder, int name, long fallback)
{
    // The nearest existing folder answers: the file itself may not exist yet.
    QString at = folder;
    // With only /data existing, /data/a/b climbs to /data. The root is its own parent, which is
    // what ends the loop there.
    while (!at.isEmpty() && !QFileInfo(at).isDir()) {
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            break;
        at = up;
    }
    errno = 0;
    const long value = ::pathconf(QFile::encodeName(at.isEmpty() ? QStringLiteral("/") : at).constData(), name);
    // pathconf returns -1 both on failure and when there is no limit; the compile-time constant
    // serves for both.
    return value > 0 ? value : fallback;
}

} // namespace

namespace KVFileError {

QString Texto(const QFileDevice &file)
{
    if (file.error() == QFileDevice::NoError)
        return QStringLiteral("O sistema não informou a causa.");
    return file.errorString();
}

int NomeMaximo(const QString &folder) { return static_cast<int>(fileErrorPathConf(folder, _PC_NAME_MAX, NAME_MAX)); }

int CaminhoMaximo(const QString &folder) { return static_cast<int>(fileErrorPathConf(folder, _PC_PATH_MAX, PATH_MAX)); }

QString Frase(int err, const QString &fileName)
{
    // Errors of the disk name this folder, errors of one file name the file itself.
    const QString folder = fileErrorFolder(fileName);
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Não há espaço livre no disco da pasta ") + fileErrorQuoted(folder) +
               QStringLiteral(". Libere espaço no disco e tente novamente.");
    case EROFS:
        return QStringLiteral("O disco da pasta ") + fileErrorQuoted(folder) +
               QStringLiteral(" está protegido contra gravação (somente leitura).");
    case EACCES:
    case EPERM:
        return QStringLiteral("Sem permissão de acesso ao arquivo ") + fileErrorQuoted(fileName) +
               QStringLiteral(" ou à sua pasta.");
    // The system gives this one code for a long name and for a long path, so both limits are
    // shown.
    case ENAMETOOLONG:
        return QStringLiteral("O nome do arquivo ") + fileErrorQuoted(fileName) +
               QStringLiteral(" passa do limite do sistema de arquivos: ") + QString::number(NomeMaximo(folder)) +
               QStringLiteral(" bytes no nome do arquivo e ") + QString::number(CaminhoMaximo(folder)) +
               QStringLiteral(" bytes no caminho completo.");
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return QStringLiteral("O arquivo ") + fileErrorQuoted(fileName) + QStringLiteral(" está em uso.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("O arquivo ") + fileErrorQuoted(fileName) + QStringLiteral(" ou a sua pasta não existe.");
    case EISDIR:
        return QStringLiteral("O nome ") + fileErrorQuoted(fileName) +
               QStringLiteral(" é de uma pasta, não de um arquivo.");
    case EFBIG:
        return QStringLiteral("O arquivo ") + fileErrorQuoted(fileName) +
               QStringLiteral(" passou do tamanho máximo que o sistema permite gravar.");
    case EIO:
        return QStringLiteral("Erro de leitura ou gravação no disco da pasta ") + fileErrorQuoted(folder) +
               QStringLiteral(".");
    case ENOMEM:
        return QStringLiteral("Não há memória suficiente para acessar o arquivo ") + fileErrorQuoted(fileName) +
               QStringLiteral(".");
    default:
        break;
    }
    // Codes without a sentence of their own end here; the reason then comes from the system text
    // that Causa adds.
    return QStringLiteral("Erro do sistema ao acessar o arquivo ") + fileErrorQuoted(fileName) + QStringLiteral(".");
}

QString Causa(int err, const QString &fileName)
{
    // Works from the err passed in, because Frase may call pathconf and change errno.
    return Frase(err, fileName) + QStringLiteral("\r\n") + QString::fromLocal8Bit(std::strerror(err));
}

} // namespace KVFileError
