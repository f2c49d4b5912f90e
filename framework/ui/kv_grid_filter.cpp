/*
 * Parses "like" conditions out of a filter text, and hides and sorts the rows of a source model.
 * The conditions given to SetConditions are tested by filterAcceptsRow, which finds the column by
 * field name and compares the cell's text through MatchesLike. Sorting goes through lessThan,
 * which asks ColumnKind how to compare the values. The kinds are read once for all columns and
 * kept until the header, the source model or the declared kinds change.
 */
#include "framework/ui/kv_grid_filter.h"

#include "framework/data/kv_data_order.h"
#include "framework/ui/kv_grid_view.h"

#include <QRegularExpression>

namespace KVGridFilter {

// "(nome LIKE 'silva') AND (id LIKE '12%')" becomes "nome = 'silva'| AND id = '12%'|", and its
// pieces give {nome, %silva%} and {id, 12%}. The split relies on the closing parenthesis of each
// condition. The connective is dropped, so whether all or any must match is told to SetConditions
// separately.
std::vector<TKVLikeCondition> LikeConditions(const QString &filterText)
{
    std::vector<TKVLikeCondition> out;
    if (!filterText.contains(QStringLiteral("LIKE"), Qt::CaseInsensitive))
        return out;
    QString text = filterText;
    text.remove(QLatin1Char('('));
    text.replace(QLatin1Char(')'), QLatin1Char('|'));
    static const QRegularExpression like(QStringLiteral("\\blike\\b"), QRegularExpression::CaseInsensitiveOption);
    text.replace(like, QStringLiteral("="));
    static const QRegularExpression connective(QStringLiteral("^(and|or)\\s+"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const QString &piece : text.split(QLatin1Char('|'))) {
        if (piece.trimmed().isEmpty())
            continue;
        // The first '=' ends the field name; later ones stay in the value.
        const int eq = static_cast<int>(piece.indexOf(QLatin1Char('=')));
        if (eq < 0)
            continue;
        QString value = piece.mid(eq + 1);
        value.remove(QLatin1Char('\''));
        value = value.trimmed();
        // An empty value turns into "%%", which matches any text.
        if (!value.contains(QLatin1Char('%')))
            value = QLatin1Char('%') + value + QLatin1Char('%');
        // Trimmed first because the connective is looked for at the very start: " AND id" becomes
        // "AND id", then "id". The blank it requires keeps a field such as "order" whole.
        QString field = piece.left(eq).trimmed();
        field.remove(connective);
        out.push_back({field.trimmed(), value});
    }
    return out;
}

// Builds a regular expression from the pattern: "12%" becomes "12.*", which accepts "1234" but not
// "512". Other characters are escaped, so a dot in the pattern stands for itself.
bool MatchesLike(const QString &value, const QString &pattern)
{
    QString rx;
    for (const QChar ch : pattern) {
        if (ch == QLatin1Char('%'))
            rx += QStringLiteral(".*");
        else if (ch == QLatin1Char('_'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(ch));
    }
    // The whole value has to match, and '%' also runs across line breaks.
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    return re.match(value).hasMatch();
}

} // namespace KVGridFilter

TKVGridRowFilter::TKVGridRowFilter(QObject *parent) : QSortFilterProxyModel(parent) {}

void TKVGridRowFilter::SetConditions(std::vector<TKVLikeCondition> conditions, bool anyOf)
{
    m_conditions = std::move(conditions);
    m_anyOf = anyOf;
    invalidateFilter();
}

// Falls back to the caption when the model names no field for the column.
QString TKVGridRowFilter::fieldOf(int sourceColumn) const
{
    const QAbstractItemModel *src = sourceModel();
    if (!src)
        return QString();
    QString name = src->headerData(sourceColumn, Qt::Horizontal, KVGridRoles::FieldNameRole).toString();
    if (name.isEmpty())
        name = src->headerData(sourceColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    return name;
}

int TKVGridRowFilter::columnOf(const QString &fieldName) const
{
    const QAbstractItemModel *src = sourceModel();
    for (int c = 0; src && c < src->columnCount(); ++c)
        if (fieldOf(c).compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void TKVGridRowFilter::setSourceModel(QAbstractItemModel *source)
{
    for (const auto &c : m_sourceConnections)
        disconnect(c);
    m_sourceConnections.clear();
    // A new model with as many columns would pass the size test in ColumnKind and be sorted by the
    // old model's kinds.
    forgetKinds();
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    // The kinds follow the header: read again after the columns or their names change.
    const auto forget = [this] { forgetKinds(); };
    m_sourceConnections.push_back(connect(source, &QAbstractItemModel::modelAboutToBeReset, this, forget));
    m_sourceConnections.push_back(connect(source, &QAbstractItemModel::headerDataChanged, this, forget));
    m_sourceConnections.push_back(connect(source, &QAbstractItemModel::columnsInserted, this, forget));
    m_sourceConnections.push_back(connect(source, &QAbstractItemModel::columnsRemoved, this, forget));
    m_sourceConnections.push_back(connect(source, &QAbstractItemModel::columnsMoved, this, forget));
}

void TKVGridRowFilter::forgetKinds() { m_columnKinds.clear(); }

void TKVGridRowFilter::SetColumnKinds(const QHash<QString, TKVDataType> &kindsByField)
{
    QHash<QString, TKVDataType> kinds;
    for (auto it = kindsByField.cbegin(); it != kindsByField.cend(); ++it)
        kinds.insert(it.key().toLower(), it.value());
    // TKVGridView calls this after each column change; an equal map must not cost a new sort.
    if (kinds == m_kindsByField)
        return;
    m_kindsByField = std::move(kinds);
    forgetKinds();
    if (sortColumn() >= 0)
        invalidate();
}

TKVDataType TKVGridRowFilter::ColumnKind(int sourceColumn) const
{
    const QAbstractItemModel *src = sourceModel();
    if (!src || sourceColumn < 0 || sourceColumn >= src->columnCount())
        return TKVDataType::Unknown;
    // An empty cache or one of another size is filled for all columns at once, so a sort doesn't
    // read the header for each comparison.
    if (m_columnKinds.size() != static_cast<size_t>(src->columnCount())) {
        m_columnKinds.assign(static_cast<size_t>(src->columnCount()), TKVDataType::Unknown);
        for (int c = 0; c < src->columnCount(); ++c) {
            const auto declared = m_kindsByField.constFind(fieldOf(c).toLower());
            m_columnKinds[static_cast<size_t>(c)] =
                declared != m_kindsByField.cend()
                    ? declared.value()
                    : KVDataOrder::KindOf(src->headerData(c, Qt::Horizontal, KVGridRoles::FieldTypeRole).toString());
        }
    }
    return m_columnKinds[static_cast<size_t>(sourceColumn)];
}

bool TKVGridRowFilter::lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight) const
{
    return KVDataOrder::Compare(
               sourceLeft.data(sortRole()), sourceRight.data(sortRole()), ColumnKind(sourceLeft.column())) < 0;
}

// A field the model doesn't have counts as a miss: it hides every row when all conditions must
// match, and adds nothing when any is enough.
bool TKVGridRowFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_conditions.empty())
        return true;
    for (const TKVLikeCondition &cond : m_conditions) {
        const int c = columnOf(cond.fieldName);
        const bool hit = c >= 0 && KVGridFilter::MatchesLike(
                                       sourceModel()->index(sourceRow, c, sourceParent).data().toString(), cond.value);
        if (m_anyOf && hit)
            return true;
        if (!m_anyOf && !hit)
            return false;
    }
    // Reached with no hit in "any" mode, so false, or with no miss in "all" mode, so true.
    return !m_anyOf;
}
