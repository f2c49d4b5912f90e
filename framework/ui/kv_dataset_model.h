#pragma once
// The rows of a data set (query or in-memory table) as an item model that the
// program's grids show: one column per field, its name in the header (display
// text and KVGridRoles::FieldNameRole).
#include "framework/data/kv_data_field.h"

#include <QStandardItemModel>

class TKVDataSet;

class TKVDataSetModel : public QStandardItemModel {
    Q_OBJECT
public:
    explicit TKVDataSetModel(QObject *parent = nullptr);
    // Reads every record from the first; the data set ends at its end.
    void Load(TKVDataSet &dataSet);
    // The value type a column's values have (from the first non-null value).
    TKVDataType ColumnType(int column) const;
};
