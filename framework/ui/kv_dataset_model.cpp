#include "framework/ui/kv_dataset_model.h"

#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data_dataset.h"
#include "framework/ui/kv_grid_view.h"

#include <QSignalBlocker>

TKVDataSetModel::TKVDataSetModel(QObject *parent) : QStandardItemModel(parent) {}

void TKVDataSetModel::Load(TKVDataSet &dataSet)
{
    // One reset for the whole load: a row-by-row notice makes every grid over the
    // rows start again at each row, which takes seconds for a few thousand rows.
    beginResetModel();
    {
        const QSignalBlocker quiet(this);
        setColumnCount(0);
        setRowCount(0);
        const int fields = dataSet.FieldCount();
        setColumnCount(fields);
        for (int c = 0; c < fields; ++c) {
            setHeaderData(c, Qt::Horizontal, dataSet.FieldName(c), Qt::DisplayRole);
            setHeaderData(c, Qt::Horizontal, dataSet.FieldName(c), KVGridRoles::FieldNameRole);
        }
        if (dataSet.Active()) {
            for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
                QList<QStandardItem *> row;
                row.reserve(fields);
                for (int c = 0; c < fields; ++c) {
                    auto *item = new QStandardItem();
                    item->setData(dataSet.FieldValue(c), Qt::DisplayRole);
                    item->setEditable(false);
                    row << item;
                }
                appendRow(row);
            }
        }
    }
    endResetModel();
}

TKVDataType TKVDataSetModel::ColumnType(int column) const
{
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant v = index(r, column).data();
        if (v.isNull())
            continue;
        if (KVDataAmount::IsAmount(v))
            return TKVDataType::Currency;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
            return TKVDataType::Integer;
        case QMetaType::Double:
        case QMetaType::Float:
            return TKVDataType::Float;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return TKVDataType::Date;
        case QMetaType::Bool:
            return TKVDataType::Boolean;
        default:
            return TKVDataType::String;
        }
    }
    return TKVDataType::String;
}
