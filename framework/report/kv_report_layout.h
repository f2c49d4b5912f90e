#pragma once
// Layout of a report document: first the flat sequence of bands (what the
// exports write), then the pages (what the printer, the PDF and the preview
// show). All positions are in points (1/72 inch) from the page's top left corner.
#include "framework/report/kv_report_model.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QSizeF>
#include <QTextOption>
#include <array>

// Space between a cell's frame and its text: the layout measures with it and the
// renderer draws with it.
namespace KVReportCellPadding {
inline constexpr double X = 2.0;
inline constexpr double Y = 1.5;
} // namespace KVReportCellPadding

enum class TKVReportBandKind {
    Title,
    PartCaption,
    Text,
    Fields,
    Captions, // column captions of a table (one band per caption line set)
    Row,
    GroupHeader,
    GroupFooter,
    Total,
};

struct TKVReportCell {
    QString Text;
    QVariant Number; // exact value for the spreadsheet: TKVCurrency::Raw() as qint64, or invalid
    int Decimals = 2;
    QDateTime DateValue; // the date the text shows, for the spreadsheet; invalid for anything else
    QString DateFormat;  // how the text shows it (QDateTime::toString)
    TKVReportAlign Align = TKVReportAlign::Left;
    double Width = 0; // points
    bool Wrap = false;
    bool Bold = false;
    // Points the text prints in when it is smaller than the band's: a line (or, when
    // the cell wraps, a word) wider than the cell shrinks until it fits, a wrapping
    // one no lower than KVReportFont::MinimumTextSize; 0 = the band's.
    double FontSize = 0;
    QImage Picture;         // drawn instead of text
    double PictureSize = 0; // points, the picture's largest side; above 0 in a picture column
    // In a table band: the first column the cell covers and how many; -1 elsewhere.
    int Column = -1;
    int Span = 1;
};

struct TKVReportBand {
    TKVReportBandKind Kind = TKVReportBandKind::Text;
    std::vector<TKVReportCell> Cells;
    bool Bold = false;
    QColor Shade;
    double FontSize = 8;
    bool Frame = false;     // a box around every cell
    bool LineAbove = false; // a rule over the band (sums)
    double Indent = 0;      // points (detail tables)
    bool PageBreakBefore = false;
    bool KeepWithNext = false;
    int Table = -1;           // index of the table this band belongs to (for repeating captions and exports)
    int CaptionOf = -1;       // for caption bands: the table they head
    QString BandText() const; // the cells' texts joined by " | " (a picture cell has none)
};

// The flat bands of a document; the width available is the page's printable width.
std::vector<TKVReportBand> KVReportBuildBands(const TKVReportDocument &document);

struct TKVReportBox {
    QRectF Rect;
    QString Text;
    TKVReportAlign Align = TKVReportAlign::Left;
    bool Bold = false;
    double FontSize = 8;
    bool Wrap = false;
    QColor Fill;
    bool Frame = false;
    bool LineAbove = false;
    bool LineBelow = false;
    QImage Picture;         // drawn at the top of the box, aligned as the text
    double PictureSize = 0; // points
    // The picture's place inside the box: its side fits PictureSize and the padded box.
    QRectF PictureRect() const;
};

struct TKVReportPageText {
    QString Kind; // "header", "footer", "title", "part", "text", "fields", "captions", "row", "group-header",
                  // "group-footer", "total"
    // The text of a page header or footer. A band of the body keeps its text in its
    // cells' boxes, FirstBox on (the page's BandText joins them only when asked: a
    // report of many pages would make it for every row); -1 when Text holds it.
    QString Text;
    int FirstBox = -1;
    int BoxCount = 0;
};

struct TKVReportPageContent {
    std::vector<TKVReportBox> Boxes;
    std::vector<TKVReportPageText> Bands;
    // A band's text: its cells' texts joined by " | " (a picture cell has none).
    QString BandText(const TKVReportPageText &band) const;
    // All band texts of the page, one a line ("kind: text").
    QString Text() const;
    // The bands of one kind.
    QStringList BandsOf(const QString &kind) const;
};

// Progress of a run: started, page built (1-based), stopped.
struct TKVReportProgress {
    std::function<void()> Started;
    std::function<void(int)> PageBuilt;
    std::function<void()> Stopped;
};

class TKVReportPages {
public:
    QPageLayout Layout;
    QSizeF PageSize; // points
    std::vector<TKVReportPageContent> Pages;
    int Count() const { return int(Pages.size()); }
    // The first page (0-based) at or after from that holds text, ignoring case; -1 when none.
    int Find(const QString &text, int from = 0) const;
};

// Lays the document out in pages. Page headers and footers get the page count
// in a second pass, once every page is built.
TKVReportPages KVReportPrepare(const TKVReportDocument &document, const TKVReportProgress *progress = nullptr);

// The widths of texts in one font on one paint device. The report's font is set
// without shaping or kerning, so a line is exactly as wide as the advances of its
// characters added up: those of the Latin characters are kept once asked for, and a
// text of them is measured without a text layout of its own (a report measures every
// cell it prints); any other text is measured by the font's metrics.
class TKVReportTextMeasure {
public:
    TKVReportTextMeasure(const QFont &font, const QPaintDevice *device);
    const QFont &Font() const { return m_font; }
    const QFontMetricsF &Metrics() const { return m_metrics; }
    // The height of a line and the font's ascent (kept: the metrics look them up each time).
    double LineHeight() const { return m_lineHeight; }
    double Ascent() const { return m_ascent; }
    // The width of a text without line breaks.
    double LineWidth(QStringView line);
    // The width of the widest line of a text.
    double Width(QStringView text);
    // The width of the widest piece of a text that a line cannot break: from one place
    // where the text layout may start a new line to the next, trailing blanks left out.
    double WidestUnbreakable(QStringView text);
    // Whether a word of the text is wider than width: wrapped, it is broken inside.
    bool BreaksWords(QStringView text, double width);
    // Whether the text layout surely keeps a text on one line of width points: it breaks
    // a line whose last letter would reach past the end, and lets it be when even the
    // font's largest overhang would not.
    bool FitsOneLine(const QString &text, double width);
    // The width of a text of one line; -1 for a text of more lines.
    double OneLineWidth(QStringView text);
    // FitsOneLine for a text of that OneLineWidth.
    bool FitsOneLine(double oneLineWidth, double width) const;

private:
    static constexpr char16_t kKept = 0x250; // Basic Latin to Latin Extended-B
    // Printable Latin only: control characters and the soft hyphen get widths of their
    // own from the text layout.
    static constexpr bool measuredAlone(char16_t u)
    {
        return u < kKept && u >= 0x20 && !(u >= 0x7F && u < 0xA0) && u != 0xAD;
    }
    double advance(char16_t u)
    {
        double &known = m_advances[u];
        if (known < 0)
            known = m_metrics.horizontalAdvance(QChar(u));
        return known;
    }
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_lineHeight;
    double m_ascent;
    double m_overhang;
    std::array<double, kKept> m_advances;
};

// Measuring text in points with the report's font.
namespace KVReportFont {
// The smallest size a wrapping text is printed in, so that it still reads on paper: a
// word wider than its cell at this size is broken across lines instead. (One-line
// texts, amounts and codes, keep shrinking to fit: they are never broken.)
inline constexpr double MinimumTextSize = 6.0;
QString Family();
QFont Font(double pointSize, bool bold);
// With wrap, the height of the text wrapped at width as the renderer paints it (a
// word wider than width broken inside).
double TextHeight(const QString &text, double pointSize, bool bold, double width, bool wrap);
// The width of the widest line of text, or, with words, of its widest word: the widest
// piece between the places where a line may break (what a wrapping cell cannot break
// without cutting a word).
double TextWidth(const QString &text, double pointSize, bool bold, bool words = false);
// How far the lines of the text wrapped at width run, by their letters' advances: its
// widest word when every word fits, else the lines it is broken into.
double WrappedWidth(const QString &text, double pointSize, bool bold, double width);
// How a wrapping text with a word wider than its line is laid out and painted: lines
// break between words, and that word where the line ends. (A text whose words fit
// wraps at its words only, as Qt::TextWordWrap.)
QTextOption WrapOption(Qt::Alignment alignment);
// The largest size up to pointSize at which text fits width points: each line, or
// with words each word, no wider than width. A text that fits keeps pointSize; with
// words, the size goes no lower than MinimumTextSize (or pointSize when smaller).
double FittingSize(const QString &text, double pointSize, bool bold, double width, bool words = false);
} // namespace KVReportFont
