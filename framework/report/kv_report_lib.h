#pragma once
// The output file types of a report and the export of a report to a file.
#include "framework/report/kv_report_layout.h"

#include <QString>
#include <QStringList>
#include <vector>

enum class TKVReportFileType { rftPDF, rftDOC, rftXLS, rftHTML };

class TReportFileType {
public:
    TKVReportFileType ReportFileType = TKVReportFileType::rftPDF;
    QString Description;       // shown to the user
    QString ReportFileTypeSTR; // the type's name in the export
    QString FileExtension;     // without the dot
};

// Always the four types, in the order the save dialog offers them.
class TReportFileTypeList {
public:
    TReportFileTypeList();
    int Count() const { return int(m_items.size()); }
    const TReportFileType &At(int index) const { return m_items.at(size_t(index)); }
    const std::vector<TReportFileType> &Items() const { return m_items; }

private:
    std::vector<TReportFileType> m_items;
};

namespace TKVReportLib {
// Lays the report out again and exports it. Returns true or raises EKVError.
bool SaveToFile(const TKVReportDocument &report,
                const QString &fileName,
                const QString &fileTypeSTR,
                const TKVReportProgress *progress = nullptr);
// The ReportFileTypeSTR of the entry whose Description is exactly description; empty when none.
QString DescriptionToFileTypeStr(const QString &description);
// The FileExtension of the entry whose ReportFileTypeSTR is exactly fileTypeSTR; empty when none.
QString FileTypeSTRToFileExtension(const QString &fileTypeSTR);
// The choices of the save dialog, one per entry in list order, each naming
// its extension in both letter cases: "Excel (*.XLSX *.xlsx)".
QStringList SaveDialogFilters();
// fileName followed by "." and extension, unless it already ends with that
// extension in any letter case.
QString AddExtension(const QString &fileName, const QString &extension);
} // namespace TKVReportLib
