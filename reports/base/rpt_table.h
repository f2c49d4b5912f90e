#pragma once
// Tables of a report built from a module's data set: each column shows one field,
// and a row rule may make a row bold, shade it or hide it from the row's fields
// (the report's layout scripts, written as code).
#include "framework/data/kv_data_dataset.h"
#include "framework/report/kv_report_model.h"
#include "reports/base/rpt_data_set.h"

#include <QColor>
#include <functional>
#include <vector>

struct TRptColumn {
    TKVReportColumn Column;
    QString Field; // empty: the column stays blank
};

namespace RptTable {

// Runs before a row of the data set is added, with its row number.
using TRowRule = std::function<void(const TRptDataSet &data, int row, TKVReportRow &reportRow)>;

// One row per record of data, in order.
TKVReportTable Build(const TRptDataSet &data, const std::vector<TRptColumn> &columns, const TRowRule &rule = {});
// One row per record of records, from the first on.
TKVReportTable Build(TKVDataSet &records, const std::vector<TRptColumn> &columns);

// Amount column: two decimals, thousands separated ("%2.2n").
TRptColumn Amount(const QString &caption, const QString &field, double width = 2, bool sum = false);
// Count column: no decimals, thousands separated ("%2.0n").
TRptColumn Count(const QString &caption, const QString &field, double width = 1, bool sum = false);
TRptColumn Text(const QString &caption, const QString &field, double width, bool wordWrap = true);
TRptColumn Date(const QString &caption, const QString &field, double width = 1.2);

// The colour of total rows in the windows and the reports.
inline QColor CorTotal() { return QColor(192, 192, 192); }

} // namespace RptTable
