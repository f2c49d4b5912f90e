/*
 * Turns the bands of a laid-out report into an .xlsx workbook with a single sheet. Each band
 * becomes a row whose XML is streamed into m_rows at once, in the order of the calls, while the
 * style and text tables hand out the indexes that the cells refer to. The widths the columns need
 * are gathered along the way. Save puts the collected widths in front of the rows, writes out both
 * tables and packs everything with TKVOpenXmlPackage, so it comes after the last band.
 */
#include "framework/report/kv_report_xlsx_writer.h"

#include "framework/report/kv_report_open_xml.h"
#include "framework/system/kv_system_currency.h"

#include <QStringList>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

const QString kSpreadsheetNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kXlsxContentTypePrefix = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.");

// The exact decimal text of an amount for a spreadsheet cell: "1234.5", "-0.01".
QString plainDecimal(qint64 units)
{
    const bool negative = units < 0;
    // Negating the lowest qint64 would overflow, so 1 is added before the negation and again
    // afterwards as unsigned: -5 becomes -4, then 4, then 5.
    const quint64 m = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    QString text = QString::number(m / quint64(TKVCurrency::Scale));
    // The padding keeps the zeros that follow the decimal point: a remainder of 100 becomes "0100"
    // and, once its trailing zeros are cut, "01". A remainder of 0 is cut down to nothing and
    // leaves no point.
    QString frac = QString::number(m % quint64(TKVCurrency::Scale)).rightJustified(4, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (!frac.isEmpty())
        text += QLatin1Char('.') + frac;
    return negative && m != 0 ? QLatin1Char('-') + text : text;
}

// "A", "B", ..., "Z", "AA", ... for the 0-based column.
QString columnName(int col)
{
    QString name;
    // These letters have no zero digit, so each step works on the column plus one: 25 becomes 26
    // and gives "Z"; 26 becomes 27, gives "A" and leaves 1, which puts another "A" in front.
    for (++col; col > 0; col = (col - 1) / 26)
        name.prepend(QChar(u'A' + (col - 1) % 26));
    return name;
}

QString alignName(TKVReportAlign align)
{
    return align == TKVReportAlign::Right    ? QStringLiteral("right")
           : align == TKVReportAlign::Center ? QStringLiteral("center")
                                             : QStringLiteral("left");
}

QString styleKey(const TKVXlsxCellStyle &s)
{
    // Every property that writeCellFormats writes has to be in this key. Two styles that differ
    // only in a property left out would share one index, and the second would look like the first.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(s.Bold)
        .arg(s.Decimals)
        .arg(s.DateFormat)
        .arg(s.Shade.isValid() ? s.Shade.name() : QString())
        .arg(int(s.Align))
        .arg(s.Wrap)
        .arg(s.Border);
}

// A date format of the report (QDateTime::toString) as a spreadsheet number
// format: months and hours take the spreadsheet's letters ("dd/MM/yyyy HH:mm"
// gives "dd/mm/yyyy hh:mm") and quoted text its quotes; the rest stays.
QString spreadsheetDateFormat(const QString &format)
{
    // Minutes are a lower-case "m" already, so months and minutes end up with the same letter; a
    // spreadsheet tells them apart by the hours or seconds beside them.
    QString code;
    for (const QChar c : format) {
        if (c == QLatin1Char('M'))
            code += QLatin1Char('m');
        else if (c == QLatin1Char('H'))
            code += QLatin1Char('h');
        else if (c == QLatin1Char('\''))
            code += QLatin1Char('"');
        else
            code += c;
    }
    // The result must not be empty, because numberFormatId takes an empty DateFormat for a style
    // that is no date.
    return code.isEmpty() ? QStringLiteral("dd/mm/yyyy") : code;
}

// Days since 30/12/1899, the day as the integer part and the time of day as the fraction.
QString dateSerial(const QDateTime &value)
{
    // Spreadsheets count a 29 February 1900 that never existed; starting at this day makes the
    // numbers agree from 1 March 1900 on, which is 61.
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(value.date());
    // Milliseconds are dropped, and an invalid time counts as midnight, which gives a whole number
    // without a fraction.
    const int seconds = value.time().isValid() ? value.time().msecsSinceStartOfDay() / 1000 : 0;
    if (seconds == 0)
        return QString::number(days);
    // 18:00 is 64800 seconds and adds 0.75000000. Eight decimals are fine enough for single
    // seconds, as one second is about 0.0000116 of a day.
    return QString::number(double(days) + seconds / 86400.0, 'f', 8);
}

// The default cell format (index 0) and the style of the cell formats.
void writeDefaultFormat(QXmlStreamWriter &w, bool withStyleId)
{
    w.writeEmptyElement(QStringLiteral("xf"));
    for (const char *attribute : {"numFmtId", "fontId", "fillId", "borderId"})
        w.writeAttribute(QLatin1String(attribute), QStringLiteral("0"));
    // A cell format names the style record it builds on, here record 0; the record in cellStyleXfs
    // is itself that base and is written without the attribute.
    if (withStyleId)
        w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
}

} // namespace

// ---------------------------------------------------------------------------

int TKVXlsxStyles::Index(const TKVXlsxCellStyle &style)
{
    const QString key = styleKey(style);
    const auto it = m_index.find(key);
    if (it != m_index.end())
        return it->second;
    // The style is stored before the size is read, so the first one gets 1. The style at position
    // i of m_styles has index i + 1, which is also its place in the list that writeCellFormats
    // writes.
    m_styles.push_back(style);
    const int index = int(m_styles.size()); // 0 is the default format
    m_index[key] = index;
    return index;
}

std::vector<QString> TKVXlsxStyles::fillColors() const
{
    // Distinct colours in order of first use. A colour's position decides its fill number, so
    // writeFills and writeCellFormats must work from the same list. name() leaves out
    // transparency, so colours that differ only in that share a fill.
    std::vector<QString> colors;
    for (const TKVXlsxCellStyle &s : m_styles)
        if (s.Shade.isValid() && std::find(colors.begin(), colors.end(), s.Shade.name()) == colors.end())
            colors.push_back(s.Shade.name());
    return colors;
}

std::vector<QString> TKVXlsxStyles::dateFormats() const
{
    // Distinct formats in order of first use; the position is added to 169 to give the format id,
    // both where the format is declared and where a cell format uses it.
    std::vector<QString> formats;
    for (const TKVXlsxCellStyle &s : m_styles)
        if (!s.DateFormat.isEmpty() && std::find(formats.begin(), formats.end(), s.DateFormat) == formats.end())
            formats.push_back(s.DateFormat);
    return formats;
}

// 164 to 168 the amounts, then one format per date format in use; 0 for text.
int TKVXlsxStyles::numberFormatId(const TKVXlsxCellStyle &style, const std::vector<QString> &dates)
{
    // A date format wins over Decimals. The format has to be in dates, which holds as long as the
    // list comes from dateFormats() of the same styles.
    if (!style.DateFormat.isEmpty())
        return 169 + int(std::find(dates.begin(), dates.end(), style.DateFormat) - dates.begin());
    // Two decimals give 166, and anything above four is held at 168. Negative Decimals mean no
    // amount and give the general format 0.
    return style.Decimals >= 0 ? 164 + std::clamp(style.Decimals, 0, 4) : 0;
}

QByteArray TKVXlsxStyles::Xml() const
{
    // Both lists are built once and passed on, so the numbers written into the cell formats match
    // the order in which fills and date formats are declared.
    const std::vector<QString> colors = fillColors();
    const std::vector<QString> dates = dateFormats();
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("styleSheet"));
    w.writeDefaultNamespace(kSpreadsheetNs);
    // The file format fixes the order of these sections: number formats, fonts, fills, borders,
    // style records, cell formats.
    writeNumberFormats(w, dates);
    writeFonts(w);
    writeFills(w, colors);
    writeBorders(w);
    w.writeStartElement(QStringLiteral("cellStyleXfs"));
    w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
    writeDefaultFormat(w, false);
    w.writeEndElement();
    writeCellFormats(w, colors, dates);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Formats 164 to 168: thousands separated, 0 to 4 decimals; from 169 the dates.
void TKVXlsxStyles::writeNumberFormats(QXmlStreamWriter &w, const std::vector<QString> &dates)
{
    w.writeStartElement(QStringLiteral("numFmts"));
    w.writeAttribute(QStringLiteral("count"), QString::number(5 + dates.size()));
    // Ids below 164 are kept for the formats built into the spreadsheet. With d = 2 the code is
    // "#,##0.00"; comma and point are the notation of format codes, and the program shows its own
    // separators.
    for (int d = 0; d <= 4; ++d) {
        w.writeEmptyElement(QStringLiteral("numFmt"));
        w.writeAttribute(QStringLiteral("numFmtId"), QString::number(164 + d));
        w.writeAttribute(QStringLiteral("formatCode"),
                         d == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(d, QLatin1Char('0')));
    }
    for (size_t d = 0; d < dates.size(); ++d) {
        w.writeEmptyElement(QStringLiteral("numFmt"));
        w.writeAttribute(QStringLiteral("numFmtId"), QString::number(169 + d));
        w.writeAttribute(QStringLiteral("formatCode"), dates[d]);
    }
    w.writeEndElement();
}

// Font 0 plain, font 1 bold.
void TKVXlsxStyles::writeFonts(QXmlStreamWriter &w)
{
    w.writeStartElement(QStringLiteral("fonts"));
    w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
    for (bool bold : {false, true}) {
        w.writeStartElement(QStringLiteral("font"));
        if (bold)
            w.writeEmptyElement(QStringLiteral("b"));
        w.writeEmptyElement(QStringLiteral("sz"));
        w.writeAttribute(QStringLiteral("val"), QStringLiteral("10"));
        w.writeEmptyElement(QStringLiteral("name"));
        w.writeAttribute(QStringLiteral("val"), QStringLiteral("Arial"));
        w.writeEndElement();
    }
    w.writeEndElement();
}

// The two fills every workbook starts with, then one solid fill per colour.
void TKVXlsxStyles::writeFills(QXmlStreamWriter &w, const std::vector<QString> &colors)
{
    w.writeStartElement(QStringLiteral("fills"));
    w.writeAttribute(QStringLiteral("count"), QString::number(2 + colors.size()));
    for (const char *pattern : {"none", "gray125"}) {
        w.writeStartElement(QStringLiteral("fill"));
        w.writeEmptyElement(QStringLiteral("patternFill"));
        w.writeAttribute(QStringLiteral("patternType"), QLatin1String(pattern));
        w.writeEndElement();
    }
    for (const QString &color : colors) {
        w.writeStartElement(QStringLiteral("fill"));
        w.writeStartElement(QStringLiteral("patternFill"));
        w.writeAttribute(QStringLiteral("patternType"), QStringLiteral("solid"));
        // A solid pattern is painted in its foreground colour, so the shade goes into fgColor and
        // not into the background.
        w.writeEmptyElement(QStringLiteral("fgColor"));
        // The value is alpha, red, green, blue: "#e0e0e0" loses its "#" and becomes "FFE0E0E0",
        // fully opaque.
        w.writeAttribute(QStringLiteral("rgb"), QStringLiteral("FF") + color.mid(1).toUpper());
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
}

// Border 0 none, border 1 thin on the four sides.
void TKVXlsxStyles::writeBorders(QXmlStreamWriter &w)
{
    w.writeStartElement(QStringLiteral("borders"));
    w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
    for (bool thin : {false, true}) {
        w.writeStartElement(QStringLiteral("border"));
        // The sides have to come in this order with the diagonal last. A side without a style
        // attribute draws no line.
        for (const char *side : {"left", "right", "top", "bottom"}) {
            w.writeEmptyElement(QLatin1String(side));
            if (thin)
                w.writeAttribute(QStringLiteral("style"), QStringLiteral("thin"));
        }
        w.writeEmptyElement(QStringLiteral("diagonal"));
        w.writeEndElement();
    }
    w.writeEndElement();
}

void TKVXlsxStyles::writeCellFormats(QXmlStreamWriter &w,
                                     const std::vector<QString> &colors,
                                     const std::vector<QString> &dates) const
{
    w.writeStartElement(QStringLiteral("cellXfs"));
    // The extra one is the default format written next, which takes index 0 and moves the
    // collected styles to 1 and up.
    w.writeAttribute(QStringLiteral("count"), QString::number(1 + m_styles.size()));
    writeDefaultFormat(w, true);
    for (const TKVXlsxCellStyle &s : m_styles) {
        // The first colour of the list is fill 2, after the two fixed ones; a style without shade
        // uses fill 0, "none".
        const int fill = s.Shade.isValid()
                             ? 2 + int(std::find(colors.begin(), colors.end(), s.Shade.name()) - colors.begin())
                             : 0;
        w.writeStartElement(QStringLiteral("xf"));
        w.writeAttribute(QStringLiteral("numFmtId"), QString::number(numberFormatId(s, dates)));
        w.writeAttribute(QStringLiteral("fontId"), s.Bold ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("fillId"), QString::number(fill));
        w.writeAttribute(QStringLiteral("borderId"), s.Border ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        // These flags tell the reader to use the cell format's own settings instead of those of
        // style record 0.
        for (const char *apply : {"applyNumberFormat", "applyFont", "applyFill", "applyBorder", "applyAlignment"})
            w.writeAttribute(QLatin1String(apply), QStringLiteral("1"));
        w.writeEmptyElement(QStringLiteral("alignment"));
        w.writeAttribute(QStringLiteral("horizontal"), alignName(s.Align));
        w.writeAttribute(QStringLiteral("vertical"), QStringLiteral("top"));
        if (s.Wrap)
            w.writeAttribute(QStringLiteral("wrapText"), QStringLiteral("1"));
        w.writeEndElement();
    }
    w.writeEndElement();
}

// ---------------------------------------------------------------------------

int TKVXlsxSharedStrings::Index(const QString &text)
{
    const auto it = m_index.find(text);
    if (it != m_index.end())
        return it->second;
    // Unlike the styles, texts count from 0: the index is taken before the text is added, and
    // Xml() writes them in the same order.
    const int index = int(m_texts.size());
    m_texts.push_back(text);
    m_index[text] = index;
    return index;
}

QByteArray TKVXlsxSharedStrings::Xml() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("sst"));
    w.writeDefaultNamespace(kSpreadsheetNs);
    w.writeAttribute(QStringLiteral("count"), QString::number(m_texts.size()));
    w.writeAttribute(QStringLiteral("uniqueCount"), QString::number(m_texts.size()));
    for (const QString &text : m_texts) {
        w.writeStartElement(QStringLiteral("si"));
        w.writeStartElement(QStringLiteral("t"));
        // Without this a reader may drop blanks at the start and end of a text.
        w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        w.writeCharacters(text);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// ---------------------------------------------------------------------------

TKVXlsxWorkbookWriter::TKVXlsxWorkbookWriter() : m_w(std::make_unique<QXmlStreamWriter>(&m_rows)) {}

// Defined here, where QXmlStreamWriter is a complete type, because deleting the writer held by m_w
// needs it.
TKVXlsxWorkbookWriter::~TKVXlsxWorkbookWriter() = default;

void TKVXlsxWorkbookWriter::AddPageBand(const TKVReportPageBand &band)
{
    for (const TKVReportPageLine &line : band.Lines) {
        // Texts with a page number token are left out, since a sheet has no pages. The others move
        // up to the left: a line with only a Right text puts it in column A.
        QStringList texts;
        for (const QString &t : {line.Left, line.Center, line.Right})
            if (!t.isEmpty() && !KVReportBlocks::HasPageToken(t))
                texts << t;
        // No blank rows: readers take the first empty row as the end of the data.
        if (texts.isEmpty())
            continue;
        TKVXlsxCellStyle style;
        style.Bold = line.Bold;
        const int index = m_styles.Index(style);
        beginRow(1);
        for (int i = 0; i < texts.size(); ++i)
            textCell(i, texts[i], index);
        endRow();
    }
}

void TKVXlsxWorkbookWriter::AddBlock(const std::vector<TKVReportBand> &bands, const TKVReportBlock &block)
{
    // The block is a range of positions in bands, First up to but not including First + Count. It
    // is not checked here, so it has to lie within the vector.
    for (size_t k = block.First; k < block.First + block.Count; ++k)
        addBand(bands[k], block);
}

void TKVXlsxWorkbookWriter::addBand(const TKVReportBand &band, const TKVReportBlock &block)
{
    // The cell with the most line breaks sets the height of the whole row: "a\nb" beside "c" gives
    // 2 lines.
    int lines = 1;
    for (const TKVReportCell &c : band.Cells)
        lines = std::max(lines, int(c.Text.count(QLatin1Char('\n'))) + 1);
    beginRow(lines);
    // x is the left edge of the current cell, summed up from the widths before it. It has to move
    // on for cells that write nothing too, or the cells after them would land in the wrong column.
    double x = 0;
    for (const TKVReportCell &c : band.Cells) {
        // The column is looked up by position, as a cell may cover several columns; such a cell is
        // written in the first of them.
        const int col = block.IsTable ? block.ColumnAt(x) : 0;
        const int span = block.IsTable ? block.SpanOf(x, c.Width) : 1;
        x += c.Width;
        TKVXlsxCellStyle style;
        style.Bold = c.Bold || band.Bold;
        style.Shade = band.Shade;
        style.Border = band.Frame;
        // A number goes before a date, and a date before the text. For both of these the text is
        // not written but only measured, so that the column becomes wide enough. A cell with no
        // content, shade or frame writes nothing.
        if (c.Number.isValid()) {
            style.Decimals = c.Decimals;
            style.Align = TKVReportAlign::Right;
            numberCell(col, c.Number.toLongLong(), m_styles.Index(style));
            widen(col, 0, c.Text);
        } else if (c.DateValue.isValid()) {
            style.DateFormat = spreadsheetDateFormat(c.DateFormat);
            style.Align = c.Align;
            dateCell(col, c.DateValue, m_styles.Index(style));
            widen(col, 0, c.Text);
        } else if (!c.Text.isEmpty() || band.Shade.isValid() || band.Frame) {
            style.Align = c.Align;
            // Only given line breaks wrap: a row of the sheet does not grow by itself.
            style.Wrap = lines > 1;
            textCell(col, c.Text, m_styles.Index(style));
        }
        // Only a cell over a single column tells how wide that column is; the width of a wider one
        // would be charged to its first column alone.
        if (block.IsTable && span == 1)
            widen(col, c.Width, QString());
    }
    endRow();
}

// A spreadsheet shows "###" for a number or date wider than its column, so a
// column is at least as wide as the most characters it shows that way.
void TKVXlsxWorkbookWriter::widen(int col, double points, const QString &shown)
{
    if (points > 0)
        m_widths[col] = std::max(m_widths[col], points);
    if (!shown.isEmpty()) {
        m_chars[col] = std::max(m_chars[col], int(shown.size()));
        // worksheet() goes through m_widths, so a column known only by its characters needs an
        // entry there. try_emplace leaves a width that is already set.
        m_widths.try_emplace(col, 0);
    }
}

// A row is written as beginRow, its cells, then endRow; the line count is kept here until the
// first cell opens the row.
void TKVXlsxWorkbookWriter::beginRow(int lines) { m_rowLines = lines; }

// The row element is written with its first cell, so a band without cells
// leaves no empty row element behind.
void TKVXlsxWorkbookWriter::openRow()
{
    if (m_rowOpen)
        return;
    m_w->writeStartElement(QStringLiteral("row"));
    m_w->writeAttribute(QStringLiteral("r"), QString::number(m_row + 1));
    // Each line counts 13 points, so three lines give 39. customHeight makes the spreadsheet keep
    // this height; rows of one line are left to its default.
    if (m_rowLines > 1) {
        m_w->writeAttribute(QStringLiteral("ht"), QString::number(m_rowLines * 13));
        m_w->writeAttribute(QStringLiteral("customHeight"), QStringLiteral("1"));
    }
    m_rowOpen = true;
}

void TKVXlsxWorkbookWriter::endRow()
{
    if (m_rowOpen)
        m_w->writeEndElement();
    m_rowOpen = false;
    // The number moves on even when no cell was written, so a band without cells still takes up
    // its place in the sheet.
    ++m_row;
}

void TKVXlsxWorkbookWriter::startCell(int col, int style)
{
    // The row has to be open before its first cell. The cell element stays open here: the caller
    // adds the value and closes it.
    openRow();
    m_w->writeStartElement(QStringLiteral("c"));
    m_w->writeAttribute(QStringLiteral("r"), columnName(col) + QString::number(m_row + 1));
    m_w->writeAttribute(QStringLiteral("s"), QString::number(style));
}

void TKVXlsxWorkbookWriter::textCell(int col, const QString &text, int style)
{
    startCell(col, style);
    // Type "s" marks the value as a position in the shared texts; without it the cell would show
    // that number.
    m_w->writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
    m_w->writeTextElement(QStringLiteral("v"), QString::number(m_strings.Index(text)));
    m_w->writeEndElement();
}

void TKVXlsxWorkbookWriter::numberCell(int col, qint64 units, int style)
{
    // A cell without a type is read as a number, so the exact decimal text goes in directly and
    // the style adds the separators.
    startCell(col, style);
    m_w->writeTextElement(QStringLiteral("v"), plainDecimal(units));
    m_w->writeEndElement();
}

void TKVXlsxWorkbookWriter::dateCell(int col, const QDateTime &value, int style)
{
    startCell(col, style);
    // To the sheet a date is a plain number; only the date format of its style makes it show as a
    // date.
    m_w->writeTextElement(QStringLiteral("v"), dateSerial(value));
    m_w->writeEndElement();
}

// The column widths go before the rows, and are known only once every row is written.
QByteArray TKVXlsxWorkbookWriter::worksheet() const
{
    // Put together as text because m_rows is finished XML already, which a stream writer would
    // escape. Each row must have been closed by endRow by now.
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<worksheet xmlns=\"" +
                     kSpreadsheetNs.toUtf8() + "\">";
    if (!m_widths.empty()) {
        out += "<cols>";
        for (const auto &[c, width] : m_widths) {
            const auto chars = m_chars.find(c);
            // Two characters are added as room around the longest number or date. This is applied
            // after the limits below: 110 points give 20, but a number of 25 characters raises
            // that to 27, and it may go past 80 as well.
            const double shown = chars == m_chars.end() ? 0 : chars->second + 2;
            out += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>")
                       .arg(c + 1)
                       .arg(std::max(std::clamp(width / 5.5, 6.0, 80.0), shown), 0, 'f', 1)
                       .toUtf8();
        }
        out += "</cols>";
    }
    out += "<sheetData>" + m_rows + "</sheetData></worksheet>\n";
    return out;
}

void TKVXlsxWorkbookWriter::Save(const QString &path) const
{
    QByteArray workbook;
    {
        QXmlStreamWriter w(&workbook);
        w.writeStartDocument(QStringLiteral("1.0"), true);
        w.writeStartElement(QStringLiteral("workbook"));
        w.writeDefaultNamespace(kSpreadsheetNs);
        // Declares the prefix "r", which the sheet's r:id attribute needs to be valid.
        w.writeNamespace(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                         QStringLiteral("r"));
        w.writeStartElement(QStringLiteral("sheets"));
        w.writeEmptyElement(QStringLiteral("sheet"));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("Relatório"));
        w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
        // This id has to match the worksheet entry in the relationships of xl/workbook.xml; that
        // is how a reader finds the sheet.
        w.writeAttribute(QStringLiteral("r:id"), QStringLiteral("rId1"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
    }
    // A reader starts at the package's own relationships, goes from there to the workbook and on
    // to sheet, styles and texts. The workbook's targets are relative to "xl/", so "styles.xml"
    // has to be stored as "xl/styles.xml".
    TKVOpenXmlPackage package;
    package.AddRelationships(
        QString(), {{QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")}});
    package.AddPart(
        QStringLiteral("xl/workbook.xml"), kXlsxContentTypePrefix + QStringLiteral("sheet.main+xml"), workbook);
    package.AddRelationships(
        QStringLiteral("xl/workbook.xml"),
        {{QStringLiteral("rId1"), QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet1.xml")},
         {QStringLiteral("rId2"), QStringLiteral("styles"), QStringLiteral("styles.xml")},
         {QStringLiteral("rId3"), QStringLiteral("sharedStrings"), QStringLiteral("sharedStrings.xml")}});
    // clang-format off
    package.AddPart(QStringLiteral("xl/worksheets/sheet1.xml"),
                    kXlsxContentTypePrefix + QStringLiteral("worksheet+xml"), worksheet());
    package.AddPart(QStringLiteral("xl/styles.xml"), kXlsxContentTypePrefix + QStringLiteral("styles+xml"),
                    m_styles.Xml());
    package.AddPart(QStringLiteral("xl/sharedStrings.xml"),
                    kXlsxContentTypePrefix + QStringLiteral("sharedStrings+xml"), m_strings.Xml());
    // clang-format on
    package.Save(path);
}
