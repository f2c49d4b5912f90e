/*
 * Shows a data model as a grid whose columns are declared apart from the model's, under a header
 * of nested bands. Data flows from the model through TKVGridRowFilter, which hides and sorts rows,
 * and TKVGridColumnsModel, which picks columns by field name, to the view. TKVGridDelegate formats
 * the cells and holds back refused text, following the same chain down to the model that checks
 * it. When the columns model is reset or gains a column, ApplyColumns passes widths, bands and
 * sort kinds on to the view, the header and the filter.
 */
#include "framework/ui/kv_grid_view.h"

#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data_order.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_cell_text_check.h"
#include "framework/ui/kv_grid_filter.h"
#include "framework/ui/kv_ui.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMetaProperty>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

// ---- columns model -------------------------------------------------------

TKVGridColumnsModel::TKVGridColumnsModel(QObject *parent) : QAbstractProxyModel(parent) {}

// The former source is disconnected before the new one is attached, so it can no longer reset this
// model. Changes of rows, columns or header names end in a full reset, because the numbers in
// m_sourceColumns may no longer fit; a new layout and changed data are passed on without one.
void TKVGridColumnsModel::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        auto reset = [this] {
            beginResetModel();
            remap();
            endResetModel();
        };
        // clang-format off
        m_connections.push_back(connect(source, &QAbstractItemModel::modelReset, this, reset));
        // A new order of the rows (a sort) keeps the current cell and the selection on their rows.
        m_connections.push_back(connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
            // Emitted before the list is taken: views may create persistent indexes in answer to
            // this signal, and those have to be moved too.
            Q_EMIT layoutAboutToBeChanged();
            m_layoutIndexes = persistentIndexList();
            m_layoutRows.clear();
            m_layoutRows.reserve(m_layoutIndexes.size());
            // The row is remembered through the source's column 0, so that a cell in a column
            // bound to no field can follow its row as well.
            for (const QModelIndex &index : std::as_const(m_layoutIndexes))
                m_layoutRows << QPersistentModelIndex(sourceModel()->index(index.row(), 0));
        }));
        m_connections.push_back(connect(source, &QAbstractItemModel::layoutChanged, this, [this] {
            remap();
            for (qsizetype i = 0; i < m_layoutIndexes.size(); ++i) {
                // If a sort moves the remembered row from 2 to 5, the grid's index goes to row 5
                // in the same column; if the row is gone, the index becomes invalid.
                const QPersistentModelIndex &row = m_layoutRows.at(i);
                changePersistentIndex(m_layoutIndexes.at(i),
                                      row.isValid() ? index(row.row(), m_layoutIndexes.at(i).column()) : QModelIndex());
            }
            m_layoutIndexes.clear();
            m_layoutRows.clear();
            Q_EMIT layoutChanged();
        }));
        m_connections.push_back(connect(source, &QAbstractItemModel::rowsInserted, this, reset));
        m_connections.push_back(connect(source, &QAbstractItemModel::rowsRemoved, this, reset));
        m_connections.push_back(connect(source, &QAbstractItemModel::columnsInserted, this, reset));
        m_connections.push_back(connect(source, &QAbstractItemModel::columnsRemoved, this, reset));
        m_connections.push_back(connect(source, &QAbstractItemModel::headerDataChanged, this, reset));
        m_connections.push_back(connect(
            source, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &tl, const QModelIndex &br) {
                // Widened to the full width of the rows, as a source column may stand elsewhere in
                // the grid or in several columns. Without columns there is no last cell to name.
                if (columnCount() > 0)
                    Q_EMIT dataChanged(index(tl.row(), 0), index(br.row(), columnCount() - 1));
            }));
        // clang-format on
    }
    remap();
    endResetModel();
}

void TKVGridColumnsModel::SetColumns(std::vector<TKVGridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    remap();
    endResetModel();
}

void TKVGridColumnsModel::AddColumn(const TKVGridColumn &column)
{
    const int at = columnCount();
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.push_back(column);
    // Has to come before endInsertColumns, whose signal makes the view read the new column and
    // ApplyColumns run.
    remap();
    endInsertColumns();
}

void TKVGridColumnsModel::ClearColumns() { SetColumns({}); }

// Finds the source column of each grid column by field name without case, the first match winning;
// -1 marks a column with no field or no match. Grid columns nome, (no field), id over a source
// with id, nome give {1, -1, 0}. Has to run again whenever the columns or the source's header
// change.
void TKVGridColumnsModel::remap()
{
    m_sourceColumns.assign(m_columns.size(), -1);
    QAbstractItemModel *src = sourceModel();
    if (!src)
        return;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const QString field = m_columns[i].fieldName;
        if (field.isEmpty())
            continue;
        for (int c = 0; c < src->columnCount(); ++c) {
            QString name = src->headerData(c, Qt::Horizontal, Qt::UserRole).toString();
            if (name.isEmpty())
                name = src->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (name.compare(field, Qt::CaseInsensitive) == 0) {
                m_sourceColumns[i] = c;
                break;
            }
        }
    }
}

void TKVGridColumnsModel::sort(int column, Qt::SortOrder order)
{
    // The source's column of the grid's column, not the grid's column number.
    const int c = SourceColumn(column);
    // In the grid the source is the row filter, so the rows of the data model stay where they are.
    // A column bound to nothing leaves the order alone.
    if (c >= 0 && sourceModel())
        sourceModel()->sort(c, order);
}

// Gives -1 both for a column out of range and for one bound to no source column, so callers need a
// single test.
int TKVGridColumnsModel::SourceColumn(int column) const
{
    if (column < 0 || column >= static_cast<int>(m_sourceColumns.size()))
        return -1;
    return m_sourceColumns[static_cast<size_t>(column)];
}

QModelIndex TKVGridColumnsModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex TKVGridColumnsModel::parent(const QModelIndex &) const { return QModelIndex(); }

// Valid parents have no rows: this is a flat table, not a tree.
int TKVGridColumnsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return sourceModel()->rowCount();
}

int TKVGridColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// Translates the column alone; rows have the same numbers on both sides, since filtering and
// sorting happen in the source.
QModelIndex TKVGridColumnsModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return QModelIndex();
    const int c = SourceColumn(proxyIndex.column());
    return c < 0 ? QModelIndex() : sourceModel()->index(proxyIndex.row(), c);
}

// When several grid columns show the same field, the leftmost declared one is returned; a source
// column not shown gives an invalid index.
QModelIndex TKVGridColumnsModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    for (size_t i = 0; i < m_sourceColumns.size(); ++i)
        if (m_sourceColumns[i] == sourceIndex.column())
            return index(sourceIndex.row(), static_cast<int>(i));
    return QModelIndex();
}

// Alignment comes from the column's declaration even when the source has its own. A column bound
// to nothing answers for alignment and is otherwise empty.
QVariant TKVGridColumnsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TKVGridColumn &col = m_columns[static_cast<size_t>(index.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(col.alignment);
    const QModelIndex src = mapToSource(index);
    return src.isValid() ? src.data(role) : QVariant();
}

QVariant TKVGridColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return QAbstractProxyModel::headerData(section, orientation, role);
    if (section < 0 || section >= columnCount())
        return QVariant();
    const TKVGridColumn &col = m_columns[static_cast<size_t>(section)];
    switch (role) {
    case Qt::DisplayRole:
        return col.caption;
    case Qt::UserRole:
        return col.fieldName;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(col.headerAlignment);
    case Qt::ToolTipRole:
        return col.hint.isEmpty() ? QVariant() : QVariant(col.hint);
    default:
        return QVariant();
    }
}

// Cells without a source cell can be selected but not edited.
Qt::ItemFlags TKVGridColumnsModel::flags(const QModelIndex &index) const
{
    const QModelIndex src = mapToSource(index);
    if (src.isValid())
        return src.flags();
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- delegate ------------------------------------------------------------

TKVGridDelegate::TKVGridDelegate(TKVGridColumnsModel *columns, QObject *parent)
    : QStyledItemDelegate(parent), m_columns(columns)
{
}

// Gives the text of columns that have an editor kind of their own; a null value is empty. Kinds
// other than Currency and Mask get an empty text too, with which initStyleOption blanks the cell.
QString TKVGridDelegate::TextFor(const TKVGridColumn &column, const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (column.editor) {
    case TKVColumnEditor::Currency: {
        // Amounts with 0 to 4 decimals are formatted by their own type, without passing through a
        // double.
        if (KVDataAmount::IsAmount(value) && column.decimals >= 0 && column.decimals <= 4)
            return value.value<TKVCurrency>().ToString(column.decimals);
        bool ok = false;
        // With two decimals the text "1234,5" is read as 1234.5 and shown as "1.234,50". Text that
        // is no number after the change of commas is shown as it came.
        const double v = value.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return value.toString();
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', column.decimals);
    }
    case TKVColumnEditor::Mask:
        return KVString::ApplyEditMask(value.toString(), column.mask);
    default:
        return QString();
    }
}

// The base class fills the option first, taking the text from displayText; a column with the
// Default editor keeps that text, the others have it replaced by TextFor.
void TKVGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    TKVUI::KeepCellReadable(option);
    if (!m_columns || !index.isValid() || index.column() >= m_columns->columnCount())
        return;
    const TKVGridColumn &col = m_columns->Columns()[static_cast<size_t>(index.column())];
    if (col.editor == TKVColumnEditor::Default)
        return;
    option->text = TextFor(col, index.data(Qt::DisplayRole));
    if (col.editor == TKVColumnEditor::Currency)
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

namespace {

// The editor's value as text: its user property (a line edit's text).
QString textoDoEditor(const QWidget *editor)
{
    const QMetaProperty p = editor->metaObject()->userProperty();
    return p.isValid() ? p.read(editor).toString() : QString();
}

// Climbs through the parents, because an editor is a child of the view's viewport and not of the
// view itself.
QAbstractItemView *viewDoEditor(QWidget *editor)
{
    for (QWidget *w = editor ? editor->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            return view;
    return nullptr;
}

// Escape is not among these keys, so leaving a cell without saving is not held up by the check.
bool confirmaCelula(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

// Returns the reason for refusing the text, or an empty string when it is accepted, also when
// nobody checks it. VerificarTexto, when set, decides alone and the models are not asked.
QString TKVGridDelegate::RecusaDoTexto(const QModelIndex &index, const QString &texto) const
{
    if (!index.isValid())
        return QString();
    if (VerificarTexto)
        return VerificarTexto(index, texto);
    // The model that holds the cell, below the proxies of the grid (columns, filter).
    QModelIndex i = index;
    // Goes down one proxy at a time until a model offers the check. The index is mapped at each
    // step, so the check gets a row and column of its own model; a cell with no source cell ends
    // the search.
    for (const QAbstractItemModel *m = index.model(); m && i.isValid();) {
        if (const auto *check = dynamic_cast<const IKVCellTextCheck *>(m))
            return check->RecusaDoTexto(i, texto);
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(m);
        if (!proxy)
            break;
        // The index is mapped while m is still the proxy it belongs to; the next line moves on to
        // the model below.
        i = proxy->mapToSource(i);
        m = proxy->sourceModel();
    }
    return QString();
}

QWidget *
TKVGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor) {
        m_editores.insert(editor, index);
        // Here the pointer serves only as a key, since the widget is already being destroyed.
        // Without the removal, a later widget at the same address could be taken for this editor.
        connect(editor, &QObject::destroyed, this, [this, editor] {
            m_editores.remove(editor);
            m_recusados.remove(editor);
        });
        // Whether the text is refused is known as it is typed: a window that is closing
        // takes the focus away when its model may be gone already.
        if (auto *linha = qobject_cast<QLineEdit *>(editor))
            connect(linha, &QLineEdit::textChanged, this, [this, editor](const QString &texto) {
                if (RecusaDoTexto(m_editores.value(editor), texto).isEmpty())
                    m_recusados.remove(editor);
                else
                    m_recusados.insert(editor);
            });
    }
    return editor;
}

// Decides what may end an edit. A confirming key with refused text is swallowed and the reason
// shown; losing the focus to another window or a menu leaves the refused text open; hiding the
// grid closes the editor without saving. Everything else goes to the base class, which commits and
// closes as usual.
bool TKVGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && m_editores.contains(editor)) {
        // While the reason is on screen the editor stays open as it is.
        if (m_avisando && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
            return true;
        if (event->type() == QEvent::KeyPress && confirmaCelula(static_cast<QKeyEvent *>(event))) {
            const QString recusa = RecusaDoTexto(m_editores.value(editor), textoDoEditor(editor));
            if (!recusa.isEmpty()) {
                avisar(editor, recusa);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Another window or a menu took the focus: the refused text waits in its editor.
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
            if ((motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) &&
                m_recusados.contains(editor))
                return true;
        } else if (event->type() == QEvent::Hide && !event->spontaneous() && !editor->isHidden() &&
                   m_recusados.contains(editor)) {
            // The window of the grid is hidden or is being freed: the refused text goes with
            // it and changes nothing, and the grid no longer asks its model about the cell.
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// The last check before the model: refused text is not written, and the cell keeps its value until
// the user corrects it. It covers the commits that eventFilter lets through, such as those made by
// losing the focus.
void TKVGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString texto = textoDoEditor(editor);
    const QString recusa = RecusaDoTexto(index, texto);
    if (recusa.isEmpty()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // The view commits the cell and then closes the editor: the cell is opened again with
    // the text, and the reason shown, once it has done so.
    auto *self = const_cast<TKVGridDelegate *>(this);
    // By the time the queued call runs, the view may be gone and the row may have moved, hence the
    // guarded pointer and the persistent index. The text is copied because the editor that held it
    // is closed by then.
    QMetaObject::invokeMethod(
        self,
        [self,
         view = QPointer<QAbstractItemView>(viewDoEditor(editor)),
         celula = QPersistentModelIndex(index),
         texto,
         recusa] { self->reabrir(view, celula, texto, recusa); },
        Qt::QueuedConnection);
}

// Opens the cell again with the refused text in it. If the view is gone or hidden, the cell no
// longer exists, a widget already sits on it or it can't be edited, only the message is shown and
// the text is dropped.
void TKVGridDelegate::reabrir(QAbstractItemView *view,
                              const QPersistentModelIndex &index,
                              const QString &texto,
                              const QString &mensagem)
{
    QWidget *editor = nullptr;
    if (view && index.isValid() && view->isVisible() && !view->indexWidget(index)) {
        view->setCurrentIndex(index);
        view->edit(index);
        // Returns the editor that edit() has just opened, or null if none was.
        editor = view->indexWidget(index);
    }
    if (!editor) {
        KVWindows::AlertBox(mensagem);
        return;
    }
    const QMetaProperty p = editor->metaObject()->userProperty();
    // In a line edit, text that differs from the cell's own emits textChanged, so the handler set
    // in createEditor marks the editor as refused again.
    if (p.isValid())
        p.write(editor, texto);
    avisar(editor, mensagem);
}

// Shows the reason, then gives the editor the focus back with its text selected, ready to be typed
// over.
void TKVGridDelegate::avisar(QWidget *editor, const QString &mensagem)
{
    const QPointer<TKVGridDelegate> self(this);
    const QPointer<QWidget> aberto(editor);
    // Makes eventFilter swallow the focus loss and hiding that the message box causes; otherwise
    // the editor would commit the refused text again and close.
    m_avisando = true;
    KVWindows::AlertBox(mensagem);
    // The delegate or the editor may be destroyed while the message is open, so each is tested
    // before it is used again.
    if (!self)
        return;
    m_avisando = false;
    if (!aberto)
        return;
    aberto->setFocus(Qt::OtherFocusReason);
    if (auto *linha = qobject_cast<QLineEdit *>(aberto.data()))
        linha->selectAll();
}

QString TKVGridDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // Whole numbers in the grids are codes (municipality, account, plan): the locale's
    // thousands separator would show 350950 as "350.950". Amounts come as decimals.
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    default:
        break;
    }
    return QStyledItemDelegate::displayText(value, locale);
}

// ---- banded header -------------------------------------------------------

TKVBandedHeaderView::TKVBandedHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The font's height plus 6 pixels of room; event() works the band row out again when the font
    // changes.
    m_bandRowHeight = fontMetrics().height() + 6;
    m_columnRowHeight = m_bandRowHeight;
}

// Returns the band's index, which serves as parentBand for bands inside it and as the band in
// SetColumnBand. A parent has to exist already, or the band goes to the top level; so no band can
// become its own ancestor, on which the loops up the parents rely.
int TKVBandedHeaderView::AddBand(const QString &caption, int parentBand, int position)
{
    Band b;
    b.caption = caption;
    b.parent = parentBand >= 0 && parentBand < BandCount() ? parentBand : -1;
    if (position < 0) {
        // Without a position the band goes after its siblings: the third child of a parent gets 2,
        // unless explicit positions say otherwise.
        int siblings = 0;
        for (const Band &o : m_bands)
            if (o.parent == b.parent)
                ++siblings;
        position = siblings;
    }
    b.position = position;
    m_bands.push_back(b);
    updateGeometry();
    viewport()->update();
    return BandCount() - 1;
}

void TKVBandedHeaderView::ClearBands()
{
    m_bands.clear();
    // Columns refer to bands by index, so these would point at the wrong bands once new ones are
    // added.
    m_columnBands.clear();
    updateGeometry();
}

void TKVBandedHeaderView::SetColumnBand(int logicalColumn, int band)
{
    if (logicalColumn < 0)
        return;
    // Columns skipped on the way get -1, no band: setting column 4 first leaves 0 to 3 without
    // one.
    if (static_cast<int>(m_columnBands.size()) <= logicalColumn)
        m_columnBands.resize(static_cast<size_t>(logicalColumn) + 1, -1);
    m_columnBands[static_cast<size_t>(logicalColumn)] = band;
}

int TKVBandedHeaderView::ColumnBand(int logicalColumn) const
{
    if (logicalColumn < 0 || logicalColumn >= static_cast<int>(m_columnBands.size()))
        return -1;
    return m_columnBands[static_cast<size_t>(logicalColumn)];
}

// Counts the bands above this one: 0 for a top band, 2 for a band within a band within a top band.
int TKVBandedHeaderView::BandLevel(int band) const
{
    int level = 0;
    for (int b = BandAt(band).parent; b >= 0; b = BandAt(b).parent)
        ++level;
    return level;
}

// The depth of the deepest nesting, and 0 without bands, in which case the column captions start
// at the top of the header.
int TKVBandedHeaderView::BandRows() const
{
    int rows = 0;
    for (int b = 0; b < BandCount(); ++b)
        rows = std::max(rows, BandLevel(b) + 1);
    return rows;
}

void TKVBandedHeaderView::SetBandRowHeight(int height)
{
    m_bandRowHeight = height;
    updateGeometry();
}

// A height of 0 hides the column captions, leaving the bands alone in the header.
void TKVBandedHeaderView::SetColumnRowHeight(int height)
{
    m_columnRowHeight = height;
    updateGeometry();
}

// Walks up from the column's own band, so a column belongs to all the bands around it as well.
bool TKVBandedHeaderView::inBand(int column, int band) const
{
    for (int b = ColumnBand(column); b >= 0; b = BandAt(b).parent)
        if (b == band)
            return true;
    return false;
}

// Spans from the leftmost to the rightmost visible column of the band: columns at 0 and 80, with
// widths 80 and 50, give 0 to 130. The columns have to stand side by side, as ArrangeColumns puts
// them, or the band would cover others in between. With no visible column the rectangle is empty.
QRect TKVBandedHeaderView::BandRect(int band) const
{
    if (band < 0 || band >= BandCount())
        return QRect();
    int left = INT_MAX, right = INT_MIN;
    for (int c = 0; c < count(); ++c) {
        if (isSectionHidden(c) || !inBand(c, band))
            continue;
        const int x = sectionViewportPosition(c);
        left = std::min(left, x);
        right = std::max(right, x + sectionSize(c));
    }
    if (left == INT_MAX)
        return QRect();
    bool hasChildren = false;
    for (const Band &b : m_bands)
        if (b.parent == band)
            hasChildren = true;
    const int level = BandLevel(band);
    // A band without children reaches down to the captions: at level 1 of 3 rows it takes 2 rows,
    // so with rows of 22 pixels it starts at 22 and is 44 high.
    const int rows = hasChildren ? 1 : BandRows() - level;
    return QRect(left, level * m_bandRowHeight, right - left, rows * m_bandRowHeight);
}

QRect TKVBandedHeaderView::ColumnHeaderRect(int logicalColumn) const
{
    const int top = BandRows() * m_bandRowHeight;
    return QRect(sectionViewportPosition(logicalColumn), top, sectionSize(logicalColumn), m_columnRowHeight);
}

// Takes -1 for the top bands. Bands with equal positions stay in the order in which they were
// added.
std::vector<int> TKVBandedHeaderView::orderedChildren(int band) const
{
    std::vector<int> kids;
    for (int b = 0; b < BandCount(); ++b)
        if (BandAt(b).parent == band)
            kids.push_back(b);
    std::stable_sort(
        kids.begin(), kids.end(), [this](int a, int b) { return BandAt(a).position < BandAt(b).position; });
    return kids;
}

// Lists the band's own columns first, in logical order, then those of its child bands, so that
// each band's columns end up together.
void TKVBandedHeaderView::collectColumns(int band, std::vector<int> &out) const
{
    for (int c = 0; c < count(); ++c)
        if (ColumnBand(c) == band)
            out.push_back(c);
    for (int child : orderedChildren(band))
        collectColumns(child, out);
}

// Moves the sections so that the columns of each band are adjacent, in the order of the bands'
// positions. Logical column numbers don't change, so the models and the column bands still fit.
void TKVBandedHeaderView::ArrangeColumns()
{
    std::vector<int> order;
    for (int top : orderedChildren(-1))
        collectColumns(top, order);
    // Columns without a valid band go last; with them the list holds every column once, as the
    // loop below needs.
    for (int c = 0; c < count(); ++c)
        if (ColumnBand(c) < 0 || ColumnBand(c) >= BandCount())
            order.push_back(c);
    for (int visual = 0; visual < static_cast<int>(order.size()); ++visual) {
        // Read anew in each pass, because every move shifts other sections. The slots to the left
        // are final by then: for the order 2, 0, 1 a single move of column 2 to slot 0 is enough.
        const int from = visualIndex(order[static_cast<size_t>(visual)]);
        if (from != visual)
            moveSection(from, visual);
    }
}

QSize TKVBandedHeaderView::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // Has to agree with BandRect and ColumnHeaderRect, which place the bands and captions by the
    // same two heights.
    s.setHeight(BandRows() * m_bandRowHeight + m_columnRowHeight);
    return s;
}

bool TKVBandedHeaderView::event(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // Replaces a height given by SetBandRowHeight; the caption row keeps its own.
        m_bandRowHeight = fontMetrics().height() + 6;
        updateGeometry();
    }
    return QHeaderView::event(event);
}

void TKVBandedHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QRect r = rect;
    // The section comes with the full height of the header; its upper part is left to the bands,
    // which paintEvent draws.
    r.setTop(BandRows() * m_bandRowHeight);
    // A hidden column-header row (the bands carry the captions) has nothing to draw.
    if (r.height() <= 0)
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = r;
    opt.section = logicalIndex;
    opt.text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    const QVariant align = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole)
                                   : QVariant();
    opt.textAlignment = align.isValid() ? Qt::Alignment(align.toInt()) : defaultAlignment();
    opt.position = QStyleOptionHeader::Middle;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
}

// Bands are drawn after the sections and over them, since one band can span several sections. They
// are gone through in index order, and those with no visible column are skipped.
void TKVBandedHeaderView::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    if (m_bands.empty())
        return;
    QPainter painter(viewport());
    for (int b = 0; b < BandCount(); ++b) {
        const QRect r = BandRect(b);
        if (r.isEmpty())
            continue;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        opt.text = BandAt(b).caption;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
    }
}

// ---- grid view -----------------------------------------------------------

TKVGridView::TKVGridView(QWidget *parent, bool banded) : QTableView(parent), m_banded(banded)
{
    m_columns = new TKVGridColumnsModel(this);
    m_filter = new TKVGridRowFilter(this);
    m_header = new TKVBandedHeaderView(this);
    setHorizontalHeader(m_header);
    setModel(m_columns);
    setItemDelegate(new TKVGridDelegate(m_columns, this));
    m_header->SetColumnRowHeight(20);
    // Connected after setModel, so that the header has taken in the new columns by the time
    // ApplyColumns assigns their bands and moves them.
    connect(m_columns, &QAbstractItemModel::columnsInserted, this, &TKVGridView::ApplyColumns);
    connect(m_columns, &QAbstractItemModel::modelReset, this, &TKVGridView::ApplyColumns);
}

// The filter gets the model before the columns model reads the header through it to match the
// field names. A null model detaches both, and the grid has no rows.
void TKVGridView::SetDataModel(QAbstractItemModel *model)
{
    m_source = model;
    m_filter->setSourceModel(model);
    m_columns->setSourceModel(model ? m_filter : nullptr);
}

// Undoes the sorting and filtering: the first row on screen may be row 7 of the data model. The
// columns model needs no step of its own, as it keeps the filter's rows. Gives -1 without a model
// or for a row out of range.
int TKVGridView::SourceRow(int viewRow) const
{
    if (!m_source || viewRow < 0 || viewRow >= m_filter->rowCount())
        return -1;
    return m_filter->mapToSource(m_filter->index(viewRow, 0)).row();
}

// Brings the view, the header and the filter in line with the declared columns. It runs after each
// reset of the columns model and each added column, so it has to give the same result when
// repeated.
void TKVGridView::ApplyColumns()
{
    QHash<QString, TKVDataType> kinds;
    for (int c = 0; c < m_columns->columnCount(); ++c) {
        const TKVGridColumn &col = m_columns->Columns()[static_cast<size_t>(c)];
        // Only widens: a column the user has made wider than its minimum keeps its width.
        if (col.minWidth > 0 && columnWidth(c) < col.minWidth)
            setColumnWidth(c, col.minWidth);
        m_header->SetColumnBand(c, col.band);
        // A column's own kind sorts its rows; a text column (the default) leaves
        // the kind to the data model's header.
        const TKVDataType kind = col.editor == TKVColumnEditor::Currency ? TKVDataType::Currency
                                                                         : KVDataOrder::KindOf(col.valueType);
        if (!col.fieldName.isEmpty() && kind != TKVDataType::String && kind != TKVDataType::Unknown)
            kinds.insert(col.fieldName, kind);
    }
    // An unchanged set of kinds is ignored by the filter, so repeated calls don't sort the rows
    // again.
    m_filter->SetColumnKinds(kinds);
    // Comes after the loop because it orders the sections by the bands just assigned there.
    m_header->ArrangeColumns();
}

void TKVGridView::BestFitColumns()
{
    // With word wrap on, a cell's size hint is bounded by the column's current
    // width, so the columns would only ever shrink: measure the unwrapped text.
    const bool wrap = wordWrap();
    setWordWrap(false);
    // Every row counts, not only the first thousand (a lookup lists every municipality).
    horizontalHeader()->setResizeContentsPrecision(-1);
    resizeColumnsToContents();
    setWordWrap(wrap);
    // Fitting to the contents may leave a column below its minWidth; this widens it again.
    ApplyColumns();
}
