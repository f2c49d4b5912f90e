#pragma once
// The widget half of the window toolbox: standard looks of grids, tool bars,
// wizards and trees, showing windows plain, modal or docked in a panel, the
// About box and the theme. The core half is framework/system/kv_windows.h.
#include "framework/system/kv_windows.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <type_traits>
#include <QStringList>
#include <functional>
#include <QWidget>

class QAction;
class QTableView;
class QTabWidget;
class QToolBar;
class QTreeView;
class QWizard;
class QLineEdit;
class TKVApplication;
class TKVFieldList;
class TKVGridView;
struct TKVGridColumn;
class QAbstractItemModel;

namespace KVWindows {

// Describes the model's columns from field descriptions (matched by field
// name): label ('|' starts a new line), width, edit mask and visibility as
// header data (KVGridRoles); numeric types lose the edit mask, take the mask up
// to its first ';' as display format and are right-aligned. Numbers, dates and
// booleans name their kind (KVGridRoles::FieldTypeRole "Integer", "Float",
// "Date", "Boolean") unless the model names one, so a sorted grid orders them
// by value.
void ConfDatasetFromFieldList(QAbstractItemModel *dataSet, const TKVFieldList &listFields);
// Columns from field descriptions (visible ones only): caption from
// ColumnLabel, centred when it has several lines; decimal and float fields get
// the currency editor; header 20 pixels per caption line.
void ConfGridFromFieldList(TKVGridView *gridView, const TKVFieldList &listFields, bool clearItems = true);
// Columns from the model's own columns (visible ones), 4 pixels wider than
// their content, data rows 22 high, header 22 pixels per caption line.
void ConfGridFromFieldList(TKVGridView *gridView, const QAbstractItemModel *fields);
// Turns a filter text the user built ("(nome LIKE 'silva') AND ...") into
// "contains" conditions, without case, joined by anyOf (or) or all (and), and
// applies them to the grid's rows. A text without LIKE changes nothing.
void ConfigurarFiltroGrid(TKVGridView *grid, const QString &filterText, bool anyOf = false);
// Every "Float" column gets the currency editor.
void ConfGridCurrency(TKVGridView *grid);
// One column per column of the grid's data.
void CreateAllFieldsGrid(TKVGridView *grid);
// The currency editor of grid columns: "###,###,###,###,###,##0.00".
void SetCurrencyEditor(TKVGridColumn &column);

// Read-only grid: no editing, rows 20 high, header 22, scroll bars both ways,
// multi-cell selection, white background.
void SetDefaultGridLayout(QTableView *view);
// The tool bar stays where it is: not movable, not floatable, no context menu.
void SetDefaultBarManagerConfigure(QToolBar *bar);
// "< &Voltar", "&Próximo >", "&Cancelar", "&Concluir"; no help button.
void SetDefaultWizardControl(QWizard *wizard);
// Read-only, items 24 high, indent 19, no border, no lines, whole-row selection, expanded.
void ConfigureMainTreeView(QTreeView *tree);
// Hides the tab bar; the pages stay usable by code.
void HideTabs(QTabWidget *pages);

// Money editor settings from a mask ("###,###,###,###,###0.00" when empty).
struct TKVMoneyFormat {
    QString mask;
    int decimals = 0;
    int maxLength = 0;
};
TKVMoneyFormat MoneyFormatOfMask(const QString &mask);
// Right-aligned money entry with the mask's decimals.
void ConfigureDBEditMoney(QLineEdit *edit, const QString &mask = QString());

// A second face of source under another caption (a menu item whose text differs
// from its tool button's): it runs source and always shows source's state
// (enabled, visible, picture, short-cut).
QAction *MirrorAction(QAction *source, const QString &caption, QObject *parent);

// The window a new dialog belongs to, so that the window manager keeps it above:
// the modal window in front, else the active window, else the main window.
QWidget *DialogOwner();

// The window a dialog comes from: its parent's window, else the window the user is
// in (the modal one in front, else the active one), else the main window; never the
// dialog itself, nullptr when there is none.
QWidget *OriginWindow(const QWidget *dialog);
// The top-left corner of a frame of size frame centred on over, moved as little as
// needed to lie within area (at area's top-left where it is larger than area).
QPoint CentredWithin(const QSize &frame, const QRect &over, const QRect &area);
// Centres a top-level window, title bar and borders included, on over (on the work
// area of its screen when over is null), kept within the work area of the screen
// over stands on. Before the window manager has framed the window its borders are
// taken as over's.
void PlaceCentred(QWidget *window, const QWidget *over);
// Moves a shown window whose frame leaves the work area of its screen back inside
// it (a title bar above the screen's top cannot be grabbed). False when it fitted.
bool KeepOnScreen(QWidget *window);

// Width a window needs so that the window manager shows its whole title: the
// title in a bold title-bar font plus the title bar's icon and buttons.
int TitleWidth(const QWidget *window);
// Grows a top-level window (fixed-size ones too) to its title's width and to
// what its contents need; never shrinks it, never past the screen's work area.
void FitToTitleAndContents(QWidget *window);

// Closes (and so frees) every window docked in panel.
void FreeFormsPanel(QWidget *panel);
// Docks form into panel: no border, fills it, shown and focused, freed when it
// closes. With freeForms the windows docked there before are closed first.
void ShowFormInPanel(QWidget *form, QWidget *panel, bool freeForms = true);
template <class T>
T *ShowFormInPanel(QWidget *panel)
{
    FreeFormsPanel(panel);
    T *form = new T();
    ShowFormInPanel(form, panel, false);
    return form;
}

// Shows the open window of class T (or a descendant) again, or a new one named
// "x" + class name; modal runs it modally and returns its result.
template <class T>
int ShowForm(bool modal = false)
{
    T *form = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w)) {
            form = t;
            break;
        }
    if (form) {
        form->setWindowState(form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    } else {
        form = new T();
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->setObjectName(QStringLiteral("x") + QLatin1String(T::staticMetaObject.className()));
    }
    if (modal) {
        if constexpr (std::is_base_of_v<QDialog, T>)
            return form->exec();
    }
    form->show();
    form->raise();
    form->activateWindow();
    return 0;
}

// The About box, modal.
void ShowAbout(TKVApplication *app);
// Runs a program with its arguments (never through a shell); no result.
void ProcessStart(const QString &app, const QStringList &arguments = QStringList());
// Opens a saved file with the desktop's program for its kind; when none can open
// it, says so and names the file (it stays saved). False when it was not opened.
bool OpenSavedFile(const QString &file);
// How OpenSavedFile hands the file to the desktop (tests replace it).
void SetOpenSavedFileProgram(std::function<bool(const QString &file)> open);
// The question after a PDF was saved: that it was, where, and whether to open it now
// (with the program that shows PDF files).
QString PerguntaAbrirPdfGerado(const QString &file);
// The calculator program named by SetCalculatorProgram, else the first of the
// desktop's usual calculators found on the path; a clear message when there is
// none or it does not start.
void ShowCalculator();
void SetCalculatorProgram(const QString &program);
// The program ShowCalculator would run, empty when none is found.
QString FindCalculator();
// Start-up self-check: with more than two windows open, lists their names.
void CheckAutoCreateFormsCount();
QStringList GetPrinterList();
// Switches the skin of the shared look (TdmUIKV).
void SetTheme(TKVVisualTheme theme);
QColor GetReportAlternateColor();

} // namespace KVWindows
