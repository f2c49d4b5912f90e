// No printed amount is cut: a column that cannot hold its widest text takes the
// room other columns leave, and what still does not fit prints smaller; never
// clipped, never over its neighbour, never over two lines, in the pages, the PDF
// and the word-processor and web exports.
#include "framework/report/kv_report_export.h"
#include "framework/report/kv_report_layout.h"
#include "framework/report/kv_report_lib.h"
#include "framework/report/kv_report_render.h"
#include "tests/support/test_report_fit.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>

namespace report_fit_test {

using diops::test::TempFolder;
using namespace diops::test::report;

namespace {

const QString kWidest = QStringLiteral("-999.999.999.999,99");
const QString kWidestValue = QStringLiteral("-999999999999.99");

// The trial balance's columns on an A4 page: account, description and four amounts.
TKVReportTable trialBalance(int rows)
{
    TKVReportTable table;
    table.Columns = {TKVReportColumn::Text(QStringLiteral("Conta"), 2),
                     TKVReportColumn::Text(QStringLiteral("Descrição"), 6, true),
                     TKVReportColumn::Number(QStringLiteral("Saldo Inicial"), 2, 2, true),
                     TKVReportColumn::Number(QStringLiteral("Débito"), 2),
                     TKVReportColumn::Number(QStringLiteral("Crédito"), 2),
                     TKVReportColumn::Number(QStringLiteral("Saldo Final"), 2)};
    for (int i = 0; i < rows; ++i)
        table.AddRow({QStringLiteral("1234567890123"),
                      QStringLiteral("CONTAS A RECEBER DE OPERAÇÕES ").repeated(3),
                      i % 2 ? QStringLiteral("999999999999.99") : kWidestValue,
                      QStringLiteral("1234567890.12"),
                      QStringLiteral("-12345678901.23"),
                      kWidestValue});
    return table;
}

TKVReportDocument document(const TKVReportTable &table, QPageLayout::Orientation orientation)
{
    TKVReportDocument doc;
    doc.Page.Orientation = orientation;
    doc.Header.Lines = {{QString(), QStringLiteral("BALANCETE"), QStringLiteral("Páginas [Page#] de [TotalPages#]")}};
    doc.AddPart().Items.push_back(table);
    return doc;
}

std::vector<const TKVReportBox *> boxesWith(const TKVReportPages &pages, const QString &text)
{
    std::vector<const TKVReportBox *> boxes;
    for (const TKVReportPageContent &page : pages.Pages)
        for (const TKVReportBox &box : page.Boxes)
            if (box.Text == text)
                boxes.push_back(&box);
    return boxes;
}

QByteArray zipEntry(const QString &zipFile, const QString &name)
{
    QuaZip zip(zipFile);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return QByteArray();
    QuaZipFile file(&zip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An image as a paint device of dpi dots per inch (72: one pixel a point, as the layout measures).
QImage device(double dpi)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

// The width of the widest piece of text the text layout will not break: laid out on
// lines of no width, each line holds one (with the blanks after it).
double widestPiece(const QString &text, QFont font, QPaintDevice *on)
{
    QTextLayout layout(text, font, on);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font, on);
    double widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(0);
        QString piece = text.mid(line.textStart(), line.textLength());
        while (!piece.isEmpty() && piece.back().isSpace())
            piece.chop(1);
        widest = std::max(widest, metrics.horizontalAdvance(piece));
    }
    layout.endLayout();
    return widest;
}

// The texts of a report (amounts, codes, Portuguese words, signs the layout may break
// after), a few signs beyond Latin (measured by the font's metrics).
const QStringList kTexts = {QStringLiteral("-999.999.999.999,99"),
                            QStringLiteral("1.234.567.890,12"),
                            QStringLiteral("1234567890123"),
                            QStringLiteral("CONTAS A RECEBER DE OPERAÇÕES"),
                            QStringLiteral("Provisão de Eventos/Sinistros a Liquidar"),
                            QStringLiteral("Planos Individuais/Familiares Mensalidades (Pessoa Física)"),
                            QStringLiteral("contato@operadora-de-saude-exemplo.com.br"),
                            QStringLiteral("Ação, Coração; Órgão: «Úmido» ª º µ ç Ç ñ ü"),
                            QStringLiteral("fi fl ffi Wölfe VAT AV"),
                            QStringLiteral("Preço — “Pré” – estabelecido"),
                            QStringLiteral("Nome com  dois  brancos e fim "),
                            QStringLiteral("CONTASARECEBERDEOPERACOES")};

} // namespace

TEST(ReportFit, TextIsMeasuredExactlyAsTheFontMeasuresIt)
{
    // The layout and the renderer add up their characters' advances instead of laying
    // every text out: the widths, the wrapped heights and the widest words are the text
    // layout's own, so no size or place in the pages changes with it.
    QImage point = device(72), fine = device(600);
    for (const double size : {3.35, 6.0, 7.47, 8.0, 9.0, 12.0})
        for (const bool bold : {false, true}) {
            const QFont font = KVReportFont::Font(size, bold);
            const QFontMetricsF metrics(font, &point);
            // The renderer measures on its own device, the font scaled to it.
            const QFont fineFont = KVReportFont::Font(size * 72 / 600, bold);
            const QFontMetricsF fineMetrics(fineFont, &fine);
            TKVReportTextMeasure onFine(fineFont, &fine);
            for (const QString &text : kTexts) {
                const std::string what = text.toStdString() + " " + std::to_string(size) + (bold ? " bold" : "");
                EXPECT_EQ(KVReportFont::TextWidth(text, size, bold), metrics.horizontalAdvance(text)) << what;
                EXPECT_EQ(onFine.LineWidth(text), fineMetrics.horizontalAdvance(text)) << what;
                EXPECT_EQ(KVReportFont::TextWidth(text, size, bold, true), widestPiece(text, font, &point)) << what;
                // Wrapped at about its own width, where the line's last letter decides,
                // and narrower, as the text layout wraps it.
                const double natural = metrics.horizontalAdvance(text);
                for (const double extra : {-40.0, -1.0, 0.0, 0.25, 0.5, 1.0, 1.5, 3.0}) {
                    const double width = natural + extra;
                    if (KVReportFont::TextWidth(text, size, bold, true) > width)
                        continue;
                    EXPECT_EQ(KVReportFont::TextHeight(text, size, bold, width, true),
                              metrics.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, text).height())
                        << what << " at " << width;
                }
            }
        }
}

TEST(ReportFit, AWordWiderThanItsCellBreaksAtTheSizeThatStillReads)
{
    const QString word = QStringLiteral("CONTASARECEBERDEOPERACOES").repeated(4);
    const QString slashed = QStringLiteral("Individuais/Familiares");
    const QString code = QStringLiteral("1234567890").repeated(12);
    TKVReportTable table;
    table.Columns = {TKVReportColumn::Text(QStringLiteral("Texto"), 2, true),
                     TKVReportColumn::Text(QStringLiteral("Código"), 1),
                     TKVReportColumn::Text(QStringLiteral("Resto"), 12, true)};
    table.AddRow({word, code, QString()});
    table.AddRow({slashed, QString(), QString()});
    table.AddRow({QStringLiteral("palavras curtas que quebram"), QString(), QString()});
    TKVReportTable small = table;
    small.FontSize = 5; // a table printed smaller than that by its own choice keeps its size
    TKVReportDocument doc = document(table, QPageLayout::Portrait);
    doc.Parts.front().Items.push_back(small);
    const TKVReportPages pages = KVReportPrepare(doc);
    EXPECT_EQ(Overflows(pages), QStringList());

    const auto words = boxesWith(pages, word);
    ASSERT_EQ(words.size(), 2u);
    // Shrunk no lower than the least size, then broken over lines inside its cell.
    const TKVReportBox *broken = words[0];
    EXPECT_TRUE(broken->Wrap);
    EXPECT_EQ(broken->FontSize, KVReportFont::MinimumTextSize);
    EXPECT_GT(KVReportFont::TextWidth(word, broken->FontSize, false, true), broken->Rect.width());
    EXPECT_GE(broken->Rect.height(),
              3 * KVReportFont::TextHeight(QStringLiteral("X"), broken->FontSize, false, 1e6, false));
    EXPECT_EQ(words[1]->FontSize, 5);
    // A line may break after the slash: no need to shrink.
    EXPECT_EQ(boxesWith(pages, slashed).front()->FontSize, 8);
    EXPECT_EQ(boxesWith(pages, QStringLiteral("palavras curtas que quebram")).front()->FontSize, 8);
    // A code stays on one line, as small as it must.
    const TKVReportBox *codeBox = boxesWith(pages, code).front();
    EXPECT_FALSE(codeBox->Wrap);
    EXPECT_LT(codeBox->FontSize, KVReportFont::MinimumTextSize);

    // The word processor gets the word at the least size too (it breaks the word itself).
    TempFolder dir;
    const QString docx = dir.file(QStringLiteral("quebra.DOC"));
    KVReportExport::SaveDocx(document(table, QPageLayout::Portrait), docx);
    QXmlStreamReader xml(zipEntry(docx, QStringLiteral("word/document.xml")));
    QString size, wordSize;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sz"))
            size = xml.attributes().value(QLatin1String("w:val")).toString();
        if (xml.isStartElement() && xml.name() == QLatin1String("t") && xml.readElementText() == word)
            wordSize = size;
    }
    EXPECT_EQ(wordSize, QString::number(2 * KVReportFont::MinimumTextSize));
}

TEST(ReportFit, TheWidestAmountsTakeTheRoomOfTheDescriptionInPortraitAndLandscape)
{
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const TKVReportPages pages = KVReportPrepare(document(trialBalance(30), orientation));
        EXPECT_EQ(Overflows(pages), QStringList()) << int(orientation);
        // The amounts print whole at the table's size: the columns made room for them.
        for (const QString &text : {kWidest,
                                    QStringLiteral("999.999.999.999,99"),
                                    QStringLiteral("1.234.567.890,12"),
                                    QStringLiteral("-12.345.678.901,23"),
                                    QStringLiteral("1234567890123")}) {
            const auto boxes = boxesWith(pages, text);
            ASSERT_FALSE(boxes.empty()) << text.toStdString();
            for (const TKVReportBox *box : boxes) {
                EXPECT_EQ(box->FontSize, 8) << text.toStdString();
                EXPECT_FALSE(box->Wrap);
            }
        }
        // The description gave the room and wraps more, but keeps at least half its share.
        const QRectF paint = pages.Layout.paintRect(QPageLayout::Point);
        const TKVReportBox *description = boxesWith(pages, QStringLiteral("Descrição")).front();
        EXPECT_LE(description->Rect.width(), paint.width() * 6 / 16 + 0.01);
        EXPECT_GE(description->Rect.width(), paint.width() * 6 / 16 / 2 - 0.01);
        // Every row still spans the printable width.
        const auto row = boxesWith(pages, QStringLiteral("1234567890123")).front();
        EXPECT_NEAR(row->Rect.left(), paint.left(), 0.01);
    }
}

TEST(ReportFit, ColumnsThatCannotHoldTheirAmountsPrintThemSmaller)
{
    // Twelve amount columns and their sums on a portrait page: no room to give.
    TKVReportTable table;
    table.Columns.push_back(TKVReportColumn::Text(QStringLiteral("Mês"), 1));
    for (int c = 0; c < 12; ++c)
        table.Columns.push_back(TKVReportColumn::Number(QStringLiteral("Valor %1").arg(c + 1), 1, 2, true));
    table.ShowTotal = true;
    for (int r = 0; r < 3; ++r) {
        QVariantList values{QStringLiteral("Jan")};
        for (int c = 0; c < 12; ++c)
            values << kWidestValue;
        table.AddRow(values, r == 1);
    }
    const TKVReportPages pages = KVReportPrepare(document(table, QPageLayout::Portrait));
    EXPECT_EQ(Overflows(pages), QStringList());
    const auto amounts = boxesWith(pages, kWidest);
    ASSERT_EQ(amounts.size(), 36u);
    for (const TKVReportBox *box : amounts) {
        EXPECT_LT(box->FontSize, 8);
        EXPECT_GT(box->FontSize, 2);
    }
    // The sums (four times wider than any column holds) shrink as well.
    ASSERT_EQ(boxesWith(pages, QStringLiteral("-2.999.999.999.999,97")).size(), 12u);
}

TEST(ReportFit, AmountsAndDatesOfLabelValueBlocksStayOnOneLine)
{
    TKVReportDocument doc;
    TKVReportFields fields;
    fields.PerLine = 4;
    fields.Fields = {TKVReportField::Amount(QStringLiteral("Valor Contábil:"), kWidestValue),
                     TKVReportField::Date(QStringLiteral("Data Aquisição:"), QDate(2024, 2, 29)),
                     {QStringLiteral("Nome:"), QStringLiteral("Operadora de planos de saúde com nome longo")}};
    doc.AddPart().Items.push_back(fields);
    const TKVReportPages pages = KVReportPrepare(doc);
    EXPECT_EQ(Overflows(pages), QStringList());
    const auto amount = boxesWith(pages, kWidest);
    ASSERT_EQ(amount.size(), 1u);
    EXPECT_FALSE(amount.front()->Wrap);
    EXPECT_LT(amount.front()->FontSize, 8); // a quarter of the page's width cannot hold it at 8 points
    const auto date = boxesWith(pages, QStringLiteral("29/02/2024"));
    ASSERT_EQ(date.size(), 1u);
    EXPECT_FALSE(date.front()->Wrap);
    // Text still wraps at its own size.
    const auto name = boxesWith(pages, QStringLiteral("Operadora de planos de saúde com nome longo"));
    ASSERT_EQ(name.size(), 1u);
    EXPECT_TRUE(name.front()->Wrap);
    EXPECT_EQ(name.front()->FontSize, 8);
}

TEST(ReportFit, AWrappingCellShrinksOnlyForAWordWiderThanItself)
{
    TKVReportTable table;
    table.Columns = {TKVReportColumn::Text(QStringLiteral("Texto"), 1, true),
                     TKVReportColumn::Text(QStringLiteral("Resto"), 12, true)};
    table.AddRow({QStringLiteral("palavras curtas que quebram"), QString()});
    table.AddRow({QStringLiteral("contato@operadora-de-saude-exemplo.com.br"), QString()});
    const TKVReportPages pages = KVReportPrepare(document(table, QPageLayout::Portrait));
    EXPECT_EQ(Overflows(pages), QStringList());
    EXPECT_EQ(boxesWith(pages, QStringLiteral("palavras curtas que quebram")).front()->FontSize, 8);
    EXPECT_LT(boxesWith(pages, QStringLiteral("contato@operadora-de-saude-exemplo.com.br")).front()->FontSize, 8);
}

TEST(ReportFit, ThePdfPrintsEveryAmountInsideItsCell)
{
    TempFolder dir;
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const TKVReportDocument doc = document(trialBalance(80), orientation);
        const TKVReportPages pages = KVReportPrepare(doc);
        ASSERT_GT(pages.Count(), 1);
        const QString pdf = dir.file(QStringLiteral("balancete%1.pdf").arg(int(orientation)));
        KVReportRender::SavePdf(pages, pdf);
        for (const QString &text : {kWidest, QStringLiteral("1.234.567.890,12"), QStringLiteral("-12.345.678.901,23")})
            EXPECT_EQ(PdfWordsOutsideTheirCells(pages, pdf, text), QStringList()) << int(orientation);
    }
}

TEST(ReportFit, AnAmountThatDoesNotFitIsNarrowedOnThePageNotCut)
{
    // A box whose text is wider than the box, as a device that measures wider than
    // the layout would see it: the whole amount is painted inside the box.
    TKVReportPages pages;
    pages.Layout = TKVReportPageSetup().ToPageLayout();
    pages.PageSize = pages.Layout.fullRect(QPageLayout::Point).size();
    pages.Pages.emplace_back();
    TKVReportBox box;
    box.Rect = QRectF(100, 100, 40, 12);
    box.Text = kWidest;
    box.Align = TKVReportAlign::Right;
    box.FontSize = 8;
    pages.Pages.back().Boxes.push_back(box);
    TempFolder dir;
    const QString pdf = dir.file(QStringLiteral("estreito.pdf"));
    KVReportRender::SavePdf(pages, pdf);
    EXPECT_EQ(PdfWordsOutsideTheirCells(pages, pdf, kWidest), QStringList());
}

TEST(ReportFit, WordAndWebExportsKeepAmountsOnOneLineAtTheirPrintedSize)
{
    TempFolder dir;
    TKVReportTable table = trialBalance(1);
    for (TKVReportColumn &c : table.Columns)
        c.Width = 1; // an amount column narrower than its amount: printed smaller
    table.Columns.push_back(TKVReportColumn::Text(QStringLiteral("Observação"), 8, true));
    const TKVReportDocument doc = document(table, QPageLayout::Portrait);
    double printed = 0;
    for (const TKVReportBand &band : KVReportBuildBands(doc))
        for (const TKVReportCell &c : band.Cells)
            if (c.Text == kWidest)
                printed = c.FontSize;
    ASSERT_GT(printed, 0);
    ASSERT_LT(printed, 8);

    const QString docx = dir.file(QStringLiteral("b.DOC"));
    KVReportExport::SaveDocx(doc, docx);
    QXmlStreamReader xml(zipEntry(docx, QStringLiteral("word/document.xml")));
    bool inAmountCell = false, noWrap = false, margins = false;
    int size = 0;
    QString cellSize;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("tc"))
            noWrap = false;
        if (xml.isStartElement() && xml.name() == QLatin1String("noWrap"))
            noWrap = true;
        if (xml.isStartElement() && xml.name() == QLatin1String("tblCellMar"))
            margins = true;
        if (xml.isStartElement() && xml.name() == QLatin1String("sz"))
            cellSize = xml.attributes().value(QLatin1String("w:val")).toString();
        if (xml.isStartElement() && xml.name() == QLatin1String("t") && xml.readElementText() == kWidest) {
            inAmountCell = true;
            EXPECT_TRUE(noWrap);
            size = cellSize.toInt();
        }
    }
    ASSERT_FALSE(xml.hasError());
    EXPECT_TRUE(inAmountCell);
    EXPECT_TRUE(margins);
    EXPECT_GT(size, 0);
    EXPECT_LE(size / 2.0, printed); // half points, never above the printed size

    const QString html = dir.file(QStringLiteral("b.HTML"));
    KVReportExport::SaveHtml(doc, html);
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("white-space:nowrap\">") + kWidest + QStringLiteral("</td>")));
    EXPECT_FALSE(text.contains(QStringLiteral("white-space:nowrap\">CONTAS A RECEBER")));
}

} // namespace report_fit_test
