/*
 * Collects the parts of an Office Open XML package in memory and writes them out as one zip file.
 * Plain parts are stored as given, while relationships are first turned into XML and then stored
 * in the same list. Save derives the content type list from the parts collected by then and writes
 * it first, followed by the parts in the order they were added. Whatever belongs in the file has
 * to be added before Save, and a failed zip step ends it with EKVError.
 */
#include "framework/report/kv_report_open_xml.h"

#include "framework/system/kv_exception.h"

#include <QXmlStreamWriter>
#include <quazip.h>
#include <quazipfile.h>

namespace {

void zipAdd(QuaZip &zip, const QString &name, const QByteArray &data)
{
    QuaZipFile file(&zip);
    // The byte count is compared as well, so a short write counts as a failure just like a failed
    // open.
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(data) != data.size())
        throw EKVError(QStringLiteral("Erro ao gravar o arquivo (") + name + QStringLiteral(")."));
    file.close();
    // Closing the entry finishes its compressed data, so an error there shows only after close()
    // and needs this second check.
    if (file.getZipError() != 0)
        throw EKVError(QStringLiteral("Erro ao gravar o arquivo (") + name + QStringLiteral(")."));
}

// "_rels/.rels" for the package, "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
QString relationshipsPartOf(const QString &source)
{
    // Without a slash the index is -1: left(0) is empty and mid(0) is the whole name, so an empty
    // source gives "_rels/.rels".
    const qsizetype slash = source.lastIndexOf(QLatin1Char('/'));
    return source.left(slash + 1) + QStringLiteral("_rels/") + source.mid(slash + 1) + QStringLiteral(".rels");
}

} // namespace

void TKVOpenXmlPackage::AddPart(const QString &name, const QString &contentType, const QByteArray &data)
{
    m_parts.push_back({name, contentType, data});
}

void TKVOpenXmlPackage::AddRelationships(const QString &source,
                                         const std::vector<TKVOpenXmlRelationship> &relationships)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("Relationships"));
    w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
    for (const TKVOpenXmlRelationship &r : relationships) {
        w.writeEmptyElement(QStringLiteral("Relationship"));
        w.writeAttribute(QStringLiteral("Id"), r.Id);
        w.writeAttribute(QStringLiteral("Type"),
                         QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") +
                             r.Kind);
        w.writeAttribute(QStringLiteral("Target"), r.Target);
    }
    w.writeEndElement();
    w.writeEndDocument();
    // The content type stays empty so that contentTypes() writes no Override for this part; the
    // "rels" default covers it.
    m_parts.push_back({relationshipsPartOf(source), QString(), out});
}

QByteArray TKVOpenXmlPackage::contentTypes() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("Types"));
    w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    const std::pair<const char *, const char *> defaults[] = {
        {"rels", "application/vnd.openxmlformats-package.relationships+xml"}, {"xml", "application/xml"}};
    for (const auto &[extension, type] : defaults) {
        w.writeEmptyElement(QStringLiteral("Default"));
        w.writeAttribute(QStringLiteral("Extension"), QLatin1String(extension));
        w.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
    }
    for (const TPart &part : m_parts) {
        if (part.ContentType.isEmpty())
            continue;
        w.writeEmptyElement(QStringLiteral("Override"));
        // Part names in the content type list start at the package root with a slash, while the
        // zip entries are stored without one.
        w.writeAttribute(QStringLiteral("PartName"), QLatin1Char('/') + part.Name);
        w.writeAttribute(QStringLiteral("ContentType"), part.ContentType);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void TKVOpenXmlPackage::Save(const QString &path) const
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        throw EKVError(QStringLiteral("Não foi possível criar o arquivo."));
    zipAdd(zip, QStringLiteral("[Content_Types].xml"), contentTypes());
    for (const TPart &part : m_parts)
        zipAdd(zip, part.Name, part.Data);
    // Closing writes the zip's central directory, without which the file cannot be read, so the
    // error is read after it.
    zip.close();
    if (zip.getZipError() != 0)
        throw EKVError(QStringLiteral("Erro ao gravar o arquivo."));
}
