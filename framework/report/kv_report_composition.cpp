/*
 * Collects prepared reports and writes them one after another into a single PDF, in the order they
 * were appended. Saving first checks that there is at least one page, then paints the whole PDF in
 * memory, writes it to a temporary path and commits it as the last step. Any failure on the way
 * raises an error, so the commit is not reached with an incomplete file. A single set of pages can
 * take the same path without being collected.
 */
#include "framework/report/kv_report_composition.h"

#include "framework/report/kv_report_file.h"
#include "framework/report/kv_report_render.h"
#include "framework/system/kv_exception.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The pages are painted from the sheet's corner: the report's margins are in its boxes.
QPageLayout sheetLayout(const TKVReportPages &pages)
{
    // The minimum margins are cleared first, because QPageLayout in its standard mode refuses
    // margins below the minimum.
    QPageLayout layout = pages.Layout;
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    return layout;
}

QByteArray paintPdf(const std::vector<const TKVReportPages *> &reports, const QString &title)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer before pdf is returned, so that all
        // output has reached the buffer.
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("DIOPS"));
        QPainter painter;
        bool first = true;
        for (const TKVReportPages *pages : reports)
            for (int i = 0; i < pages->Count(); ++i) {
                // A new layout applies to the page that newPage() starts.
                writer.setPageLayout(sheetLayout(*pages));
                // Starting the painter opens the first page by itself, so newPage() is called only
                // from the second page on. The flag spans all the reports, which keeps a blank
                // page from appearing between them.
                if (first) {
                    if (!painter.begin(&writer))
                        throw EKVError(QStringLiteral("Não foi possível iniciar a geração do arquivo PDF."));
                    first = false;
                } else if (!writer.newPage()) {
                    throw EKVError(QStringLiteral("Não foi possível acrescentar uma página ao arquivo PDF."));
                }
                KVReportRender::PaintPage(painter, *pages, i);
            }
        painter.end();
    }
    return pdf;
}

void writePdf(const std::vector<const TKVReportPages *> &reports, const QString &fileName, const QString &title)
{
    int count = 0;
    for (const TKVReportPages *pages : reports)
        count += pages->Count();
    // Without pages the painter would never begin, so this case is refused before any target file
    // is set up.
    if (count == 0)
        throw EKVError(QStringLiteral("O relatório não tem páginas para gravar no arquivo \"") +
                       QDir::toNativeSeparators(fileName) + QStringLiteral("\"."));
    TKVReportTargetFile target(fileName);
    const QByteArray pdf = paintPdf(reports, title);
    {
        QFile file(target.TempPath());
        // A short write counts as a failure, and the flush brings out errors that buffering would
        // otherwise hide until later.
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush()) {
            const QString cause = file.errorString();
            throw EKVError(QStringLiteral("Não foi possível gravar o arquivo \"") + QDir::toNativeSeparators(fileName) +
                           QStringLiteral("\": ") + cause);
        }
        // Closing can fail too, so the error state is checked once more. The file must be closed
        // before the commit, which is why it has its own scope.
        file.close();
        if (file.error() != QFileDevice::NoError)
            throw EKVError(QStringLiteral("Não foi possível gravar o arquivo \"") + QDir::toNativeSeparators(fileName) +
                           QStringLiteral("\": ") + file.errorString());
    }
    target.Commit();
}

} // namespace

void TKVReportComposition::Append(const TKVReportDocument &report, const TKVReportProgress *progress)
{
    Append(KVReportPrepare(report, progress));
}

void TKVReportComposition::Append(TKVReportPages pages)
{
    // A report without pages is dropped silently; if nothing else was appended, it is SavePdf that
    // raises.
    if (pages.Count() > 0)
        m_reports.push_back(std::move(pages));
}

int TKVReportComposition::PageCount() const
{
    int count = 0;
    for (const TKVReportPages &pages : m_reports)
        count += pages.Count();
    return count;
}

void TKVReportComposition::SavePdf(const QString &fileName, const QString &title) const
{
    std::vector<const TKVReportPages *> reports;
    // The pointers refer to elements of m_reports and serve only for this call, which spares
    // copying the pages.
    for (const TKVReportPages &pages : m_reports)
        reports.push_back(&pages);
    writePdf(reports, fileName, title);
}

void TKVReportComposition::SavePdf(const TKVReportPages &pages, const QString &fileName, const QString &title)
{
    // Uses only the pages passed in, with the same empty check and commit step as a collected
    // report.
    writePdf({&pages}, fileName, title);
}
