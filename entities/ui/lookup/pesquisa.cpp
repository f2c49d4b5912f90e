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

TfrmPesquisa::TfrmPesquisa(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pesquisa"));
    resize(1043, 465);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    barTools = new QToolBar(this);
    barTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    KVWindows::SetDefaultBarManagerConfigure(barTools);
    alLocalizar = barTools->addAction(KVRes::LoadIcon(QStringLiteral("KV_FIND16")), QStringLiteral("Localizar"));
    alLocalizar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    barTools->addSeparator();
    alFiltrar = barTools->addAction(KVRes::LoadIcon(QStringLiteral("KV_FILTER16")), QStringLiteral("Filtrar"));
    barTools->addSeparator();
    alSelecionar = barTools->addAction(KVRes::LoadIcon(QStringLiteral("KV_CHECK16")), QStringLiteral("Selecionar"));
    barTools->addSeparator();
    alCancelar = barTools->addAction(KVRes::LoadIcon(QStringLiteral("KV_CLOSE16")), QStringLiteral("Fechar"));
    root->addWidget(barTools);
    connect(alLocalizar, &QAction::triggered, this, [this] { Dialogo_Localizar(QString()); });
    connect(alFiltrar, &QAction::triggered, this, &TfrmPesquisa::Filtrar);
    connect(alSelecionar, &QAction::triggered, this, [this] { done(KVModalResult::mrOk); });
    connect(alCancelar, &QAction::triggered, this, [this] { done(KVModalResult::mrCancel); });

    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setTextFormat(Qt::PlainText);
    lblAviso->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblAviso->setContentsMargins(8, 6, 8, 6);
    lblAviso->setVisible(false);
    root->addWidget(lblAviso);

    cxGridPesquisaView = new TKVGridView(this);
    KVWindows::SetDefaultGridLayout(cxGridPesquisaView);
    cxGridPesquisaView->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridPesquisaView->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridPesquisaView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cxGridPesquisaView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cxGridPesquisaView->installEventFilter(this);
    root->addWidget(cxGridPesquisaView, 1);
    connect(cxGridPesquisaView, &QAbstractItemView::doubleClicked, this, [this] { done(KVModalResult::mrOk); });

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    lblRegistros = new QLabel(QStringLiteral("Registros:"), status);
    lblTotal = new QLabel(status);
    lblAjuda = new QLabel(QStringLiteral(" Clique em Selecionar, ou dê um duplo clique na linha"), status);
    status->addWidget(lblRegistros);
    status->addWidget(lblTotal);
    status->addWidget(lblAjuda, 1);
    root->addWidget(status);

    m_model = new TKVDataSetModel(this);
    cxGridPesquisaView->SetDataModel(m_model);
    QAbstractItemModel *shown = cxGridPesquisaView->model();
    connect(shown, &QAbstractItemModel::rowsInserted, this, &TfrmPesquisa::AtualizarTotal);
    connect(shown, &QAbstractItemModel::rowsRemoved, this, &TfrmPesquisa::AtualizarTotal);
    connect(shown, &QAbstractItemModel::modelReset, this, &TfrmPesquisa::AtualizarTotal);
    connect(shown, &QAbstractItemModel::layoutChanged, this, &TfrmPesquisa::AtualizarTotal);
}

int TfrmPesquisa::CurrentRow() const
{
    const QModelIndex current = cxGridPesquisaView->currentIndex();
    if (!current.isValid())
        return -1;
    return cxGridPesquisaView->SourceRow(current.row());
}

void TfrmPesquisa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        formShow();
    }
}

void TfrmPesquisa::AtualizarTotal()
{
    // The rows the grid shows: after a filter, only those that pass it.
    const int total = cxGridPesquisaView->model() ? cxGridPesquisaView->model()->rowCount() : 0;
    lblTotal->setText(total == 0 ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total));
}

void TfrmPesquisa::MostrarAviso(const QString &text)
{
    lblAviso->setText(text);
    lblAviso->setVisible(!text.isEmpty());
}

void TfrmPesquisa::formShow()
{
    AtualizarTotal();

    KVWindows::ConfGridFromFieldList(cxGridPesquisaView, m_model);
    // The lookup's masks and widths travel as header data of the rows.
    TKVGridColumnsModel *columns = cxGridPesquisaView->ColumnsModel();
    const QFontMetrics fm(cxGridPesquisaView->font());
    for (int c = 0; c < columns->columnCount(); ++c) {
        const int source = columns->SourceColumn(c);
        if (source < 0)
            continue;
        const QString mask = m_model->headerData(source, Qt::Horizontal, KVGridRoles::EditMaskRole).toString();
        if (!mask.isEmpty()) {
            columns->Column(c).editor = TKVColumnEditor::Mask;
            columns->Column(c).mask = mask;
        }
        const int chars = m_model->headerData(source, Qt::Horizontal, KVGridRoles::DisplayWidthRole).toInt();
        if (chars > 0)
            cxGridPesquisaView->setColumnWidth(c, fm.averageCharWidth() * chars + 4);
    }
    if (m_applyBestFit)
        cxGridPesquisaView->BestFitColumns();

    int columnsWidth = 0;
    for (int c = 0; c < columns->columnCount(); ++c)
        columnsWidth += cxGridPesquisaView->columnWidth(c);
    // Room for the row indicator, the scroll bar and the frame, so that no column is cut.
    const int chrome = cxGridPesquisaView->verticalHeader()->sizeHint().width() +
                       cxGridPesquisaView->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                       2 * cxGridPesquisaView->frameWidth() + 4;
    int width = std::max(columnsWidth + 40, columnsWidth + chrome);
    if (width < height())
        width = height();
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen)
        width = std::min(width, screen->availableGeometry().width() - 40);
    resize(width, height());
    KVWindows::FitToTitleAndContents(this);
    // Centred on the program's main window (or the window it belongs to) at its final size.
    const QWidget *over = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->inherits("QMainWindow"))
            over = top;
    if (!over && parentWidget())
        over = parentWidget()->window();
    if (over)
        move(over->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    // A window wider than its columns gives the rest to the last one (the description).
    cxGridPesquisaView->horizontalHeader()->setStretchLastSection(true);

    if (cxGridPesquisaView->model()->rowCount() > 0)
        cxGridPesquisaView->setCurrentIndex(cxGridPesquisaView->model()->index(0, 0));
    cxGridPesquisaView->setFocus();
}

void TfrmPesquisa::Dialogo_Localizar(const QString &ckey)
{
    // Base forms free themselves when closed.
    auto *locate = new TKVFrmDBLocate(this);
    locate->SetDataView(cxGridPesquisaView);
    locate->DefaultFieldLocate = DefaultSearchField;
    locate->SetInitialValue(ckey);
    locate->exec();
}

void TfrmPesquisa::AplicarFiltro(const QString &fieldName, const QString &text)
{
    std::vector<TKVLikeCondition> conditions;
    if (!text.isEmpty())
        conditions.push_back({fieldName, QLatin1Char('%') + text + QLatin1Char('%')});
    cxGridPesquisaView->RowFilter()->SetConditions(std::move(conditions), false);
}

void TfrmPesquisa::Filtrar()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Filtrar"));
    auto *form = new QFormLayout(&dialog);
    auto *campo = new QComboBox(&dialog);
    TKVGridColumnsModel *columns = cxGridPesquisaView->ColumnsModel();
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
    if (dialog.exec() == QDialog::Accepted && campo->currentIndex() >= 0)
        AplicarFiltro(campo->currentData().toString(), texto->text());
}

bool TfrmPesquisa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxGridPesquisaView && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            done(KVModalResult::mrOk);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            done(KVModalResult::mrCancel);
            return true;
        }
        const QString text = key->text();
        if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() <= 8364 && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Dialogo_Localizar(text);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
