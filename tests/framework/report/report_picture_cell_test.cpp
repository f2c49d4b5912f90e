/*
 * Lays out a one-row report table held in memory and checks the resulting boxes, the painted page
 * image and the HTML export. The helpers build the input document and then find a cell's box on
 * the laid-out page by its content. Positions and sizes are in points and belong to the layout, so
 * the printed size of a picture follows its column's setting and not the pixels of the image.
 */
#include "framework/report/kv_report_export.h"
#include "framework/report/kv_report_layout.h"
#include "framework/report/kv_report_render.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace report_picture_cell_test {

using diops::test::TempFolder;

// The side is in pixels and has no bearing on the printed size: a 16-pixel square prints 10 points
// wide, a 64-pixel one 30.
QImage square(const QColor &colour, int side = 16)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// One table: a picture column, a short text and a long wrapped text.
TKVReportDocument document(const QVariant &picture, const QString &detail)
{
    TKVReportDocument doc;
    TKVReportTable table;
    // The 10 is the printed side of the picture in points, the value a test can change later
    // through PictureSize.
    table.Columns = {TKVReportColumn::Picture(QStringLiteral("Tipo"), 1, 10),
                     TKVReportColumn::Text(QStringLiteral("Código"), 1),
                     TKVReportColumn::Text(QStringLiteral("Detalhe"), 4, true)};
    // Cells go in the order of the columns. A null QVariant as the picture gives a row with no
    // picture box.
    table.AddRow({picture, QStringLiteral("BLC001"), detail});
    doc.AddPart().Items.push_back(table);
    return doc;
}

// Returns a pointer into page.Boxes, so the pages must stay alive in a named variable while it is
// used; null when no box holds a picture.
const TKVReportBox *boxWithPicture(const TKVReportPageContent &page)
{
    for (const TKVReportBox &box : page.Boxes)
        if (!box.Picture.isNull())
            return &box;
    return nullptr;
}

// Matches the whole text of a box, so a wrapped cell is found only if the layout keeps its text in
// one piece.
const TKVReportBox *boxWithText(const TKVReportPageContent &page, const QString &text)
{
    for (const TKVReportBox &box : page.Boxes)
        if (box.Text == text)
            return &box;
    return nullptr;
}

TEST(ReportPictureCell, PrintsInsideItsCellAndEveryCellTakesTheTallestHeight)
{
    QString longDetail;
    for (int i = 0; i < 12; ++i)
        longDetail += QStringLiteral("Linha %1 do detalhe que ocupa várias linhas\n").arg(i);
    const TKVReportPages pages = KVReportPrepare(document(square(Qt::red), longDetail.trimmed()));
    ASSERT_EQ(pages.Count(), 1);
    const TKVReportPageContent &page = pages.Pages[0];
    const TKVReportBox *picture = boxWithPicture(page);
    const TKVReportBox *code = boxWithText(page, QStringLiteral("BLC001"));
    const TKVReportBox *detail = boxWithText(page, longDetail.trimmed());
    // The pointers are read from here on, so a missing box has to end the test at this line.
    ASSERT_TRUE(picture && code && detail);
    EXPECT_TRUE(picture->Text.isEmpty());
    // Twelve lines at more than 8 points each pass 96 points, far above the 10-point picture: here
    // the text sets the height of the row.
    EXPECT_GT(detail->Rect.height(), 12 * 8.0);
    EXPECT_DOUBLE_EQ(picture->Rect.height(), detail->Rect.height());
    EXPECT_DOUBLE_EQ(code->Rect.height(), detail->Rect.height());
    // 10 points square, at the top of its cell, centred across it.
    const QRectF at = picture->PictureRect();
    EXPECT_DOUBLE_EQ(at.width(), 10.0);
    EXPECT_DOUBLE_EQ(at.height(), 10.0);
    EXPECT_TRUE(picture->Rect.contains(at));
    EXPECT_NEAR(at.center().x(), picture->Rect.center().x(), 0.01);
    EXPECT_LT(at.top() - picture->Rect.top(), 2.0);
    // The picture adds nothing to the text of the row, not even a separator; only the text cells
    // are joined.
    EXPECT_EQ(page.BandsOf(QStringLiteral("row")), QStringList{QStringLiteral("BLC001 | ") + longDetail.trimmed()});

    // Painted: the middle of the picture is red on the page image.
    const QImage image = KVReportRender::PageImage(pages, 0, 72);
    // At 72 dots per inch one point is one pixel, so the centre in page points serves directly as
    // a pixel position.
    const QPoint centre = at.center().toPoint();
    EXPECT_EQ(QColor(image.pixel(centre)), QColor(Qt::red));
}

TEST(ReportPictureCell, ARowWithoutPictureIsAsHighAsItsTextAndTheRowGrowsForAPicture)
{
    const TKVReportPages none = KVReportPrepare(document(QVariant(), QStringLiteral("curto")));
    const TKVReportPages large = KVReportPrepare([] {
        TKVReportDocument d = document(square(Qt::blue, 64), QStringLiteral("curto"));
        // The size is changed after the row was added and before the layout, which reads it from
        // the column. Items hold variants, so std::get throws if the first one is not a table.
        std::get<TKVReportTable>(d.Parts[0].Items[0]).Columns[0].PictureSize = 30;
        return d;
    }());
    EXPECT_EQ(boxWithPicture(none.Pages[0]), nullptr);
    EXPECT_EQ(none.Pages[0].BandsOf(QStringLiteral("row")), QStringList{QStringLiteral("BLC001 | curto")});
    const TKVReportBox *shortRow = boxWithText(none.Pages[0], QStringLiteral("curto"));
    const TKVReportBox *tallRow = boxWithText(large.Pages[0], QStringLiteral("curto"));
    ASSERT_TRUE(shortRow && tallRow);
    EXPECT_LT(shortRow->Rect.height(), 15.0);
    // The picture's 30 points plus the padding above and below it; the short text alone stays
    // under 15.
    EXPECT_DOUBLE_EQ(tallRow->Rect.height(), 30.0 + 2 * KVReportCellPadding::Y);
    EXPECT_DOUBLE_EQ(boxWithPicture(large.Pages[0])->PictureRect().width(), 30.0);
}

TEST(ReportPictureCell, HtmlCarriesThePictureInline)
{
    TempFolder folder;
    const QString file = folder.file(QStringLiteral("figura.html"));
    KVReportExport::SaveHtml(document(square(Qt::green), QStringLiteral("detalhe")), file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // The size is written in points, as on the printed page, and the image travels in a data URI,
    // so the HTML needs no second file beside it.
    EXPECT_TRUE(html.contains(
        QStringLiteral("<img alt=\"\" style=\"width:10.0pt;height:10.0pt\" src=\"data:image/png;base64,")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("BLC001")));
}

} // namespace report_picture_cell_test
