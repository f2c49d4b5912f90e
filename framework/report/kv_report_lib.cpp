/*
 * Holds the table of the four output types and writes a report document to a file of one of them.
 * The type string ties the functions together: a description is mapped to it, SaveToFile picks the
 * writer by it, and the extension is looked up from it. The PDF is drawn from the laid-out pages,
 * while the other three writers take the document itself.
 */
#include "framework/report/kv_report_lib.h"

#include "framework/report/kv_report_export.h"
#include "framework/report/kv_report_render.h"
#include "framework/system/kv_exception.h"

TReportFileTypeList::TReportFileTypeList()
{
    auto add = [this](TKVReportFileType type, const char *description, const char *typeStr, const char *extension) {
        TReportFileType item;
        item.ReportFileType = type;
        item.Description = QString::fromUtf8(description);
        item.ReportFileTypeSTR = QString::fromUtf8(typeStr);
        item.FileExtension = QString::fromUtf8(extension);
        m_items.push_back(item);
    };
    // Upper-cased, the third value has to equal one of the names SaveToFile tests: "XLSReport"
    // matches there as "XLSREPORT". An entry without such a branch would be listed, but exporting
    // it would raise the error.
    add(TKVReportFileType::rftPDF, "PDF", "PDF", "PDF");
    // The spreadsheet and the word-processor document are Office Open XML
    // files: their extension says so, so that the programs that open them give
    // no format warning.
    add(TKVReportFileType::rftXLS, "Excel", "XLSReport", "XLSX");
    add(TKVReportFileType::rftHTML, "HTML", "HTMLFile", "HTML");
    add(TKVReportFileType::rftDOC, "Word", "DOC", "DOCX");
}

bool TKVReportLib::SaveToFile(const TKVReportDocument &report,
                              const QString &fileName,
                              const QString &fileTypeSTR,
                              const TKVReportProgress *progress)
{
    // Letter case is ignored here, unlike in the two lookups below: "pdf" exports, yet
    // FileTypeSTRToFileExtension finds no extension for it.
    const QString type = fileTypeSTR.toUpper();
    // The pages are built again from the start, as for the preview, so the
    // export runs the same progress events.
    const TKVReportPages pages = KVReportPrepare(report, progress);
    // The type is tested only after the layout, so an unknown one raises its error when the
    // progress events have already run.
    if (type == QLatin1String("PDF"))
        KVReportRender::SavePdf(pages, fileName, report.Name.isEmpty() ? report.Title : report.Name);
    else if (type == QLatin1String("XLSREPORT"))
        KVReportExport::SaveXlsx(report, fileName);
    else if (type == QLatin1String("HTMLFILE"))
        KVReportExport::SaveHtml(report, fileName);
    else if (type == QLatin1String("DOC"))
        KVReportExport::SaveDocx(report, fileName);
    else
        throw EKVError(QStringLiteral("Tipo de arquivo de relatório desconhecido: \"") + fileTypeSTR +
                       QStringLiteral("\"."));
    return true;
}

QString TKVReportLib::DescriptionToFileTypeStr(const QString &description)
{
    const TReportFileTypeList list;
    for (const TReportFileType &t : list.Items())
        if (t.Description == description)
            return t.ReportFileTypeSTR;
    return QString();
}

QString TKVReportLib::FileTypeSTRToFileExtension(const QString &fileTypeSTR)
{
    const TReportFileTypeList list;
    for (const TReportFileType &t : list.Items())
        if (t.ReportFileTypeSTR == fileTypeSTR)
            return t.FileExtension;
    return QString();
}

QStringList TKVReportLib::SaveDialogFilters()
{
    const TReportFileTypeList list;
    QStringList filters;
    for (const TReportFileType &t : list.Items())
        filters << t.Description + QStringLiteral(" (*.") + t.FileExtension + QStringLiteral(" *.") +
                       t.FileExtension.toLower() + QLatin1Char(')');
    return filters;
}

QString TKVReportLib::AddExtension(const QString &fileName, const QString &extension)
{
    // An empty extension adds nothing, not even the dot. With "PDF", "sales.pdf" stays as it is,
    // "sales" becomes "sales.PDF" and "sales.txt" becomes "sales.txt.PDF", since a different
    // extension is kept.
    if (extension.isEmpty() || fileName.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
        return fileName;
    return fileName + QLatin1Char('.') + extension;
}
