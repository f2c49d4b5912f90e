/*
 * Checks the report engine from the formatting of one cell, through page layout, to the exported
 * files. Several tests share a sample document whose sums can be worked out in whole hundredths.
 * KVReportPrepare turns a document into pages that are inspected as bands and boxes.
 * TKVReportLib::SaveToFile writes a file that is then read back: by pdftotext, by the program's
 * own spreadsheet reader, as plain text, or by opening the zip and its XML. Each export test works
 * in a temporary folder of its own.
 */
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/report/kv_report_export.h"
#include "framework/report/kv_report_layout.h"
#include "framework/report/kv_report_lib.h"
#include "framework/report/kv_report_render.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <map>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>

namespace report_engine_test {

using diops::test::TempFolder;

namespace {

// Three groups of 50 accounts; amounts as exact decimal text "g.cc" so that the
// sums are known: group g holds 50 rows of (100*g + i/100).
constexpr int kGroups = 3;
// May not exceed 100, because the row index is written as two decimals of the amount. The expected
// count of three pages depends on it as well.
constexpr int kRowsPerGroup = 50;

// Group 2, row 7 gives "200.07". Without the padding it would be "200.7", which is 70 hundredths
// and not 7, and the sums of groupCents would no longer match.
QString amountText(int group, int i)
{
    return QStringLiteral("%1.%2").arg(100 * group).arg(i, 2, 10, QLatin1Char('0'));
}

TKVReportDocument sampleReport()
{
    TKVReportDocument doc;
    doc.Name = QStringLiteral("Balancete de teste");
    doc.Header.Frame = true;
    doc.Header.Lines = {
        // clang-format off
        {QStringLiteral("DIOPS"), QStringLiteral("BALANCETE TRIMESTRAL"), QStringLiteral("15/12/2026"), true, 9},
        {QStringLiteral("Versão: 4.7.6.1"), QStringLiteral("Operadora Exemplo"), QStringLiteral("10:00:00"), false, 8},
        {QStringLiteral("Registro ANS: 12345-6"), QStringLiteral("Competência: 2023T4"),
         QStringLiteral("Páginas [Page#] de [TotalPages#]"), false, 8},
        // clang-format on
    };
    doc.Title = QStringLiteral("Saldos por grupo");
    TKVReportPart &part = doc.AddPart();
    TKVReportTable table;
    // In Text the last flag lets a long cell wrap. In Number the values after the width are the
    // decimals and whether the column is summed, so Saldo Final and Qtde appear in the group
    // footers and in the total.
    table.Columns = {TKVReportColumn::Text(QStringLiteral("Grupo"), 1),
                     TKVReportColumn::Text(QStringLiteral("Conta"), 2),
                     TKVReportColumn::Text(QStringLiteral("Descrição"), 5, true),
                     TKVReportColumn::Number(QStringLiteral("Saldo Final"), 2, 2, true),
                     TKVReportColumn::Number(QStringLiteral("Qtde"), 1, 0, true)};
    // Rows are grouped by the value in column 0, which also replaces %1 in the header and footer
    // texts: "Grupo A", "Total do grupo A".
    table.GroupColumn = 0;
    table.GroupHeader = QStringLiteral("Grupo %1");
    table.GroupFooter = QStringLiteral("Total do grupo %1");
    table.ShowTotal = true;
    // The rows are added group by group, A then B then C. Qtde is 1 in each row, so its sum is the
    // number of rows: 50 for a group and 150 for the report.
    for (int g = 1; g <= kGroups; ++g)
        for (int i = 0; i < kRowsPerGroup; ++i)
            table.AddRow({QString(QChar(u'A' + g - 1)),
                          QStringLiteral("%1.%2").arg(g).arg(i, 3, 10, QLatin1Char('0')),
                          QStringLiteral("Conta número %1 do grupo %2").arg(i).arg(g),
                          amountText(g, i),
                          qlonglong(1)});
    part.Items.push_back(table);
    return doc;
}

// Sum of group g in hundredths.
qint64 groupCents(int g)
{
    // Added up in integers, so no rounding can creep into the expected sums. For group 1 this is
    // 50 * 10000 + (0 + 1 + ... + 49) = 500000 + 1225 = 501225, that is 5.012,25.
    qint64 cents = 0;
    for (int i = 0; i < kRowsPerGroup; ++i)
        cents += 10000 * g + i;
    return cents;
}

// The raw value of TKVCurrency counts ten-thousandths, so hundredths are multiplied by 100 first:
// 501225 becomes 50122500 and prints as 5.012,25.
QString centsText(qint64 cents) { return TKVCurrency::FromRaw(cents * 100).ToString(2); }

// A file that is no zip, a missing entry and an entry that cannot be opened all give an empty
// result, so callers have to check for emptiness or for an XML error.
QByteArray zipEntry(const QString &zipFile, const QString &name)
{
    QuaZip zip(zipFile);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return QByteArray();
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    // With -layout the cells of a printed line stay on one line of text, and "-" sends the text to
    // standard output. If the program cannot be started the result is empty and the callers'
    // checks fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(ReportFormat, CellValuesAreExactAndFormatted)
{
    struct Case {
        QVariant value;
        int decimals;
        const char *text;
    };
    // An amount given as text may use a decimal point or the Brazilian form with a decimal comma;
    // both print with points for thousands and a comma for decimals. 2.345 comes out as 2,34, not
    // 2,35. A null value prints as nothing, and a text that is no number is printed unchanged.
    const Case cases[] = {
        {QStringLiteral("1234.56"), 2, "1.234,56"},
        {QStringLiteral("1.234,5"), 2, "1.234,50"},
        {QStringLiteral("-0.5"), 2, "-0,50"},
        {qlonglong(1234567), 0, "1.234.567"},
        {QStringLiteral("2.345"), 2, "2,34"},
        {0.1, 2, "0,10"},
        {QVariant(), 2, ""},
        {QStringLiteral("n/d"), 2, "n/d"},
    };
    const TKVReportColumn column = TKVReportColumn::Number(QStringLiteral("Valor"), 1);
    for (const Case &c : cases) {
        // Works on a copy, so the decimals of one case do not carry over to the next.
        TKVReportColumn col = column;
        col.Decimals = c.decimals;
        EXPECT_EQ(KVReportFormat::FormatValue(col, c.value), QString::fromUtf8(c.text))
            << c.value.toString().toStdString();
    }
    TKVCurrency amount;
    // Failure is told by the return value; the leading digits of "12a" are not taken as 12.
    EXPECT_FALSE(KVReportFormat::ToCurrency(QStringLiteral("12a"), amount));
    const TKVReportColumn date = TKVReportColumn::Date(QStringLiteral("Data"), 1);
    // A date column takes a real date and a text in year-month-day form alike, and prints both
    // with the day first.
    EXPECT_EQ(KVReportFormat::FormatValue(date, QDate(2024, 2, 29)), QStringLiteral("29/02/2024"));
    EXPECT_EQ(KVReportFormat::FormatValue(date, QStringLiteral("2024-02-29")), QStringLiteral("29/02/2024"));
    EXPECT_EQ(KVReportFormat::FormatInteger(1234), QStringLiteral("1.234"));
}

TEST(ReportLayout, SampleWithGroupsHasThreePagesHeadersAndSums)
{
    std::vector<int> built;
    int started = 0, stopped = 0;
    // The callbacks record how the layout reports its progress: Started and Stopped run once each,
    // and PageBuilt gets page numbers counted from 1, although Pages is indexed from 0.
    TKVReportProgress progress;
    progress.Started = [&] { ++started; };
    progress.PageBuilt = [&](int page) { built.push_back(page); };
    progress.Stopped = [&] { ++stopped; };

    const TKVReportPages pages = KVReportPrepare(sampleReport(), &progress);
    // Guards the indexes used below. The count follows from 150 rows plus header, captions and
    // group lines, so a change to the sample can move it.
    ASSERT_EQ(pages.Count(), 3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(built, (std::vector<int>{1, 2, 3}));

    for (int p = 0; p < 3; ++p) {
        const auto &page = pages.Pages[size_t(p)];
        // Guards the [0] on the next line.
        ASSERT_EQ(page.BandsOf(QStringLiteral("header")).size(), 1);
        EXPECT_TRUE(page.BandsOf(QStringLiteral("header"))[0].contains(QStringLiteral("Páginas %1 de 3").arg(p + 1)))
            << page.Text().toStdString();
        // The column captions head every page the table runs on.
        EXPECT_EQ(page.Bands[1].Kind, p == 0 ? QStringLiteral("title") : QStringLiteral("captions"));
        // The page header is band 0. On the first page the title comes next and pushes the
        // captions further down, which is why that page expects another kind in band 1.
        EXPECT_EQ(page.BandsOf(QStringLiteral("captions")).size(), 1);
    }
    EXPECT_EQ(pages.Pages[0].BandsOf(QStringLiteral("title")), QStringList{QStringLiteral("Saldos por grupo")});
    EXPECT_EQ(pages.Pages[0].BandsOf(QStringLiteral("captions"))[0],
              QStringLiteral("Grupo | Conta | Descrição | Saldo Final | Qtde"));

    QStringList footers, headers;
    // Collected over all the pages, because a group may start on one page and end on a later one;
    // even then it must give a single footer.
    for (const auto &page : pages.Pages) {
        footers << page.BandsOf(QStringLiteral("group-footer"));
        headers << page.BandsOf(QStringLiteral("group-header"));
    }
    ASSERT_EQ(footers.size(), kGroups);
    qint64 all = 0;
    for (int g = 1; g <= kGroups; ++g) {
        const QString letter(QChar(u'A' + g - 1));
        EXPECT_EQ(headers[g - 1], QStringLiteral("Grupo ") + letter);
        // The label takes the place of the columns that are not summed, and the sums follow. Group
        // 1 reads "Total do grupo A | 5.012,25 | 50".
        EXPECT_EQ(footers[g - 1], QStringLiteral("Total do grupo %1 | %2 | 50").arg(letter, centsText(groupCents(g))));
        all += groupCents(g);
    }
    // 501225 + 1001225 + 1501225 = 3003675 hundredths, so the line on the last page reads "Total
    // Geral | 30.036,75 | 150".
    EXPECT_EQ(pages.Pages[2].BandsOf(QStringLiteral("total")),
              QStringList{QStringLiteral("Total Geral | %1 | 150").arg(centsText(all))});
    // Find ignores case and returns the index of the page counted from 0, or -1 when the text is
    // on no page.
    EXPECT_EQ(pages.Find(QStringLiteral("total do grupo c")), 2);
    EXPECT_EQ(pages.Find(QStringLiteral("não existe")), -1);
}

TEST(ReportLayout, RowRulesDetailsAndConditionalNewPages)
{
    TKVReportDocument doc;
    TKVReportPart &first = doc.AddPart(QStringLiteral("IMÓVEIS"));
    TKVReportTable table;
    table.Columns = {TKVReportColumn::Text(QStringLiteral("Código"), 1),
                     TKVReportColumn::Text(QStringLiteral("Descrição"), 3),
                     TKVReportColumn::Number(QStringLiteral("Valor"), 1, 2, true),
                     TKVReportColumn::Date(QStringLiteral("Data"), 1)};
    // The span starts at column 0 and covers two columns. It prints as an extra caption line above
    // the normal one, with the remaining columns left empty.
    table.CaptionSpans = {{QStringLiteral("Identificação"), 0, 2}};
    // clang-format off
    table.AddRow(
        {QStringLiteral("A00"), QStringLiteral("Total do grupo"), QStringLiteral("10.00"), QDate(2023, 12, 31)});
    // The amount is a double here and a text in the row above, the date a text here and a QDate
    // there; the column decides how they print.
    table.AddRow({QStringLiteral("A01"), QStringLiteral("Linha comum"), 2.5, QStringLiteral("2023-01-05")});
    table.AddRow({QStringLiteral("X99"), QStringLiteral("Linha oculta"), 1000, QVariant()});
    // clang-format on
    auto detail = std::make_shared<TKVReportTable>();
    detail->Columns = {TKVReportColumn::Text(QStringLiteral("Tipo"), 1),
                       TKVReportColumn::Number(QStringLiteral("Parcela"), 1)};
    detail->AddRow({QStringLiteral("IRPJ"), QStringLiteral("3.10")});
    table.Rows[1].Detail = detail;
    // A detail table without rows prints nothing, not even its captions: "Tipo | Parcela" is
    // expected just once, from the detail of the second row.
    auto emptyDetail = std::make_shared<TKVReportTable>();
    emptyDetail->Columns = detail->Columns;
    table.Rows[0].Detail = emptyDetail;
    // The rule changes the row it is given. It sets all three properties on each call, so the
    // outcome depends on the code alone: A00 is bold and shaded, A01 is plain and X99 is hidden.
    // An invalid QColor stands for no shade.
    table.RowRule = [](TKVReportRow &row) {
        const QString code = row.Values.value(0).toString();
        row.Visible = code != QLatin1String("X99");
        row.Bold = code.endsWith(QLatin1String("00"));
        row.Shade = row.Bold ? QColor(200, 220, 255) : QColor();
    };
    table.ShowTotal = true;
    first.Items.push_back(table);
    // AfterRows moves the part to a new page because rows were printed before it. The part marked
    // Never then follows on that same page, which makes two pages in all.
    doc.AddPart(QStringLiteral("INVESTIMENTOS"), TKVReportNewPage::AfterRows)
        .Items.push_back(TKVReportFields{{{QStringLiteral("Código Ativo:"), QStringLiteral("XPTO11")}}, 2});
    doc.AddPart(QStringLiteral("SEM QUEBRA"), TKVReportNewPage::Never)
        .Items.push_back(TKVReportText{QStringLiteral("Nota final"), TKVReportAlign::Left, false, 8, QColor(), false});

    const TKVReportPages pages = KVReportPrepare(doc);
    ASSERT_EQ(pages.Count(), 2);
    const auto &p1 = pages.Pages[0];
    EXPECT_EQ(p1.BandsOf(QStringLiteral("part")), QStringList{QStringLiteral("IMÓVEIS")});
    EXPECT_EQ(p1.BandsOf(QStringLiteral("captions")),
              (QStringList{QStringLiteral("Identificação |  | "),
                           QStringLiteral("Código | Descrição | Valor | Data"),
                           QStringLiteral("Tipo | Parcela")}));
    // The rows of a detail table have the same band kind as the main rows and come directly after
    // the row they belong to.
    EXPECT_EQ(p1.BandsOf(QStringLiteral("row")),
              (QStringList{QStringLiteral("A00 | Total do grupo | 10,00 | 31/12/2023"),
                           QStringLiteral("A01 | Linha comum | 2,50 | 05/01/2023"),
                           QStringLiteral("IRPJ | 3,10")}));
    // A hidden row is not summed: 10,00 + 2,50 = 12,50, whereas the 1000 of X99 would have made it
    // 1.012,50. The detail amount of 3,10 is not added either.
    EXPECT_EQ(p1.BandsOf(QStringLiteral("total")), QStringList{QStringLiteral("Total Geral | 12,50 | ")});
    EXPECT_EQ(pages.Pages[1].BandsOf(QStringLiteral("part")),
              (QStringList{QStringLiteral("INVESTIMENTOS"), QStringLiteral("SEM QUEBRA")}));
    EXPECT_EQ(pages.Pages[1].BandsOf(QStringLiteral("fields")), QStringList{QStringLiteral("Código Ativo: | XPTO11")});

    // The bold, shaded row: its cells print bold over a filled background.
    bool boldCell = false, shaded = false;
    // The text of a band says nothing about its looks, so bold and fill are read from the boxes.
    // One matching box is enough for each flag.
    for (const TKVReportBox &box : p1.Boxes) {
        boldCell |= box.Text == QLatin1String("Total do grupo") && box.Bold;
        shaded |= box.Fill == QColor(200, 220, 255);
    }
    EXPECT_TRUE(boldCell);
    EXPECT_TRUE(shaded);

    // Without any row before it, an AfterRows part stays on the same page.
    doc.Parts[0].Items.clear();
    EXPECT_EQ(KVReportPrepare(doc).Count(), 1);
    // Always breaks even when no row came before, so the emptied first part keeps page 1 and the
    // others move to page 2.
    doc.Parts[1].NewPage = TKVReportNewPage::Always;
    EXPECT_EQ(KVReportPrepare(doc).Count(), 2);
}

TEST(ReportLayout, LandscapePageAndWrappedCellsGrow)
{
    TKVReportDocument doc;
    doc.Page.Orientation = QPageLayout::Landscape;
    TKVReportTable table;
    // The wrapping column has width 1 against 5, so the forty words of the first row need many
    // lines.
    table.Columns = {TKVReportColumn::Text(QStringLiteral("Texto"), 1, true),
                     TKVReportColumn::Text(QStringLiteral("Curto"), 5)};
    table.AddRow({QStringLiteral("palavra ").repeated(40), QStringLiteral("x")});
    table.AddRow({QStringLiteral("uma"), QStringLiteral("y")});
    doc.AddPart().Items.push_back(table);
    const TKVReportPages pages = KVReportPrepare(doc);
    EXPECT_GT(pages.PageSize.width(), pages.PageSize.height());
    double tall = 0, single = 0;
    // "x" and "y" are short cells beside the wrapping column. A cell is as tall as its row, so the
    // height of "x" shows how far the wrapped text stretched its row, and "y" gives the height of
    // a single line.
    for (const TKVReportBox &box : pages.Pages[0].Boxes) {
        if (box.Text == QLatin1String("x"))
            tall = box.Rect.height();
        if (box.Text == QLatin1String("y"))
            single = box.Rect.height();
    }
    EXPECT_GT(tall, 3 * single);
}

TEST(ReportLib, FileTypesAndExtensions)
{
    const TReportFileTypeList list;
    // Guards the loop, which asks for four entries by index.
    ASSERT_EQ(list.Count(), 4);
    // The spreadsheet and the word-processor document carry the extension of
    // their content; the type names stay.
    const char *expected[4][3] = {
        {"PDF", "PDF", "PDF"}, {"Excel", "XLSReport", "XLSX"}, {"HTML", "HTMLFile", "HTML"}, {"Word", "DOC", "DOCX"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.At(i).Description, QLatin1String(expected[i][0]));
        EXPECT_EQ(list.At(i).ReportFileTypeSTR, QLatin1String(expected[i][1]));
        EXPECT_EQ(list.At(i).FileExtension, QLatin1String(expected[i][2]));
    }
    EXPECT_EQ(list.At(1).ReportFileType, TKVReportFileType::rftXLS);
    EXPECT_EQ(TKVReportLib::DescriptionToFileTypeStr(QStringLiteral("Excel")), QStringLiteral("XLSReport"));
    // Both lookups tell upper from lower case and answer an unknown name with an empty text, not
    // with an error.
    EXPECT_EQ(TKVReportLib::DescriptionToFileTypeStr(QStringLiteral("excel")), QString());
    EXPECT_EQ(TKVReportLib::FileTypeSTRToFileExtension(QStringLiteral("HTMLFile")), QStringLiteral("HTML"));
    EXPECT_EQ(TKVReportLib::FileTypeSTRToFileExtension(QStringLiteral("htmlfile")), QString());
    EXPECT_EQ(TKVReportLib::FileTypeSTRToFileExtension(QStringLiteral("XLSReport")), QStringLiteral("XLSX"));
    EXPECT_EQ(TKVReportLib::FileTypeSTRToFileExtension(QStringLiteral("DOC")), QStringLiteral("DOCX"));
    // The filters follow the order of the type list. Both spellings of the extension are given,
    // since a file dialog on a case-sensitive file system would otherwise miss one of them.
    EXPECT_EQ(TKVReportLib::SaveDialogFilters(),
              (QStringList{QStringLiteral("PDF (*.PDF *.pdf)"),
                           QStringLiteral("Excel (*.XLSX *.xlsx)"),
                           QStringLiteral("HTML (*.HTML *.html)"),
                           QStringLiteral("Word (*.DOCX *.docx)")}));

    // The extension is added unless the name already ends in a point and that extension, ignoring
    // case. It is compared as a whole, so "x.xlsx" with XLS becomes "x.xlsx.XLS". An added
    // extension is written just as it was passed.
    const char *names[][3] = {{"balancete", "DOC", "balancete.DOC"},
                              {"x.xls", "XLS", "x.xls"},
                              {"x.XLS", "XLS", "x.XLS"},
                              {"x.xlsx", "XLS", "x.xlsx.XLS"},
                              {"relatorio.pdf", "PDF", "relatorio.pdf"},
                              {"a.html.txt", "HTML", "a.html.txt.HTML"},
                              {"balancete", "XLSX", "balancete.XLSX"},
                              {"x.xlsx", "XLSX", "x.xlsx"},
                              {"x.xls", "XLSX", "x.xls.XLSX"},
                              {"carta.Docx", "DOCX", "carta.Docx"}};
    for (const auto &n : names)
        EXPECT_EQ(TKVReportLib::AddExtension(QString::fromUtf8(n[0]), QString::fromUtf8(n[1])),
                  QString::fromUtf8(n[2]));
}

TEST(ReportExport, PdfHoldsCaptionsTotalsAndPageCount)
{
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("balancete.PDF"));
    // SaveToFile accepts the type in lower case, unlike the lookup by type name in the test above.
    ASSERT_TRUE(TKVReportLib::SaveToFile(sampleReport(), file, QStringLiteral("pdf")));
    const QString text = pdfText(file);
    for (const QString &expected : {QStringLiteral("Saldo Final"),
                                    QStringLiteral("Descrição"),
                                    QStringLiteral("Páginas 1 de 3"),
                                    QStringLiteral("Páginas 3 de 3"),
                                    QStringLiteral("Total do grupo B"),
                                    centsText(groupCents(2)),
                                    QStringLiteral("Total Geral"),
                                    centsText(groupCents(1) + groupCents(2) + groupCents(3))})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // pdftotext ends each page with a form feed, so three of them mean three pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3);
    // Nothing but the target is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("balancete.PDF")});
}

TEST(ReportExport, XlsxKeepsNumbersAsNumbers)
{
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("x.xls"));
    // The type argument decides the content and the name is used as given: this is a workbook in
    // the XLSX format in a file ending in .xls, and the reader still opens it.
    ASSERT_TRUE(TKVReportLib::SaveToFile(sampleReport(), file, QStringLiteral("XLSReport")));
    const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(file);
    // Finds the first row whose first cell is exactly the text, or null. The pointer leads into
    // rows, so that list must stay unchanged while it is in use.
    auto rowStarting = [&](const QString &text) -> const TKVSheetRow * {
        for (const TKVSheetRow &row : rows)
            if (KVSpreadsheet::CellText(row, 0) == text)
                return &row;
        return nullptr;
    };
    // Header lines without the page count, then the table, all readable.
    EXPECT_EQ(KVSpreadsheet::CellText(rows.value(0), 1), QStringLiteral("BALANCETE TRIMESTRAL"));
    for (const TKVSheetRow &row : rows)
        for (const TKVSheetCell &cell : row)
            EXPECT_FALSE(cell.Value.contains(QStringLiteral("Páginas")));
    const TKVSheetRow *captions = rowStarting(QStringLiteral("Grupo"));
    ASSERT_NE(captions, nullptr);
    EXPECT_EQ(KVSpreadsheet::CellText(*captions, 3), QStringLiteral("Saldo Final"));

    // The first row with "C" in its first cell is row 0 of group 3, with the amount 300.00. The
    // cell must hold the number 300 and not the printed text.
    const TKVSheetRow *detail = rowStarting(QStringLiteral("C"));
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->value(3).Kind, TKVCellKind::ckNumber);
    EXPECT_EQ(detail->value(3).Number, 300.0);
    EXPECT_EQ(detail->value(4).Kind, TKVCellKind::ckNumber);

    const TKVSheetRow *groupB = rowStarting(QStringLiteral("Total do grupo B"));
    ASSERT_NE(groupB, nullptr);
    // The sums stand under their columns.
    ASSERT_EQ(groupB->value(3).Kind, TKVCellKind::ckNumber);
    // 1001225 / 100 = 10012.25, which a double holds exactly, so no tolerance is needed.
    EXPECT_EQ(groupB->value(3).Number, double(groupCents(2)) / 100.0);
    const TKVSheetRow *total = rowStarting(QStringLiteral("Total Geral"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->value(4).Number, 150.0);
}

TEST(ReportExport, XlsxDatesAreDatesShownDayMonthYear)
{
    TKVReportDocument doc;
    TKVReportTable table;
    table.Columns = {TKVReportColumn::Text(QStringLiteral("Tributo"), 2),
                     TKVReportColumn::Date(QStringLiteral("Competência"), 1),
                     TKVReportColumn::Date(QStringLiteral("Adesão"), 1)};
    // The third column starts as a date column and is switched to date and time here, together
    // with its display format.
    table.Columns[2].Format = TKVReportFormat::DateTime;
    table.Columns[2].DateFormat = QStringLiteral("dd/MM/yyyy HH:mm");
    // The three rows cover real date values, a date given as text beside a null, and a text that
    // is no date beside an empty one.
    table.AddRow({QStringLiteral("IR"), QDate(2024, 2, 29), QDateTime(QDate(2023, 12, 31), QTime(18, 0))});
    table.AddRow({QStringLiteral("PIS"), QStringLiteral("2023-01-05"), QVariant()});
    table.AddRow({QStringLiteral("ISS"), QStringLiteral("sem data"), QString()});
    doc.AddPart().Items.push_back(table);
    doc.AddPart().Items.push_back(
        TKVReportFields{{TKVReportField::Date(QStringLiteral("Data Venda:"), QDate(2020, 7, 1))}, 1});
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("datas.XLSX"));
    ASSERT_TRUE(TKVReportLib::SaveToFile(doc, file, QStringLiteral("XLSReport")));

    // The sheet's cells: a date is a number (days since 30/12/1899) in a date format.
    std::map<QString, std::pair<QString, QString>> cells; // reference -> type, value
    std::map<QString, QString> styles;                    // reference -> style index
    // The sheet's XML is read directly, because cell type and style index have to be checked as
    // they are stored.
    QXmlStreamReader sheet(zipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        sheet.readNext();
        // In a cell element r is the reference, such as B2, t the type and s the index of the cell
        // format. A number may leave the type out, which is why dates are expected with an empty
        // type below. The attributes are taken before the reader moves on to the value inside.
        if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            const QString ref = sheet.attributes().value(QLatin1String("r")).toString();
            const QString type = sheet.attributes().value(QLatin1String("t")).toString();
            styles[ref] = sheet.attributes().value(QLatin1String("s")).toString();
            sheet.readNextStartElement();
            cells[ref] = {type, sheet.readElementText()};
        }
    }
    ASSERT_FALSE(sheet.hasError());
    EXPECT_EQ(cells[QStringLiteral("B2")], std::make_pair(QString(), QStringLiteral("45351")));
    // 31/12/2023 is day 45291, and 18:00 is three quarters of a day, hence .75.
    EXPECT_EQ(cells[QStringLiteral("C2")], std::make_pair(QString(), QStringLiteral("45291.75000000")));
    EXPECT_EQ(cells[QStringLiteral("B3")], std::make_pair(QString(), QStringLiteral("44931")));
    EXPECT_EQ(cells[QStringLiteral("B4")].first, QStringLiteral("s")); // no date: its text
    // Row 1 holds the captions and rows 2 to 4 the table, so the field of the second part lands in
    // row 5, its label in column A and its value in B.
    EXPECT_EQ(cells[QStringLiteral("B5")], std::make_pair(QString(), QStringLiteral("44013")));

    // Their formats: day, month and year; with hours and minutes for the date and time.
    std::map<QString, QString> codes; // numFmtId -> formatCode
    std::vector<QString> formatOf;    // cell format index -> numFmtId
    QXmlStreamReader xml(zipEntry(file, QStringLiteral("xl/styles.xml")));
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            codes[xml.attributes().value(QLatin1String("numFmtId")).toString()] =
                xml.attributes().value(QLatin1String("formatCode")).toString();
        // Elements named xf also occur in another list of the styles file, but a cell's style
        // index counts those inside cellXfs. This line switches the flag on at the opening tag and
        // off at the closing one.
        if (xml.name() == QLatin1String("cellXfs"))
            inCellFormats = xml.isStartElement();
        if (inCellFormats && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            formatOf.push_back(xml.attributes().value(QLatin1String("numFmtId")).toString());
    }
    ASSERT_FALSE(xml.hasError());
    // Follows a cell to its style index, from there to the number format id and then to the format
    // code. An index out of range throws, while an id without a code gives an empty text.
    const auto codeOf = [&](const QString &ref) { return codes[formatOf.at(styles[ref].toUInt())]; };
    EXPECT_EQ(codeOf(QStringLiteral("B2")), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(codeOf(QStringLiteral("C2")), QStringLiteral("dd/mm/yyyy hh:mm"));
    EXPECT_EQ(codeOf(QStringLiteral("B5")), QStringLiteral("dd/mm/yyyy"));

    // The program's own reader takes them as dates.
    const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(file);
    // Guards rows[1], which is sheet row 2, the first one below the captions.
    ASSERT_GE(rows.size(), 2);
    EXPECT_TRUE(rows[1].value(1).IsDate);
    EXPECT_EQ(rows[1].value(1).Number, 45351.0);
}

TEST(ReportExport, DocxIsAZipWithTheTableText)
{
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("balancete.DOC"));
    ASSERT_TRUE(TKVReportLib::SaveToFile(sampleReport(), file, QStringLiteral("DOC")));
    // The DOC type gives a zip in the DOCX format even under a .DOC name, with the body text in
    // this entry.
    const QByteArray document = zipEntry(file, QStringLiteral("word/document.xml"));
    ASSERT_FALSE(document.isEmpty());
    // Besides the body, the package needs its list of content types and the relationship files
    // that lead to the body and the header.
    for (const QString &name : {QStringLiteral("[Content_Types].xml"),
                                QStringLiteral("_rels/.rels"),
                                QStringLiteral("word/_rels/document.xml.rels"),
                                QStringLiteral("word/header1.xml")})
        EXPECT_FALSE(zipEntry(file, name).isEmpty()) << name.toStdString();
    QXmlStreamReader xml(document);
    QStringList texts;
    int tables = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // name() leaves out the namespace prefix, so this matches w:tbl, and the t below matches
        // w:t.
        if (xml.isStartElement() && xml.name() == QLatin1String("tbl"))
            ++tables;
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            texts << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The three groups, with their headers, footers and the total, make up a single table.
    EXPECT_EQ(tables, 1);
    // The list is searched for whole entries, so each text must be a piece of its own in the
    // document. "1.049" is the last account of group 1.
    for (const QString &expected : {QStringLiteral("Conta"),
                                    QStringLiteral("Saldo Final"),
                                    QStringLiteral("1.049"),
                                    QStringLiteral("Total do grupo C"),
                                    centsText(groupCents(3))})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // The page count in the header is a NUMPAGES field, which the word processor works out when it
    // shows the document.
    EXPECT_TRUE(zipEntry(file, QStringLiteral("word/header1.xml")).contains("NUMPAGES"));
}

TEST(ReportExport, HtmlIsWrittenWithEscapedText)
{
    TempFolder dir;
    TKVReportDocument doc = sampleReport();
    // The title holds the four characters that must be escaped in HTML; unescaped, "<a>" would be
    // taken for a tag.
    doc.Title = QStringLiteral("Contas <a> & \"b\"");
    const QString file = dir.file(QStringLiteral("r.HTML"));
    ASSERT_TRUE(TKVReportLib::SaveToFile(doc, file, QStringLiteral("HTMLFile")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("Contas &lt;a&gt; &amp; &quot;b&quot;")));
    EXPECT_TRUE(html.contains(QStringLiteral("<th style=\"text-align:right\">Saldo Final</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Total do grupo A")));
    EXPECT_TRUE(html.contains(centsText(groupCents(1))));
    // The page marks of the header must not reach the file as raw text.
    EXPECT_FALSE(html.contains(QStringLiteral("[Page#]")));
}

TEST(ReportExport, FailuresRaiseAndKeepTheOldFile)
{
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("r.PDF"));
    {
        // The block closes the file at its end, so "old" is on disk before the exports start.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // An unknown type and, next, a folder that does not exist both raise an error; they do not
    // just return false.
    EXPECT_THROW(TKVReportLib::SaveToFile(sampleReport(), file, QStringLiteral("RTF")), EKVError);
    EXPECT_THROW(
        TKVReportLib::SaveToFile(sampleReport(), dir.file(QStringLiteral("sem/pasta.PDF")), QStringLiteral("PDF")),
        EKVError);
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Closed before the export and opened again by name afterwards, so the second read sees the
    // new file and not the old one.
    old.close();
    // A good export replaces it.
    ASSERT_TRUE(TKVReportLib::SaveToFile(sampleReport(), file, QStringLiteral("PDF")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_TRUE(old.readAll().startsWith("%PDF"));
}

} // namespace report_engine_test
