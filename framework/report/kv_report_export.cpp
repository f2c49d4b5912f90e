#include "framework/report/kv_report_export.h"

#include "framework/report/kv_report_file.h"
#include "framework/report/kv_report_layout.h"
#include "framework/system/kv_exception.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <map>
#include <quazip.h>
#include <quazipfile.h>
#include <set>

namespace {

bool hasPageToken(const QString &text)
{
    return text.contains(QLatin1String("[Page#]")) || text.contains(QLatin1String("[Page]")) ||
           text.contains(QLatin1String("[TotalPages#]"));
}

// A run of bands written together: one table, one block of label/value lines
// or a single band.
struct TBlock {
    size_t First = 0;
    size_t Count = 0;
    bool IsTable = false;
    std::vector<double> Grid; // column boundaries (points) of a table block
};

std::vector<double> gridOf(const std::vector<TKVReportBand> &bands, size_t first, size_t count)
{
    std::set<qint64> edges{0};
    for (size_t k = first; k < first + count; ++k) {
        double x = 0;
        for (const TKVReportCell &c : bands[k].Cells) {
            x += c.Width;
            edges.insert(qRound64(x * 100));
        }
    }
    std::vector<double> grid;
    for (qint64 e : edges)
        grid.push_back(double(e) / 100.0);
    return grid;
}

std::vector<TBlock> blocksOf(const std::vector<TKVReportBand> &bands)
{
    std::vector<TBlock> blocks;
    // One grid per table over all its bands, so that a table interrupted by
    // detail rows keeps its columns.
    std::map<int, std::set<qint64>> tableEdges;
    for (const TKVReportBand &band : bands) {
        if (band.Table < 0)
            continue;
        std::set<qint64> &edges = tableEdges[band.Table];
        edges.insert(0);
        double x = 0;
        for (const TKVReportCell &c : band.Cells) {
            x += c.Width;
            edges.insert(qRound64(x * 100));
        }
    }
    std::map<int, std::vector<double>> tableGrids;
    for (const auto &[table, edges] : tableEdges)
        for (qint64 e : edges)
            tableGrids[table].push_back(double(e) / 100.0);
    for (size_t i = 0; i < bands.size();) {
        TBlock block;
        block.First = i;
        const TKVReportBand &b = bands[i];
        size_t j = i + 1;
        if (b.Table >= 0) {
            while (j < bands.size() && bands[j].Table == b.Table && !bands[j].PageBreakBefore)
                ++j;
            block.IsTable = true;
            block.Grid = tableGrids[b.Table];
        } else if (b.Kind == TKVReportBandKind::Fields) {
            while (j < bands.size() && bands[j].Kind == TKVReportBandKind::Fields && !bands[j].PageBreakBefore)
                ++j;
            block.IsTable = true;
            block.Grid = gridOf(bands, i, j - i);
        }
        block.Count = j - i;
        blocks.push_back(std::move(block));
        i = j;
    }
    return blocks;
}

// Grid columns a cell covers, from its left edge x and width.
int spanOf(const std::vector<double> &grid, double x, double width)
{
    const qint64 a = qRound64(x * 100), b = qRound64((x + width) * 100);
    int span = 0;
    for (double g : grid) {
        const qint64 e = qRound64(g * 100);
        if (e > a && e <= b)
            ++span;
    }
    return std::max(1, span);
}

QString htmlText(const QString &text)
{
    QString t = text.toHtmlEscaped();
    t.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return t;
}

const char *htmlAlign(TKVReportAlign a)
{
    return a == TKVReportAlign::Right ? "right" : a == TKVReportAlign::Center ? "center" : "left";
}

} // namespace

void KVReportExport::SaveHtml(const TKVReportDocument &document, const QString &fileName)
{
    const std::vector<TKVReportBand> bands = KVReportBuildBands(document);
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>") +
            htmlText(document.Name.isEmpty() ? document.Title : document.Name) +
            QStringLiteral("</title>\n<style>\nbody{font-family:sans-serif;font-size:10pt}\n"
                           "table{border-collapse:collapse;width:100%;margin:4px 0}\n"
                           "td,th{padding:2px 4px;vertical-align:top}\nth{background:#e1e1e1;border:1px solid #000}\n"
                           "tr.sum td{border-top:1px solid #000;font-weight:bold}\n"
                           ".header td{border:none}\n.brk{page-break-before:always}\n</style>\n</head>\n<body>\n");
    auto pageBand = [&](const TKVReportPageBand &band) {
        if (band.IsEmpty())
            return;
        html += QStringLiteral("<table class=\"header\">\n");
        for (const TKVReportPageLine &line : band.Lines) {
            html += QStringLiteral("<tr>");
            const std::pair<QString, const char *> cells[] = {
                {line.Left, "left"}, {line.Center, "center"}, {line.Right, "right"}};
            for (const auto &[text, align] : cells)
                html += QStringLiteral("<td style=\"text-align:") + QLatin1String(align) +
                        (line.Bold ? QStringLiteral(";font-weight:bold") : QString()) + QStringLiteral("\">") +
                        (hasPageToken(text) ? QString() : htmlText(text)) + QStringLiteral("</td>");
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table>\n");
    };
    pageBand(document.Header);
    bool printed = false;
    for (const TBlock &block : blocksOf(bands)) {
        const TKVReportBand &first = bands[block.First];
        if (first.PageBreakBefore && printed)
            html += QStringLiteral("<div class=\"brk\"></div>\n");
        printed = true;
        if (!block.IsTable) {
            const TKVReportCell &c = first.Cells.front();
            const QString tag = first.Kind == TKVReportBandKind::Title ? QStringLiteral("h1")
                                : first.Kind == TKVReportBandKind::PartCaption ? QStringLiteral("h2")
                                                                               : QStringLiteral("p");
            html += QLatin1Char('<') + tag + QStringLiteral(" style=\"text-align:") + QLatin1String(htmlAlign(c.Align)) +
                    (first.Bold ? QStringLiteral(";font-weight:bold") : QString()) +
                    (first.Shade.isValid() ? QStringLiteral(";background:") + first.Shade.name() : QString()) +
                    QStringLiteral("\">") + htmlText(c.Text) + QStringLiteral("</") + tag + QStringLiteral(">\n");
            continue;
        }
        const double total = block.Grid.empty() ? 1 : std::max(1.0, block.Grid.back());
        html += QStringLiteral("<table");
        if (first.Indent > 0)
            html += QStringLiteral(" style=\"margin-left:") + QString::number(first.Indent, 'f', 1) +
                    QStringLiteral("pt;width:auto\"");
        html += QStringLiteral(">\n<colgroup>");
        for (size_t g = 1; g < block.Grid.size(); ++g)
            html += QStringLiteral("<col style=\"width:") +
                    QString::number((block.Grid[g] - block.Grid[g - 1]) * 100.0 / total, 'f', 2) + QStringLiteral("%\">");
        html += QStringLiteral("</colgroup>\n");
        for (size_t k = block.First; k < block.First + block.Count; ++k) {
            const TKVReportBand &band = bands[k];
            const bool caption = band.Kind == TKVReportBandKind::Captions;
            const bool sum = band.Kind == TKVReportBandKind::GroupFooter || band.Kind == TKVReportBandKind::Total;
            html += sum ? QStringLiteral("<tr class=\"sum\"") : QStringLiteral("<tr");
            QStringList style;
            if (band.Shade.isValid() && !caption)
                style << QStringLiteral("background:") + band.Shade.name();
            if (band.Bold && !caption)
                style << QStringLiteral("font-weight:bold");
            if (!style.isEmpty())
                html += QStringLiteral(" style=\"") + style.join(QLatin1Char(';')) + QStringLiteral("\"");
            html += QStringLiteral(">");
            double x = 0;
            for (const TKVReportCell &c : band.Cells) {
                const int span = spanOf(block.Grid, x, c.Width);
                x += c.Width;
                const QString tag = caption ? QStringLiteral("th") : QStringLiteral("td");
                html += QLatin1Char('<') + tag;
                if (span > 1)
                    html += QStringLiteral(" colspan=\"") + QString::number(span) + QLatin1Char('"');
                html += QStringLiteral(" style=\"text-align:") + QLatin1String(htmlAlign(c.Align)) +
                        (c.Bold && !caption && !band.Bold ? QStringLiteral(";font-weight:bold") : QString()) +
                        QStringLiteral("\">") + htmlText(c.Text) + QStringLiteral("</") + tag + QLatin1Char('>');
            }
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table>\n");
    }
    pageBand(document.Footer);
    html += QStringLiteral("</body>\n</html>\n");

    TKVReportTargetFile target(fileName);
    {
        QFile file(target.TempPath());
        if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.flush())
            throw EKVError(QStringLiteral("Não foi possível gravar o arquivo: ") + file.errorString());
    }
    target.Commit();
}

namespace {

void zipAdd(QuaZip &zip, const QString &name, const QByteArray &data)
{
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(data) != data.size())
        throw EKVError(QStringLiteral("Erro ao gravar o arquivo (") + name + QStringLiteral(")."));
    file.close();
    if (file.getZipError() != 0)
        throw EKVError(QStringLiteral("Erro ao gravar o arquivo (") + name + QStringLiteral(")."));
}

void writeZip(const QString &path, const std::vector<std::pair<QString, QByteArray>> &entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        throw EKVError(QStringLiteral("Não foi possível criar o arquivo."));
    for (const auto &[name, data] : entries)
        zipAdd(zip, name, data);
    zip.close();
    if (zip.getZipError() != 0)
        throw EKVError(QStringLiteral("Erro ao gravar o arquivo."));
}

// The exact decimal text of an amount for a spreadsheet cell: "1234.5", "-0.01".
QString plainDecimal(qint64 units)
{
    const bool negative = units < 0;
    const quint64 m = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    QString text = QString::number(m / quint64(TKVCurrency::Scale));
    QString frac = QString::number(m % quint64(TKVCurrency::Scale)).rightJustified(4, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (!frac.isEmpty())
        text += QLatin1Char('.') + frac;
    return negative && m != 0 ? QLatin1Char('-') + text : text;
}

QString columnName(int col)
{
    QString name;
    for (++col; col > 0; col = (col - 1) / 26)
        name.prepend(QChar(u'A' + (col - 1) % 26));
    return name;
}

// Cell styles of the workbook, one per combination in use.
class TXlsxStyles {
public:
    int Get(bool bold, int decimals, QColor shade, TKVReportAlign align, bool wrap, bool border)
    {
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                                .arg(bold)
                                .arg(decimals)
                                .arg(shade.isValid() ? shade.name() : QString())
                                .arg(int(align))
                                .arg(wrap)
                                .arg(border);
        auto it = m_index.find(key);
        if (it != m_index.end())
            return it->second;
        TXf xf{bold, decimals, shade, align, wrap, border};
        m_xfs.push_back(xf);
        const int index = int(m_xfs.size()); // 0 is the default style
        m_index[key] = index;
        return index;
    }

    QByteArray Xml() const
    {
        QByteArray out;
        QXmlStreamWriter w(&out);
        w.writeStartDocument(QStringLiteral("1.0"), true);
        w.writeStartElement(QStringLiteral("styleSheet"));
        w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
        w.writeStartElement(QStringLiteral("numFmts"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("5"));
        for (int d = 0; d <= 4; ++d) {
            w.writeEmptyElement(QStringLiteral("numFmt"));
            w.writeAttribute(QStringLiteral("numFmtId"), QString::number(164 + d));
            w.writeAttribute(QStringLiteral("formatCode"),
                             d == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(d, QLatin1Char('0')));
        }
        w.writeEndElement();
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
        std::vector<QString> fills;
        for (const TXf &xf : m_xfs)
            if (xf.shade.isValid() && std::find(fills.begin(), fills.end(), xf.shade.name()) == fills.end())
                fills.push_back(xf.shade.name());
        w.writeStartElement(QStringLiteral("fills"));
        w.writeAttribute(QStringLiteral("count"), QString::number(2 + fills.size()));
        for (const char *pattern : {"none", "gray125"}) {
            w.writeStartElement(QStringLiteral("fill"));
            w.writeEmptyElement(QStringLiteral("patternFill"));
            w.writeAttribute(QStringLiteral("patternType"), QLatin1String(pattern));
            w.writeEndElement();
        }
        for (const QString &color : fills) {
            w.writeStartElement(QStringLiteral("fill"));
            w.writeStartElement(QStringLiteral("patternFill"));
            w.writeAttribute(QStringLiteral("patternType"), QStringLiteral("solid"));
            w.writeEmptyElement(QStringLiteral("fgColor"));
            w.writeAttribute(QStringLiteral("rgb"), QStringLiteral("FF") + color.mid(1).toUpper());
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("borders"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        for (bool thin : {false, true}) {
            w.writeStartElement(QStringLiteral("border"));
            for (const char *side : {"left", "right", "top", "bottom", "diagonal"}) {
                if (thin && qstrcmp(side, "diagonal") != 0) {
                    w.writeStartElement(QLatin1String(side));
                    w.writeAttribute(QStringLiteral("style"), QStringLiteral("thin"));
                    w.writeEndElement();
                } else {
                    w.writeEmptyElement(QLatin1String(side));
                }
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("cellStyleXfs"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        w.writeEmptyElement(QStringLiteral("xf"));
        w.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("fontId"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("cellXfs"));
        w.writeAttribute(QStringLiteral("count"), QString::number(1 + m_xfs.size()));
        w.writeEmptyElement(QStringLiteral("xf"));
        w.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("fontId"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        for (const TXf &xf : m_xfs) {
            const int fill = xf.shade.isValid()
                                 ? 2 + int(std::find(fills.begin(), fills.end(), xf.shade.name()) - fills.begin())
                                 : 0;
            w.writeStartElement(QStringLiteral("xf"));
            w.writeAttribute(QStringLiteral("numFmtId"), QString::number(xf.decimals >= 0 ? 164 + std::clamp(xf.decimals, 0, 4) : 0));
            w.writeAttribute(QStringLiteral("fontId"), xf.bold ? QStringLiteral("1") : QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("fillId"), QString::number(fill));
            w.writeAttribute(QStringLiteral("borderId"), xf.border ? QStringLiteral("1") : QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
            w.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
            w.writeAttribute(QStringLiteral("applyFont"), QStringLiteral("1"));
            w.writeAttribute(QStringLiteral("applyFill"), QStringLiteral("1"));
            w.writeAttribute(QStringLiteral("applyBorder"), QStringLiteral("1"));
            w.writeAttribute(QStringLiteral("applyAlignment"), QStringLiteral("1"));
            w.writeEmptyElement(QStringLiteral("alignment"));
            w.writeAttribute(QStringLiteral("horizontal"), xf.align == TKVReportAlign::Right    ? QStringLiteral("right")
                                                           : xf.align == TKVReportAlign::Center ? QStringLiteral("center")
                                                                                                : QStringLiteral("left"));
            w.writeAttribute(QStringLiteral("vertical"), QStringLiteral("top"));
            if (xf.wrap)
                w.writeAttribute(QStringLiteral("wrapText"), QStringLiteral("1"));
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
        return out;
    }

private:
    struct TXf {
        bool bold;
        int decimals;
        QColor shade;
        TKVReportAlign align;
        bool wrap;
        bool border;
    };
    std::vector<TXf> m_xfs;
    std::map<QString, int> m_index;
};

} // namespace

void KVReportExport::SaveXlsx(const TKVReportDocument &document, const QString &fileName)
{
    const std::vector<TKVReportBand> bands = KVReportBuildBands(document);
    TXlsxStyles styles;
    std::vector<QString> strings;
    std::map<QString, int> stringIndex;
    std::map<int, double> widths; // column -> widest table cell in points

    // The rows are written first; the column widths that go before them are
    // known only afterwards.
    QByteArray data;
    QXmlStreamWriter w(&data);
    int row = 0;
    int rowLines = 1; // lines of the tallest cell of the row being written
    bool rowOpen = false;
    auto openRow = [&]() {
        if (!rowOpen) {
            w.writeStartElement(QStringLiteral("row"));
            w.writeAttribute(QStringLiteral("r"), QString::number(row + 1));
            if (rowLines > 1) {
                w.writeAttribute(QStringLiteral("ht"), QString::number(rowLines * 13));
                w.writeAttribute(QStringLiteral("customHeight"), QStringLiteral("1"));
            }
            rowOpen = true;
        }
    };
    auto endRow = [&]() {
        if (rowOpen)
            w.writeEndElement();
        rowOpen = false;
        ++row;
    };
    auto textCell = [&](int col, const QString &text, int style) {
        openRow();
        auto it = stringIndex.find(text);
        int index;
        if (it == stringIndex.end()) {
            index = int(strings.size());
            strings.push_back(text);
            stringIndex[text] = index;
        } else {
            index = it->second;
        }
        w.writeStartElement(QStringLiteral("c"));
        w.writeAttribute(QStringLiteral("r"), columnName(col) + QString::number(row + 1));
        w.writeAttribute(QStringLiteral("s"), QString::number(style));
        w.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
        w.writeTextElement(QStringLiteral("v"), QString::number(index));
        w.writeEndElement();
    };
    auto numberCell = [&](int col, qint64 units, int style) {
        openRow();
        w.writeStartElement(QStringLiteral("c"));
        w.writeAttribute(QStringLiteral("r"), columnName(col) + QString::number(row + 1));
        w.writeAttribute(QStringLiteral("s"), QString::number(style));
        w.writeTextElement(QStringLiteral("v"), plainDecimal(units));
        w.writeEndElement();
    };
    auto pageBand = [&](const TKVReportPageBand &band) {
        for (const TKVReportPageLine &line : band.Lines) {
            QStringList texts;
            for (const QString &t : {line.Left, line.Center, line.Right})
                if (!t.isEmpty() && !hasPageToken(t))
                    texts << t;
            if (texts.isEmpty())
                continue;
            const int style = styles.Get(line.Bold, -1, QColor(), TKVReportAlign::Left, false, false);
            for (int i = 0; i < texts.size(); ++i)
                textCell(i, texts[i], style);
            endRow();
        }
    };

    // No blank rows: readers take the first empty row as the end of the data.
    pageBand(document.Header);
    // A cell goes to the column of its left edge in its table's grid, so that
    // sums stand under their columns.
    for (const TBlock &block : blocksOf(bands)) {
        for (size_t k = block.First; k < block.First + block.Count; ++k) {
            const TKVReportBand &band = bands[k];
            rowLines = 1;
            for (const TKVReportCell &c : band.Cells)
                rowLines = std::max(rowLines, int(c.Text.count(QLatin1Char('\n'))) + 1);
            double x = 0;
            for (const TKVReportCell &c : band.Cells) {
                int col = 0;
                int span = 1;
                if (block.IsTable) {
                    const qint64 left = qRound64(x * 100);
                    while (col + 1 < int(block.Grid.size()) && qRound64(block.Grid[size_t(col)] * 100) < left)
                        ++col;
                    span = spanOf(block.Grid, x, c.Width);
                }
                x += c.Width;
                const bool bold = c.Bold || band.Bold;
                if (c.Number.isValid()) {
                    numberCell(col, c.Number.toLongLong(),
                               styles.Get(bold, c.Decimals, band.Shade, TKVReportAlign::Right, false, band.Frame));
                } else if (!c.Text.isEmpty() || band.Shade.isValid() || band.Frame) {
                    textCell(col, c.Text,
                             // Only given line breaks wrap: a row of the sheet does not grow by itself.
                             styles.Get(bold, -1, band.Shade, c.Align, rowLines > 1, band.Frame));
                }
                if (block.IsTable && span == 1)
                    widths[col] = std::max(widths[col], c.Width);
            }
            endRow();
        }
    }
    rowLines = 1;
    pageBand(document.Footer);

    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    if (!widths.empty()) {
        out += "<cols>";
        for (const auto &[c, width] : widths)
            out += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>")
                       .arg(c + 1)
                       .arg(std::clamp(width / 5.5, 6.0, 80.0), 0, 'f', 1)
                       .toUtf8();
        out += "</cols>";
    }
    out += "<sheetData>" + data + "</sheetData></worksheet>\n";

    QByteArray shared;
    QXmlStreamWriter s(&shared);
    s.writeStartDocument(QStringLiteral("1.0"), true);
    s.writeStartElement(QStringLiteral("sst"));
    s.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    s.writeAttribute(QStringLiteral("count"), QString::number(strings.size()));
    s.writeAttribute(QStringLiteral("uniqueCount"), QString::number(strings.size()));
    for (const QString &text : strings) {
        s.writeStartElement(QStringLiteral("si"));
        s.writeStartElement(QStringLiteral("t"));
        s.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        s.writeCharacters(text);
        s.writeEndElement();
        s.writeEndElement();
    }
    s.writeEndElement();
    s.writeEndDocument();

    const QByteArray contentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "</Types>";
    const QByteArray rootRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>";
    const QByteArray workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Relat\xC3\xB3rio\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray workbookRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"sharedStrings.xml\"/></Relationships>";

    TKVReportTargetFile target(fileName);
    writeZip(target.TempPath(), {{QStringLiteral("[Content_Types].xml"), contentTypes},
                                 {QStringLiteral("_rels/.rels"), rootRels},
                                 {QStringLiteral("xl/workbook.xml"), workbook},
                                 {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels},
                                 {QStringLiteral("xl/styles.xml"), styles.Xml()},
                                 {QStringLiteral("xl/sharedStrings.xml"), shared},
                                 {QStringLiteral("xl/worksheets/sheet1.xml"), out}});
    target.Commit();
}

namespace {

constexpr double kTwipsPerPoint = 20.0;

void docxRun(QXmlStreamWriter &w, const QString &text, bool bold, double fontSize)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    w.writeStartElement(QStringLiteral("w:r"));
    w.writeStartElement(QStringLiteral("w:rPr"));
    if (bold)
        w.writeEmptyElement(QStringLiteral("w:b"));
    w.writeEmptyElement(QStringLiteral("w:sz"));
    w.writeAttribute(QStringLiteral("w:val"), QString::number(qRound(fontSize * 2)));
    w.writeEndElement();
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            w.writeEmptyElement(QStringLiteral("w:br"));
        w.writeStartElement(QStringLiteral("w:t"));
        w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        w.writeCharacters(lines[i]);
        w.writeEndElement();
    }
    w.writeEndElement();
}

void docxParagraphProps(QXmlStreamWriter &w, TKVReportAlign align, bool spacingZero = true)
{
    w.writeStartElement(QStringLiteral("w:pPr"));
    if (spacingZero) {
        w.writeEmptyElement(QStringLiteral("w:spacing"));
        w.writeAttribute(QStringLiteral("w:before"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("w:after"), QStringLiteral("0"));
    }
    w.writeEmptyElement(QStringLiteral("w:jc"));
    w.writeAttribute(QStringLiteral("w:val"), align == TKVReportAlign::Right    ? QStringLiteral("right")
                                              : align == TKVReportAlign::Center ? QStringLiteral("center")
                                                                                : QStringLiteral("left"));
    w.writeEndElement();
}

// Text with the page tokens as PAGE / NUMPAGES fields.
void docxTextWithFields(QXmlStreamWriter &w, const QString &text, bool bold, double size)
{
    static const QRegularExpression token(QStringLiteral("\\[(Page#|Page|TotalPages#)\\]"));
    qsizetype pos = 0;
    auto it = token.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() > pos)
            docxRun(w, text.mid(pos, m.capturedStart() - pos), bold, size);
        w.writeStartElement(QStringLiteral("w:fldSimple"));
        w.writeAttribute(QStringLiteral("w:instr"), m.captured(1) == QLatin1String("TotalPages#") ? QStringLiteral("NUMPAGES")
                                                                                                   : QStringLiteral("PAGE"));
        docxRun(w, QStringLiteral("1"), bold, size);
        w.writeEndElement();
        pos = m.capturedEnd();
    }
    if (pos < text.size())
        docxRun(w, text.mid(pos), bold, size);
}

QByteArray docxPageBand(const TKVReportPageBand &band, const QString &rootTag, double width)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(rootTag);
    w.writeNamespace(QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"), QStringLiteral("w"));
    for (const TKVReportPageLine &line : band.Lines) {
        w.writeStartElement(QStringLiteral("w:p"));
        w.writeStartElement(QStringLiteral("w:pPr"));
        w.writeStartElement(QStringLiteral("w:tabs"));
        w.writeEmptyElement(QStringLiteral("w:tab"));
        w.writeAttribute(QStringLiteral("w:val"), QStringLiteral("center"));
        w.writeAttribute(QStringLiteral("w:pos"), QString::number(qRound(width * kTwipsPerPoint / 2)));
        w.writeEmptyElement(QStringLiteral("w:tab"));
        w.writeAttribute(QStringLiteral("w:val"), QStringLiteral("right"));
        w.writeAttribute(QStringLiteral("w:pos"), QString::number(qRound(width * kTwipsPerPoint)));
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("w:spacing"));
        w.writeAttribute(QStringLiteral("w:before"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("w:after"), QStringLiteral("0"));
        w.writeEndElement();
        docxTextWithFields(w, line.Left, line.Bold, line.FontSize);
        w.writeStartElement(QStringLiteral("w:r"));
        w.writeEmptyElement(QStringLiteral("w:tab"));
        w.writeEndElement();
        docxTextWithFields(w, line.Center, line.Bold, line.FontSize);
        w.writeStartElement(QStringLiteral("w:r"));
        w.writeEmptyElement(QStringLiteral("w:tab"));
        w.writeEndElement();
        docxTextWithFields(w, line.Right, line.Bold, line.FontSize);
        w.writeEndElement();
    }
    if (band.Lines.empty())
        w.writeEmptyElement(QStringLiteral("w:p"));
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}


} // namespace

void KVReportExport::SaveDocx(const TKVReportDocument &document, const QString &fileName)
{
    const std::vector<TKVReportBand> bands = KVReportBuildBands(document);
    const QPageLayout layout = document.Page.ToPageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    const QString wns = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    const QString rns = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("w:document"));
    w.writeNamespace(wns, QStringLiteral("w"));
    w.writeNamespace(rns, QStringLiteral("r"));
    w.writeStartElement(QStringLiteral("w:body"));
    bool printed = false;
    for (const TBlock &block : blocksOf(bands)) {
        const TKVReportBand &first = bands[block.First];
        if (first.PageBreakBefore && printed) {
            w.writeStartElement(QStringLiteral("w:p"));
            w.writeStartElement(QStringLiteral("w:r"));
            w.writeEmptyElement(QStringLiteral("w:br"));
            w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("page"));
            w.writeEndElement();
            w.writeEndElement();
        }
        printed = true;
        if (!block.IsTable) {
            const TKVReportCell &c = first.Cells.front();
            w.writeStartElement(QStringLiteral("w:p"));
            docxParagraphProps(w, c.Align, false);
            docxRun(w, c.Text, first.Bold, first.FontSize);
            w.writeEndElement();
            continue;
        }
        w.writeStartElement(QStringLiteral("w:tbl"));
        w.writeStartElement(QStringLiteral("w:tblPr"));
        w.writeEmptyElement(QStringLiteral("w:tblW"));
        w.writeAttribute(QStringLiteral("w:w"), QString::number(qRound((block.Grid.empty() ? 0 : block.Grid.back()) * kTwipsPerPoint)));
        w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
        if (first.Indent > 0) {
            w.writeEmptyElement(QStringLiteral("w:tblInd"));
            w.writeAttribute(QStringLiteral("w:w"), QString::number(qRound(first.Indent * kTwipsPerPoint)));
            w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
        }
        w.writeEmptyElement(QStringLiteral("w:tblLayout"));
        w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("fixed"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("w:tblGrid"));
        for (size_t g = 1; g < block.Grid.size(); ++g) {
            w.writeEmptyElement(QStringLiteral("w:gridCol"));
            w.writeAttribute(QStringLiteral("w:w"), QString::number(qRound((block.Grid[g] - block.Grid[g - 1]) * kTwipsPerPoint)));
        }
        w.writeEndElement();
        for (size_t k = block.First; k < block.First + block.Count; ++k) {
            const TKVReportBand &band = bands[k];
            w.writeStartElement(QStringLiteral("w:tr"));
            if (band.Kind == TKVReportBandKind::Captions) {
                w.writeStartElement(QStringLiteral("w:trPr"));
                w.writeEmptyElement(QStringLiteral("w:tblHeader"));
                w.writeEndElement();
            }
            double x = 0;
            for (const TKVReportCell &c : band.Cells) {
                const int span = spanOf(block.Grid, x, c.Width);
                x += c.Width;
                w.writeStartElement(QStringLiteral("w:tc"));
                w.writeStartElement(QStringLiteral("w:tcPr"));
                w.writeEmptyElement(QStringLiteral("w:tcW"));
                w.writeAttribute(QStringLiteral("w:w"), QString::number(qRound(c.Width * kTwipsPerPoint)));
                w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
                if (span > 1) {
                    w.writeEmptyElement(QStringLiteral("w:gridSpan"));
                    w.writeAttribute(QStringLiteral("w:val"), QString::number(span));
                }
                if (band.Frame || band.LineAbove) {
                    w.writeStartElement(QStringLiteral("w:tcBorders"));
                    const QStringList sides = band.Frame ? QStringList{QStringLiteral("top"), QStringLiteral("left"),
                                                                       QStringLiteral("bottom"), QStringLiteral("right")}
                                                         : QStringList{QStringLiteral("top")};
                    for (const QString &side : sides) {
                        w.writeEmptyElement(QStringLiteral("w:") + side);
                        w.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
                        w.writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
                        w.writeAttribute(QStringLiteral("w:color"), QStringLiteral("000000"));
                    }
                    w.writeEndElement();
                }
                if (band.Shade.isValid()) {
                    w.writeEmptyElement(QStringLiteral("w:shd"));
                    w.writeAttribute(QStringLiteral("w:val"), QStringLiteral("clear"));
                    w.writeAttribute(QStringLiteral("w:fill"), band.Shade.name().mid(1).toUpper());
                }
                w.writeEndElement();
                w.writeStartElement(QStringLiteral("w:p"));
                docxParagraphProps(w, c.Align);
                docxRun(w, c.Text, c.Bold || band.Bold, band.FontSize);
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
        // Keeps two tables in a row from merging.
        w.writeStartElement(QStringLiteral("w:p"));
        docxParagraphProps(w, TKVReportAlign::Left);
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("w:sectPr"));
    if (!document.Header.IsEmpty()) {
        w.writeEmptyElement(QStringLiteral("w:headerReference"));
        w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("default"));
        w.writeAttribute(QStringLiteral("r:id"), QStringLiteral("rIdHeader"));
    }
    if (!document.Footer.IsEmpty()) {
        w.writeEmptyElement(QStringLiteral("w:footerReference"));
        w.writeAttribute(QStringLiteral("w:type"), QStringLiteral("default"));
        w.writeAttribute(QStringLiteral("r:id"), QStringLiteral("rIdFooter"));
    }
    w.writeEmptyElement(QStringLiteral("w:pgSz"));
    w.writeAttribute(QStringLiteral("w:w"), QString::number(qRound(full.width() * kTwipsPerPoint)));
    w.writeAttribute(QStringLiteral("w:h"), QString::number(qRound(full.height() * kTwipsPerPoint)));
    if (document.Page.Orientation == QPageLayout::Landscape)
        w.writeAttribute(QStringLiteral("w:orient"), QStringLiteral("landscape"));
    w.writeEmptyElement(QStringLiteral("w:pgMar"));
    w.writeAttribute(QStringLiteral("w:top"), QString::number(qRound(paint.top() * kTwipsPerPoint)));
    w.writeAttribute(QStringLiteral("w:right"), QString::number(qRound((full.right() - paint.right()) * kTwipsPerPoint)));
    w.writeAttribute(QStringLiteral("w:bottom"), QString::number(qRound((full.bottom() - paint.bottom()) * kTwipsPerPoint)));
    w.writeAttribute(QStringLiteral("w:left"), QString::number(qRound(paint.left() * kTwipsPerPoint)));
    w.writeAttribute(QStringLiteral("w:header"), QString::number(qRound(paint.top() * kTwipsPerPoint / 2)));
    w.writeAttribute(QStringLiteral("w:footer"), QString::number(qRound((full.bottom() - paint.bottom()) * kTwipsPerPoint / 2)));
    w.writeEndElement();
    w.writeEndElement(); // body
    w.writeEndElement(); // document
    w.writeEndDocument();

    QString contentTypes = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>");
    QString docRels = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    if (!document.Header.IsEmpty()) {
        contentTypes += QStringLiteral("<Override PartName=\"/word/header1.xml\" "
                                       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>");
        docRels += QStringLiteral("<Relationship Id=\"rIdHeader\" "
                                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
                                  "Target=\"header1.xml\"/>");
    }
    if (!document.Footer.IsEmpty()) {
        contentTypes += QStringLiteral("<Override PartName=\"/word/footer1.xml\" "
                                       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>");
        docRels += QStringLiteral("<Relationship Id=\"rIdFooter\" "
                                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer\" "
                                  "Target=\"footer1.xml\"/>");
    }
    contentTypes += QStringLiteral("</Types>");
    docRels += QStringLiteral("</Relationships>");
    const QByteArray rootRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";

    TKVReportTargetFile target(fileName);
    std::vector<std::pair<QString, QByteArray>> entries = {
        {QStringLiteral("[Content_Types].xml"), contentTypes.toUtf8()},
        {QStringLiteral("_rels/.rels"), rootRels},
        {QStringLiteral("word/_rels/document.xml.rels"), docRels.toUtf8()},
        {QStringLiteral("word/document.xml"), body}};
    if (!document.Header.IsEmpty())
        entries.push_back({QStringLiteral("word/header1.xml"), docxPageBand(document.Header, QStringLiteral("w:hdr"), paint.width())});
    if (!document.Footer.IsEmpty())
        entries.push_back({QStringLiteral("word/footer1.xml"), docxPageBand(document.Footer, QStringLiteral("w:ftr"), paint.width())});
    writeZip(target.TempPath(), entries);
    target.Commit();
}
