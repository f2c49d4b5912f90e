#pragma once
// The word-processor export (.docx): the bands of the report as paragraphs and
// tables on the report's page size and margins, the page header and footer
// with the page numbers as fields.
#include "framework/report/kv_report_blocks.h"

#include <QByteArray>
#include <QRectF>
#include <memory>

class QXmlStreamWriter;

class TKVDocxDocumentWriter {
public:
    explicit TKVDocxDocumentWriter(const TKVReportPageSetup &page);
    ~TKVDocxDocumentWriter();
    TKVDocxDocumentWriter(const TKVDocxDocumentWriter &) = delete;
    TKVDocxDocumentWriter &operator=(const TKVDocxDocumentWriter &) = delete;

    void SetHeader(const TKVReportPageBand &band) { m_header = band; }
    void SetFooter(const TKVReportPageBand &band) { m_footer = band; }
    // A block as one paragraph or one table; a page break before its first
    // band starts a new page, except at the start of the document.
    void AddBlock(const std::vector<TKVReportBand> &bands, const TKVReportBlock &block);
    // Writes the document to path. Raises EKVError.
    void Save(const QString &path);

private:
    void writePageBreak();
    void writeParagraph(const TKVReportBand &band);
    void writeTable(const std::vector<TKVReportBand> &bands, const TKVReportBlock &block);
    void writeTableProperties(const TKVReportBlock &block, double indent);
    void writeRow(const TKVReportBand &band, const TKVReportBlock &block);
    void writeCellProperties(const TKVReportBand &band, const TKVReportCell &cell, int span);
    void writeSection();
    QByteArray pageBandPart(const TKVReportPageBand &band, const QString &rootTag) const;

    TKVReportPageSetup m_page;
    QRectF m_full;  // the page, in points
    QRectF m_paint; // inside the margins
    TKVReportPageBand m_header;
    TKVReportPageBand m_footer;
    QByteArray m_body;
    std::unique_ptr<QXmlStreamWriter> m_w;
    bool m_printed = false;
    bool m_finished = false;
};
