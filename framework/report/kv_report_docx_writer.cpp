/*
 * Writes a report as a word-processor file: blocks of bands go one by one, as paragraphs or
 * tables, into a single XML stream that fills m_body. The constructor opens the document and its
 * body and takes the page rectangles, the write helpers append to that open body, and Save adds
 * the page settings, closes the elements and packs m_body with the header and footer parts. Header
 * and footer must therefore be set, and the blocks added in print order, before the first Save.
 * Lengths are held in points and turned into twips as they are written.
 */
#include "framework/report/kv_report_docx_writer.h"

#include "framework/report/kv_report_open_xml.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace {

// A twip is a twentieth of a point, the unit (dxa) of the widths, indents and margins written
// below.
constexpr double kTwipsPerPoint = 20.0;

const QString kWordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kDocxContentTypePrefix = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.");

// Rounds to whole twips, since the attributes take whole numbers: 12.34 points gives 246.8 and is
// written as 247.
QString twips(double points) { return QString::number(qRound(points * kTwipsPerPoint)); }

// One run of text in the report's font at the cell's size (in half points, never
// above it, so that a text fitted to its cell still fits); line breaks of the text
// become breaks.
void writeRun(QXmlStreamWriter &w, const QString &text, bool bold, double fontSize)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    w.writeStartElement(QStringLiteral("w:r"));
    w.writeStartElement(QStringLiteral("w:rPr"));
    const QString family = KVReportFont::Family();
    // An attribute goes to the element written last, so attribute calls must follow their
    // writeEmptyElement at once. Font, bold and size stand in the order the schema asks for.
    w.writeEmptyElement(QStringLiteral("w:rFonts"));
    for (const char *slot : {"w:ascii", "w:hAnsi", "w:cs"})
        w.writeAttribute(QLatin1String(slot), family);
    if (bold)
        w.writeEmptyElement(QStringLiteral("w:b"));
    w.writeEmptyElement(QStringLiteral("w:sz"));
    // Sizes are whole half points: 9.7 points gives 19.4 and is written as 19, which is 9.5
    // points. The small addend keeps a size such as 10, when it comes in a hair less, from
    // dropping to 19.
    w.writeAttribute(QStringLiteral("w:val"), QString::number(std::max(1, int(std::floor(fontSize * 2 + 1e-6)))));
    w.writeEndElement();
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            w.writeEmptyElement(QStringLiteral("w:br"));
        w.writeStartElement(QStringLiteral("w:t"));
        // Without preserve a reader may drop blanks at the ends of the text, which the pieces
        // around a page field can have.
        w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        w.writeCharacters(lines[i]);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// The size a table cell's text is written in: the printed size, made a little
// smaller where the text fills nearly all of its cell, since the word processor
// measures the font a little differently (or takes another in its place) and would
// break an amount over two lines or a word in two.
double wordProcessorFontSize(const TKVReportBand &band, const TKVReportCell &cell)
{
    // A tenth of the room is kept free: a cell with 80 points between its paddings gives its text
    // 72 to fit in.
    constexpr double room = 0.9;
    const double printed = cell.FontSize > 0 ? cell.FontSize : band.FontSize;
    if (cell.Text.isEmpty())
        return printed;
    return KVReportFont::FittingSize(
        cell.Text, printed, cell.Bold || band.Bold, (cell.Width - 2 * KVReportCellPadding::X) * room, cell.Wrap);
}

// Writes zeros outright, so that a default paragraph spacing does not make table rows and header
// lines taller than in print.
void writeNoSpacing(QXmlStreamWriter &w)
{
    w.writeEmptyElement(QStringLiteral("w:spacing"));
    w.writeAttribute(QStringLiteral("w:before"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("w:after"), QStringLiteral("0"));
}

// Spacing goes before alignment, as the schema orders them. Table cells take the zero spacing;
// writeParagraph passes false and leaves the spacing to the word processor.
void writeParagraphProperties(QXmlStreamWriter &w, TKVReportAlign align, bool noSpacing = true)
{
    w.writeStartElement(QStringLiteral("w:pPr"));
    if (noSpacing)
        writeNoSpacing(w);
    w.writeEmptyElement(QStringLiteral("w:jc"));
    w.writeAttribute(QStringLiteral("w:val"),
                     align == TKVReportAlign::Right    ? QStringLiteral("right")
                     : align == TKVReportAlign::Center ? QStringLiteral("center")
                                                       : QStringLiteral("left"));
    w.writeEndElement();
}

// Text with the page tokens as PAGE / NUMPAGES fields.
void writeTextWithFields(QXmlStreamWriter &w, const QString &text, bool bold, double size)
{
    // A text such as [Page#]/[TotalPages#] becomes a PAGE field, a run with the slash and a
    // NUMPAGES field.
    static const QRegularExpression token(QStringLiteral("\\[(Page#|Page|TotalPages#)\\]"));
    qsizetype pos = 0;
    auto it = token.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() > pos)
            writeRun(w, text.mid(pos, m.capturedStart() - pos), bold, size);
        w.writeStartElement(QStringLiteral("w:fldSimple"));
        w.writeAttribute(QStringLiteral("w:instr"),
                         m.captured(1) == QLatin1String("TotalPages#") ? QStringLiteral("NUMPAGES")
                                                                       : QStringLiteral("PAGE"));
        // The 1 is the stored result, shown until the word processor works the field out.
        writeRun(w, QStringLiteral("1"), bold, size);
        w.writeEndElement();
        pos = m.capturedEnd();
    }
    // What follows the last token, or the whole text when it has none; an empty text writes
    // nothing.
    if (pos < text.size())
        writeRun(w, text.mid(pos), bold, size);
}

void writeTab(QXmlStreamWriter &w)
{
    w.writeStartElement(QStringLiteral("w:r"));
    w.writeEmptyElement(QStringLiteral("w:tab"));
    w.writeEndElement();
}

// This element has the name of the tab character that writeTab puts in a run, but in a paragraph's
// tab list it sets a position, measured from the left margin.
void writeTabStop(QXmlStreamWriter &w, const QString &kind, double points)
{
    w.writeEmptyElement(QStringLiteral("w:tab"));
    w.writeAttribute(QStringLiteral("w:val"), kind);
    w.writeAttribute(QStringLiteral("w:pos"), twips(points));
}

} // namespace

// m_w writes into m_body, so the class has to declare m_body first: it is then built before the
// writer and destroyed after it. The document and body elements stay open until Save closes them.
TKVDocxDocumentWriter::TKVDocxDocumentWriter(const TKVReportPageSetup &page)
    : m_page(page), m_w(std::make_unique<QXmlStreamWriter>(&m_body))
{
    const QPageLayout layout = page.ToPageLayout();
    m_full = layout.fullRect(QPageLayout::Point);
    m_paint = layout.paintRect(QPageLayout::Point);
    m_w->writeStartDocument(QStringLiteral("1.0"), true);
    m_w->writeStartElement(QStringLiteral("w:document"));
    m_w->writeNamespace(kWordNs, QStringLiteral("w"));
    // The r prefix is for the r:id attributes that tie the section to its header and footer parts.
    m_w->writeNamespace(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                        QStringLiteral("r"));
    m_w->writeStartElement(QStringLiteral("w:body"));
}

// Defined here because the header only forward-declares QXmlStreamWriter, and the unique_ptr needs
// the whole type to delete it.
TKVDocxDocumentWriter::~TKVDocxDocumentWriter() = default;

// Only the flag of the block's first band is looked at. m_printed holds the break back for the
// first block, where it would leave a blank page.
void TKVDocxDocumentWriter::AddBlock(const std::vector<TKVReportBand> &bands, const TKVReportBlock &block)
{
    const TKVReportBand &first = bands[block.First];
    if (first.PageBreakBefore && m_printed)
        writePageBreak();
    m_printed = true;
    if (block.IsTable)
        writeTable(bands, block);
    else
        writeParagraph(first);
}

// The break gets a paragraph of its own, since the body takes paragraphs and tables but no bare
// runs.
void TKVDocxDocumentWriter::writePageBreak()
{
    m_w->writeStartElement(QStringLiteral("w:p"));
    m_w->writeStartElement(QStringLiteral("w:r"));
    m_w->writeEmptyElement(QStringLiteral("w:br"));
    m_w->writeAttribute(QStringLiteral("w:type"), QStringLiteral("page"));
    m_w->writeEndElement();
    m_w->writeEndElement();
}

// Writes the band's first cell, so the band must have one, at the band's size and not at a fitted
// one.
void TKVDocxDocumentWriter::writeParagraph(const TKVReportBand &band)
{
    const TKVReportCell &c = band.Cells.front();
    m_w->writeStartElement(QStringLiteral("w:p"));
    writeParagraphProperties(*m_w, c.Align, false);
    writeRun(*m_w, c.Text, band.Bold, band.FontSize);
    m_w->writeEndElement();
}

void TKVDocxDocumentWriter::writeTable(const std::vector<TKVReportBand> &bands, const TKVReportBlock &block)
{
    m_w->writeStartElement(QStringLiteral("w:tbl"));
    writeTableProperties(block, bands[block.First].Indent);
    for (size_t k = block.First; k < block.First + block.Count; ++k)
        writeRow(bands[k], block);
    m_w->writeEndElement();
    // Keeps two tables in a row from merging.
    m_w->writeStartElement(QStringLiteral("w:p"));
    writeParagraphProperties(*m_w, TKVReportAlign::Left);
    m_w->writeEndElement();
}

// block.Grid holds the column edges in points from the left of the table: edges 0, 100 and 160
// give a table of 3200 twips with columns of 2000 and 1200. The children follow the order of the
// schema.
void TKVDocxDocumentWriter::writeTableProperties(const TKVReportBlock &block, double indent)
{
    m_w->writeStartElement(QStringLiteral("w:tblPr"));
    m_w->writeEmptyElement(QStringLiteral("w:tblW"));
    m_w->writeAttribute(QStringLiteral("w:w"), twips(block.Grid.empty() ? 0 : block.Grid.back()));
    m_w->writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    if (indent > 0) {
        m_w->writeEmptyElement(QStringLiteral("w:tblInd"));
        m_w->writeAttribute(QStringLiteral("w:w"), twips(indent));
        m_w->writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    }
    // Fixed layout keeps the printed widths; otherwise the word processor could resize the columns
    // to their contents.
    m_w->writeEmptyElement(QStringLiteral("w:tblLayout"));
    m_w->writeAttribute(QStringLiteral("w:type"), QStringLiteral("fixed"));
    // The cells keep the printed report's padding, so that what fits there fits here.
    m_w->writeStartElement(QStringLiteral("w:tblCellMar"));
    for (const char *side : {"w:left", "w:right"}) {
        m_w->writeEmptyElement(QLatin1String(side));
        m_w->writeAttribute(QStringLiteral("w:w"), twips(KVReportCellPadding::X));
        m_w->writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    }
    m_w->writeEndElement();
    m_w->writeEndElement();
    m_w->writeStartElement(QStringLiteral("w:tblGrid"));
    for (size_t g = 1; g < block.Grid.size(); ++g) {
        m_w->writeEmptyElement(QStringLiteral("w:gridCol"));
        m_w->writeAttribute(QStringLiteral("w:w"), twips(block.Grid[g] - block.Grid[g - 1]));
    }
    m_w->writeEndElement();
}

void TKVDocxDocumentWriter::writeRow(const TKVReportBand &band, const TKVReportBlock &block)
{
    m_w->writeStartElement(QStringLiteral("w:tr"));
    // Column captions repeat at the top of every page the table runs on.
    if (band.Kind == TKVReportBandKind::Captions) {
        m_w->writeStartElement(QStringLiteral("w:trPr"));
        m_w->writeEmptyElement(QStringLiteral("w:tblHeader"));
        m_w->writeEndElement();
    }
    // The left edge of the next cell, which SpanOf needs with the width to count the grid columns
    // covered. With edges 0, 100 and 160, a cell of width 160 at 0 covers two.
    double x = 0;
    for (const TKVReportCell &c : band.Cells) {
        const int span = block.SpanOf(x, c.Width);
        x += c.Width;
        m_w->writeStartElement(QStringLiteral("w:tc"));
        writeCellProperties(band, c, span);
        // A table cell has to hold at least one paragraph, so an empty text still gets one.
        m_w->writeStartElement(QStringLiteral("w:p"));
        writeParagraphProperties(*m_w, c.Align);
        writeRun(*m_w, c.Text, c.Bold || band.Bold, wordProcessorFontSize(band, c));
        m_w->writeEndElement();
        m_w->writeEndElement();
    }
    m_w->writeEndElement();
}

// The order of width, span, borders, shade and no-wrap is fixed by the schema.
void TKVDocxDocumentWriter::writeCellProperties(const TKVReportBand &band, const TKVReportCell &cell, int span)
{
    m_w->writeStartElement(QStringLiteral("w:tcPr"));
    m_w->writeEmptyElement(QStringLiteral("w:tcW"));
    m_w->writeAttribute(QStringLiteral("w:w"), twips(cell.Width));
    m_w->writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    if (span > 1) {
        m_w->writeEmptyElement(QStringLiteral("w:gridSpan"));
        m_w->writeAttribute(QStringLiteral("w:val"), QString::number(span));
    }
    // A frame has all four sides and so takes in the line above. The size of 4 is in eighths of a
    // point, a line of half a point.
    if (band.Frame || band.LineAbove) {
        m_w->writeStartElement(QStringLiteral("w:tcBorders"));
        const QStringList sides = band.Frame ? QStringList{QStringLiteral("top"),
                                                           QStringLiteral("left"),
                                                           QStringLiteral("bottom"),
                                                           QStringLiteral("right")}
                                             : QStringList{QStringLiteral("top")};
        for (const QString &side : sides) {
            m_w->writeEmptyElement(QStringLiteral("w:") + side);
            m_w->writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
            m_w->writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
            m_w->writeAttribute(QStringLiteral("w:color"), QStringLiteral("000000"));
        }
        m_w->writeEndElement();
    }
    if (band.Shade.isValid()) {
        m_w->writeEmptyElement(QStringLiteral("w:shd"));
        m_w->writeAttribute(QStringLiteral("w:val"), QStringLiteral("clear"));
        // QColor names a colour like #f0f0f0; the attribute takes the digits without the sign,
        // here F0F0F0.
        m_w->writeAttribute(QStringLiteral("w:fill"), band.Shade.name().mid(1).toUpper());
    }
    // A cell that does not wrap in print (an amount, a date) stays on one line.
    if (!cell.Wrap && !cell.Text.isEmpty())
        m_w->writeEmptyElement(QStringLiteral("w:noWrap"));
    m_w->writeEndElement();
}

// Page size, margins and the references to the header and footer parts.
void TKVDocxDocumentWriter::writeSection()
{
    // Has to be the last child of the body, which is why it is written from Save. The ids
    // rIdHeader and rIdFooter must match the relationships added there, under the same IsEmpty
    // tests.
    m_w->writeStartElement(QStringLiteral("w:sectPr"));
    if (!m_header.IsEmpty()) {
        m_w->writeEmptyElement(QStringLiteral("w:headerReference"));
        m_w->writeAttribute(QStringLiteral("w:type"), QStringLiteral("default"));
        m_w->writeAttribute(QStringLiteral("r:id"), QStringLiteral("rIdHeader"));
    }
    if (!m_footer.IsEmpty()) {
        m_w->writeEmptyElement(QStringLiteral("w:footerReference"));
        m_w->writeAttribute(QStringLiteral("w:type"), QStringLiteral("default"));
        m_w->writeAttribute(QStringLiteral("r:id"), QStringLiteral("rIdFooter"));
    }
    m_w->writeEmptyElement(QStringLiteral("w:pgSz"));
    // The rectangle is already turned for a landscape page, so width and height go out as they are
    // and orient only states the fact.
    m_w->writeAttribute(QStringLiteral("w:w"), twips(m_full.width()));
    m_w->writeAttribute(QStringLiteral("w:h"), twips(m_full.height()));
    if (m_page.Orientation == QPageLayout::Landscape)
        m_w->writeAttribute(QStringLiteral("w:orient"), QStringLiteral("landscape"));
    // A page 842 high whose paint area ends at 806 leaves 36 points, written as 720 twips.
    const double bottom = m_full.bottom() - m_paint.bottom();
    m_w->writeEmptyElement(QStringLiteral("w:pgMar"));
    m_w->writeAttribute(QStringLiteral("w:top"), twips(m_paint.top()));
    m_w->writeAttribute(QStringLiteral("w:right"), twips(m_full.right() - m_paint.right()));
    m_w->writeAttribute(QStringLiteral("w:bottom"), twips(bottom));
    m_w->writeAttribute(QStringLiteral("w:left"), twips(m_paint.left()));
    // Header and footer start halfway into their margins: a top margin of 36 points puts the
    // header 18 points from the edge.
    m_w->writeAttribute(QStringLiteral("w:header"), twips(m_paint.top() / 2));
    m_w->writeAttribute(QStringLiteral("w:footer"), twips(bottom / 2));
    m_w->writeEndElement();
}

// A header or footer part: each line with its left, centre and right texts at
// tab stops in the middle and at the right margin.
QByteArray TKVDocxDocumentWriter::pageBandPart(const TKVReportPageBand &band, const QString &rootTag) const
{
    // A part is an XML document of its own, so it gets its own buffer and writer and leaves m_body
    // alone.
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(rootTag);
    w.writeNamespace(kWordNs, QStringLiteral("w"));
    for (const TKVReportPageLine &line : band.Lines) {
        w.writeStartElement(QStringLiteral("w:p"));
        w.writeStartElement(QStringLiteral("w:pPr"));
        w.writeStartElement(QStringLiteral("w:tabs"));
        writeTabStop(w, QStringLiteral("center"), m_paint.width() / 2);
        writeTabStop(w, QStringLiteral("right"), m_paint.width());
        w.writeEndElement();
        writeNoSpacing(w);
        w.writeEndElement();
        writeTextWithFields(w, line.Left, line.Bold, line.FontSize);
        // Both tabs are written even when a text is empty; otherwise the right text would land at
        // the centre stop.
        writeTab(w);
        writeTextWithFields(w, line.Center, line.Bold, line.FontSize);
        writeTab(w);
        writeTextWithFields(w, line.Right, line.Bold, line.FontSize);
        w.writeEndElement();
    }
    // The part has to hold a paragraph even when there is no line.
    if (band.Lines.empty())
        w.writeEmptyElement(QStringLiteral("w:p"));
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void TKVDocxDocumentWriter::Save(const QString &path)
{
    // The closing is done once, so a second Save packs the same body again. After the first one no
    // block may be added, for it would follow the closed document.
    if (!m_finished) {
        writeSection();
        m_w->writeEndElement(); // body
        m_w->writeEndElement(); // document
        m_w->writeEndDocument();
        m_finished = true;
    }
    // The package root points to word/document.xml; the document's own relationships name the
    // header and footer files relative to the word folder.
    TKVOpenXmlPackage package;
    package.AddRelationships(
        QString(), {{QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("word/document.xml")}});
    package.AddPart(
        QStringLiteral("word/document.xml"), kDocxContentTypePrefix + QStringLiteral("document.main+xml"), m_body);
    std::vector<TKVOpenXmlRelationship> relationships;
    if (!m_header.IsEmpty()) {
        package.AddPart(QStringLiteral("word/header1.xml"),
                        kDocxContentTypePrefix + QStringLiteral("header+xml"),
                        pageBandPart(m_header, QStringLiteral("w:hdr")));
        relationships.push_back({QStringLiteral("rIdHeader"), QStringLiteral("header"), QStringLiteral("header1.xml")});
    }
    if (!m_footer.IsEmpty()) {
        package.AddPart(QStringLiteral("word/footer1.xml"),
                        kDocxContentTypePrefix + QStringLiteral("footer+xml"),
                        pageBandPart(m_footer, QStringLiteral("w:ftr")));
        relationships.push_back({QStringLiteral("rIdFooter"), QStringLiteral("footer"), QStringLiteral("footer1.xml")});
    }
    package.AddRelationships(QStringLiteral("word/document.xml"), relationships);
    package.Save(path);
}
