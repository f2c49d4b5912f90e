#pragma once
// The bands of a report grouped the way the file exports write them: the bands
// of one table, or a run of label/value lines, share one grid of columns; any
// other band stands alone as a paragraph.
#include "framework/report/kv_report_layout.h"

#include <vector>

struct TKVReportBlock {
    size_t First = 0; // index of the first band
    size_t Count = 0;
    bool IsTable = false;
    std::vector<double> Grid; // column edges of a table block, in points, from 0

    // The grid columns that a cell covers, from its left edge x and its width (at least 1).
    int SpanOf(double x, double width) const;
    // The grid column in which a cell whose left edge is x starts.
    int ColumnAt(double x) const;
};

namespace KVReportBlocks {
// The blocks of the bands in order; a page break always starts a new block.
std::vector<TKVReportBlock> Of(const std::vector<TKVReportBand> &bands);
// The text holds a page-number token ([Page#], [Page], [TotalPages#]); the
// exports that have no pages leave such a text out.
bool HasPageToken(const QString &text);
} // namespace KVReportBlocks
