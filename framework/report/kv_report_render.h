#pragma once
// Painting laid-out report pages with QPainter: on any paint device (printer,
// preview image) and into a PDF file.
#include "framework/report/kv_report_layout.h"

class QImage;
class QPainter;
class QPagedPaintDevice;

namespace KVReportRender {
// Paints one page at the painter's device resolution, the page's top left
// corner at the painter's current origin.
void PaintPage(QPainter &painter, const TKVReportPages &pages, int index);
// The page as an image at dpi dots per inch, on white.
QImage PageImage(const TKVReportPages &pages, int index, double dpi);
// Paints every page (or fromPage..toPage, 1-based) on a paged device such as
// a printer; the device's page layout is set to the report's.
void PaintAll(QPagedPaintDevice &device, const TKVReportPages &pages, int fromPage = 0, int toPage = 0);
// Writes the pages as a PDF file (replaced only when complete). Raises EKVError.
void SavePdf(const TKVReportPages &pages, const QString &fileName, const QString &title = QString());
} // namespace KVReportRender
