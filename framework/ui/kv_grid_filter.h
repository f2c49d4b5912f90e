#pragma once
// Row filter of the program's grids: "like" conditions on bound fields, all
// of them (and) or any of them (or), matching without case.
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

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int columnOf(const QString &fieldName) const;
    std::vector<TKVLikeCondition> m_conditions;
    bool m_anyOf = false;
};
