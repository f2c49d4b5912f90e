#pragma once
// An Office Open XML package, the zip container of the .xlsx and .docx
// exports: its parts, the content type of each and the relationships between
// them.
#include <QByteArray>
#include <QString>
#include <vector>

struct TKVOpenXmlRelationship {
    QString Id;
    QString Kind;   // last word of an officeDocument relationship type: "worksheet", "styles", "header", ...
    QString Target; // relative to the folder of the source part
};

class TKVOpenXmlPackage {
public:
    // A part under its name in the package ("xl/styles.xml"), declared with the
    // full content type.
    void AddPart(const QString &name, const QString &contentType, const QByteArray &data);
    // The relationships of the part named source; an empty source gives the
    // package's own relationships.
    void AddRelationships(const QString &source, const std::vector<TKVOpenXmlRelationship> &relationships);
    // Writes the package as one zip file. Raises EKVError.
    void Save(const QString &path) const;

private:
    struct TPart {
        QString Name;
        QString ContentType; // empty for relationship parts (a default covers them)
        QByteArray Data;
    };
    QByteArray contentTypes() const;
    std::vector<TPart> m_parts;
};
