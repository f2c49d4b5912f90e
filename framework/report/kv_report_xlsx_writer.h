#pragma once
// The spreadsheet export (.xlsx): one worksheet "Relatório" with the header
// lines, the bands of the report one row each and the footer lines; amounts
// stay numbers with their number of decimals, dates are dates.
#include "framework/report/kv_report_blocks.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QXmlStreamWriter;

struct TKVXlsxCellStyle {
    bool Bold = false;
    int Decimals = -1;  // a number format with this many decimals (0 to 4); -1 for text
    QString DateFormat; // a date format ("dd/mm/yyyy", spreadsheet codes); empty for no date
    QColor Shade;
    TKVReportAlign Align = TKVReportAlign::Left;
    bool Wrap = false;
    bool Border = false;
};

// The cell styles of a workbook, one per combination in use (styles.xml).
class TKVXlsxStyles {
public:
    // The style's index in the cell formats; 0 is the default format.
    int Index(const TKVXlsxCellStyle &style);
    QByteArray Xml() const;

private:
    std::vector<QString> fillColors() const;
    std::vector<QString> dateFormats() const;
    static int numberFormatId(const TKVXlsxCellStyle &style, const std::vector<QString> &dates);
    static void writeNumberFormats(QXmlStreamWriter &w, const std::vector<QString> &dates);
    static void writeFonts(QXmlStreamWriter &w);
    static void writeFills(QXmlStreamWriter &w, const std::vector<QString> &colors);
    static void writeBorders(QXmlStreamWriter &w);
    void
    writeCellFormats(QXmlStreamWriter &w, const std::vector<QString> &colors, const std::vector<QString> &dates) const;

    std::vector<TKVXlsxCellStyle> m_styles;
    std::map<QString, int> m_index;
};

// The texts of the cells, each kept once (sharedStrings.xml).
class TKVXlsxSharedStrings {
public:
    int Index(const QString &text);
    QByteArray Xml() const;

private:
    std::vector<QString> m_texts;
    std::map<QString, int> m_index;
};

class TKVXlsxWorkbookWriter {
public:
    TKVXlsxWorkbookWriter();
    ~TKVXlsxWorkbookWriter();
    TKVXlsxWorkbookWriter(const TKVXlsxWorkbookWriter &) = delete;
    TKVXlsxWorkbookWriter &operator=(const TKVXlsxWorkbookWriter &) = delete;

    // The lines of a page header or footer, one row each, without the texts
    // that hold a page number.
    void AddPageBand(const TKVReportPageBand &band);
    // The bands of a block, one row each; a table's cells go to the column of
    // their left edge in its grid, so that sums stand under their columns.
    void AddBlock(const std::vector<TKVReportBand> &bands, const TKVReportBlock &block);
    // Writes the workbook to path. Raises EKVError.
    void Save(const QString &path) const;

private:
    void addBand(const TKVReportBand &band, const TKVReportBlock &block);
    void beginRow(int lines);
    void openRow();
    void endRow();
    void textCell(int col, const QString &text, int style);
    void numberCell(int col, qint64 units, int style);
    void dateCell(int col, const QDateTime &value, int style);
    void widen(int col, double points, const QString &shown);
    void startCell(int col, int style);
    QByteArray worksheet() const;

    QByteArray m_rows;
    std::unique_ptr<QXmlStreamWriter> m_w;
    TKVXlsxStyles m_styles;
    TKVXlsxSharedStrings m_strings;
    std::map<int, double> m_widths; // column -> widest table cell in points
    std::map<int, int> m_chars;     // column -> the most characters of a number or date it shows
    int m_row = 0;                  // 0-based row being written
    int m_rowLines = 1;             // lines of the tallest cell of that row
    bool m_rowOpen = false;
};
