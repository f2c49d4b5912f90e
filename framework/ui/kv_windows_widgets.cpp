/*
 * Gathers the widget side of KVWindows: grid columns and headers built from field lists or models,
 * window placement and sizing, docking in panels, and the starting of outside programs. Column
 * settings travel from a field list to a model's header roles, and from those roles to a grid's
 * columns, so a model has to be configured before a grid is built from it. Placement is worked out
 * on whole frames and clamped to the screen's work area. The calculator's name and the file opener
 * are kept in function-level statics that the setters replace.
 */
#include "framework/ui/kv_windows_widgets.h"

#include "framework/data/kv_data_field.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_grid_filter.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_frm_about.h"
#include "framework/ui/kv_frm_form.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QScreen>
#include <QFontMetrics>
#include <QProcess>
#include <QStandardPaths>
#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWizard>
#include <algorithm>

namespace {
// Handed out by reference so that SetCalculatorProgram writes the same string FindCalculator
// reads; empty means no program was chosen.
QString &calculator()
{
    static QString program;
    return program;
}
} // namespace

namespace KVWindows {

namespace {
// Column of the model whose field name (header user role, else its text) is name.
int columnOfField(const QAbstractItemModel *model, const QString &name)
{
    // The first match wins, whatever its letter case; -1 tells the caller the model has no such
    // field.
    for (int c = 0; c < model->columnCount(); ++c) {
        QString field = model->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole).toString();
        if (field.isEmpty())
            field = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// Counts line breaks plus one, so "Valor\nTotal" gives 2 and an empty caption gives 1.
int linesOf(const QString &caption) { return static_cast<int>(caption.count(QLatin1Char('\n'))) + 1; }

// Headers of several lines are centred and single-line ones are left-aligned; the caption must
// already hold line breaks, not '|'.
TKVGridColumn columnFromCaption(const QString &caption, const QString &fieldName)
{
    TKVGridColumn col;
    col.caption = caption;
    col.fieldName = fieldName;
    col.headerAlignment = (linesOf(caption) > 1 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    return col;
}
// The type name of a field's values that orders them (framework/data/kv_data_order.h);
// empty for texts and for types that sort as their text.
QString sortKindOf(TKVFieldType type)
{
    // A type with no case here, including one added later, gets no kind.
    switch (type) {
    case ftByte:
    case ftSmallInt:
    case ftInteger:
    case ftBigInt:
        return QStringLiteral("Integer");
    case ftDecimal:
    case ftFloat:
        return QStringLiteral("Float");
    case ftDate:
    case ftDateTime:
        return QStringLiteral("Date");
    case ftBoolean:
        return QStringLiteral("Boolean");
    default:
        return QString();
    }
}
} // namespace

// Changes only the editor, format, decimals and alignment, so the column's caption, field name and
// value type survive.
void SetCurrencyEditor(TKVGridColumn &column)
{
    column.editor = TKVColumnEditor::Currency;
    column.displayFormat = QStringLiteral("###,###,###,###,###,##0.00");
    column.decimals = 2;
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
}

// Writes each field's settings into the header roles of its column. A field the model lacks is
// skipped, and a column without a field keeps its header.
void ConfDatasetFromFieldList(QAbstractItemModel *dataSet, const TKVFieldList &listFields)
{
    if (!dataSet)
        return;
    for (const auto &field : listFields) {
        const int c = columnOfField(dataSet, field->FieldName);
        if (c < 0)
            continue;
        // Keep the field's name before the label replaces the header text.
        if (dataSet->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole).toString().isEmpty())
            dataSet->setHeaderData(c, Qt::Horizontal, field->FieldName, KVGridRoles::FieldNameRole);
        // Labels mark line breaks with '|': "Valor|Total" becomes a header of two lines.
        dataSet->setHeaderData(c,
                               Qt::Horizontal,
                               QString(field->ColumnLabel).replace(QLatin1Char('|'), QLatin1Char('\n')),
                               Qt::DisplayRole);
        dataSet->setHeaderData(c, Qt::Horizontal, field->ColumnWidth, KVGridRoles::DisplayWidthRole);
        dataSet->setHeaderData(c, Qt::Horizontal, field->Mask, KVGridRoles::EditMaskRole);
        dataSet->setHeaderData(c, Qt::Horizontal, field->Visible, KVGridRoles::VisibleRole);
        const TKVFieldType t = field->FieldType;
        // The kind a sorted grid orders the column's rows by (KVDataOrder), unless the data names its own.
        const QString kind = sortKindOf(t);
        if (!kind.isEmpty() && dataSet->headerData(c, Qt::Horizontal, KVGridRoles::FieldTypeRole).toString().isEmpty())
            dataSet->setHeaderData(c, Qt::Horizontal, kind, KVGridRoles::FieldTypeRole);
        if (t == ftInteger || t == ftDecimal || t == ftFloat || t == ftBigInt) {
            // For these types the mask serves for display, not for editing, so the edit mask just
            // set above is cleared. Only the part before the first ';' is kept: "#,##0.00;1;_"
            // gives "#,##0.00".
            dataSet->setHeaderData(c, Qt::Horizontal, QString(), KVGridRoles::EditMaskRole);
            dataSet->setHeaderData(
                c, Qt::Horizontal, field->Mask.section(QLatin1Char(';'), 0, 0), KVGridRoles::DisplayFormatRole);
            dataSet->setHeaderData(c,
                                   Qt::Horizontal,
                                   QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)),
                                   Qt::TextAlignmentRole);
        }
    }
}

// Builds columns from the fields that are visible both as field and as column. With clearItems
// false they are added after the columns the grid already has.
void ConfGridFromFieldList(TKVGridView *gridView, const TKVFieldList &listFields, bool clearItems)
{
    if (!gridView)
        return;
    // Painting stays off until the columns and the header height agree; each path from here on has
    // to reach the call that turns it on again.
    gridView->setUpdatesEnabled(false);
    std::vector<TKVGridColumn> columns = clearItems ? std::vector<TKVGridColumn>()
                                                    : gridView->ColumnsModel()->Columns();
    int lines = 0;
    for (const auto &field : listFields) {
        if (!field->Visible || !field->ColumnVisible)
            continue;
        TKVGridColumn col = columnFromCaption(QString(field->ColumnLabel).replace(QLatin1Char('|'), QLatin1Char('\n')),
                                              field->FieldName);
        if (field->FieldType == ftDecimal || field->FieldType == ftFloat) {
            SetCurrencyEditor(col);
            // ConfGridCurrency recognises money columns by this value type.
            col.valueType = QStringLiteral("Float");
        }
        lines = std::max(lines, linesOf(col.caption));
        columns.push_back(col);
    }
    gridView->ColumnsModel()->SetColumns(std::move(columns));
    // Each caption line takes 20 pixels, so a tallest caption of two lines gives a row of 40. Only
    // the columns added here are counted.
    gridView->BandedHeader()->SetColumnRowHeight(20 * lines);
    gridView->setUpdatesEnabled(true);
}

// Replaces the grid's columns with those the model's header roles describe, the roles
// ConfDatasetFromFieldList fills in.
void ConfGridFromFieldList(TKVGridView *gridView, const QAbstractItemModel *fields)
{
    if (!gridView || !fields)
        return;
    std::vector<TKVGridColumn> columns;
    int lines = 1;
    for (int c = 0; c < fields->columnCount(); ++c) {
        const QVariant visible = fields->headerData(c, Qt::Horizontal, KVGridRoles::VisibleRole);
        // A column that says nothing about visibility counts as visible; only an explicit false
        // hides it.
        if (visible.isValid() && !visible.toBool())
            continue;
        QString name = fields->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole).toString();
        const QString label = fields->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Without a stored field name the header text still is the name, so it serves as both.
        TKVGridColumn col = columnFromCaption(label, name.isEmpty() ? label : name);
        lines = std::max(lines, linesOf(label));
        columns.push_back(col);
    }
    gridView->ColumnsModel()->SetColumns(std::move(columns));
    gridView->BestFitColumns();
    // The fitted widths have to exist before the 4 extra pixels are added, so this follows
    // BestFitColumns.
    for (int c = 0; c < gridView->ColumnsModel()->columnCount(); ++c)
        gridView->setColumnWidth(c, gridView->columnWidth(c) + 4);
    gridView->verticalHeader()->setDefaultSectionSize(22);
    gridView->BandedHeader()->SetColumnRowHeight(22 * lines);
}

void ConfigurarFiltroGrid(TKVGridView *grid, const QString &filterText, bool anyOf)
{
    if (!grid)
        return;
    std::vector<TKVLikeCondition> conditions = KVGridFilter::LikeConditions(filterText);
    // A text that yields no condition leaves the grid's present filter untouched.
    if (conditions.empty())
        return;
    grid->RowFilter()->SetConditions(std::move(conditions), anyOf);
}

void ConfGridCurrency(TKVGridView *grid)
{
    if (!grid)
        return;
    // Works on a copy and hands the whole set back, so that the columns model learns of the change
    // through SetColumns.
    std::vector<TKVGridColumn> columns = grid->ColumnsModel()->Columns();
    for (TKVGridColumn &col : columns)
        if (col.valueType.compare(QStringLiteral("Float"), Qt::CaseInsensitive) == 0)
            SetCurrencyEditor(col);
    grid->ColumnsModel()->SetColumns(std::move(columns));
}

// Makes a column for each one in the data model, without looking at the visibility role; the
// columns the grid had are replaced.
void CreateAllFieldsGrid(TKVGridView *grid)
{
    if (!grid || !grid->DataModel())
        return;
    const QAbstractItemModel *data = grid->DataModel();
    std::vector<TKVGridColumn> columns;
    for (int c = 0; c < data->columnCount(); ++c) {
        QString name = data->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole).toString();
        const QString label = data->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        columns.push_back(columnFromCaption(label, name.isEmpty() ? label : name));
    }
    grid->ColumnsModel()->SetColumns(std::move(columns));
}

void SetDefaultGridLayout(QTableView *view)
{
    if (!view)
        return;
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Single cells are selected, not whole rows, and the extended mode lets the user pick several.
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->verticalHeader()->setVisible(true);
    view->horizontalHeader()->setMinimumHeight(22);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setWordWrap(true);
    // The background is the skin's base colour (TdmUIKV::GridBackground), taken
    // from the application's palette so that a later change of skin repaints it.
}

// Makes a second action that follows the state of source but keeps its own caption. Changes go
// from source to mirror and clicks go from mirror to source, so the two do not set each other off
// in a loop.
QAction *MirrorAction(QAction *source, const QString &caption, QObject *parent)
{
    auto *mirror = new QAction(caption, parent);
    auto follow = [source, mirror] {
        mirror->setEnabled(source->isEnabled());
        mirror->setVisible(source->isVisible());
        mirror->setIcon(source->icon());
        mirror->setToolTip(source->toolTip());
    };
    follow();
    // clang-format off
    QObject::connect(source, &QAction::changed, mirror, follow);
    // Here mirror is the context object and below it is source; Qt drops each connection when
    // either end is destroyed, so neither lambda runs on a dead action.
    QObject::connect(source, &QAction::enabledChanged, mirror, follow);
    QObject::connect(mirror, &QAction::triggered, source, [source] {
        if (source->isEnabled())
            source->trigger();
    });
    // clang-format on
    return mirror;
}

// A modal window comes first because a dialog owned by a window it blocks could open behind it.
// With nothing modal or active, a visible main window is used, and null means the dialog has no
// owner.
QWidget *DialogOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->inherits("QMainWindow"))
            return top;
    return nullptr;
}

// Finds the window a dialog was opened from, trying its parent's window, then the modal, the
// active and the main window. Minimised and hidden windows are passed over, as centring on them
// would misplace the dialog.
QWidget *OriginWindow(const QWidget *dialog)
{
    // The dialog may already be the modal or active window when this runs, so it is ruled out as
    // its own origin.
    const auto usable = [dialog](QWidget *w) {
        return w && w != dialog && w->isWindow() && w->isVisible() && !w->isMinimized();
    };
    if (dialog && dialog->parentWidget()) {
        QWidget *w = dialog->parentWidget()->window();
        if (usable(w))
            return w;
    }
    if (QWidget *modal = QApplication::activeModalWidget(); usable(modal))
        return modal;
    if (QWidget *active = QApplication::activeWindow(); usable(active))
        return active;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (usable(top) && top->inherits("QMainWindow"))
            return top;
    return nullptr;
}

// A 400 x 300 frame over an 800 x 600 window at (100, 100) goes to (300, 250). In an area 1000
// wide starting at 0, a wanted x of 900 is pulled back to 600 so that the right edge stays inside.
QPoint CentredWithin(const QSize &frame, const QRect &over, const QRect &area)
{
    const int x = over.left() + (over.width() - frame.width()) / 2;
    const int y = over.top() + (over.height() - frame.height()) / 2;
    // The right and bottom edges first, so that a frame larger than the area keeps its
    // top-left corner (the title bar) inside it.
    return {std::max(area.left(), std::min(x, area.left() + area.width() - frame.width())),
            std::max(area.top(), std::min(y, area.top() + area.height() - frame.height()))};
}

namespace {
// Left, top, right and bottom borders the window manager gives window (zero before
// it is framed).
QMargins frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(),
            client.top() - frame.top(),
            frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Uses the screen under the point, then the window's own, then the primary one. Without any screen
// the rectangle is empty, which callers must test for.
QRect workAreaAt(const QWidget *window, const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Puts window's frame at topLeft. move() counts the frame it knows; a window that exists
// but is not framed yet keeps its inside where it is put and gets its borders around
// it, so the estimated borders are added for it.
void moveFrameTo(QWidget *window, const QPoint &topLeft, const QMargins &estimated)
{
    const bool framed = !frameMargins(window).isNull();
    const bool created = window->testAttribute(Qt::WA_WState_Created);
    // With estimated borders of 4 at the left and 30 at the top, a created but unframed window
    // meant for (300, 200) is moved to (304, 230).
    window->move(framed || !created ? topLeft : topLeft + QPoint(estimated.left(), estimated.top()));
}
} // namespace

// Centres a top-level window over another, or in the work area when over is null. The window's
// size must be final before this is called.
void PlaceCentred(QWidget *window, const QWidget *over)
{
    if (!window || !window->isWindow())
        return;
    QMargins margins = frameMargins(window);
    // Before the window has borders of its own, those of the window beneath stand in as an
    // estimate.
    if (margins.isNull() && over)
        margins = frameMargins(over);
    const QSize frame = window->size().grownBy(margins);
    // The screen is chosen by the centre of the window beneath, so a dialog opens on the monitor
    // where its origin is.
    const QRect area = workAreaAt(window, over ? over->frameGeometry().center() : window->geometry().center());
    if (area.isEmpty())
        return;
    moveFrameTo(window, CentredWithin(frame, over ? over->frameGeometry() : area, area), margins);
}

// Brings a visible window back inside the work area and returns true only when it had to move it.
// Maximised and full-screen windows are left alone.
bool KeepOnScreen(QWidget *window)
{
    if (!window || !window->isWindow() || !window->isVisible() || window->isMaximized() || window->isFullScreen())
        return false;
    const QRect frame = window->frameGeometry();
    const QRect area = workAreaAt(window, frame.center());
    if (area.isEmpty() || area.contains(frame))
        return false;
    // Passing the frame as its own reference makes the centring offset zero, so only the clamping
    // can move it.
    const QPoint inside = CentredWithin(frame.size(), frame, area);
    // A frame larger than the area never fits inside it; once it sits at the area's top-left
    // corner there is nothing more to move.
    if (inside == frame.topLeft())
        return false;
    moveFrameTo(window, inside, frameMargins(window));
    return true;
}

// Estimates the width that shows the whole title, in bold title-bar font: text measuring 290
// pixels asks for 290 + 130 = 420.
int TitleWidth(const QWidget *window)
{
    if (!window)
        return 0;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    // Icon, close/maximise buttons and the frame's margins of common window managers.
    constexpr int decoration = 130;
    // The title bar shows the program's name after the window's own title.
    QString shown = window->windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    // The program's name is not added twice when the title already has it.
    if (!program.isEmpty() && !shown.contains(program))
        shown += QStringLiteral(" \u2014 ") + program;
    return QFontMetrics(font).horizontalAdvance(shown) + decoration;
}

// Grows a window to fit its title and contents, and cuts it down only to the screen. With a width
// of 300, a title needing 420 and contents needing 350, the result is 420.
void FitToTitleAndContents(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    const QSize contents = window->layout() ? window->layout()->totalMinimumSize() : window->minimumSizeHint();
    QSize wanted(std::max({window->width(), TitleWidth(window), contents.width()}),
                 std::max(window->height(), contents.height()));
    if (const QScreen *screen = window->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size());
    if (wanted == window->size())
        return;
    // A fixed-size window must have its fixed size replaced, since a resize alone would be held to
    // the old limits.
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed)
        window->setFixedSize(wanted);
    else {
        // The raised minimum stops the user from narrowing the window until its title is cut, but
        // never exceeds the width that fits the screen.
        window->setMinimumWidth(std::max(window->minimumWidth(), std::min(wanted.width(), TitleWidth(window))));
        window->resize(wanted);
    }
}

void SetDefaultBarManagerConfigure(QToolBar *bar)
{
    if (!bar)
        return;
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // This action appears in menus that list the bars; disabled, it cannot be used to hide this
    // one.
    bar->toggleViewAction()->setEnabled(false);
}

void SetDefaultWizardControl(QWizard *wizard)
{
    if (!wizard)
        return;
    // The '&' marks the letter that works as the keyboard shortcut.
    wizard->setButtonText(QWizard::BackButton, QStringLiteral("< &Voltar"));
    wizard->setButtonText(QWizard::NextButton, QStringLiteral("&Próximo >"));
    wizard->setButtonText(QWizard::CancelButton, QStringLiteral("&Cancelar"));
    wizard->setButtonText(QWizard::FinishButton, QStringLiteral("&Concluir"));
    wizard->setOption(QWizard::HaveHelpButton, false);
}

void ConfigureMainTreeView(QTreeView *tree)
{
    if (!tree)
        return;
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setIndentation(19);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setRootIsDecorated(true);
    tree->setStyleSheet(QStringLiteral("QTreeView::item { height: 24px; } QTreeView::branch { border-image: none; }"));
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setAllColumnsShowFocus(true);
    tree->setExpandsOnDoubleClick(true);
    tree->setHeaderHidden(true);
    // A delay of zero opens a branch as soon as something is dragged over it.
    tree->setAutoExpandDelay(0);
    // Expands only the items present now, so the tree has to have its model and rows before this
    // call.
    tree->expandAll();
}

// Hides the row of tabs while the pages stay, so code can still switch between them.
void HideTabs(QTabWidget *pages)
{
    if (pages)
        pages->tabBar()->hide();
}

// The number of decimals is what follows the point: the default mask has 23 characters with the
// point at index 20, which gives 23 - 20 - 1 = 2. A mask without a point gives 0.
TKVMoneyFormat MoneyFormatOfMask(const QString &mask)
{
    TKVMoneyFormat f;
    f.mask = mask.isEmpty() ? QStringLiteral("###,###,###,###,###0.00") : mask;
    f.maxLength = static_cast<int>(f.mask.size());
    const int point = static_cast<int>(f.mask.indexOf(QLatin1Char('.')));
    f.decimals = point >= 0 ? static_cast<int>(f.mask.size()) - point - 1 : 0;
    return f;
}

// The mask's length also limits the text's length, separators included. The decimals are left on
// the edit as a property for code that handles its input.
void ConfigureDBEditMoney(QLineEdit *edit, const QString &mask)
{
    if (!edit)
        return;
    const TKVMoneyFormat f = MoneyFormatOfMask(mask);
    edit->setMaxLength(f.maxLength);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setProperty("kvDecimals", f.decimals);
}

// Closes the dialogs and main windows directly inside the panel; other children stay, and a window
// may still refuse to close.
void FreeFormsPanel(QWidget *panel)
{
    if (!panel)
        return;
    const auto children = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : children)
        if (qobject_cast<QDialog *>(w) || w->inherits("QMainWindow"))
            w->close();
    KVEnvironment::GCCollector();
}

// Docks a window in the panel, closing the earlier ones first when freeForms is set, so that they
// do not share the layout with the new one.
void ShowFormInPanel(QWidget *form, QWidget *panel, bool freeForms)
{
    if (!form || !panel)
        return;
    if (freeForms)
        FreeFormsPanel(panel);
    // The panel keeps what it shows: closed, a docked window is freed.
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Turns the window into a plain child, which also hides it; show() below brings it back.
    form->setParent(panel, Qt::Widget);
    if (!panel->layout()) {
        auto *l = new QVBoxLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
    }
    panel->layout()->addWidget(form);
    form->show();
    form->setFocus();
}

void ShowAbout(TKVApplication *app)
{
    TKVfrmAbout about(app);
    about.exec();
}

// Starts a program that keeps running after this one ends. Arguments go as a list without a shell,
// so those with spaces need no quoting.
void ProcessStart(const QString &app, const QStringList &arguments)
{
    if (app.trimmed().isEmpty())
        return;
    QProcess::startDetached(app, arguments);
}

namespace {
// Holds the function that opens files. By default it goes to the desktop's handler, and
// SetOpenSavedFileProgram puts another in its place.
std::function<bool(const QString &)> &openSavedFileProgram()
{
    static std::function<bool(const QString &)> open = [](const QString &file) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        // Without the desktop's opener nothing can show the file.
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
            return false;
#endif
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
    return open;
}
} // namespace

void SetOpenSavedFileProgram(std::function<bool(const QString &file)> open)
{
    openSavedFileProgram() = std::move(open);
}

bool OpenSavedFile(const QString &file)
{
    // An empty function is tested before the call, since calling it would throw; it counts as a
    // file that could not be opened.
    if (openSavedFileProgram() && openSavedFileProgram()(file))
        return true;
    KVWindows::MessageBox(QStringLiteral("Não foi possível abrir o arquivo:\r\n%1\r\n\r\nNenhum programa para abrir "
                                         "arquivos deste tipo está instalado. O arquivo foi salvo e pode ser aberto "
                                         "depois por um visualizador.")
                              .arg(QDir::toNativeSeparators(file)),
                          QStringLiteral("Arquivo não aberto"),
                          KVMsg::IconWarning);
    return false;
}

// Only builds the question; asking it and opening the file are up to the caller.
QString PerguntaAbrirPdfGerado(const QString &file)
{
    return QStringLiteral("O arquivo PDF foi gerado com sucesso:\r\n") + file +
           QStringLiteral("\r\n\r\nDeseja abrir o arquivo agora? (É necessário ter um programa leitor de PDF "
                          "instalado.)");
}

void SetCalculatorProgram(const QString &program) { calculator() = program; }

// A chosen program is the only one considered: if it is neither on the search path nor an
// executable file, the result is empty and the list below is not tried. A chosen program is
// returned as written, one from the list with its full path.
QString FindCalculator()
{
    if (!calculator().trimmed().isEmpty())
        return QStandardPaths::findExecutable(calculator().trimmed()).isEmpty() &&
                       !QFileInfo(calculator()).isExecutable()
                   ? QString()
                   : calculator().trimmed();
    // The first one installed wins, so the order is the order of preference.
    for (const char *program : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(program));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

void ShowCalculator()
{
    const QString program = FindCalculator();
    // A program that is found but fails to start leads to the same message as none found.
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        KVUserInterface::Current().MessageBox(
            QStringLiteral("Nenhuma calculadora foi encontrada neste computador.\r\n\r\n"
                           "Instale um programa de calculadora (por exemplo, gnome-calculator) e tente novamente."),
            QStringLiteral("Calculadora"),
            KVMsg::OK | KVMsg::IconWarning);
}

// Warns when too many top-level windows exist. Menus, tooltips and popups are not counted, and up
// to two windows pass without a message; a third brings up the list, by object name or else by
// class name.
void CheckAutoCreateFormsCount()
{
    const auto tops = QApplication::topLevelWidgets();
    QStringList names;
    for (QWidget *w : tops)
        if (!w->inherits("QMenu") && !w->inherits("QTipLabel") && w->windowType() != Qt::Popup)
            names << (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
    if (names.size() <= 2)
        return;
    MessageBox(QStringLiteral("Apenas a janela principal deve ser criada automaticamente. Janelas criadas:\r\n") +
                   names.join(QStringLiteral("\r\n")),
               QString(),
               0);
}

QStringList GetPrinterList() { return QPrinterInfo::availablePrinterNames(); }

void SetTheme(TKVVisualTheme theme)
{
    TdmUIKV *ui = TdmUIKV::Create();
    ui->SetSkinName(ThemeSkinName(theme));
}

// Read from the palette at each call, so the colour follows a change of palette.
QColor GetReportAlternateColor() { return QApplication::palette().color(QPalette::Button); }

} // namespace KVWindows
