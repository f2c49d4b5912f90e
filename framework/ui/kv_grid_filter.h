#pragma once
// Row filter of the program's grids: "like" conditions on bound fields, all
// of them (and) or any of them (or), matching without case; and the grid's row
// order when a column sorts it, by the column's kind of values.
#include "framework/data/kv_data_field.h"

#include <QHash>
#include <QSortFilterProxyModel>
#include <vector>

struct TKVLikeCondition {
    QString fieldName;
    QString value; // SQL-like pattern: % any text, _ one character
};

namespace KVGridFilter {
// Reads the "like" conditions of a filter text such as
// "(nome LIKE 'silva') AND (id_operadora LIKE '12%')". A value without '%'
// gets one on each side; a text without LIKE gives no condition.
std::vector<TKVLikeCondition> LikeConditions(const QString &filterText);
// Case-insensitive SQL "like".
bool MatchesLike(const QString &value, const QString &pattern);
} // namespace KVGridFilter

class TKVGridRowFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TKVGridRowFilter(QObject *parent = nullptr);
    // Empty conditions show every row.
    void SetConditions(std::vector<TKVLikeCondition> conditions, bool anyOf);
    const std::vector<TKVLikeCondition> &Conditions() const { return m_conditions; }
    bool AnyOf() const { return m_anyOf; }

    // Rows sorted by a column come in the order KVDataOrder::Compare gives for
    // the column's kind: the kind set here for its field (a TKVGridView sets
    // those of its declared columns, again whenever they change), else the kind
    // the data model's header names
    // (KVGridRoles::FieldTypeRole), else Unknown (numbers, dates by value, texts
    // in Portuguese order). Empty values come first in ascending order.
    void SetColumnKinds(const QHash<QString, TKVDataType> &kindsByField);
    // The kind the rows of a data model's column are sorted by.
    TKVDataType ColumnKind(int sourceColumn) const;

    void setSourceModel(QAbstractItemModel *source) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight) const override;

private:
    int columnOf(const QString &fieldName) const;
    QString fieldOf(int sourceColumn) const;
    void forgetKinds();
    std::vector<TKVLikeCondition> m_conditions;
    bool m_anyOf = false;
    QHash<QString, TKVDataType> m_kindsByField;     // by field name in lower case
    mutable std::vector<TKVDataType> m_columnKinds; // by source column; empty: not read yet
    std::vector<QMetaObject::Connection> m_sourceConnections;
};
