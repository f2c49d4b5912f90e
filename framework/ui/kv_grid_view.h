#pragma once
// The program's data grid: a table view whose columns are declared in code
// (caption, bound field, value type, editor) over any item model, with an
// optional banded header (bands and sub-bands of any depth above the column
// headers).
#include <QAbstractProxyModel>
#include <QHash>
#include <QSet>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <vector>

class TKVGridRowFilter;

// Horizontal header roles through which a data model describes its columns
// (what a dataset's fields carry: name, type, label, width, mask, visibility).
namespace KVGridRoles {
constexpr int FieldNameRole = Qt::UserRole;
constexpr int FieldTypeRole = Qt::UserRole + 1; // "String", "Integer", "Float", "Memo", "Blob"...
constexpr int DisplayWidthRole = Qt::UserRole + 2;
constexpr int EditMaskRole = Qt::UserRole + 3;
constexpr int VisibleRole = Qt::UserRole + 4; // false hides the column
constexpr int DisplayFormatRole = Qt::UserRole + 5;
} // namespace KVGridRoles

enum class TKVColumnEditor { Default, Currency, Mask };

struct TKVGridColumn {
    QString caption;   // '\n' starts a new header line
    QString fieldName; // empty: unbound
    QString valueType = QStringLiteral("String");
    Qt::Alignment headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int minWidth = 0;
    QString hint;
    TKVColumnEditor editor = TKVColumnEditor::Default;
    QString mask;          // edit mask "mask;save;blank" for TKVColumnEditor::Mask
    QString displayFormat; // number format for currency columns
    int decimals = 2;
    int band = -1;
};

// Rows of the source model, columns as declared. A column is bound to the
// source column whose header (Qt::UserRole, else the display text) equals its
// field name without case; unbound columns show nothing.
class TKVGridColumnsModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit TKVGridColumnsModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;
    void SetColumns(std::vector<TKVGridColumn> columns);
    void AddColumn(const TKVGridColumn &column);
    void ClearColumns();
    const std::vector<TKVGridColumn> &Columns() const { return m_columns; }
    TKVGridColumn &Column(int index) { return m_columns.at(static_cast<size_t>(index)); }
    int SourceColumn(int column) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Sorts the source by the source column the column is bound to (an unbound
    // column does not sort).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void remap();
    std::vector<TKVGridColumn> m_columns;
    std::vector<int> m_sourceColumns;
    std::vector<QMetaObject::Connection> m_connections;
    QModelIndexList m_layoutIndexes;           // while the source changes its rows' order
    QList<QPersistentModelIndex> m_layoutRows; // the source row of each
};

// Shows numbers of currency columns as "###,###,###,###,###,##0.00" and masked
// values through their edit mask.
//
// A typed text that the cell refuses (IKVCellTextCheck of the model, or VerificarTexto)
// is never stored: Enter and Tab leave the editor open on the cell with the text as
// typed and show the reason; any other way out of the editor (a click on another cell)
// opens it again on the cell with that text. No message box is shown while the view
// commits a cell, so the editor is never freed under the view.
class TKVGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TKVGridDelegate(TKVGridColumnsModel *columns, QObject *parent = nullptr);
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    // The text a column shows for a value.
    QString TextFor(const TKVGridColumn &column, const QVariant &value) const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The check of typed text for a model that has none of its own (a table widget's
    // cells), with the index of the view's model; empty: the text is taken.
    std::function<QString(const QModelIndex &index, const QString &texto)> VerificarTexto;
    // Why the cell refuses the text; empty when it takes it.
    QString RecusaDoTexto(const QModelIndex &index, const QString &texto) const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void avisar(QWidget *editor, const QString &mensagem);
    void
    reabrir(QAbstractItemView *view, const QPersistentModelIndex &index, const QString &texto, const QString &mensagem);
    QPointer<TKVGridColumnsModel> m_columns;
    mutable QHash<QWidget *, QPersistentModelIndex> m_editores;
    mutable QSet<QWidget *> m_recusados; // editors whose text the cell refuses
    bool m_avisando = false;
};

// Header with bands above the column headers. Band rows are BandRowHeight()
// high; a band with no sub-bands reaches down to the column headers.
class TKVBandedHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit TKVBandedHeaderView(QWidget *parent = nullptr);

    struct Band {
        QString caption;
        int parent = -1;
        int position = 0; // among its parent's sub-bands
    };
    // Returns the new band's index (0 for the first).
    int AddBand(const QString &caption, int parentBand = -1, int position = -1);
    void ClearBands();
    int BandCount() const { return static_cast<int>(m_bands.size()); }
    const Band &BandAt(int band) const { return m_bands.at(static_cast<size_t>(band)); }
    void SetColumnBand(int logicalColumn, int band);
    int ColumnBand(int logicalColumn) const;

    // Depth of a band (0 for a top band) and the number of band rows.
    int BandLevel(int band) const;
    int BandRows() const;
    int BandRowHeight() const { return m_bandRowHeight; }
    void SetBandRowHeight(int height);
    // Height of the column-header row (20 per caption line by default).
    int ColumnRowHeight() const { return m_columnRowHeight; }
    void SetColumnRowHeight(int height);
    // Places in viewport coordinates; empty for a band without visible columns.
    QRect BandRect(int band) const;
    QRect ColumnHeaderRect(int logicalColumn) const;
    // The visual order the bands ask for: each band's columns under it, bands
    // in their order, sub-bands at their positions.
    void ArrangeColumns();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    bool event(QEvent *event) override;

private:
    bool inBand(int column, int band) const;
    std::vector<int> orderedChildren(int band) const;
    void collectColumns(int band, std::vector<int> &out) const;
    std::vector<Band> m_bands;
    std::vector<int> m_columnBands;
    int m_bandRowHeight = 20;
    int m_columnRowHeight = 20;
};

class TKVGridView : public QTableView {
    Q_OBJECT
public:
    explicit TKVGridView(QWidget *parent = nullptr, bool banded = false);

    // The data shown (not owned).
    void SetDataModel(QAbstractItemModel *model);
    QAbstractItemModel *DataModel() const { return m_source; }
    // The rows the grid shows pass this filter (no condition: every row).
    TKVGridRowFilter *RowFilter() const { return m_filter; }
    // Row of the data model shown at a grid row (-1 when none).
    int SourceRow(int viewRow) const;
    TKVGridColumnsModel *ColumnsModel() const { return m_columns; }
    TKVBandedHeaderView *BandedHeader() const { return m_header; }
    bool IsBanded() const { return m_banded; }
    // Widens every column to its content.
    void BestFitColumns();
    // Re-applies bands and minimum widths after columns change.
    void ApplyColumns();

private:
    TKVGridColumnsModel *m_columns = nullptr;
    TKVGridRowFilter *m_filter = nullptr;
    QPointer<QAbstractItemModel> m_source;
    TKVBandedHeaderView *m_header = nullptr;
    bool m_banded = false;
};
