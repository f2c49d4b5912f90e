/*
 * Loads rows from a browse's statement or from a ready data set into one model, shows them in a
 * grid, and hands the picked row back as a separate in-memory table. SetBrowse or LoadDataSet
 * fills the model and both end in showRows. Confirmar stores the current row in m_result and
 * closes the window, Cancelar empties it, and TakeResult is called after the modal loop has ended.
 * ShowBrowse runs that whole sequence for a caller.
 */
#include "framework/ui/kv_frm_browse.h"

#include "framework/data/kv_data.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/data/kv_data_query.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_frm_db_locate.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QIcon icon(const char *name) { return KVRes::LoadIcon(QLatin1String(name)); }
} // namespace

TKVFrmBrowse::TKVFrmBrowse(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Consulta"));
    resize(640, 420);
    // Enter confirms here instead of moving between controls.
    SetKeyEnter(false);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_barTools = new QToolBar(this);
    m_barTools->setObjectName(QStringLiteral("barTools"));
    m_barTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    KVWindows::SetDefaultBarManagerConfigure(m_barTools);
    // Goes through a lambda because Localizar takes a text, while the action's signal carries a
    // bool; here the search starts with an empty text.
    m_barTools->addAction(icon("KV_FIND16"), QStringLiteral("Localizar"), this, [this] { Localizar(); });
    m_barTools->addAction(icon("KV_CHECK16"), QStringLiteral("Confirmar"), this, &TKVFrmBrowse::Confirmar);
    m_barTools->addAction(icon("KV_CLOSE16"), QStringLiteral("Cancelar"), this, &TKVFrmBrowse::Cancelar);
    root->addWidget(m_barTools);
    m_cxGridView = new TKVGridView(this);
    m_cxGridView->setObjectName(QStringLiteral("cxGridView"));
    KVWindows::SetDefaultGridLayout(m_cxGridView);
    m_cxGridView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGridView->setSelectionBehavior(QAbstractItemView::SelectRows);
    root->addWidget(m_cxGridView, 1);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_lblStatus = new QLabel(QStringLiteral("Pressione ENTER ou clique em Confirmar"), status);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    status->addWidget(m_lblStatus);
    root->addWidget(status);
    m_model = new TKVDataSetModel(this);
    m_cxGridView->SetDataModel(m_model);
    connect(m_cxGridView, &QAbstractItemView::doubleClicked, this, &TKVFrmBrowse::Confirmar);
}

TKVFrmBrowse::~TKVFrmBrowse() = default;

void TKVFrmBrowse::SetBrowse(TKVBrowse *browse)
{
    // Only the pointer is kept, and showRows reads it again, so the browse must outlive every
    // later load. Null just clears it and leaves the rows as they are.
    m_browse = browse;
    if (!browse)
        return;
    setWindowTitle(QStringLiteral("Consulta - ") + browse->Title);
    auto query = KVData::CreateQuery(browse->Sql.join(QLatin1Char('\n')), true, QStringLiteral("abrir a consulta"));
    m_model->Load(*query);
    showRows();
}

void TKVFrmBrowse::LoadDataSet(TKVDataSet &dataSet)
{
    m_model->Load(dataSet);
    showRows();
}

void TKVFrmBrowse::showRows()
{
    // A browse set earlier still decides the columns when LoadDataSet is used afterwards; without
    // field descriptions the model describes them itself.
    if (m_browse && m_browse->FieldList.Count() > 0) {
        KVWindows::ConfDatasetFromFieldList(m_model, m_browse->FieldList);
        KVWindows::ConfGridFromFieldList(m_cxGridView, m_browse->FieldList);
    } else {
        KVWindows::ConfGridFromFieldList(m_cxGridView, m_model);
    }
    // Makes the first row current so Enter can confirm at once. The index comes from the grid's
    // own model, whose row numbers Confirmar translates with SourceRow.
    if (m_model->rowCount() > 0)
        m_cxGridView->setCurrentIndex(m_cxGridView->model()->index(0, 0));
}

void TKVFrmBrowse::Confirmar()
{
    const int row = m_cxGridView->SourceRow(m_cxGridView->currentIndex().row());
    if (m_model->rowCount() > 0 && row >= 0) {
        auto table = std::make_unique<TKVMemTable>();
        // Fields are added in column order before Open, so field c of the new table matches column
        // c in the copy loop below.
        for (int c = 0; c < m_model->columnCount(); ++c)
            table->AddField(m_model->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole).toString(),
                            m_model->ColumnType(c));
        table->Open();
        table->Append();
        for (int c = 0; c < m_model->columnCount(); ++c)
            table->SetFieldValue(c, m_model->index(row, c).data());
        table->Post();
        m_result = std::move(table);
    }
    // Closes with mrOk even when no row was copied, which is why ShowBrowse also tests the table.
    done(KVModalResult::mrOk);
}

void TKVFrmBrowse::Cancelar()
{
    m_result.reset();
    done(KVModalResult::mrCancel);
}

void TKVFrmBrowse::Localizar(const QString &initialText)
{
    // All settings must precede exec, because the dialog reads them when first shown. Its result
    // is ignored: a hit has already moved the grid's current row.
    TKVFrmDBLocate locate(this);
    locate.SetDataView(m_cxGridView);
    locate.DefaultFieldLocate = QStringLiteral("Nome");
    locate.SetInitialValue(initialText);
    locate.exec();
}

bool TKVFrmBrowse::FormKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Confirmar();
        return true;
    }
    const QString text = event->text();
    // Typing on the grid starts a search with that character: "m" opens Localizar already holding
    // "m". Spaces and control characters go on to the base form.
    if (m_cxGridView->hasFocus() && text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace()) {
        Localizar(text);
        return true;
    }
    return TKVfrmForm::FormKeyPress(event);
}

// Moves the table out, so a second call returns nullptr.
std::unique_ptr<TKVMemTable> TKVFrmBrowse::TakeResult() { return std::move(m_result); }

namespace KVWindows {
bool ShowBrowse(TKVBrowse &browse, std::unique_ptr<TKVMemTable> &dataSet)
{
    TKVFrmBrowse window;
    window.SetBrowse(&browse);
    const int result = window.exec();
    // Overwrites the caller's table on cancel as well, leaving it null.
    dataSet = window.TakeResult();
    return result == KVModalResult::mrOk && dataSet != nullptr;
}
} // namespace KVWindows
