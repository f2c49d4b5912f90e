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
    // Puts the rows in the Portuguese alphabetic order of the names in the field
    // (KVOrdemAlfabetica); rows of equal names keep their order. Nothing for a field
    // that was not loaded.
    void OrdenarPorNome(const QString &fieldName);
    // The value type a column's values have (from the first non-null value).
    TKVDataType ColumnType(int column) const;
};
