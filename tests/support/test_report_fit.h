#pragma once
// Whether what a report prints stays inside its cells: in the laid-out pages (each
// box's text at the size the box prints it) and in a written PDF (the words of its
// text layer, as pdftotext places them, against the boxes of the page).
#include "framework/report/kv_report_layout.h"

#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <utility>
#include <vector>

namespace diops::test::report {

// Where a one-line text of a box prints, from its alignment: left and right edge.
inline std::pair<double, double> PrintedSpan(const TKVReportBox &box)
{
    const double left = box.Rect.left() + KVReportCellPadding::X;
    const double right = box.Rect.right() - KVReportCellPadding::X;
    const double width = KVReportFont::TextWidth(box.Text, box.FontSize, box.Bold);
    if (box.Align == TKVReportAlign::Right)
        return {right - width, right};
    if (box.Align == TKVReportAlign::Center)
        return {(left + right - width) / 2, (left + right + width) / 2};
    return {left, left + width};
}

// The boxes whose text does not fit: a line (a printed line of the wrapped text, when
// the box wraps) wider than the box inside its padding, a box beyond the page's printable width, or texts of
// one page-header line (boxes sharing one place) that meet. One description a fault
// ("page 2: '-999.999,99' 91.2 > 80.0").
inline QStringList Overflows(const TKVReportPages &pages)
{
    QStringList faults;
    const QRectF paint = pages.Layout.paintRect(QPageLayout::Point);
    for (int p = 0; p < pages.Count(); ++p) {
        const std::vector<TKVReportBox> &boxes = pages.Pages[size_t(p)].Boxes;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const TKVReportBox &box = boxes[i];
            if (box.Text.isEmpty())
                continue;
            const double room = box.Rect.width() - 2 * KVReportCellPadding::X;
            const double width = box.Wrap ? KVReportFont::WrappedWidth(box.Text, box.FontSize, box.Bold, room)
                                          : KVReportFont::TextWidth(box.Text, box.FontSize, box.Bold);
            if (width > room + 0.01)
                faults << QStringLiteral("page %1: '%2' %3 > %4").arg(p + 1).arg(box.Text).arg(width).arg(room);
            if (box.Rect.left() < paint.left() - 0.01 || box.Rect.right() > paint.right() + 0.01)
                faults << QStringLiteral("page %1: '%2' beyond the page").arg(p + 1).arg(box.Text);
            for (size_t k = i + 1; k < boxes.size(); ++k) {
                const TKVReportBox &other = boxes[k];
                if (other.Text.isEmpty() || other.Rect != box.Rect || other.Align == box.Align || box.Wrap ||
                    other.Wrap)
                    continue;
                const auto a = PrintedSpan(box), b = PrintedSpan(other);
                if (a.first < b.second && b.first < a.second)
                    faults << QStringLiteral("page %1: '%2' meets '%3'").arg(p + 1).arg(box.Text, other.Text);
            }
        }
    }
    return faults;
}

struct TPdfWord {
    int Page = 0; // 0-based
    QString Text;
    QRectF Rect; // points from the page's top left corner
};

// The words of a PDF's text layer with their places (pdftotext -bbox).
inline std::vector<TPdfWord> PdfWords(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(120000);
    std::vector<TPdfWord> words;
    QXmlStreamReader xml(p.readAllStandardOutput());
    int page = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("page"))
            ++page;
        else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            TPdfWord w;
            w.Page = page;
            w.Rect = QRectF(
                QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
            w.Text = xml.readElementText();
            words.push_back(w);
        }
    }
    return words;
}

// The words of the PDF that show text (an amount, say) and lie outside every box of
// their page that prints that text: each as "page: text at x1-x2".
inline QStringList PdfWordsOutsideTheirCells(const TKVReportPages &pages, const QString &pdf, const QString &text)
{
    QStringList faults;
    int found = 0;
    for (const TPdfWord &w : PdfWords(pdf)) {
        if (w.Text != text)
            continue;
        ++found;
        bool inside = false;
        if (w.Page >= 0 && w.Page < pages.Count())
            for (const TKVReportBox &box : pages.Pages[size_t(w.Page)].Boxes)
                if (box.Text == text && box.Rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.Rect.center()) &&
                    w.Rect.left() >= box.Rect.left() - 0.5 && w.Rect.right() <= box.Rect.right() + 0.5)
                    inside = true;
        if (!inside)
            faults
                << QStringLiteral("%1: %2 at %3-%4").arg(w.Page + 1).arg(text).arg(w.Rect.left()).arg(w.Rect.right());
    }
    if (found == 0)
        faults << QStringLiteral("%1 is not in the PDF's text").arg(text);
    return faults;
}

} // namespace diops::test::report
