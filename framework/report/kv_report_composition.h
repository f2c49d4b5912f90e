#pragma once
// Several prepared reports written one after the other into one PDF file, as a
// statement of several sections needs: each page keeps the size and orientation
// of its own report (a portrait trial balance followed by a landscape ageing report).
#include "framework/report/kv_report_layout.h"

#include <QString>
#include <vector>

class TKVReportComposition {
public:
    // Lays the report out and appends its pages after those appended before.
    void Append(const TKVReportDocument &report, const TKVReportProgress *progress = nullptr);
    void Append(TKVReportPages pages);

    int PageCount() const;
    // The appended reports, each with its own page layout.
    const std::vector<TKVReportPages> &Reports() const { return m_reports; }

    // Writes every page into one PDF file. The file is made in memory, written under
    // a temporary name beside fileName with every write checked, and moved over
    // fileName only when complete, so a failure leaves the old file as it was.
    // Raises EKVError, also when there is no page to write.
    void SavePdf(const QString &fileName, const QString &title = QString()) const;
    // One report's pages written the same way, without copying them into a composition.
    static void SavePdf(const TKVReportPages &pages, const QString &fileName, const QString &title = QString());

private:
    std::vector<TKVReportPages> m_reports;
};
