/*
 * Copies records into report tables, either from a module's data set by row number or from a
 * TKVDataSet by moving its cursor. The small column makers pair a caption and format with the
 * field to read.
 */
#include "reports/base/rpt_table.h"

TKVReportTable RptTable::Build(const TRptDataSet &data, const std::vector<TRptColumn> &columns, const TRowRule &rule)
{
    TKVReportTable table;
    for (const TRptColumn &c : columns)
        table.Columns.push_back(c.Column);
    for (int r = 0; r < data.RecordCount(); ++r) {
        TKVReportRow row;
        for (const TRptColumn &c : columns)
            row.Values << (c.Field.isEmpty() ? QVariant() : data.Value(r, c.Field));
        // The cells are already filled here, so a rule can replace a value by its column index. A
        // row it hides is still added to the table.
        if (rule)
            rule(data, r, row);
        table.Rows.push_back(std::move(row));
    }
    return table;
}

TKVReportTable RptTable::Build(TKVDataSet &records, const std::vector<TRptColumn> &columns)
{
    TKVReportTable table;
    for (const TRptColumn &c : columns)
        table.Columns.push_back(c.Column);
    // Starts from the first record wherever the cursor stood, and leaves it past the last one.
    for (records.First(); !records.Eof(); records.Next()) {
        TKVReportRow row;
        for (const TRptColumn &c : columns)
            row.Values << (c.Field.isEmpty() ? QVariant() : records.FieldByName(c.Field));
        table.Rows.push_back(std::move(row));
    }
    return table;
}

TRptColumn RptTable::Amount(const QString &caption, const QString &field, double width, bool sum)
{
    return {TKVReportColumn::Number(caption, width, 2, sum), field};
}

TRptColumn RptTable::Count(const QString &caption, const QString &field, double width, bool sum)
{
    return {TKVReportColumn::Number(caption, width, 0, sum), field};
}

TRptColumn RptTable::Text(const QString &caption, const QString &field, double width, bool wordWrap)
{
    return {TKVReportColumn::Text(caption, width, wordWrap), field};
}

TRptColumn RptTable::Date(const QString &caption, const QString &field, double width)
{
    return {TKVReportColumn::Date(caption, width), field};
}
