/*
 * Turns an alert list into a report document without printing anything itself. It fills the header
 * from the application's name and version and the caller's title and time, then walks the alerts
 * once, adding a table row and counting the kind in the same pass. The counts end up in the
 * summary, so an empty list still gives a document, with both totals at zero.
 */
#include "framework/report/kv_report_alert_list.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"

#include <QDateTime>

TKVReportDocument KVReportAlertList::Build(const TKVAlertList &list,
                                           const QString &reportTitle,
                                           const QDateTime &printed,
                                           const TPictures *pictures)
{
    const TKVApplication *app = TKVApplication::GetInstance();
    TKVReportDocument doc;
    doc.Name = QStringLiteral("Erros e Avisos");
    doc.Page.MarginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    // The bracketed page tokens stay in the text as they are, because the number of pages is not
    // known while the document is being built.
    doc.Header.Lines = {
        // clang-format off
        {app->ProductName(), QStringLiteral("Erros e Avisos"), printed.toString(QStringLiteral("dd/MM/yyyy")), true, 9},
        {QStringLiteral("Versão Aplicativo: ") + app->ProductVersion(), reportTitle,
         printed.toString(QStringLiteral("HH:mm:ss")), false, 8},
        {QString(), QString(), QStringLiteral("Páginas [Page#] de [TotalPages#]"), false, 8},
        // clang-format on
    };
    // Index 1 is the line that carries reportTitle; if the header lines are reordered, this index
    // must follow.
    doc.Header.Lines[1].Bold = true;
    TKVReportTable table;
    table.Columns = {TKVReportColumn::Text(QStringLiteral("Tipo"), 1),
                     TKVReportColumn::Text(QStringLiteral("Descrição do Erro"), 9, true)};
    // The picture column goes in front of the other two, and each row below prepends its picture
    // under the same condition. Both must change together, or the values shift against their
    // columns.
    if (pictures)
        table.Columns.insert(table.Columns.begin(), TKVReportColumn::Picture(QString(), 0.3, 9));
    qint64 errors = 0, warnings = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TKVAlert &alert = list.At(i);
        // Whatever is not an error is labelled and counted as a warning, so the two totals add up
        // to list.Count().
        const bool isError = alert.AlertType == TAlertType::atError;
        (isError ? errors : warnings) += 1;
        QVariantList values{isError ? QStringLiteral("Erro") : QStringLiteral("Aviso"), alert.Text};
        if (pictures)
            values.prepend(isError ? pictures->Error : pictures->Warning);
        table.AddRow(values);
    }
    // The table is copied into the part, so its rows must be complete by now.
    doc.AddPart().Items.push_back(table);
    TKVReportFields totals;
    totals.PerLine = 2;
    totals.LabelShare = 0.5;
    totals.Fields = {{QStringLiteral("Total Erro(s):"), KVReportFormat::FormatInteger(errors)},
                     {QStringLiteral("Total Aviso(s):"), KVReportFormat::FormatInteger(warnings)}};
    doc.Summary.push_back(totals);
    return doc;
}
