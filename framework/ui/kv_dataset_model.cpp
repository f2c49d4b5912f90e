/*
 * Copies the records of a data set into standard items, which the model then holds on its own.
 * OrdenarPorNome reorders the loaded rows by taking them out and putting them back, and ColumnType
 * works out a column's type from the values held. Both rely on what Load left: field names in the
 * headers and the values, nulls included, in the display role. Loading and sorting each do their
 * work with the model's signals blocked, between the start and the end of one reset.
 */
#include "framework/ui/kv_dataset_model.h"

#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data_dataset.h"
#include "framework/system/kv_ordem_alfabetica.h"
#include "framework/ui/kv_grid_view.h"

#include <QSignalBlocker>
#include <algorithm>
#include <vector>

TKVDataSetModel::TKVDataSetModel(QObject *parent) : QStandardItemModel(parent) {}

void TKVDataSetModel::Load(TKVDataSet &dataSet)
{
    // One reset for the whole load: a row-by-row notice makes every grid over the
    // rows start again at each row, which takes seconds for a few thousand rows.
    beginResetModel();
    {
        // The blocker lives only in this inner block: both reset notices have to go out, one
        // before it and one after it, or the views would not learn that their rows were replaced.
        const QSignalBlocker quiet(this);
        setColumnCount(0);
        setRowCount(0);
        const int fields = dataSet.FieldCount();
        setColumnCount(fields);
        for (int c = 0; c < fields; ++c) {
            setHeaderData(c, Qt::Horizontal, dataSet.FieldName(c), Qt::DisplayRole);
            setHeaderData(c, Qt::Horizontal, dataSet.FieldName(c), KVGridRoles::FieldNameRole);
        }
        // A data set that is not active still gives its columns, with no rows.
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

void TKVDataSetModel::OrdenarPorNome(const QString &fieldName)
{
    int coluna = -1;
    for (int c = 0; c < columnCount() && coluna < 0; ++c)
        if (headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole)
                .toString()
                .compare(fieldName, Qt::CaseInsensitive) == 0)
            coluna = c;
    if (coluna < 0 || rowCount() < 2)
        return;
    beginResetModel();
    {
        const QSignalBlocker quiet(this);
        struct TLinha {
            QString nome;
            QList<QStandardItem *> itens;
        };
        std::vector<TLinha> linhas;
        linhas.reserve(size_t(rowCount()));
        // From the end: each row taken moves none of the others.
        while (rowCount() > 0) {
            // takeRow hands over the items, so linhas holds the only pointers to them until
            // appendRow gives them back to the model.
            QList<QStandardItem *> itens = takeRow(rowCount() - 1);
            const QString nome = itens.value(coluna) ? itens.value(coluna)->data(Qt::DisplayRole).toString()
                                                     : QString();
            linhas.push_back({nome, std::move(itens)});
        }
        // The rows came out last first, A, B, C as C, B, A. They are turned round before the
        // stable sort, or equal names would end up in reverse.
        std::reverse(linhas.begin(), linhas.end());
        std::stable_sort(linhas.begin(), linhas.end(), [](const TLinha &a, const TLinha &b) {
            return KVOrdemAlfabetica::Antes(a.nome, b.nome);
        });
        for (TLinha &l : linhas)
            appendRow(l.itens);
    }
    endResetModel();
}

TKVDataType TKVDataSetModel::ColumnType(int column) const
{
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant v = index(r, column).data();
        if (v.isNull())
            continue;
        // Asked before the switch, so an amount is Currency whatever its stored type.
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
    // Reached with no rows, with nulls only, or with a column out of range, whose index has no
    // data.
    return TKVDataType::String;
}
