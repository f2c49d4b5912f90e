#include "framework/report/kv_report_render.h"

#include "framework/report/kv_report_composition.h"
#include "framework/system/kv_exception.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <map>
#include <utility>

namespace {

Qt::Alignment toQt(TKVReportAlign align)
{
    switch (align) {
    case TKVReportAlign::Left:
        return Qt::AlignLeft;
    case TKVReportAlign::Center:
        return Qt::AlignHCenter;
    case TKVReportAlign::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

} // namespace

void KVReportRender::PaintPage(QPainter &painter, const TKVReportPages &pages, int index)
{
    if (index < 0 || index >= pages.Count())
        return;
    const double dpiX = painter.device()->logicalDpiX();
    const double dpiY = painter.device()->logicalDpiY();
    painter.save();
    painter.scale(dpiX / 72.0, dpiY / 72.0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QPen pen(Qt::black);
    pen.setWidthF(0.5);
    painter.setPen(pen);
    // One measure for each size and weight on the page, on the painter's device.
    std::map<std::pair<double, bool>, TKVReportTextMeasure> measures;
    TKVReportTextMeasure *measure = nullptr;
    double fontSize = -1;
    bool fontBold = false;
    for (const TKVReportBox &box : pages.Pages[size_t(index)].Boxes) {
        if (box.Fill.isValid())
            painter.fillRect(box.Rect, box.Fill);
        if (box.Frame)
            painter.drawRect(box.Rect);
        if (box.LineAbove)
            painter.drawLine(box.Rect.topLeft(), box.Rect.topRight());
        if (box.LineBelow)
            painter.drawLine(box.Rect.bottomLeft(), box.Rect.bottomRight());
        if (!box.Picture.isNull())
            painter.drawImage(box.PictureRect(), box.Picture);
        if (box.Text.isEmpty())
            continue;
        if (box.FontSize != fontSize || box.Bold != fontBold) {
            fontSize = box.FontSize;
            fontBold = box.Bold;
            painter.setFont(KVReportFont::Font(box.FontSize * 72.0 / dpiY, box.Bold));
            measure = &measures.try_emplace({fontSize, fontBold}, painter.font(), painter.device()).first->second;
        }
        const QRectF inner = box.Rect.adjusted(
            KVReportCellPadding::X, KVReportCellPadding::Y, -KVReportCellPadding::X, -KVReportCellPadding::Y);
        // A wrapping text that stays on one line (the most) is one line too, unless
        // its trailing blanks would move it: the layout aligns a line without them.
        const double width = measure->OneLineWidth(box.Text); // -1: more lines
        const bool oneLine = box.Wrap ? measure->FitsOneLine(width, inner.width()) &&
                                            (box.Align == TKVReportAlign::Left || !box.Text.back().isSpace())
                                      : width >= 0;
        if (oneLine) {
            // One line: placed directly, which is much cheaper than a text layout.
            double x = inner.left();
            if (box.Align == TKVReportAlign::Right)
                x = inner.right() - width;
            else if (box.Align == TKVReportAlign::Center)
                x = inner.left() + (inner.width() - width) / 2;
            // The layout gave the box a size at which its text fits; should this
            // device measure it a little wider, the line is narrowed, never cut.
            if (width > inner.width() + 0.01 && inner.width() > 0) {
                painter.save();
                painter.translate(inner.left(), 0);
                painter.scale(inner.width() / width, 1);
                painter.drawText(QPointF(0, inner.top() + measure->Ascent()), box.Text);
                painter.restore();
                continue;
            }
            painter.drawText(QPointF(x, inner.top() + measure->Ascent()), box.Text);
            continue;
        }
        // A word wider than its cell (at the least size that reads) is broken; other
        // texts wrap at their words.
        if (box.Wrap && measure->BreaksWords(box.Text, inner.width()))
            painter.drawText(inner, box.Text, KVReportFont::WrapOption(toQt(box.Align) | Qt::AlignTop));
        else
            painter.drawText(inner, int(toQt(box.Align)) | Qt::AlignTop | (box.Wrap ? Qt::TextWordWrap : 0), box.Text);
    }
    painter.restore();
}

QImage KVReportRender::PageImage(const TKVReportPages &pages, int index, double dpi)
{
    const QSize size(qMax(1, qRound(pages.PageSize.width() * dpi / 72.0)),
                     qMax(1, qRound(pages.PageSize.height() * dpi / 72.0)));
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, pages, index);
    return image;
}

void KVReportRender::PaintAll(QPagedPaintDevice &device, const TKVReportPages &pages, int fromPage, int toPage)
{
    QPageLayout layout = pages.Layout;
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    device.setPageLayout(layout);
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    const int last = toPage > 0 ? std::min(toPage, pages.Count()) - 1 : pages.Count() - 1;
    QPainter painter;
    if (!painter.begin(&device))
        throw EKVError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    for (int i = first; i <= last; ++i) {
        if (i > first)
            device.newPage();
        PaintPage(painter, pages, i);
    }
    painter.end();
}

void KVReportRender::SavePdf(const TKVReportPages &pages, const QString &fileName, const QString &title)
{
    // One report is written as a composition writes its reports: the same checked writing.
    TKVReportComposition::SavePdf(pages, fileName, title);
}
