#pragma once
// Reads the first worksheet of an .xls workbook (the binary format of Excel 5
// to 2003) straight from its bytes: the compound file gives the workbook
// stream, whose records give the cells. Nothing outside the bytes read is
// trusted: every length and index is checked, and anything inconsistent raises
// TKVSpreadsheetFault.
#include "framework/files/kv_spreadsheet_format.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

class TKVXlsReader {
public:
    explicit TKVXlsReader(const QByteArray &content) : m_content(content) {}

    QList<TKVSheetRow> ReadFirstSheet();

private:
    struct Record {
        quint16 type = 0;
        QByteArray data;
        // Offsets in data where the CONTINUE records that followed begin.
        QList<qsizetype> continuations;
    };

    // The record at m_at (with its CONTINUE records); false at the end of the stream.
    bool NextRecord(Record &record);
    void ReadGlobals();
    void ReadSharedStrings(const Record &sst);
    void ReadSheet(qint64 offset);
    void ReadCellRecord(const Record &record);
    TKVSheetCell NumberCell(int xf, double value) const;
    bool IsDateFormat(int xf) const;

    const QByteArray &m_content;
    QByteArray m_stream;
    qsizetype m_at = 0;
    bool m_biff8 = false;
    bool m_date1904 = false;
    qint64 m_firstSheet = -1;
    QStringList m_shared;
    QList<int> m_xfFormats;                  // number format of each cell format, in order
    QHash<int, QString> m_formats;           // number formats the workbook defines
    QPair<int, int> m_pendingString{-1, -1}; // a text formula waiting for its STRING record
    TKVSheetRows m_rows;
};
