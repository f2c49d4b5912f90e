/*
 * Writes a report to HTML, a spreadsheet or a word-processor file without laying it out on pages.
 * The three functions take the same path: KVReportBuildBands flattens the document, KVReportBlocks
 * groups the bands into paragraphs and tables, and these are written in order. HTML is put
 * together here as one string, the other two formats by their writer classes. The result goes to
 * the temporary path of a TKVReportTargetFile, and Commit, which has to come last, puts it in
 * place of the target.
 */
#include "framework/report/kv_report_export.h"

#include "framework/report/kv_report_blocks.h"
#include "framework/report/kv_report_docx_writer.h"
#include "framework/report/kv_report_file.h"
#include "framework/report/kv_report_xlsx_writer.h"
#include "framework/system/kv_exception.h"

#include <QBuffer>
#include <QFile>

namespace {

// Escapes first and adds the br elements after; the other way round the new tags would be escaped
// too.
QString htmlText(const QString &text)
{
    QString t = text.toHtmlEscaped();
    t.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return t;
}

// A picture cell as an inline PNG, as large as it prints.
QString htmlPicture(const TKVReportCell &cell)
{
    // The picture is encoded in memory and goes into the page as base64, so the HTML file needs no
    // image beside it.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    cell.Picture.save(&buffer, "PNG");
    // The longer side gets PictureSize and the other follows: 200 by 100 pixels at a size of 50
    // give a scale of 0.25, so 50.0 by 25.0 points. The inner 1 keeps an empty picture from
    // dividing by zero.
    const double side = std::max(1, std::max(cell.Picture.width(), cell.Picture.height()));
    const double scale = cell.PictureSize / side;
    return QStringLiteral("<img alt=\"\" style=\"width:%1pt;height:%2pt\" src=\"data:image/png;base64,")
               .arg(cell.Picture.width() * scale, 0, 'f', 1)
               .arg(cell.Picture.height() * scale, 0, 'f', 1) +
           QString::fromLatin1(png.toBase64()) + QStringLiteral("\">");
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
    // Used once for the header and once for the footer, since HTML has no pages to repeat them on.
    // A text with a page token is left blank, but its cell stays, so that the other two keep their
    // places.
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
                        (KVReportBlocks::HasPageToken(text) ? QString() : htmlText(text)) + QStringLiteral("</td>");
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table>\n");
    };
    pageBand(document.Header);
    // Holds back a page break asked for by the first block, which has nothing before it to break
    // from.
    bool printed = false;
    for (const TKVReportBlock &block : KVReportBlocks::Of(bands)) {
        const TKVReportBand &first = bands[block.First];
        if (first.PageBreakBefore && printed)
            html += QStringLiteral("<div class=\"brk\"></div>\n");
        printed = true;
        if (!block.IsTable) {
            const TKVReportCell &c = first.Cells.front();
            // Title and part captions become headings, so the document keeps its outline; other
            // single bands are plain paragraphs.
            const QString tag = first.Kind == TKVReportBandKind::Title         ? QStringLiteral("h1")
                                : first.Kind == TKVReportBandKind::PartCaption ? QStringLiteral("h2")
                                                                               : QStringLiteral("p");
            html += QLatin1Char('<') + tag + QStringLiteral(" style=\"text-align:") +
                    QLatin1String(htmlAlign(c.Align)) + (first.Bold ? QStringLiteral(";font-weight:bold") : QString()) +
                    (first.Shade.isValid() ? QStringLiteral(";background:") + first.Shade.name() : QString()) +
                    QStringLiteral("\">") + htmlText(c.Text) + QStringLiteral("</") + tag + QStringLiteral(">\n");
            continue;
        }
        // At least 1, so that the shares below do not divide by zero. Edges 0, 100 and 160 give
        // columns of 62.50% and 37.50%.
        const double total = block.Grid.empty() ? 1 : std::max(1.0, block.Grid.back());
        html += QStringLiteral("<table");
        // The automatic width replaces the 100% of the style sheet, which together with the margin
        // would run past the page.
        if (first.Indent > 0)
            html += QStringLiteral(" style=\"margin-left:") + QString::number(first.Indent, 'f', 1) +
                    QStringLiteral("pt;width:auto\"");
        html += QStringLiteral(">\n<colgroup>");
        for (size_t g = 1; g < block.Grid.size(); ++g)
            html += QStringLiteral("<col style=\"width:") +
                    QString::number((block.Grid[g] - block.Grid[g - 1]) * 100.0 / total, 'f', 2) +
                    QStringLiteral("%\">");
        html += QStringLiteral("</colgroup>\n");
        for (size_t k = block.First; k < block.First + block.Count; ++k) {
            const TKVReportBand &band = bands[k];
            const bool caption = band.Kind == TKVReportBandKind::Captions;
            // The class sum brings the line above and the bold type from the style sheet. Captions
            // get their shade and weight from the th rule, so both are left out of the row's own
            // style.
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
            // The left edge of the next cell, from which SpanOf counts the columns it covers.
            double x = 0;
            for (const TKVReportCell &c : band.Cells) {
                const int span = block.SpanOf(x, c.Width);
                x += c.Width;
                const QString tag = caption ? QStringLiteral("th") : QStringLiteral("td");
                html += QLatin1Char('<') + tag;
                if (span > 1)
                    html += QStringLiteral(" colspan=\"") + QString::number(span) + QLatin1Char('"');
                // Bold is set on the cell only when neither the caption rule nor the row's style
                // has set it already.
                html += QStringLiteral(" style=\"text-align:") + QLatin1String(htmlAlign(c.Align)) +
                        (c.Bold && !caption && !band.Bold ? QStringLiteral(";font-weight:bold") : QString()) +
                        // What does not wrap in print (an amount, a date) keeps one line here too.
                        (!c.Wrap && !c.Text.isEmpty() ? QStringLiteral(";white-space:nowrap") : QString()) +
                        QStringLiteral("\">") + (c.Picture.isNull() ? htmlText(c.Text) : htmlPicture(c)) +
                        QStringLiteral("</") + tag + QLatin1Char('>');
            }
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table>\n");
    }
    pageBand(document.Footer);
    html += QStringLiteral("</body>\n</html>\n");

    // Made only after the HTML is complete, so a failure while building it leaves nothing on disk.
    // A blank name or a missing folder raises its error here.
    TKVReportTargetFile target(fileName);
    {
        // The inner block closes the file before Commit renames it; on an error it is also closed
        // before the target object deletes it. The flush makes a write still held in the buffer
        // report its failure here.
        QFile file(target.TempPath());
        if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.flush())
            throw EKVError(QStringLiteral("Não foi possível gravar o arquivo: ") + file.errorString());
    }
    target.Commit();
}

void KVReportExport::SaveXlsx(const TKVReportDocument &document, const QString &fileName)
{
    const std::vector<TKVReportBand> bands = KVReportBuildBands(document);
    TKVXlsxWorkbookWriter workbook;
    // The sheet is filled from top to bottom, so the header goes in before the blocks and the
    // footer after them.
    workbook.AddPageBand(document.Header);
    for (const TKVReportBlock &block : KVReportBlocks::Of(bands))
        workbook.AddBlock(bands, block);
    workbook.AddPageBand(document.Footer);
    TKVReportTargetFile target(fileName);
    workbook.Save(target.TempPath());
    target.Commit();
}

void KVReportExport::SaveDocx(const TKVReportDocument &document, const QString &fileName)
{
    const std::vector<TKVReportBand> bands = KVReportBuildBands(document);
    TKVDocxDocumentWriter writer(document.Page);
    // Both have to be set before Save, which writes the references to them and their parts.
    writer.SetHeader(document.Header);
    writer.SetFooter(document.Footer);
    for (const TKVReportBlock &block : KVReportBlocks::Of(bands))
        writer.AddBlock(bands, block);
    TKVReportTargetFile target(fileName);
    writer.Save(target.TempPath());
    target.Commit();
}
