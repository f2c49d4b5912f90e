/*
 * Shows the entries of an import's error list in a grid, with the message and original line of the
 * selected row below, and prints them or opens the imported file at that row's line. The first
 * show event copies the entries from ImportaErro into m_tbErros. From then on the detail boxes,
 * the report and the editor call read that model and not the list, so ImportaErro and FileName
 * must be set before the window is shown.
 */
#include "framework/ui/zq_frm_importa_erro.h"

#include "framework/data/kv_windows_application.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_text_editor.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/report/kv_report.h"
#include "framework/ui/kv_ui.h"

#include <QAction>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The full message travels on the item of the first column, which shows just an icon. Qt leaves
// roles from Qt::UserRole up to applications, so neither role here clashes with the ones a view
// draws from.
constexpr int MensagemRole = Qt::UserRole + 1;
// The meaning depends on the column: in colTipo it is the entry's kind, in colLinha the line
// number as an integer.
constexpr int TipoRole = Qt::UserRole;

QPlainTextEdit *memoBox(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    // In a read-only box Tab would insert nothing, so it moves the focus on instead of being
    // trapped there.
    memo->setTabChangesFocus(true);
    return memo;
}
} // namespace

// Builds the widgets with an empty grid. The entries wait for fill(), because the public fields
// are assigned after construction.
TZQFrmImportaErro::TZQFrmImportaErro(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Erros de Importação"));
    resize(760, 520);

    m_resources.SetImageList(&m_images);
    m_resources.SetImageSize(16);
    // The order matters: fill() takes icon 0 for an error and icon 1 for a warning.
    m_resources.AddImage(QStringList{QStringLiteral("KV_TICKERROR16"), QStringLiteral("KV_TICKWARNING16")});

    // Makes one action that the tool bar and the pop-up menu share, so enabling or disabling it in
    // fill() shows in both. When the picture cannot be loaded the action keeps its caption alone.
    const auto command = [this](const QString &name,
                                const QString &caption,
                                const QString &hint,
                                const QString &image,
                                void (TZQFrmImportaErro::*run)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(name);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        const QImage picture = KVRes::LoadImage(image);
        if (!picture.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(picture)));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    m_acAbrirArquivo = command(QStringLiteral("acAbrirArquivo"),
                               QStringLiteral("Abrir Arquivo"),
                               QStringLiteral("Abrir o arquivo importado na linha do erro selecionado"),
                               QStringLiteral("KV_FILEOPEN16"),
                               &TZQFrmImportaErro::AbrirArquivo);
    m_acImprimir = command(QStringLiteral("acImprimir"),
                           QStringLiteral("Imprimir"),
                           QStringLiteral("Imprimir a lista de erros e avisos"),
                           QStringLiteral("KV_PRINT16"),
                           &TZQFrmImportaErro::Imprimir);
    m_acFechar = command(QStringLiteral("acFechar"),
                         QStringLiteral("Fechar"),
                         QStringLiteral("Fechar a janela"),
                         QStringLiteral("KV_EXIT16"),
                         &TZQFrmImportaErro::Fechar);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new QToolBar(this);
    KVWindows::SetDefaultBarManagerConfigure(bar);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addActions({m_acAbrirArquivo, m_acImprimir, m_acFechar});
    root->addWidget(bar);

    auto *banner = new QWidget(this);
    TKVUI::SetPanelColor(banner, Qt::white);
    auto *bl = new QHBoxLayout(banner);
    bl->setContentsMargins(8, 6, 8, 6);
    auto *icon = new QLabel(banner);
    KVRes::PrepareImage(icon);
    KVRes::GetImage32(icon, QStringLiteral("KV_ERROR32"));
    bl->addWidget(icon);
    auto *text = new QLabel(
        QStringLiteral("Foram encontrados erros. O arquivo deverá ser corrigido e o processo excutado novamente."),
        banner);
    text->setWordWrap(true);
    bl->addWidget(text, 1);
    root->addWidget(banner);

    m_tbErros = new QStandardItemModel(0, 3, this);
    m_tbErros->setObjectName(QStringLiteral("tbErros"));
    m_tbErros->setHorizontalHeaderLabels({QString(), QStringLiteral("Linha"), QStringLiteral("Conteúdo")});
    m_cxGrid = new QTableView(this);
    m_cxGrid->setObjectName(QStringLiteral("cxGrid"));
    // The model goes in before the grid is configured: setModel gives a view a new selection
    // model, and anything connected to the former one would be lost.
    m_cxGrid->setModel(m_tbErros);
    ConfigurarGrade(m_cxGrid, true, colLinha, [this] { showCurrent(); });
    // Conteúdo, the last column, takes the width that is left, so just the two narrow columns get
    // fixed widths.
    m_cxGrid->horizontalHeader()->setStretchLastSection(true);
    m_cxGrid->setColumnWidth(colTipo, 24);
    m_cxGrid->setColumnWidth(colLinha, 70);
    m_cxGrid->setIconSize(QSize(16, 16));
    m_cxGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_cxGrid->installEventFilter(this);
    m_popup = new QMenu(this);
    m_popup->addActions({m_acAbrirArquivo, m_acImprimir, m_acFechar});
    connect(m_cxGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // For a table view the requested position is in viewport coordinates. Mapping it through
        // the view itself would shift the menu by the size of the headers.
        m_popup->popup(m_cxGrid->viewport()->mapToGlobal(at));
    });
    root->addWidget(m_cxGrid, 1);

    auto *details = new QWidget(this);
    auto *dl = new QHBoxLayout(details);
    dl->setContentsMargins(4, 4, 4, 4);
    // Puts a caption above a box and adds the pair to the row, left to right in the order of the
    // calls. Adding the memo to the layout also makes box its parent in place of details.
    const auto labelled = [details, dl](const QString &caption, QPlainTextEdit *memo) {
        auto *box = new QWidget(details);
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(caption, box));
        l->addWidget(memo);
        dl->addWidget(box, 1);
    };
    m_mmMensagem = memoBox(details);
    m_mmMensagem->setObjectName(QStringLiteral("mmMensagem"));
    m_mmConteudo = memoBox(details);
    m_mmConteudo->setObjectName(QStringLiteral("mmConteudo"));
    labelled(QStringLiteral("Erro(s) e ou Aviso(s)"), m_mmMensagem);
    labelled(QStringLiteral("Conteúdo original da Linha"), m_mmConteudo);
    details->setFixedHeight(130);
    root->addWidget(details);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("Total Erros:"), status));
    m_lblTotalErros = new QLabel(QStringLiteral("0"), status);
    m_lblTotalErros->setObjectName(QStringLiteral("lblTotalErros"));
    m_lblTotalErros->setMinimumWidth(60);
    status->addWidget(m_lblTotalErros);
    status->addWidget(new QLabel(QStringLiteral("Total Avisos: "), status));
    m_lblTotalAvisos = new QLabel(QStringLiteral("0"), status);
    m_lblTotalAvisos->setObjectName(QStringLiteral("lblTotalAvisos"));
    m_lblTotalAvisos->setMinimumWidth(60);
    status->addWidget(m_lblTotalAvisos);
    // This empty label has the only stretch and takes the spare width, which keeps the totals
    // together at the left.
    status->addWidget(new QLabel(status), 1);
    root->addWidget(status);

    // The default opener keeps the editor on the stack, so it lasts just for this call. Another
    // function can be assigned later, and an empty one makes AbrirArquivo do nothing.
    OpenEditor = [this](const QString &name, int line) {
        TKVTextEditor editor;
        editor.Parent = this;
        editor.StartLine = line;
        editor.Showmodal(name);
    };
}

TZQFrmImportaErro::~TZQFrmImportaErro() = default;

// Rebuilds the grid from scratch. Without a list the grid stays empty and both totals read 0.
void TZQFrmImportaErro::fill()
{
    m_tbErros->removeRows(0, m_tbErros->rowCount());
    int errors = 0;
    int alerts = 0;
    if (ImportaErro) {
        TKVMemTable &table = ImportaErro->GetDataset();
        for (table.First(); !table.Eof(); table.Next()) {
            const int tipo = table.FieldByName(QStringLiteral("TipoAlerta")).toInt();
            // Any kind other than taErro counts as a warning, both here and in BuildReport().
            const int image = tipo == TZQImportaErro::taErro ? 0 : 1;
            auto *kind = new QStandardItem(m_images.Icon(image), QString());
            kind->setData(tipo, TipoRole);
            kind->setData(table.FieldByName(QStringLiteral("Mensagem")).toString(), MensagemRole);
            kind->setToolTip(tipo == TZQImportaErro::taErro ? QStringLiteral("Erro") : QStringLiteral("Aviso"));
            auto *line = new QStandardItem(table.FieldByName(QStringLiteral("LinhaNumero")).toString());
            // The number is kept twice: as text for the grid and the report, and as an integer for
            // the editor.
            line->setData(table.FieldByName(QStringLiteral("LinhaNumero")).toInt(), TipoRole);
            line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            auto *content = new QStandardItem(table.FieldByName(QStringLiteral("LinhaConteudo")).toString());
            // The item order must match enum Column. The model takes ownership of the items.
            m_tbErros->appendRow({kind, line, content});
        }
        // The loop moves the list's own cursor to the end, so it is put back on the first record.
        table.First();
        // The totals are the list's own counts, not a tally of the rows added above.
        errors = ImportaErro->GetErrorsCount();
        alerts = ImportaErro->GetAlertsCount();
    }
    m_lblTotalErros->setText(KVReportFormat::FormatInteger(errors));
    m_lblTotalAvisos->setText(KVReportFormat::FormatInteger(alerts));
    m_acAbrirArquivo->setEnabled(!FileName.trimmed().isEmpty());
    SetCurrentRow(m_tbErros->rowCount() > 0 ? 0 : -1);
    // Called directly so that the boxes are right even if the current row did not change: in an
    // empty grid it goes from -1 to -1.
    showCurrent();
    m_cxGrid->setFocus();
}

void TZQFrmImportaErro::showEvent(QShowEvent *event)
{
    // A window can be shown again, for instance after being hidden. The flag keeps the rows and
    // the selection from being reset then, and it also means that entries added to the list after
    // the first show do not appear.
    if (!m_filled) {
        fill();
        m_filled = true;
    }
    TKVfrmForm::showEvent(event);
}

bool TZQFrmImportaErro::eventFilter(QObject *watched, QEvent *event)
{
    // While the grid has the focus the arrows move within it.
    if (watched == m_cxGrid) {
        // The two calls are a pair: without the one on FocusOut, the setting made for the grid
        // would stay in force for the other controls.
        if (event->type() == QEvent::FocusIn)
            SetKeyArrow(false);
        else if (event->type() == QEvent::FocusOut)
            SetKeyArrow(true);
    }
    // The event is observed and not consumed; the base filter's answer decides whether the grid
    // receives it.
    return TKVfrmForm::eventFilter(watched, event);
}

// row must lie between 0 and rowCount() - 1, since item() gives null outside that range.
// showCurrent() tests for a negative row first, and BuildReport() loops within the bounds.
QString TZQFrmImportaErro::messageAt(int row) const
{
    return m_tbErros->item(row, colTipo)->data(MensagemRole).toString();
}

void TZQFrmImportaErro::showCurrent()
{
    // A negative row means none is selected, and both boxes are cleared so that no earlier message
    // stays visible.
    const int row = CurrentRow();
    m_mmMensagem->setPlainText(row >= 0 ? messageAt(row) : QString());
    m_mmConteudo->setPlainText(row >= 0 ? m_tbErros->item(row, colConteudo)->text() : QString());
}

void TZQFrmImportaErro::AbrirArquivo()
{
    // The action is disabled for a blank name, but this method is public and can be called without
    // it, so the name is tested again.
    if (FileName.trimmed().isEmpty() || !OpenEditor)
        return;
    const int row = CurrentRow();
    // The integer stored by fill() is used, so a row showing 12 passes 12. With no row selected
    // the line passed is 0.
    const int line = row >= 0 ? m_tbErros->item(row, colLinha)->data(TipoRole).toInt() : 0;
    OpenEditor(FileName, line);
}

// Reads the grid's model, so before the first show it gives a table with headings and no rows.
TKVReportDocument TZQFrmImportaErro::BuildReport() const
{
    const TKVApplication *app = TKVApplication::GetInstance();
    // Without an application object the header still prints, with an empty product name and
    // nothing after "Versão ".
    const QString product = app ? app->ProductName() : QString();
    const QString version = app ? app->ProductVersion() : QString();

    TKVReportDocument doc;
    doc.Name = TituloRelatorio;
    doc.Page.Size = QPageSize::A4;
    doc.Header.Lines = {
        {product, TituloRelatorio, QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), true},
        // The two operator lines, empty for an import's list.
        {QString(), QString(), QString()},
        {QString(), QString(), QString()},
        {QStringLiteral("Versão ") + version, QString(), QStringLiteral("Páginas [Page#] de [TotalPages#]")},
    };
    TKVReportTable table;
    auto linha = TKVReportColumn::Text(QStringLiteral("Linha"), 0.8);
    linha.Align = TKVReportAlign::Right;
    // The report has no pictures: the entry kind is printed as its word.
    auto tipo = TKVReportColumn::Text(QString(), 0.6);
    // Here the line number comes before the kind, the reverse of the grid. The values given to
    // AddRow must follow this order and not enum Column.
    table.Columns = {linha,
                     tipo,
                     TKVReportColumn::Text(QStringLiteral("Erro(s) e Aviso(s)"), 4, true),
                     TKVReportColumn::Text(QStringLiteral("Conteúdo Original"), 4, true)};
    for (int r = 0; r < m_tbErros->rowCount(); ++r) {
        const bool error = m_tbErros->item(r, colTipo)->data(TipoRole).toInt() == TZQImportaErro::taErro;
        table.AddRow({m_tbErros->item(r, colLinha)->text(),
                      error ? QStringLiteral("Erro") : QStringLiteral("Aviso"),
                      messageAt(r),
                      m_tbErros->item(r, colConteudo)->text()});
    }
    doc.AddPart().Items.push_back(std::move(table));
    return doc;
}

void TZQFrmImportaErro::Imprimir()
{
    // A function is passed instead of a finished document, so the time in the header is that of
    // the moment the report is built.
    ImprimirErros([this] { return BuildReport(); });
}

// Nothing is decided in this window, so it ends with mrCancel; MostrarErrosImportacao ignores the
// result.
void TZQFrmImportaErro::Fechar() { done(KVModalResult::mrCancel); }
