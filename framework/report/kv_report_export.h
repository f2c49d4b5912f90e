#pragma once
// Exports of a report document that need no pages: HTML written directly, the
// spreadsheet (.xlsx, numbers kept as numbers) and the word-processor document
// (.docx). Page-number texts of the header are left out of the spreadsheet and
// the HTML (they have no pages); the .docx keeps them as page fields.
// Every export writes the whole file or leaves the target untouched; errors raise EKVError.
#include "framework/report/kv_report_model.h"

namespace KVReportExport {
void SaveHtml(const TKVReportDocument &document, const QString &fileName);
void SaveXlsx(const TKVReportDocument &document, const QString &fileName);
void SaveDocx(const TKVReportDocument &document, const QString &fileName);
} // namespace KVReportExport
