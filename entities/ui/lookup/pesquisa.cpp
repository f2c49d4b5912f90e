/*
 * Shows a lookup's rows in a grid and lets the user find, filter and choose one. The constructor
 * builds the widgets and an empty model; the caller then fills the model and sets the options, and
 * the first show sizes the columns and the window from that data. Choosing only closes the dialog
 * with a result code: the caller reads CurrentRow afterwards. Filtering acts on the grid and not
 * on the model, so grid rows and model rows can differ and need translating.
 */
#include "entities/ui/lookup/pesquisa.h"

#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_frm_db_locate.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_grid_filter.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

TfrmPesquisa::TfrmPesquisa(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pesquisa"));
    resize(1043, 465);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_barTools = new QToolBar(this);
    m_barTools->setObjectName(u"barTools"_s);
    m_barTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    KVWindows::SetDefaultBarManagerConfigure(m_barTools);
    m_alLocalizar = m_barTools->addAction(KVRes::LoadIcon(QStringLiteral("KV_FIND16")), QStringLiteral("Localizar"));
    m_alLocalizar->setObjectName(u"alLocalizar"_s);
    // Ctrl+L opens the same dialog as typing in the grid, but with no initial text.
    m_alLocalizar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    m_barTools->addSeparator();
    m_alFiltrar = m_barTools->addAction(KVRes::LoadIcon(QStringLiteral("KV_FILTER16")), QStringLiteral("Filtrar"));
    m_alFiltrar->setObjectName(u"alFiltrar"_s);
    m_barTools->addSeparator();
    m_alSelecionar = m_barTools->addAction(KVRes::LoadIcon(QStringLiteral("KV_CHECK16")), QStringLiteral("Selecionar"));
    m_alSelecionar->setObjectName(u"alSelecionar"_s);
    m_barTools->addSeparator();
    m_alCancelar = m_barTools->addAction(KVRes::LoadIcon(QStringLiteral("KV_CLOSE16")), QStringLiteral("Fechar"));
    m_alCancelar->setObjectName(u"alCancelar"_s);
    root->addWidget(m_barTools);
    connect(m_alLocalizar, &QAction::triggered, this, [this] { Dialogo_Localizar(QString()); });
    connect(m_alFiltrar, &QAction::triggered, this, &TfrmPesquisa::Filtrar);
    // The toolbar, the double click and the Enter key all end in done with mrOk. Pesquisar
    // compares the result of exec with QDialog::Accepted, so the two values must stay equal.
    connect(m_alSelecionar, &QAction::triggered, this, [this] { done(KVModalResult::mrOk); });
    connect(m_alCancelar, &QAction::triggered, this, [this] { done(KVModalResult::mrCancel); });

    m_lblAviso = new QLabel(this);
    m_lblAviso->setObjectName(QStringLiteral("lblAviso"));
    m_lblAviso->setWordWrap(true);
    // Plain text keeps characters such as "<" in a message from being read as markup; the user can
    // also select the text with the mouse to copy it.
    m_lblAviso->setTextFormat(Qt::PlainText);
    m_lblAviso->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblAviso->setContentsMargins(8, 6, 8, 6);
    m_lblAviso->setVisible(false);
    root->addWidget(m_lblAviso);

    m_cxGridPesquisaView = new TKVGridView(this);
    m_cxGridPesquisaView->setObjectName(u"cxGridPesquisaView"_s);
    KVWindows::SetDefaultGridLayout(m_cxGridPesquisaView);
    // One whole row at a time, since the caller reads a single current row.
    m_cxGridPesquisaView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGridPesquisaView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGridPesquisaView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_cxGridPesquisaView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter sees the grid's keys before the grid does, so Enter, Escape and typed characters
    // can be taken over in eventFilter.
    m_cxGridPesquisaView->installEventFilter(this);
    root->addWidget(m_cxGridPesquisaView, 1);
    connect(m_cxGridPesquisaView, &QAbstractItemView::doubleClicked, this, [this] { done(KVModalResult::mrOk); });

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_lblRegistros = new QLabel(QStringLiteral("Registros:"), status);
    m_lblRegistros->setObjectName(u"lblRegistros"_s);
    m_lblTotal = new QLabel(status);
    m_lblTotal->setObjectName(u"lblTotal"_s);
    m_lblAjuda = new QLabel(QStringLiteral(" Clique em Selecionar, ou dê um duplo clique na linha"), status);
    m_lblAjuda->setObjectName(u"lblAjuda"_s);
    status->addWidget(m_lblRegistros);
    status->addWidget(m_lblTotal);
    status->addWidget(m_lblAjuda, 1);
    root->addWidget(status);

    m_model = new TKVDataSetModel(this);
    m_cxGridPesquisaView->SetDataModel(m_model);
    // The signals come from the model the grid shows, not from m_model, so the total also follows
    // the filter. It has to be fetched after SetDataModel, once the grid has its data.
    QAbstractItemModel *shown = m_cxGridPesquisaView->model();
    connect(shown, &QAbstractItemModel::rowsInserted, this, &TfrmPesquisa::AtualizarTotal);
    connect(shown, &QAbstractItemModel::rowsRemoved, this, &TfrmPesquisa::AtualizarTotal);
    connect(shown, &QAbstractItemModel::modelReset, this, &TfrmPesquisa::AtualizarTotal);
    connect(shown, &QAbstractItemModel::layoutChanged, this, &TfrmPesquisa::AtualizarTotal);
}

// The grid's current row is its position among the rows shown; SourceRow turns it into the row of
// DataModel(). If a filter leaves only the model's row 7, the grid's row 0 gives 7.
int TfrmPesquisa::CurrentRow() const
{
    const QModelIndex current = m_cxGridPesquisaView->currentIndex();
    if (!current.isValid())
        return -1;
    return m_cxGridPesquisaView->SourceRow(current.row());
}

void TfrmPesquisa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The layout is done on the first show only; showing the window again keeps the size, position
    // and current row the user left.
    if (!m_shown) {
        m_shown = true;
        formShow();
    }
}

void TfrmPesquisa::AtualizarTotal()
{
    // The rows the grid shows: after a filter, only those that pass it.
    const int total = m_cxGridPesquisaView->model() ? m_cxGridPesquisaView->model()->rowCount() : 0;
    // No rows give an empty text rather than "0"; 1234 rows show as "1.234", with the Brazilian
    // thousands separator.
    m_lblTotal->setText(total == 0 ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total));
}

void TfrmPesquisa::MostrarAviso(const QString &text)
{
    m_lblAviso->setText(text);
    m_lblAviso->setVisible(!text.isEmpty());
}

// The order matters here: columns are configured first, then given masks and widths, then
// measured; the window takes its width from that sum and is centred last, once its size is final.
void TfrmPesquisa::formShow()
{
    AtualizarTotal();

    KVWindows::ConfGridFromFieldList(m_cxGridPesquisaView, m_model);
    // The lookup's masks and widths travel as header data of the rows.
    TKVGridColumnsModel *columns = m_cxGridPesquisaView->ColumnsModel();
    const QFontMetrics fm(m_cxGridPesquisaView->font());
    for (int c = 0; c < columns->columnCount(); ++c) {
        // Grid columns and model columns are numbered apart; a grid column with no model column
        // behind it gives a negative number and has no header data to read.
        const int source = columns->SourceColumn(c);
        if (source < 0)
            continue;
        const QString mask = m_model->headerData(source, Qt::Horizontal, KVGridRoles::EditMaskRole).toString();
        if (!mask.isEmpty()) {
            columns->Column(c).editor = TKVColumnEditor::Mask;
            columns->Column(c).mask = mask;
        }
        // The width is held in characters and turned into pixels with the grid's font: 10
        // characters at an average of 7 pixels give 74, the 4 being a margin. A width of 0 leaves
        // the column as configured.
        const int chars = m_model->headerData(source, Qt::Horizontal, KVGridRoles::DisplayWidthRole).toInt();
        if (chars > 0)
            m_cxGridPesquisaView->setColumnWidth(c, fm.averageCharWidth() * chars + 4);
    }
    // Best fit runs after the fixed widths and so takes precedence over them.
    if (m_applyBestFit)
        m_cxGridPesquisaView->BestFitColumns();

    int columnsWidth = 0;
    for (int c = 0; c < columns->columnCount(); ++c)
        columnsWidth += m_cxGridPesquisaView->columnWidth(c);
    // Room for the row indicator, the scroll bar and the frame, so that no column is cut.
    const int chrome = m_cxGridPesquisaView->verticalHeader()->sizeHint().width() +
                       m_cxGridPesquisaView->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                       2 * m_cxGridPesquisaView->frameWidth() + 4;
    // At least 40 pixels are added to the columns: with 500 pixels of columns, a chrome of 30
    // gives 540 and a chrome of 55 gives 555.
    int width = std::max(columnsWidth + 40, columnsWidth + chrome);
    // The window is never made narrower than it is high: at a height of 465, columns adding up to
    // 200 still give a width of 465 or more.
    if (width < height())
        width = height();
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    // The screen limit comes after the minimum so that it wins; the window stays 40 pixels
    // narrower than the available area.
    if (screen)
        width = std::min(width, screen->availableGeometry().width() - 40);
    resize(width, height());
    KVWindows::FitToTitleAndContents(this);
    // Centred on the program's main window (or the window it belongs to) at its final size.
    const QWidget *over = nullptr;
    // Of several visible main windows, the last in the list is used.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->inherits("QMainWindow"))
            over = top;
    if (!over && parentWidget())
        over = parentWidget()->window();
    // The frame geometry includes the title bar and borders, so the outer windows are what gets
    // centred.
    if (over)
        move(over->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    // A window wider than its columns gives the rest to the last one (the description).
    m_cxGridPesquisaView->horizontalHeader()->setStretchLastSection(true);

    // Making the first row current lets Enter choose it at once. An empty grid has no current row,
    // so CurrentRow gives -1 and the lookup returns an empty key.
    if (m_cxGridPesquisaView->model()->rowCount() > 0)
        m_cxGridPesquisaView->setCurrentIndex(m_cxGridPesquisaView->model()->index(0, 0));
    // With the focus on the grid, typing a character opens Localizar straight away.
    m_cxGridPesquisaView->setFocus();
}

void TfrmPesquisa::Dialogo_Localizar(const QString &ckey)
{
    TKVFrmDBLocate locate(this);
    locate.SetDataView(m_cxGridPesquisaView);
    // The default column is read at each call, so the caller may set DefaultSearchField at any
    // time before the search is opened.
    locate.DefaultFieldLocate = DefaultSearchField;
    locate.SetInitialValue(ckey);
    locate.exec();
}

// The new condition list replaces the previous one, so filters do not add up. The text "paulo"
// becomes "%paulo%", which matches it anywhere in the column; an empty text sends an empty list.
void TfrmPesquisa::AplicarFiltro(const QString &fieldName, const QString &text)
{
    std::vector<TKVLikeCondition> conditions;
    if (!text.isEmpty())
        conditions.push_back({fieldName, QLatin1Char('%') + text + QLatin1Char('%')});
    m_cxGridPesquisaView->RowFilter()->SetConditions(std::move(conditions), false);
}

void TfrmPesquisa::Filtrar()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Filtrar"));
    auto *form = new QFormLayout(&dialog);
    auto *campo = new QComboBox(&dialog);
    TKVGridColumnsModel *columns = m_cxGridPesquisaView->ColumnsModel();
    // Each item shows the caption and carries the field name as its data, which is what the filter
    // needs.
    for (int c = 0; c < columns->columnCount(); ++c)
        campo->addItem(columns->Columns().at(static_cast<size_t>(c)).caption,
                       columns->Columns().at(static_cast<size_t>(c)).fieldName);
    auto *texto = new QLineEdit(&dialog);
    form->addRow(QStringLiteral("Campo:"), campo);
    form->addRow(QStringLiteral("Contém:"), texto);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // With no columns in the grid the combo has no current item, and nothing is filtered.
    if (dialog.exec() == QDialog::Accepted && campo->currentIndex() >= 0)
        AplicarFiltro(campo->currentData().toString(), texto->text());
}

bool TfrmPesquisa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cxGridPesquisaView && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The main keyboard's Enter and the numeric keypad's arrive as different keys. Returning
        // true stops the event, so neither the grid nor the dialog handles it a second time.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            done(KVModalResult::mrOk);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            done(KVModalResult::mrCancel);
            return true;
        }
        const QString text = key->text();
        // Only a single printable character starts a search: arrows and function keys carry no
        // such text, and Ctrl or Alt combinations are left to shortcuts. The character is handed
        // to Localizar as the start of its text, so the first key typed is not lost.
        if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() <= 8364 && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Dialogo_Localizar(text);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
