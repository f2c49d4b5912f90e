/*
 * Groups a flat sequence of report bands into blocks and works out the column grid of each tabular
 * one. A first pass gathers the cell edges of every table over the whole report, and a second cuts
 * the sequence into blocks that use them. The block's own methods then translate a cell's position
 * and width into grid columns, comparing edges through the same rounding that built the grid.
 */
#include "framework/report/kv_report_blocks.h"

#include <map>
#include <set>

namespace {

// Edges are compared in hundredths of a point, so that sums of widths that
// differ only by rounding meet at one edge.
qint64 edgeKey(double points) { return qRound64(points * 100); }

void addEdges(const TKVReportBand &band, std::set<qint64> &edges)
{
    edges.insert(0);
    double x = 0;
    // The running sum is kept unrounded and only the key is rounded, so rounding does not pile up
    // along the row: widths 10.004 and 20 give the keys 0, 1000 and 3000.
    for (const TKVReportCell &c : band.Cells) {
        x += c.Width;
        edges.insert(edgeKey(x));
    }
}

std::vector<double> gridOf(const std::set<qint64> &edges)
{
    std::vector<double> grid;
    // The set is sorted and free of duplicates, so the grid is strictly ascending, as ColumnAt
    // needs.
    for (qint64 e : edges)
        grid.push_back(double(e) / 100.0);
    return grid;
}

} // namespace

int TKVReportBlock::SpanOf(double x, double width) const
{
    const qint64 a = edgeKey(x), b = edgeKey(x + width);
    int span = 0;
    for (double g : Grid) {
        const qint64 e = edgeKey(g);
        // Counts the edges to the right of the cell's left side, up to and including its right
        // side. With edges 0, 50, 80 and 120, a cell at 50 that is 70 wide covers 80 and 120, so
        // it spans 2.
        if (e > a && e <= b)
            ++span;
    }
    // A cell too narrow to reach another edge still takes one column.
    return std::max(1, span);
}

int TKVReportBlock::ColumnAt(double x) const
{
    const qint64 left = edgeKey(x);
    int col = 0;
    // Stops at the first edge not left of x: with edges 0, 50, 80 and 120, x = 80 gives column 2.
    // The bound keeps the index inside the grid, and an empty grid gives 0.
    while (col + 1 < int(Grid.size()) && edgeKey(Grid[size_t(col)]) < left)
        ++col;
    return col;
}

std::vector<TKVReportBlock> KVReportBlocks::Of(const std::vector<TKVReportBand> &bands)
{
    // One grid per table over all its bands, so that a table interrupted by
    // detail rows keeps its columns.
    std::map<int, std::set<qint64>> tableEdges;
    for (const TKVReportBand &band : bands)
        if (band.Table >= 0)
            addEdges(band, tableEdges[band.Table]);

    std::vector<TKVReportBlock> blocks;
    for (size_t i = 0; i < bands.size();) {
        TKVReportBlock block;
        block.First = i;
        const TKVReportBand &b = bands[i];
        size_t j = i + 1;
        if (b.Table >= 0) {
            // A page break ends the run, but the table's next block gets the same grid, so its
            // columns still line up.
            while (j < bands.size() && bands[j].Table == b.Table && !bands[j].PageBreakBefore)
                ++j;
            block.IsTable = true;
            block.Grid = gridOf(tableEdges[b.Table]);
        } else if (b.Kind == TKVReportBandKind::Fields) {
            // A run of label/value lines has no table number to share, so its grid comes from the
            // bands of this run alone.
            std::set<qint64> edges;
            addEdges(b, edges);
            while (j < bands.size() && bands[j].Kind == TKVReportBandKind::Fields && !bands[j].PageBreakBefore)
                addEdges(bands[j++], edges);
            block.IsTable = true;
            block.Grid = gridOf(edges);
        }
        block.Count = j - i;
        blocks.push_back(std::move(block));
        // j is at least i + 1, so the loop always advances; a band that joins no run becomes a
        // block of one with an empty grid.
        i = j;
    }
    return blocks;
}

bool KVReportBlocks::HasPageToken(const QString &text)
{
    // "[TotalPages#]" needs its own test, since it contains neither of the shorter tokens. The
    // match is case-sensitive.
    return text.contains(QLatin1String("[Page#]")) || text.contains(QLatin1String("[Page]")) ||
           text.contains(QLatin1String("[TotalPages#]"));
}
