/*
 * Finds the files of the reference folder and turns their contents into text the program can use.
 * Every path starts from Folder(), which is worked out anew from the setting on each call, so
 * nothing is cached here. Schema lookups run in a chain: ResolveNamespace falls back to
 * SchemaTargetNamespace, which opens the path SchemaFile obtained from FindFile. FindFile reports
 * an absent file with an empty string, and SchemaFile turns that into an EKVError. DecodeLines
 * stands apart and works on bytes the caller has already read.
 */
#include "framework/files/kv_reference_folder.h"

#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_file_error.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace KVReferenceFolder {

namespace {
const QString kSchemaNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Only the decoder's error flag matters here; the decoded text is thrown away.
bool validUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}
} // namespace

QString Folder()
{
    const QDir data(KVEnvironment::GetDataDirectory());
    const QString configured = KVNetSettings::Value(FolderSetting).trimmed();
    // absoluteFilePath leaves an absolute setting as it is and puts a relative one under the data
    // folder. cleanPath then drops a trailing "/" and resolves "..", so SchemaFolder can append
    // its own separator.
    return QDir::cleanPath(data.absoluteFilePath(configured.isEmpty() ? QStringLiteral("referencia") : configured));
}

QString SchemaFolder() { return Folder() + QLatin1Char('/') + QLatin1String(SchemaSubfolder); }

QString FindFile(const QString &fileName, const QString &folder)
{
    const QDir dir(folder);
    // isFile() also rejects a folder that happens to bear the name.
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    // The files are copied by hand, often from Windows, where "tb_cargo.csv" is the same file.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    // The path returned carries the name as it is on disk, which a case-sensitive file system
    // needs to open it. If two names differ only in case, the first in the listing wins.
    for (const QString &entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

TReferenceLines DecodeLines(const QByteArray &bytes, bool utf8WithoutMark)
{
    const bool bom = bytes.startsWith(kUtf8Bom);
    const QByteArray body = bom ? bytes.mid(kUtf8Bom.size()) : bytes;
    // A file with the mark stays UTF-8 even when some bytes are invalid, so that the bad line can
    // be reported. Without the mark, a single invalid sequence sends the whole file to the KVAnsi
    // decoding instead.
    const bool utf8 = bom || (utf8WithoutMark && validUtf8(body));
    // Splitting before decoding is sound because the byte 0x0A never occurs inside a multi-byte
    // UTF-8 character.
    QList<QByteArray> raw = body.split('\n');
    // Drops only the piece after a final line break: "a\nb\n" splits into "a", "b" and "", and
    // gives two lines, while "a\n\n" keeps its blank second line. Empty input gives no lines.
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    TReferenceLines result;
    for (QByteArray line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!utf8) {
            result.lines << KVAnsi::Decode(line);
            continue;
        }
        // A new decoder for each line ties an error to the line that holds it.
        QStringDecoder decoder(QStringConverter::Utf8);
        const QString text = decoder.decode(line);
        if (decoder.hasError()) {
            // With four good lines already stored, the bad one is number 5.
            result.invalidUtf8Line = static_cast<int>(result.lines.size()) + 1;
            break;
        }
        result.lines << text;
    }
    return result;
}

QString MissingFileText(const QString &fileName, const QString &folder)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside a file name is not
    // taken for a placeholder.
    return QStringLiteral("o arquivo %1 não foi encontrado na pasta %2")
        .arg(fileName, QDir::toNativeSeparators(folder));
}

QString FolderHint()
{
    return QStringLiteral("A pasta de referência é indicada na chave Folder da seção [Reference] do arquivo %1 "
                          "ou na variável de ambiente %2.")
        .arg(QDir::toNativeSeparators(TKVApplication::GetInstance()->ConfigFile()),
             KVNetSettings::EnvironmentName(FolderSetting));
}

QString MissingSchemaMessage(const QString &schemaFileName)
{
    return QStringLiteral("O esquema %1 não foi encontrado na pasta %2. ")
               .arg(schemaFileName, QDir::toNativeSeparators(SchemaFolder())) +
           FolderHint();
}

QString SchemaFile(const QString &schemaFileName)
{
    const QString path = FindFile(schemaFileName, SchemaFolder());
    if (path.isEmpty())
        throw EKVError(MissingSchemaMessage(schemaFileName));
    return path;
}

QString SchemaTargetNamespace(const QString &schemaFileName)
{
    const QString path = SchemaFile(schemaFileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("O esquema %1 não pôde ser lido.\r\n%2").arg(path, KVFileError::Texto(file)));
    // Only the root's start tag is read; nothing outside the file is ever fetched.
    QXmlStreamReader xml(&file);
    // atEnd() is also true after a parse error, so the loop ends on malformed input too, and the
    // test below handles that and an empty document together.
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement())
        throw EKVError(
            QStringLiteral("O esquema %1 não pôde ser lido: %2.")
                .arg(path, xml.hasError() ? xml.errorString() : QStringLiteral("o arquivo não tem elementos")));
    // The root is compared by local name and namespace URI, so any prefix will do, not just "xs".
    if (xml.name() != u"schema" || xml.namespaceUri() != kSchemaNamespace)
        throw EKVError(QStringLiteral("O arquivo %1 não é um esquema XML (xs:schema).").arg(path));
    const QString target = xml.attributes().value(QStringLiteral("targetNamespace")).toString().trimmed();
    if (target.isEmpty())
        throw EKVError(QStringLiteral("O esquema %1 não declara o targetNamespace.").arg(path));
    return target;
}

QString ResolveNamespace(const QString &configured, const QString &schemaFileName)
{
    const QString value = configured.trimmed();
    // The schema file is opened only when nothing is configured, so a configured namespace works
    // without the schema being installed.
    return value.isEmpty() ? SchemaTargetNamespace(schemaFileName) : value;
}

} // namespace KVReferenceFolder
