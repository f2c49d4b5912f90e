/*
 * Turns a report document into measured pages. TBandBuilder flattens the title, parts and summary
 * into a list of bands, a band being one row of cells, and fits the table columns as it goes;
 * KVReportBuildBands returns that list with its texts fitted. KVReportPrepare measures the bands,
 * breaks them over pages and turns their cells into placed boxes, then fills in page headers and
 * footers in a second pass, when the page count is known. Text is measured through one cache
 * shared by size and weight, so that widths, heights and fitted sizes agree.
 */
#include "framework/report/kv_report_layout.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace {

constexpr double kBandGap = 4.0; // between the page header/footer and the body
// In points, added at each level: a detail table inside another detail table starts 28 points in.
constexpr double kDetailIndent = 14.0;
const QColor kCaptionShade(225, 225, 225);
const QColor kGroupShade(240, 240, 240);

// The names go into TKVReportPageText::Kind, where BandsOf compares them exactly, so a caller
// asking by an old name would get nothing. With no default label a compiler can warn about a kind
// left out here; the empty name is for values outside the enumeration.
QString kindName(TKVReportBandKind kind)
{
    switch (kind) {
    case TKVReportBandKind::Title:
        return QStringLiteral("title");
    case TKVReportBandKind::PartCaption:
        return QStringLiteral("part");
    case TKVReportBandKind::Text:
        return QStringLiteral("text");
    case TKVReportBandKind::Fields:
        return QStringLiteral("fields");
    case TKVReportBandKind::Captions:
        return QStringLiteral("captions");
    case TKVReportBandKind::Row:
        return QStringLiteral("row");
    case TKVReportBandKind::GroupHeader:
        return QStringLiteral("group-header");
    case TKVReportBandKind::GroupFooter:
        return QStringLiteral("group-footer");
    case TKVReportBandKind::Total:
        return QStringLiteral("total");
    }
    return QString();
}

// 72 dots an inch and 0.0254 metres an inch give 2834.6 dots a metre, rounded to 2835. Qt lets one
// painter at a time work on an image, so a painter opened on this one must end before the next
// begins.
QImage &pointDevice()
{
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(qRound(72.0 / 0.0254));
        img.setDotsPerMeterY(qRound(72.0 / 0.0254));
        return img;
    }();
    return image;
}

// A text measured in points with the report's font at one size and weight: a 72 dpi
// image makes one pixel one point.
class TTextMeasure : public TKVReportTextMeasure {
public:
    // Gives the base class the report font and the 72 dpi device, and keeps size and weight for Of
    // to compare.
    TTextMeasure(double pointSize, bool bold)
        : TKVReportTextMeasure(KVReportFont::Font(pointSize, bold), &pointDevice()), m_pointSize(pointSize),
          m_bold(bold)
    {
    }

    // The height of a text wrapped at width as the renderer paints it.
    double WrappedHeight(const QString &text, double width)
    {
        // Three ways, the cheapest first: one line needs no layout; where the words fit, the font
        // metrics wrap between them; a word too wide needs the painter with WrapOption, since
        // plain word wrap would let it run over the edge and count too few lines.
        if (FitsOneLine(text, width))
            return LineHeight();
        // The height of 1e7 leaves the text room to run on. The width is at least 1, for a cell
        // narrower than its own paddings.
        const QRectF room(0, 0, std::max(1.0, width), 1e7);
        if (!BreaksWords(text, width))
            return Metrics().boundingRect(room, Qt::TextWordWrap, text).height();
        QPainter painter(&pointDevice());
        painter.setFont(Font());
        return painter.boundingRect(room, text, KVReportFont::WrapOption({})).height();
    }

    // How far the lines of a text wrapped at width run, by their letters' advances:
    // its widest word, when every word fits; else the lines it is broken into.
    double WrappedWidth(const QString &text, double width)
    {
        if (!BreaksWords(text, width))
            return FitsOneLine(text, width) ? Width(text) : WidestUnbreakable(text);
        QPainter painter(&pointDevice());
        painter.setFont(Font());
        return painter.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e7), text, KVReportFont::WrapOption({}))
            .width();
    }

    // The one measure of a size and weight.
    static TTextMeasure &Of(double pointSize, bool bold)
    {
        // Keyed by the exact size and weight. The measures live on the heap, so last stays valid
        // as the map grows. Neither static is locked, so measuring has to keep to one thread at a
        // time.
        static std::map<std::pair<double, bool>, std::unique_ptr<TTextMeasure>> measures;
        // Cells in a row mostly share their font: the last one asked for is at hand.
        static TTextMeasure *last = nullptr;
        if (last && last->m_pointSize == pointSize && last->m_bold == bold)
            return *last;
        auto &slot = measures[{pointSize, bold}];
        if (!slot)
            slot = std::make_unique<TTextMeasure>(pointSize, bold);
        last = slot.get();
        return *slot;
    }

private:
    double m_pointSize;
    bool m_bold;
};

// The largest size up to pointSize at which a text fits width points, given how wide
// it is at pointSize (KVReportFont::FittingSize).
double fittingSize(const QString &text, double pointSize, bool bold, double width, bool words, double widest)
{
    // A text that fits keeps its size. So does one in a cell with no room at all, where no size
    // would help, and one without width, which would divide by zero.
    if (widest <= width || width <= 0 || widest <= 0)
        return pointSize;
    // A wrapping text does not go below the size that reads on paper: its word breaks.
    const double least = words ? std::min(pointSize, KVReportFont::MinimumTextSize) : 0.5;
    // Widths grow about linearly with the size; the last steps make up for rounding.
    double size = std::floor(pointSize * width / widest * 100) / 100;
    // Example: a text 100 wide at 10 points, in a room of 80, starts at 10 * 80 / 100 = 8.00. The
    // loop below then takes off 0.05 at a time while the text is still too wide.
    if (size <= least)
        return least;
    while (size > least && KVReportFont::TextWidth(text, size, bold, words) > width)
        size -= 0.05;
    // The last step may land just under the least size, so the floor is applied once more.
    return std::max(size, least);
}

// Nothing is cut: a text that does not fit its cell prints smaller. textWidth is the
// width of the text (its widest word, when the cell wraps) at the band's size.
void FitText(const TKVReportBand &band, TKVReportCell &cell, double textWidth)
{
    if (cell.Text.isEmpty())
        return;
    const double size = fittingSize(cell.Text,
                                    band.FontSize,
                                    cell.Bold || band.Bold,
                                    cell.Width - 2 * KVReportCellPadding::X,
                                    cell.Wrap,
                                    textWidth);
    // 0 stands for the band's own size, which cellFontSize falls back to; a size is stored only
    // when it is smaller.
    cell.FontSize = size < band.FontSize ? size : 0;
}

// The widths of a table's columns, made to hold what their cells cannot wrap.
//
// The columns first share the width by their weights. A column whose cells do not
// wrap (amounts, dates, codes) needs its widest text; when it has less, it takes
// the room the other columns do not use: first from non-wrapping columns wider than
// their widest text, then from wrapping columns, which keep at least half their
// share and their widest word. What is still missing is left to the text, which
// shrinks to fit (FittingSize).
class TColumnFit {
public:
    // The table is kept by reference, so it has to outlive the fit. The widths are the shares by
    // weight, in points, one for each column of the table.
    TColumnFit(const TKVReportTable &table, std::vector<double> widths) : m_table(table), m_widths(std::move(widths))
    {
        const size_t n = m_widths.size();
        m_need.assign(n, 0);
        m_floor.assign(n, 0);
    }

    // Takes in a cell of the table's bands and the width of its text at the band's
    // size (of its widest word when the cell wraps).
    void Measure(const TKVReportCell &cell, double textWidth)
    {
        // A cell over several columns does not tell what any one of them needs, and an empty one
        // needs no room.
        if (cell.Column < 0 || cell.Span != 1 || size_t(cell.Column) >= m_widths.size() || cell.Text.isEmpty())
            return;
        const double pad = 2 * KVReportCellPadding::X;
        const size_t c = size_t(cell.Column);
        if (cell.Wrap)
            m_floor[c] = std::max(m_floor[c], textWidth + pad);
        else
            m_need[c] = std::max(m_need[c], textWidth + pad);
    }

    // Example: three columns of 100. The first needs 130 and lacks 30; the second needs 90 and has
    // 10 free; the third wraps, its widest word takes 40, so it keeps 50 and can give 50. The free
    // 10 go first, the other 20 come from the wrapping column, and the widths end as 130, 90 and
    // 80. The total stays 300, as what is given equals what is taken.
    std::vector<double> Widths() const
    {
        const size_t n = m_widths.size();
        std::vector<double> widths = m_widths;
        std::vector<double> missing(n, 0), freeRoom(n, 0), wrapRoom(n, 0);
        double lacking = 0, free = 0, wrap = 0;
        for (size_t c = 0; c < n; ++c) {
            const TKVReportColumn &col = m_table.Columns[c];
            // A picture column neither gives nor takes room: it keeps its share.
            if (col.Format == TKVReportFormat::Picture)
                continue;
            if (col.WordWrap) {
                // The widest word may need more than the share; the room to give is then 0.
                const double keep = std::max(m_floor[c], widths[c] / 2);
                wrapRoom[c] = std::max(0.0, widths[c] - keep);
                wrap += wrapRoom[c];
                continue;
            }
            // The caption of a non-wrapping column does wrap, so its widest word, held in m_floor,
            // counts beside the widest text of the cells.
            const double need = std::max(m_need[c], m_floor[c]);
            if (need > widths[c])
                missing[c] = need - widths[c];
            else
                freeRoom[c] = widths[c] - need;
            lacking += missing[c];
            free += freeRoom[c];
        }
        // So small a lack is rounding. Leaving here also keeps the division by lacking below away
        // from zero.
        if (lacking < 0.01)
            return widths;
        const double fromFree = std::min(lacking, free);
        const double fromWrap = std::min(lacking - fromFree, wrap);
        const double given = fromFree + fromWrap;
        // Givers lose in proportion to their room and takers gain in proportion to their lack.
        // With 40 lacking and 20 to give, a column lacking 30 gains 15 and one lacking 10 gains 5.
        for (size_t c = 0; c < n; ++c) {
            if (free > 0)
                widths[c] -= freeRoom[c] * fromFree / free;
            if (wrap > 0)
                widths[c] -= wrapRoom[c] * fromWrap / wrap;
            widths[c] += missing[c] * given / lacking;
        }
        return widths;
    }

private:
    const TKVReportTable &m_table;
    std::vector<double> m_widths;
    std::vector<double> m_need;  // non-wrapping cells: the widest text
    std::vector<double> m_floor; // wrapping cells: the widest word
};

// Builds the flat band list of a document.
class TBandBuilder {
public:
    // The width is that of the page inside its margins, in points; texts and tables share it out.
    explicit TBandBuilder(double width) : m_width(width) {}

    std::vector<TKVReportBand> Bands;

    void AddTitle(const QString &title)
    {
        TKVReportBand band;
        band.Kind = TKVReportBandKind::Title;
        band.Bold = true;
        band.FontSize = 12;
        band.Cells.push_back(cell(title, m_width, TKVReportAlign::Center, true));
        push(std::move(band));
    }

    // AfterRows asks for a new page only when a table row was printed before, so a part whose
    // predecessors printed no rows goes on on the same page.
    void AddPart(const TKVReportPart &part)
    {
        bool breakBefore = false;
        if (part.NewPage == TKVReportNewPage::Always)
            breakBefore = true;
        else if (part.NewPage == TKVReportNewPage::AfterRows)
            breakBefore = m_rowsPrinted > 0;
        // The break waits for the first band pushed after this, be it the caption, a text or a
        // table's caption line; push then clears it.
        m_pendingBreak = breakBefore;
        if (!part.Caption.isEmpty()) {
            TKVReportBand band;
            band.Kind = TKVReportBandKind::PartCaption;
            band.Bold = true;
            band.FontSize = 10;
            // Keeps the caption from standing alone at the foot of a page.
            band.KeepWithNext = true;
            band.Cells.push_back(cell(part.Caption, m_width, TKVReportAlign::Left, true));
            push(std::move(band));
        }
        for (const TKVReportItem &item : part.Items)
            AddItem(item);
    }

    void AddItem(const TKVReportItem &item)
    {
        // A table of the document itself starts at indent 0; addTable calls itself with a deeper
        // one for the details of its rows.
        if (auto text = std::get_if<TKVReportText>(&item))
            addText(*text);
        else if (auto fields = std::get_if<TKVReportFields>(&item))
            addFields(*fields);
        else if (auto table = std::get_if<TKVReportTable>(&item))
            addTable(*table, 0);
    }

private:
    double m_width;
    // Table rows printed so far in the whole document, detail rows included.
    int m_rowsPrinted = 0;
    // Gives each table, details included, a number of its own, by which its bands are told from
    // those of other tables.
    int m_tables = 0;
    bool m_pendingBreak = false;

    static TKVReportCell cell(const QString &text, double width, TKVReportAlign align, bool wrap)
    {
        TKVReportCell c;
        c.Text = text;
        c.Width = width;
        c.Align = align;
        c.Wrap = wrap;
        return c;
    }

    // Bands have to be added through here: one put straight into the list would leave a waiting
    // page break to a later band.
    void push(TKVReportBand band)
    {
        if (m_pendingBreak) {
            band.PageBreakBefore = true;
            m_pendingBreak = false;
        }
        Bands.push_back(std::move(band));
    }

    void addText(const TKVReportText &text)
    {
        TKVReportBand band;
        band.Kind = TKVReportBandKind::Text;
        band.Bold = text.Bold;
        band.FontSize = text.FontSize;
        band.Shade = text.Shade;
        band.Frame = text.Frame;
        band.Cells.push_back(cell(text.Text, m_width, text.Align, true));
        band.Cells.back().Bold = text.Bold;
        push(std::move(band));
    }

    void addFields(const TKVReportFields &fields)
    {
        // At least 1, as 0 would divide by zero here and keep the loop below from moving on.
        const int perLine = std::max(1, fields.PerLine);
        const double pairWidth = m_width / perLine;
        // Label and value both keep at least a twentieth of the pair. On 500 points with two pairs
        // a line and a share of 0.3, a label gets 75 points and its value 175.
        const double share = std::clamp(fields.LabelShare, 0.05, 0.95);
        for (size_t i = 0; i < fields.Fields.size(); i += size_t(perLine)) {
            TKVReportBand band;
            band.Kind = TKVReportBandKind::Fields;
            band.FontSize = fields.FontSize;
            band.Frame = fields.Frame;
            // The last line may hold fewer pairs; they keep their widths and the rest of the line
            // stays empty.
            for (size_t k = i; k < std::min(fields.Fields.size(), i + size_t(perLine)); ++k) {
                band.Cells.push_back(cell(fields.Fields[k].Label, pairWidth * share, TKVReportAlign::Left, true));
                band.Cells.back().Bold = true;
                const TKVReportField &field = fields.Fields[k];
                // An amount or a date is one line: it shrinks to fit rather than wrap.
                const bool oneLine = field.Number.isValid() || field.DateValue.isValid();
                band.Cells.push_back(cell(field.Value, pairWidth * (1 - share), TKVReportAlign::Left, !oneLine));
                // The raw number and date travel beside the text, for an output that writes values
                // and not their printed form.
                band.Cells.back().Number = field.Number;
                band.Cells.back().Decimals = field.Decimals;
                band.Cells.back().DateValue = field.DateValue;
                band.Cells.back().DateFormat = field.DateFormat;
            }
            push(std::move(band));
        }
    }

    // The rule runs on a copy, since it may change the row. addTable runs it again on the same
    // rows when it prints them, so a rule has to give the same answer a second time.
    static bool hasVisibleRows(const TKVReportTable &table)
    {
        for (const TKVReportRow &row : table.Rows) {
            TKVReportRow copy = row;
            if (table.RowRule)
                table.RowRule(copy);
            if (copy.Visible)
                return true;
        }
        return false;
    }

    // sums and widths are both indexed by column; sums is read only for the columns marked Sum.
    TKVReportBand sumBand(const TKVReportTable &table,
                          const std::vector<double> &widths,
                          double indent,
                          TKVReportBandKind kind,
                          const QString &caption,
                          const std::vector<TKVCurrency> &sums,
                          int tableIndex)
    {
        TKVReportBand band;
        band.Kind = kind;
        band.Bold = true;
        band.FontSize = table.FontSize;
        band.LineAbove = true;
        band.Indent = indent;
        band.Table = tableIndex;
        // The caption takes the columns before the first summed one: with a code, a name and a
        // summed amount it spans two. When the first column is summed there is no caption cell;
        // when none is, the caption spans the whole table.
        size_t lead = 0;
        while (lead < table.Columns.size() && !table.Columns[lead].Sum)
            ++lead;
        double leadWidth = 0;
        for (size_t c = 0; c < lead; ++c)
            leadWidth += widths[c];
        if (lead > 0) {
            band.Cells.push_back(cell(caption, leadWidth, TKVReportAlign::Left, false));
            band.Cells.back().Bold = true;
            band.Cells.back().Column = 0;
            band.Cells.back().Span = int(lead);
        }
        for (size_t c = lead; c < table.Columns.size(); ++c) {
            const TKVReportColumn &col = table.Columns[c];
            // A column that is not summed still gets an empty cell, so that the cells after it
            // stay under their columns.
            TKVReportCell sumCell = cell(QString(), widths[c], col.Align, false);
            sumCell.Bold = true;
            sumCell.Column = int(c);
            if (col.Sum) {
                // The text shows 0 to 4 decimals, whatever the column asks for.
                sumCell.Text = sums[c].ToString(std::clamp(col.Decimals, 0, 4));
                sumCell.Number = sums[c].Raw();
                sumCell.Decimals = col.Decimals;
            }
            band.Cells.push_back(sumCell);
        }
        return band;
    }

    // Pushes the captions, then the rows with their group lines and details, then the total, and
    // fits the columns last, when the texts of all these bands are there to be measured. Until
    // then the cells carry the widths shared out by weight.
    void addTable(const TKVReportTable &table, double indent)
    {
        // The place where this table's bands begin and the number that marks them. Both are
        // needed, as detail tables push bands of their own in between.
        const size_t firstBand = Bands.size();
        const int tableIndex = m_tables++;
        const size_t n = table.Columns.size();
        if (n == 0)
            return;
        // A band a row at least: room for them at once, not grown by copies.
        const size_t needed = Bands.size() + table.Rows.size() + 4;
        // Grows at least twofold, so that a report of many small tables does not move the whole
        // list for each of them.
        if (Bands.capacity() < needed)
            Bands.reserve(std::max(needed, 2 * Bands.capacity()));
        double weights = 0;
        for (const TKVReportColumn &c : table.Columns)
            weights += std::max(0.0, c.Width);
        std::vector<double> widths(n);
        // On 400 points, weights 1 and 3 give columns of 100 and 300. A negative weight counts as
        // 0, and when no weight is positive the columns are equal.
        for (size_t c = 0; c < n; ++c)
            widths[c] = weights > 0 ? (m_width - indent) * std::max(0.0, table.Columns[c].Width) / weights
                                    : (m_width - indent) / double(n);

        if (table.ShowCaptions) {
            // The bands of the table's captions, bold and shaded, kept with what follows.
            const auto captionBand = [&] {
                TKVReportBand band;
                band.Kind = TKVReportBandKind::Captions;
                band.Bold = true;
                band.FontSize = table.FontSize;
                band.Shade = kCaptionShade;
                band.Frame = true;
                band.Indent = indent;
                band.KeepWithNext = true;
                band.Table = tableIndex;
                // Marks a band that KVReportPrepare sets again at the top of a page the table goes
                // on to.
                band.CaptionOf = tableIndex;
                return band;
            };
            // A line of captions over groups of columns. With four columns and a span of two from
            // column 1, it holds an empty cell, the span and another empty cell.
            if (!table.CaptionSpans.empty()) {
                TKVReportBand spans = captionBand();
                size_t c = 0;
                while (c < n) {
                    const TKVReportCaptionSpan *span = nullptr;
                    // Of two spans that start at the same column the later one counts. One that
                    // starts inside another is passed over, because c jumps to the end of the
                    // first.
                    for (const TKVReportCaptionSpan &s : table.CaptionSpans)
                        if (s.FirstColumn == int(c) && s.Count > 0)
                            span = &s;
                    if (span) {
                        double w = 0;
                        // Cut at the last column, so that too large a count does not read past the
                        // widths.
                        const size_t end = std::min(n, c + size_t(span->Count));
                        for (size_t k = c; k < end; ++k)
                            w += widths[k];
                        spans.Cells.push_back(cell(span->Caption, w, TKVReportAlign::Center, true));
                        spans.Cells.back().Column = int(c);
                        spans.Cells.back().Span = int(end - c);
                        c = end;
                    } else {
                        spans.Cells.push_back(cell(QString(), widths[c], TKVReportAlign::Center, true));
                        spans.Cells.back().Column = int(c);
                        ++c;
                    }
                }
                for (TKVReportCell &cl : spans.Cells)
                    cl.Bold = true;
                push(std::move(spans));
            }
            TKVReportBand captions = captionBand();
            // Captions wrap even over a column that does not, so a long one grows in height and
            // claims only its widest word in width.
            for (size_t c = 0; c < n; ++c) {
                const TKVReportColumn &col = table.Columns[c];
                captions.Cells.push_back(cell(col.Caption,
                                              widths[c],
                                              col.Align == TKVReportAlign::Right ? TKVReportAlign::Right : col.Align,
                                              true));
                captions.Cells.back().Bold = true;
                captions.Cells.back().Column = int(c);
            }
            push(std::move(captions));
        }

        std::vector<TKVCurrency> groupSums(n), totalSums(n);
        bool inGroup = false;
        QString groupKey;
        // A group column outside the table, such as -1, means that the rows are not grouped.
        const bool grouped = table.GroupColumn >= 0 && size_t(table.GroupColumn) < n;
        // The footer names the group by groupKey, so this has to run before the key changes. It
        // does nothing while no group is open, as before the first row or in a table without
        // groups.
        auto closeGroup = [&]() {
            if (!inGroup)
                return;
            push(sumBand(table,
                         widths,
                         indent,
                         TKVReportBandKind::GroupFooter,
                         table.GroupFooter.arg(groupKey),
                         groupSums,
                         tableIndex));
            groupSums.assign(n, TKVCurrency());
            inGroup = false;
        };

        for (const TKVReportRow &source : table.Rows) {
            // A copy only for a rule to change.
            std::optional<TKVReportRow> ruled;
            if (table.RowRule) {
                ruled = source;
                table.RowRule(*ruled);
            }
            const TKVReportRow &row = ruled ? *ruled : source;
            // A hidden row leaves no trace: it enters no sum, opens no group and is not counted in
            // m_rowsPrinted.
            if (!row.Visible)
                continue;
            if (grouped) {
                // Groups go by the printed text, so values that print alike fall into one group.
                // The rows have to come in group order: a key that returns later opens a new
                // group.
                const QString key = KVReportFormat::FormatValue(table.Columns[size_t(table.GroupColumn)],
                                                                row.Values.value(table.GroupColumn));
                if (!inGroup || key != groupKey) {
                    closeGroup();
                    groupKey = key;
                    inGroup = true;
                    TKVReportBand header;
                    header.Kind = TKVReportBandKind::GroupHeader;
                    header.Bold = true;
                    header.FontSize = table.FontSize;
                    header.Shade = kGroupShade;
                    header.Indent = indent;
                    header.KeepWithNext = true;
                    header.Table = tableIndex;
                    // One cell over all columns, at the width left by the indent; fitColumns later
                    // gives it the sum of the fitted columns.
                    header.Cells.push_back(
                        cell(table.GroupHeader.arg(key), m_width - indent, TKVReportAlign::Left, false));
                    header.Cells.back().Bold = true;
                    header.Cells.back().Column = 0;
                    header.Cells.back().Span = int(n);
                    push(std::move(header));
                }
            }
            TKVReportBand band;
            band.Kind = TKVReportBandKind::Row;
            band.Bold = row.Bold;
            band.Shade = row.Shade;
            band.FontSize = table.FontSize;
            band.Indent = indent;
            band.Table = tableIndex;
            band.Cells.reserve(n);
            for (size_t c = 0; c < n; ++c) {
                const TKVReportColumn &col = table.Columns[c];
                const QVariant value = row.Values.value(int(c));
                // A number column reads its value once, for the text and for the amount.
                const bool ownAmount = KVReportFormat::IsAmount(value);
                std::optional<TKVCurrency> amount;
                QString text;
                if (col.Format == TKVReportFormat::Number && !ownAmount)
                    text = KVReportFormat::FormatNumber(col, value, amount);
                else
                    text = KVReportFormat::FormatValue(col, value);
                // Made in its place: a report makes one for every cell it prints.
                TKVReportCell &cl = band.Cells.emplace_back();
                cl.Text = std::move(text);
                cl.Width = widths[c];
                cl.Align = col.Align;
                cl.Wrap = col.WordWrap;
                cl.Bold = row.Bold;
                cl.Column = int(c);
                // ToDateTime fills DateValue as part of the test, and the format is kept only when
                // it succeeds.
                if ((col.Format == TKVReportFormat::Date || col.Format == TKVReportFormat::DateTime) &&
                    KVReportFormat::ToDateTime(value, cl.DateValue))
                    cl.DateFormat = col.DateFormat;
                if (col.Format == TKVReportFormat::Picture) {
                    cl.PictureSize = col.PictureSize;
                    if (value.canConvert<QImage>())
                        cl.Picture = value.value<QImage>();
                }
                // A value that brings its own amount becomes the amount of a Number column and so
                // enters the sums. In a column of another format it keeps its own decimals and is
                // not summed.
                if (ownAmount) {
                    const auto own = value.value<TKVReportAmount>();
                    if (col.Format == TKVReportFormat::Number)
                        amount = own.Value;
                    else {
                        cl.Number = own.Value.Raw();
                        cl.Decimals = own.Decimals;
                    }
                }
                // A cell without an amount adds nothing to the sums.
                if (amount) {
                    cl.Number = amount->Raw();
                    cl.Decimals = col.Decimals;
                    if (col.Sum) {
                        groupSums[c] += *amount;
                        totalSums[c] += *amount;
                    }
                }
            }
            push(std::move(band));
            ++m_rowsPrinted;
            // A detail with no visible row is skipped, so that no captions stand over nothing. Its
            // sums are its own and do not enter those of this table.
            if (row.Detail && hasVisibleRows(*row.Detail))
                addTable(*row.Detail, indent + kDetailIndent);
        }
        // No further key comes to close the last group, and its footer has to stand before the
        // total.
        closeGroup();
        if (table.ShowTotal)
            push(sumBand(table, widths, indent, TKVReportBandKind::Total, table.TotalCaption, totalSums, tableIndex));
        fitColumns(table, widths, firstBand, tableIndex);
    }

    // Gives the table's non-wrapping columns the width their texts need where the
    // other columns have room, sets every cell of the table to its columns' width and
    // fits its text to it (FitText). Each text is measured once, for both.
    void fitColumns(const TKVReportTable &table, const std::vector<double> &shares, size_t firstBand, int tableIndex)
    {
        // The bands of detail tables lie in the same range, but their own call has fitted them
        // already, so both passes go by the table number.
        TColumnFit fit(table, shares);
        std::vector<double> textWidths;
        for (size_t b = firstBand; b < Bands.size(); ++b)
            if (Bands[b].Table == tableIndex)
                for (const TKVReportCell &c : Bands[b].Cells) {
                    textWidths.push_back(
                        c.Text.isEmpty()
                            ? 0
                            : KVReportFont::TextWidth(c.Text, Bands[b].FontSize, c.Bold || Bands[b].Bold, c.Wrap));
                    fit.Measure(c, textWidths.back());
                }
        const std::vector<double> widths = fit.Widths();
        // Walks through textWidths beside the cells. The second pass has to meet the cells in the
        // order of the first, so no cell may be added, removed or skipped between the two.
        size_t measured = 0;
        for (size_t b = firstBand; b < Bands.size(); ++b) {
            if (Bands[b].Table != tableIndex)
                continue;
            for (TKVReportCell &c : Bands[b].Cells) {
                // With unchanged widths the cells have theirs already. Otherwise a cell gets the
                // sum of its columns: one at column 1 with a span of 2 gets columns 1 and 2.
                if (c.Column >= 0 && widths != shares) {
                    double w = 0;
                    for (size_t k = size_t(c.Column); k < std::min(widths.size(), size_t(c.Column + c.Span)); ++k)
                        w += widths[k];
                    c.Width = w;
                }
                // Comes after the width is set, as the room for the text is taken from it.
                FitText(Bands[b], c, textWidths[measured++]);
            }
        }
    }
};

// The brackets are part of the tokens, so none of them matches inside another and their order is
// free. On page 2 of 5, [Page#]/[TotalPages#] gives 2/5.
QString replaceTokens(QString text, int page, int total)
{
    text.replace(QLatin1String("[Page#]"), QString::number(page));
    text.replace(QLatin1String("[Page]"), QString::number(page));
    text.replace(QLatin1String("[TotalPages#]"), QString::number(total));
    return text;
}

// Measured with the tokens still in the text, as the page count is not known at first; a number in
// place of a token does not change the height. Nothing wraps here, so only line breaks in a text
// add lines.
double pageLineHeight(const TKVReportPageLine &line)
{
    double h = 0;
    for (const QString &t : {line.Left, line.Center, line.Right})
        h = std::max(
            h, KVReportFont::TextHeight(t.isEmpty() ? QStringLiteral(" ") : t, line.FontSize, line.Bold, 1e6, false));
    return h + 1.0;
}

// An empty band takes no height, and KVReportPrepare then leaves out the gap beside it as well.
double pageBandHeight(const TKVReportPageBand &band)
{
    if (band.IsEmpty())
        return 0;
    double h = 2 * KVReportCellPadding::Y;
    for (const TKVReportPageLine &line : band.Lines)
        h += pageLineHeight(line);
    return h;
}

// The sizes of a page line's left, centred and right texts on a line width points
// wide: the centred text keeps clear of the other two, the left and the right one
// share the line; a text shrinks only when it would otherwise meet another.
std::array<double, 3> pageLineSizes(const QString (&texts)[3], const TKVReportPageLine &line, double width)
{
    constexpr double gap = 6;
    std::array<double, 3> sizes{line.FontSize, line.FontSize, line.FontSize};
    // Measures at the present size, so once the outer texts have shrunk it gives their smaller
    // widths to the centre.
    const auto w = [&](size_t k) { return KVReportFont::TextWidth(texts[k], sizes[k], line.Bold); };
    const double sides = w(0) + w(2);
    if (sides + gap > width && sides > 0) {
        // Texts of 150 and 94 on 200 points have 194 left after the gap, a share of about 0.795,
        // so they are fitted to about 119 and 75.
        const double share = std::max(1.0, width - gap) / sides;
        for (size_t k : {size_t(0), size_t(2)})
            sizes[k] = KVReportFont::FittingSize(texts[k], line.FontSize, line.Bold, w(k) * share);
    }
    if (!texts[1].isEmpty()) {
        // The centred text stands in the middle of the line, so the wider side counts twice. On
        // 500 points with sides of 100 and 120 it gets 500 - 2 * 126 = 248. Two fifths of the line
        // are its least room.
        const double room = std::max(width * 0.4, width - 2 * (std::max(w(0), w(2)) + gap));
        sizes[1] = KVReportFont::FittingSize(texts[1], line.FontSize, line.Bold, room);
    }
    return sizes;
}

// The boxes placePageBand makes for a page band: its frame and one a text.
size_t pageBandBoxCount(const TKVReportPageBand &band)
{
    // KVReportPrepare keeps this many places on each page, so the count has to follow
    // placePageBand. Counting the texts before their tokens are replaced is enough: a token turns
    // into digits, so no text becomes empty by it.
    if (band.IsEmpty())
        return 0;
    size_t count = band.Frame ? 1 : 0;
    for (const TKVReportPageLine &line : band.Lines)
        for (const QString *text : {&line.Left, &line.Center, &line.Right})
            count += text->isEmpty() ? 0 : 1;
    return count;
}

void placePageBand(TKVReportPageContent &page,
                   const TKVReportPageBand &band,
                   const QRectF &area,
                   int number,
                   int total,
                   const QString &kind)
{
    if (band.IsEmpty())
        return;
    if (band.Frame) {
        TKVReportBox frame;
        frame.Rect = area;
        frame.Frame = true;
        page.Boxes.push_back(frame);
    }
    double y = area.top() + KVReportCellPadding::Y;
    QStringList texts;
    for (const TKVReportPageLine &line : band.Lines) {
        const double h = pageLineHeight(line);
        const std::pair<QString, TKVReportAlign> parts[] = {{line.Left, TKVReportAlign::Left},
                                                            {line.Center, TKVReportAlign::Center},
                                                            {line.Right, TKVReportAlign::Right}};
        QStringList lineTexts;
        const QString texts3[] = {replaceTokens(line.Left, number, total),
                                  replaceTokens(line.Center, number, total),
                                  replaceTokens(line.Right, number, total)};
        // The box is inset by a padding on both sides and the painter takes the same again, which
        // leaves the width less four paddings.
        const std::array<double, 3> sizes = pageLineSizes(texts3, line, area.width() - 4 * KVReportCellPadding::X);
        // The texts of a line get boxes over the same full width and are set apart by alignment,
        // so it is the sizes from pageLineSizes that hold them clear of each other.
        for (size_t k = 0; k < 3; ++k) {
            const TKVReportAlign align = parts[k].second;
            if (texts3[k].isEmpty())
                continue;
            TKVReportBox box;
            // The painter insets text by the padding; the box grows by it so the line keeps its full height.
            box.Rect = QRectF(area.left(), y - KVReportCellPadding::Y, area.width(), h + 2 * KVReportCellPadding::Y)
                           .adjusted(KVReportCellPadding::X, 0, -KVReportCellPadding::X, 0);
            box.Text = texts3[k];
            box.Align = align;
            box.Bold = line.Bold;
            box.FontSize = sizes[k];
            page.Boxes.push_back(box);
            lineTexts << box.Text;
        }
        // For the page's plain text: the parts of a line are joined by a bar and the lines by a
        // slash.
        if (!lineTexts.isEmpty())
            texts << lineTexts.join(QStringLiteral(" | "));
        y += h;
    }
    page.Bands.push_back({kind, texts.join(QStringLiteral(" / "))});
}

} // namespace

QString TKVReportBand::BandText() const
{
    // A picture cell without text is left out, so that it makes no empty place between two bars;
    // an empty text cell keeps its place.
    QStringList texts;
    for (const TKVReportCell &c : Cells)
        if (c.PictureSize <= 0 || !c.Text.isEmpty())
            texts << c.Text;
    return texts.join(QStringLiteral(" | "));
}

std::vector<TKVReportBand> KVReportBuildBands(const TKVReportDocument &document)
{
    // Of the page only the width inside the margins is used. The bands come in the order title,
    // parts, summary and are not tied to pages, so an export can use them as they are.
    const QRectF paint = document.Page.ToPageLayout().paintRect(QPageLayout::Point);
    TBandBuilder builder(paint.width());
    if (!document.Title.isEmpty())
        builder.AddTitle(document.Title);
    for (const TKVReportPart &part : document.Parts)
        builder.AddPart(part);
    for (const TKVReportItem &item : document.Summary)
        builder.AddItem(item);
    // The cells of tables were fitted with their columns.
    for (TKVReportBand &band : builder.Bands)
        if (band.Table < 0)
            for (TKVReportCell &c : band.Cells)
                FitText(band, c, KVReportFont::TextWidth(c.Text, band.FontSize, c.Bold || band.Bold, c.Wrap));
    // Bands is a member of a local object, which a plain return would copy.
    return std::move(builder.Bands);
}

QRectF TKVReportBox::PictureRect() const
{
    // Without a picture the rectangle is null; the test also keeps the scale below from dividing
    // by zero.
    if (Picture.isNull() || Picture.width() <= 0 || Picture.height() <= 0)
        return QRectF();
    const QRectF inner = Rect.adjusted(
        KVReportCellPadding::X, KVReportCellPadding::Y, -KVReportCellPadding::X, -KVReportCellPadding::Y);
    // The longer side gets the smallest of PictureSize and the inner width and height, and the
    // other follows: 200 by 100 pixels at a size of 50 become 50 by 25 points.
    const double side = std::max(0.0, std::min({PictureSize, inner.width(), inner.height()}));
    const double scale = side / std::max(Picture.width(), Picture.height());
    const QSizeF size(Picture.width() * scale, Picture.height() * scale);
    // Across the cell the picture follows the alignment; down the cell it stands at the top.
    double x = inner.left();
    if (Align == TKVReportAlign::Right)
        x = inner.right() - size.width();
    else if (Align == TKVReportAlign::Center)
        x = inner.left() + (inner.width() - size.width()) / 2;
    return QRectF(QPointF(x, inner.top()), size);
}

QString TKVReportPageContent::BandText(const TKVReportPageText &band) const
{
    // Page headers and footers carry their text ready made. A body band points to its boxes
    // instead, because its cells' texts were moved there.
    if (band.FirstBox < 0)
        return band.Text;
    QStringList texts;
    const size_t end = std::min(Boxes.size(), size_t(band.FirstBox + band.BoxCount));
    for (size_t b = size_t(band.FirstBox); b < end; ++b)
        if (Boxes[b].PictureSize <= 0 || !Boxes[b].Text.isEmpty())
            texts << Boxes[b].Text;
    return texts.join(QStringLiteral(" | "));
}

QString TKVReportPageContent::Text() const
{
    QStringList lines;
    for (const TKVReportPageText &b : Bands)
        lines << b.Kind + QStringLiteral(": ") + BandText(b);
    return lines.join(QLatin1Char('\n'));
}

QStringList TKVReportPageContent::BandsOf(const QString &kind) const
{
    QStringList result;
    for (const TKVReportPageText &b : Bands)
        if (b.Kind == kind)
            result << BandText(b);
    return result;
}

int TKVReportPages::Find(const QString &text, int from) const
{
    // Returns the index, counted from 0, of the first page from the given one on with a box that
    // holds the text, upper or lower case alike, and -1 when there is none. A text spread over two
    // boxes is not found.
    if (text.isEmpty())
        return -1;
    for (int i = std::max(0, from); i < Count(); ++i)
        for (const TKVReportBox &box : Pages[size_t(i)].Boxes)
            if (box.Text.contains(text, Qt::CaseInsensitive))
                return i;
    return -1;
}

// Line height, ascent and overhang are read from m_metrics, so the class has to declare it before
// them. A negative right bearing means that a letter reaches past its advance: -0.8 gives an
// overhang of 0.8.
TKVReportTextMeasure::TKVReportTextMeasure(const QFont &font, const QPaintDevice *device)
    : m_font(font), m_metrics(font, device), m_lineHeight(m_metrics.height()), m_ascent(m_metrics.ascent()),
      m_overhang(std::max(0.0, -m_metrics.minRightBearing()))
{
    m_advances.fill(-1);
}

double TKVReportTextMeasure::LineWidth(QStringView line)
{
    // Adding up letters holds because KVReportFont::Font turns kerning off and prefers no shaping,
    // so an advance does not depend on the neighbours. A character that measuredAlone refuses
    // sends the whole line to Qt.
    double width = 0;
    for (const QChar ch : line) {
        const char16_t u = ch.unicode();
        if (!measuredAlone(u))
            return m_metrics.horizontalAdvance(line.toString());
        width += advance(u);
    }
    return width;
}

double TKVReportTextMeasure::Width(QStringView text)
{
    // One pass while every character has its own advance (what nearly every cell
    // holds); else line by line.
    double widest = 0;
    double width = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\n') {
            widest = std::max(widest, width);
            width = 0;
            continue;
        }
        if (!measuredAlone(u)) {
            // Starts over: the sums so far are dropped and all lines are measured again by
            // LineWidth.
            widest = 0;
            for (const QStringView line : text.tokenize(u'\n'))
                widest = std::max(widest, LineWidth(line));
            return widest;
        }
        width += advance(u);
    }
    return std::max(widest, width);
}

double TKVReportTextMeasure::OneLineWidth(QStringView text)
{
    // Returns -1 for a text with a line break, which FitsOneLine takes as not fitting at any
    // width.
    double width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'\n')
            return -1;
        // The characters before i were no line breaks, so looking from i on is enough.
        if (!measuredAlone(u))
            return text.indexOf(u'\n', i) >= 0 ? -1 : m_metrics.horizontalAdvance(text.toString());
        width += advance(u);
    }
    return width;
}

// The overhang counts because the last letter may reach past its advance: with an overhang of 0.8,
// a text 50 wide needs a little over 50.8.
bool TKVReportTextMeasure::FitsOneLine(double oneLineWidth, double width) const
{
    // A 64th of a point spared for the layout's rounding.
    return oneLineWidth >= 0 && oneLineWidth + m_overhang + 1.0 / 64 <= width;
}

bool TKVReportTextMeasure::FitsOneLine(const QString &text, double width)
{
    return FitsOneLine(OneLineWidth(text), width);
}

double TKVReportTextMeasure::WidestUnbreakable(QStringView text)
{
    // Words of letters and digits between blanks, in one pass; a text with any other
    // character goes by the places the text layout may break a line.
    double widest = 0;
    double word = 0;
    bool plain = true;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u' ' || u == u'\n') {
            widest = std::max(widest, word);
            word = 0;
            continue;
        }
        if (!((u >= u'0' && u <= u'9') || (u < kKept && ch.isLetter()))) {
            plain = false;
            break;
        }
        word += advance(u);
    }
    if (plain)
        return std::max(widest, word);
    // The pass above may have stopped halfway through the text, so the count starts again from 0.
    widest = 0;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.data(), int(text.size()));
    qsizetype start = 0;
    // toNextBoundary gives -1 past the end, which ends the loop. Blanks at the end of a piece are
    // cut, as they do not have to fit on the line: 10.50 kg is measured as 10.50 and kg.
    for (qsizetype end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
        qsizetype last = end;
        while (last > start && text[last - 1].isSpace())
            --last;
        widest = std::max(widest, LineWidth(text.sliced(start, last - start)));
        start = end;
    }
    return widest;
}

// A word exactly as wide as the room still counts as fitting.
bool TKVReportTextMeasure::BreaksWords(QStringView text, double width) { return WidestUnbreakable(text) > width; }

QString KVReportFont::Family()
{
    // Looked up once and kept. QFontDatabase needs the QGuiApplication, so the first call has to
    // come after that is made.
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))
                                      ? QStringLiteral("DejaVu Sans")
                                      : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family;
}

QFont KVReportFont::Font(double pointSize, bool bold)
{
    QFont font(Family());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Unhinted advances grow evenly with the size, which fittingSize relies on for its first
    // guess.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // No shaping for Latin text: "fi" and "fl" stay two letters instead of a
    // ligature glyph, so the PDF's text layer can be searched and copied.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

double KVReportFont::TextHeight(const QString &text, double pointSize, bool bold, double width, bool wrap)
{
    TTextMeasure &measure = TTextMeasure::Of(pointSize, bold);
    if (!wrap || text.isEmpty()) {
        // Without wrapping the width plays no part: two line breaks make three lines, and an empty
        // text is still one line high.
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        return lines * measure.LineHeight();
    }
    return measure.WrappedHeight(text, width);
}

// With words set, the result is the widest piece that cannot be broken, which is what a wrapping
// cell has to hold; otherwise it is the widest line.
double KVReportFont::TextWidth(const QString &text, double pointSize, bool bold, bool words)
{
    TTextMeasure &measure = TTextMeasure::Of(pointSize, bold);
    return words ? measure.WidestUnbreakable(text) : measure.Width(text);
}

double KVReportFont::WrappedWidth(const QString &text, double pointSize, bool bold, double width)
{
    return TTextMeasure::Of(pointSize, bold).WrappedWidth(text, width);
}

QTextOption KVReportFont::WrapOption(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    // Breaks between words, and inside one only where it is too wide for the line. Whoever paints
    // the text needs this same option, or the measured heights do not hold.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Measures the text first; FitText, which has the width already, calls fittingSize directly and
// saves that step.
double KVReportFont::FittingSize(const QString &text, double pointSize, bool bold, double width, bool words)
{
    return fittingSize(text, pointSize, bold, width, words, TextWidth(text, pointSize, bold, words));
}

namespace {

double cellFontSize(const TKVReportBand &band, const TKVReportCell &cell)
{
    return cell.FontSize > 0 ? cell.FontSize : band.FontSize;
}

double bandHeight(const TKVReportBand &band)
{
    double h = 0;
    for (const TKVReportCell &c : band.Cells) {
        // The tallest cell sets the height of the band. Its text is measured at the fitted size
        // and between the paddings, as it will be printed.
        h = std::max(
            h,
            KVReportFont::TextHeight(
                c.Text, cellFontSize(band, c), c.Bold || band.Bold, c.Width - 2 * KVReportCellPadding::X, c.Wrap));
        // Room is kept for a square, so a flat picture leaves some under it: 200 by 100 pixels at
        // a size of 50 print 25 high in a room of 50.
        if (!c.Picture.isNull())
            h = std::max(h, std::min(c.PictureSize, c.Width - 2 * KVReportCellPadding::X));
    }
    return h + 2 * KVReportCellPadding::Y;
}

} // namespace

TKVReportPages KVReportPrepare(const TKVReportDocument &document, const TKVReportProgress *progress)
{
    // Calls Stopped on the way out, by the return or by an exception. It is set up after Started,
    // so when Started itself throws, Stopped is not called.
    struct TStopGuard {
        const TKVReportProgress *p;
        ~TStopGuard()
        {
            if (p && p->Stopped)
                p->Stopped();
        }
    };
    if (progress && progress->Started)
        progress->Started();
    TStopGuard guard{progress};

    TKVReportPages result;
    result.Layout = document.Page.ToPageLayout();
    const QRectF full = result.Layout.fullRect(QPageLayout::Point);
    const QRectF paint = result.Layout.paintRect(QPageLayout::Point);
    result.PageSize = full.size();

    const double headerH = pageBandHeight(document.Header);
    const double footerH = pageBandHeight(document.Footer);
    // With a top margin of 36 and a header 30 high the body starts at 70. A missing header or
    // footer takes its gap with it.
    const double bodyTop = paint.top() + headerH + (headerH > 0 ? kBandGap : 0);
    const double bodyBottom = paint.bottom() - footerH - (footerH > 0 ? kBandGap : 0);

    std::vector<TKVReportBand> bands = KVReportBuildBands(document);
    // Measured before any band is placed, since placing moves the texts out of the cells and
    // leaves nothing to measure.
    std::vector<double> heights(bands.size());
    // From a table's number to the places of its caption bands, a list because there may be a line
    // of spans above the captions.
    std::map<int, std::vector<size_t>> captionsOf;
    for (size_t i = 0; i < bands.size(); ++i) {
        heights[i] = bandHeight(bands[i]);
        if (bands[i].CaptionOf >= 0)
            captionsOf[bands[i].CaptionOf].push_back(i);
    }

    // The page header's boxes and text come first on every page: their places are kept
    // at the start of each page and filled once the page count is known, so that the
    // body's boxes are not moved again.
    const size_t headerBoxes = pageBandBoxCount(document.Header);
    double y = bodyTop;
    bool pageHasBody = false;
    auto newPage = [&]() {
        // The last page's number of boxes serves as a guess for the next, which saves growing the
        // list step by step.
        const size_t lastPage = result.Pages.empty() ? 0 : result.Pages.back().Boxes.size();
        result.Pages.emplace_back();
        TKVReportPageContent &page = result.Pages.back();
        page.Boxes.reserve(std::max(lastPage, headerBoxes) + 16);
        page.Boxes.resize(headerBoxes);
        // An empty entry at the front, replaced by the header's text in the second pass.
        if (!document.Header.IsEmpty())
            page.Bands.emplace_back();
        y = bodyTop;
        pageHasBody = false;
        if (progress && progress->PageBuilt)
            progress->PageBuilt(result.Count());
    };
    // A band placed for the last time gives its texts and pictures to its boxes.
    auto place = [&](TKVReportBand &band, double h, bool last) {
        TKVReportPageContent &page = result.Pages.back();
        const double x0 = paint.left() + band.Indent;
        double width = 0;
        for (const TKVReportCell &c : band.Cells)
            width += c.Width;
        // Shade and upper line get one box behind the whole row. It is added before FirstBox is
        // taken, so it does not count among the band's cells.
        if (band.Shade.isValid() || band.LineAbove) {
            TKVReportBox back;
            back.Rect = QRectF(x0, y, width, h);
            back.Fill = band.Shade;
            back.LineAbove = band.LineAbove;
            page.Boxes.push_back(back);
        }
        TKVReportPageText text;
        text.Kind = kindName(band.Kind);
        // A place in the page's whole list, the header's reserved boxes included; it stays right
        // only while their number does not change.
        text.FirstBox = int(page.Boxes.size());
        text.BoxCount = int(band.Cells.size());
        double x = x0;
        for (TKVReportCell &c : band.Cells) {
            TKVReportBox &box = page.Boxes.emplace_back();
            box.Rect = QRectF(x, y, c.Width, h);
            if (last)
                box.Text = std::move(c.Text);
            else
                box.Text = c.Text;
            box.Align = c.Align;
            box.Bold = c.Bold || band.Bold;
            box.FontSize = cellFontSize(band, c);
            box.Wrap = c.Wrap;
            box.Frame = band.Frame;
            if (last)
                box.Picture = std::move(c.Picture);
            else
                box.Picture = c.Picture;
            box.PictureSize = c.PictureSize;
            x += c.Width;
        }
        page.Bands.push_back(std::move(text));
        y += h;
        pageHasBody = true;
    };

    // The first page is made before any band, so a document without bands still gives one page
    // with its header and footer.
    newPage();
    for (size_t i = 0; i < bands.size(); ++i) {
        TKVReportBand &band = bands[i];
        // On a page without body a break would leave that page blank.
        if (band.PageBreakBefore && pageHasBody)
            newPage();
        // Looks one band ahead: at 700, with the body ending at 740, a caption 20 high before a
        // row of 30 would reach 750 and moves to a new page. A next band that breaks the page
        // itself needs no room here.
        double needed = heights[i];
        if (band.KeepWithNext && i + 1 < bands.size() && !bands[i + 1].PageBreakBefore)
            needed += heights[i + 1];
        // A band taller than the body is placed all the same once it comes first on a page;
        // without the test of pageHasBody it would leave that page blank.
        if (y + needed > bodyBottom && pageHasBody) {
            newPage();
            // A table that goes on over the break gets its captions again.
            if (band.Table >= 0 && band.CaptionOf < 0) {
                // Goes by the band's own table, so a detail row brings back the captions of the
                // detail and not those of the table around it.
                auto it = captionsOf.find(band.Table);
                if (it != captionsOf.end())
                    for (size_t c : it->second)
                        place(bands[c], heights[c], false);
            }
        }
        // What the band holds goes into its boxes: a large report does not keep both
        // (captions stay, to head the pages a table goes on to).
        const bool last = band.CaptionOf < 0;
        place(band, heights[i], last);
        // Swapping with an empty vector gives the memory back, which clear would not have to do.
        if (last)
            std::vector<TKVReportCell>().swap(band.Cells);
    }

    // Second pass: the page count is known now.
    const int total = result.Count();
    for (int p = 0; p < total; ++p) {
        TKVReportPageContent &page = result.Pages[size_t(p)];
        // Built apart and then moved into the kept places, so that the body's boxes and the
        // FirstBox values stay as they are.
        TKVReportPageContent header;
        placePageBand(header,
                      document.Header,
                      QRectF(paint.left(), paint.top(), paint.width(), headerH),
                      p + 1,
                      total,
                      QStringLiteral("header"));
        if (header.Boxes.size() != headerBoxes) {
            // Not the count kept (never expected): the body's boxes move after the header's.
            const int shift = int(header.Boxes.size()) - int(headerBoxes);
            page.Boxes.erase(page.Boxes.begin(), page.Boxes.begin() + qsizetype(headerBoxes));
            page.Boxes.insert(page.Boxes.begin(), header.Boxes.size(), TKVReportBox());
            for (TKVReportPageText &text : page.Bands)
                if (text.FirstBox >= 0)
                    text.FirstBox += shift;
        }
        std::move(header.Boxes.begin(), header.Boxes.end(), page.Boxes.begin());
        if (!header.Bands.empty())
            page.Bands.front() = std::move(header.Bands.front());
        // The footer's boxes go in after those of the body, where they shift nothing.
        placePageBand(page,
                      document.Footer,
                      QRectF(paint.left(), paint.bottom() - footerH, paint.width(), footerH),
                      p + 1,
                      total,
                      QStringLiteral("footer"));
    }
    return result;
}
