#pragma once
// Reads the first worksheet of an .xlsx workbook: a zip package whose parts
// (workbook, relationships, shared texts, sheets) are XML. Each part is read
// whole and its checksum checked before it is parsed, so corrupt compressed
// data is refused instead of half-read; every XML loop stops on a reader error.
// Faults raise TKVSpreadsheetFault.
#include "framework/files/kv_spreadsheet_format.h"

#include <QHash>
#include <QStringList>
#include <quazip/quazip.h>

class QXmlStreamReader;

class TKVXlsxReader {
public:
    explicit TKVXlsxReader(const QString &fileName);

    QList<TKVSheetRow> ReadFirstSheet();

private:
    struct Relationship {
        QString type;
        QString target; // empty when it points outside the package
    };
    using Relationships = QHash<QString, Relationship>;

    bool Has(const QString &entry);
    // The whole content of an entry, its size and checksum checked.
    QByteArray Entry(const QString &entry);
    // Parses a present entry with handler(xml); raises when the XML is broken.
    template <typename Handler>
    void Parse(const QString &entry, Handler handler);

    Relationships ReadRelationships(const QString &relsEntry, const QString &baseFolder);
    QString WorkbookEntry();
    QString FirstSheetId(const QString &workbook);
    void ReadSharedStrings(const Relationships &rels);
    // Which cell formats (by index) show a date or a time.
    void ReadStyles(const Relationships &rels);
    QList<TKVSheetRow> ReadSheet(const QString &sheetEntry);
    // Reads the cells of one <row>.
    void ReadRow(QXmlStreamReader &xml, int row, TKVSheetRows &rows);
    TKVSheetCell ReadCell(QXmlStreamReader &xml);

    QuaZip m_zip;
    QStringList m_shared;
    QList<bool> m_dateFormats; // per cell format: it shows a date or time
    bool m_date1904 = false;
};
