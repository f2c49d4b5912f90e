/*
 * Shows and edits a grid whose month columns are built at run time. The in-memory table tbTemp
 * holds the values: m_corresponsabilidadeCedida loads and saves it, and the widget is redrawn from
 * it. An edit runs from celulaAlterada to Digitar, which writes the table, recomputes the totals,
 * saves and redraws. Widget row r is the r-th record of tbTemp and widget column c is
 * grid.Columns[c], so both orders must stay in step. FirstShow creates
 * m_corresponsabilidadeCedida, which the other methods dereference.
 */
#include "financial/ui/coresponsibility/frm_corresponsabilidade_cedida_view.h"

#include "entities/model/entity_amount.h"
#include "entities/registration/operadora_entity.h"
#include "financial/coresponsibility/corresponsabilidade_cedida_totais.h"
#include "financial/ui/coresponsibility/frm_corresponsabilidade_cedida_dt_registro.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "reports/coresponsibility/rpt_corresponsabilidade_cedida.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmCorresponsabilidadeCedidaView::TfrmCorresponsabilidadeCedidaView(QWidget *parent) : TKVfrmForm(parent)
{
    KVWidgets::Identify(
        this,
        DiopsViews::TfrmCorresponsabilidadeCedidaView,
        u"Movimentação de Contraprestação de Corresponsabilidade Cedida (Eventos Indenizáveis) (3117)"_s,
        {1100, 600});
    auto *root = new QVBoxLayout(this);
    m_alZerar = KVWidgets::Named(new QAction(u"Zerar Valores..."_s, this), u"alZerar"_s);
    m_alZerar->setToolTip(u"Zerar Valores"_s);
    m_alImprimir = KVWidgets::Named(new QAction(u"Imprimir"_s, this), u"alImprimir"_s);
    m_alEditarData = KVWidgets::Named(new QAction(this), u"alEditarData"_s);
    m_alEditarData->setToolTip(u"Editar Data"_s);
    connect(m_alZerar, &QAction::triggered, this, &TfrmCorresponsabilidadeCedidaView::alZerarExecute);
    connect(m_alImprimir, &QAction::triggered, this, &TfrmCorresponsabilidadeCedidaView::alImprimirExecute);
    connect(m_alEditarData, &QAction::triggered, this, &TfrmCorresponsabilidadeCedidaView::alEditarDataExecute);
    m_barTools = KVWidgets::Named(new QToolBar(this), u"barTools"_s);
    m_barTools->addAction(m_alZerar);
    m_barTools->addAction(m_alImprimir);
    m_barTools->addSeparator();
    m_lblInicio = KVWidgets::Named(new QLabel(m_barTools), u"lblInicio"_s);
    m_lblInicio->setCursor(Qt::PointingHandCursor);
    connect(m_lblInicio, &QLabel::linkActivated, this, &TfrmCorresponsabilidadeCedidaView::alEditarDataExecute);
    m_barTools->addWidget(m_lblInicio);
    m_barTools->addAction(m_alEditarData);
    root->addWidget(m_barTools);

    m_cxGrid = KVWidgets::Named(new QTableWidget(this), u"cxGrid"_s);
    m_cxGrid->verticalHeader()->hide();
    m_cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_cxGrid->addActions({m_alZerar, m_alImprimir, m_alEditarData});
    m_cxGrid->horizontalHeader()->setMinimumHeight(36);
    // A text that is no amount keeps its cell's editor open and changes nothing.
    auto *delegado = new TKVGridDelegate(nullptr, m_cxGrid);
    delegado->VerificarTexto = [this](const QModelIndex &indice, const QString &texto) {
        TKVCurrency valor;
        const QTableWidgetItem *item = m_cxGrid->item(indice.row(), indice.column());
        // Cells that take no input and blank texts report no error here; Digitar later stores a
        // default TKVCurrency for a blank.
        if (!item || !(item->flags() & Qt::ItemIsEditable) || texto.trimmed().isEmpty() ||
            TKVCurrency::TryParse(texto, valor))
            return QString();
        return TKVCurrency::TypedTextError(texto);
    };
    m_cxGrid->setItemDelegate(delegado);
    // Filling the grid from code can raise this signal as well as typing, so m_preenchendo tells
    // the two apart.
    connect(m_cxGrid, &QTableWidget::itemChanged, this, &TfrmCorresponsabilidadeCedidaView::celulaAlterada);
    root->addWidget(m_cxGrid, 1);
    m_lblLegenda = KVWidgets::Named(new QLabel(u"Campos que recebem entrada de dados"_s, this), u"lblLegenda"_s);
    m_lblLegenda->setStyleSheet(u"QLabel { background: %1; color: %2; padding: 2px 6px; }"_s.arg(
        TKVColors::FieldAcceptValueGrid().name(), TKVColors::TextOn(TKVColors::FieldAcceptValueGrid()).name()));
    root->addWidget(m_lblLegenda, 0, Qt::AlignLeft);
    SetKeyEnter(false);
}

void TfrmCorresponsabilidadeCedidaView::FirstShow()
{
    try {
        m_trimestreID = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString();
        m_corresponsabilidadeCedida = std::make_unique<TCorresponsabilidadeCedida>(m_trimestreID);
        mostrarInicio();
        MontarGrid();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}

void TfrmCorresponsabilidadeCedidaView::mostrarInicio()
{
    const QDate inicio = TOperadoraDAL().GetDataRegistroCorrespCedida();
    // The "#" target merely makes the text a link, so that a click emits linkActivated and opens
    // the date dialog. An invalid date leaves nothing after "Início:".
    m_lblInicio->setText(u"<a href=\"#\">Início: %1</a>"_s.arg(inicio.toString(u"dd/MM/yyyy"_s)));
}

// Rebuilds table, columns and rows from scratch. It runs at first show and again after the start
// date was edited, because the number of month columns depends on that date.
void TfrmCorresponsabilidadeCedidaView::MontarGrid()
{
    TCorresponsabilidadeCedida &s = *m_corresponsabilidadeCedida;
    s.VerificarSeExisteAnoMes();
    // The order matters: the old fields go first, the new ones are created before the table opens,
    // and the table is handed over before CarregarDados runs.
    tbTemp.Clear();
    s.CriarCampos(tbTemp);
    tbTemp.Open();
    s.SetDataSet(&tbTemp);
    s.MontarGrid();
    s.CarregarDados();
    // Column positions are looked up anew after each build, since the columns have just been laid
    // out again.
    m_columnIndexIdentificador = s.GetIndexColumn(u"Identificador"_s);
    m_columnIndexCodigo = s.GetIndexColumn(u"Codigo"_s);
    m_alEditarData->setText(u"(%1) meses"_s.arg(s.Meses().size()));
    // Totals are computed in tbTemp before anything is drawn; mostrarValores then reads them like
    // other fields.
    CorrespCedidaTotais::Calcular(tbTemp, u"valor"_s, int(s.Meses().size()));

    m_preenchendo = true;
    const TCorresponsabilidadeCedidaGrid &grid = s.Grid();
    // clear also drops the header items, so the labels are set again, and after setColumnCount
    // because they go to existing columns.
    m_cxGrid->clear();
    m_cxGrid->setColumnCount(int(grid.Columns.size()));
    QStringList cabecalhos;
    for (const auto &c : grid.Columns)
        cabecalhos << c.Caption;
    m_cxGrid->setHorizontalHeaderLabels(cabecalhos);
    for (int c = 0; c < grid.Columns.size(); ++c) {
        // Columns of an invisible band are hidden, not left out. Widget column numbers therefore
        // remain valid indexes into grid.Columns, which Digitar relies on.
        m_cxGrid->setColumnHidden(c, !grid.Bands.value(grid.Columns[c].BandIndex).Visible);
        if (grid.Columns[c].Width > 0)
            m_cxGrid->setColumnWidth(c, grid.Columns[c].Width);
    }
    m_cxGrid->setColumnWidth(m_columnIndexCodigo, 60);
    m_cxGrid->setRowCount(tbTemp.RecordCount());
    m_preenchendo = false;
    mostrarValores();
}

// Draws each cell anew from tbTemp, so that recomputed totals and adjusted amounts appear after an
// edit, and a rejected text gives way to the stored value. The walk leaves the table past its last
// record, so a caller that needs a certain row must go to it again with irPara.
void TfrmCorresponsabilidadeCedidaView::mostrarValores()
{
    m_preenchendo = true;
    const TCorresponsabilidadeCedidaGrid &grid = m_corresponsabilidadeCedida->Grid();
    const QColor corTotal = TKVColors::Total();
    int r = 0;
    for (tbTemp.First(); !tbTemp.Eof(); tbTemp.Next(), ++r) {
        const QString identificador = tbTemp.FieldByName(u"Identificador"_s).toString();
        const bool total = CorrespCedidaTotais::EhTotalGrupo(identificador);
        const bool separador = CorrespCedidaTotais::EhSeparador(identificador);
        for (int c = 0; c < grid.Columns.size(); ++c) {
            const QString campo = grid.Columns[c].FieldName;
            const bool valor = campo.startsWith(u"valor"_s, Qt::CaseInsensitive);
            const QVariant v = tbTemp.FieldByName(campo);
            QString texto = v.toString();
            // A null amount is shown as blank, which keeps it distinct from a stored zero, shown
            // with two decimals.
            if (valor)
                texto = v.isNull() ? QString() : KVDataAmount::FromVariant(v).ToString(2);
            // Separator rows show no text at all; group total rows lose just their code.
            if (separador || (total && c == m_columnIndexCodigo))
                texto.clear();
            auto *item = new QTableWidgetItem(texto);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // This flag alone opens a cell for typing, and the delegate's check reads it too:
            // amount columns of rows that are neither total nor separator.
            if (valor && !total && !separador)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (valor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Separators share the background of the totals but not the bold font. Red for
            // negative amounts is given to input cells, so a negative total keeps the normal
            // colour.
            if (total || separador) {
                item->setBackground(corTotal);
                QFont f = item->font();
                f.setBold(total);
                item->setFont(f);
            } else if (valor) {
                item->setBackground(TKVColors::FieldAcceptValueGrid());
                if (!v.isNull() && KVDataAmount::FromVariant(v) < TKVCurrency())
                    item->setForeground(Qt::red);
            }
            // The grid owns the new item and deletes the one it replaces, so no item pointer may
            // be kept across a redraw.
            m_cxGrid->setItem(r, c, item);
        }
    }
    m_preenchendo = false;
}

// Makes the record of a grid row current by counting from the first one. A negative row or one
// past the end returns false and leaves the table at its end.
bool TfrmCorresponsabilidadeCedidaView::irPara(int linha)
{
    int r = 0;
    for (tbTemp.First(); !tbTemp.Eof(); tbTemp.Next(), ++r)
        if (r == linha)
            return true;
    return false;
}

bool TfrmCorresponsabilidadeCedidaView::Digitar(int Linha, int Coluna, const QString &Texto)
{
    const TCorresponsabilidadeCedidaGrid &grid = m_corresponsabilidadeCedida->Grid();
    // irPara comes last in the test, so the table moves only for a valid column. The record it
    // finds stays current for the row check and for Edit and Post below.
    if (Coluna < 0 || Coluna >= grid.Columns.size() || !irPara(Linha))
        return false;
    const QString campo = grid.Columns[Coluna].FieldName;
    if (!campo.startsWith(u"valor"_s, Qt::CaseInsensitive) ||
        !CorrespCedidaTotais::EhEditavel(tbTemp.FieldByName(u"Identificador"_s).toString()))
        return false;
    TKVCurrency valor;
    // Blank text is accepted and stores a default TKVCurrency. Any other unreadable text is
    // reported, and the redraw puts the stored value back in the cell.
    if (!Texto.trimmed().isEmpty() && !TKVCurrency::TryParse(Texto, valor)) {
        KVWindows::MessageBox(TKVCurrency::TypedTextError(Texto), windowTitle(), KVMsg::IconWarning);
        mostrarValores();
        return false;
    }
    tbTemp.Edit();
    tbTemp.SetFieldByName(campo, valor);
    tbTemp.Post();
    // ConfigurarSinal may change the amount just posted, so it runs before the totals, which would
    // otherwise add up the amount as typed. The save comes after both, and the redraw last.
    TCorresponsabilidadeCedida::ConfigurarSinal(tbTemp, campo);
    CorrespCedidaTotais::Calcular(tbTemp, u"valor"_s, int(m_corresponsabilidadeCedida->Meses().size()));
    salvar();
    mostrarValores();
    return true;
}

void TfrmCorresponsabilidadeCedidaView::celulaAlterada(QTableWidgetItem *item)
{
    if (m_preenchendo || !item)
        return;
    const int linha = item->row();
    const int coluna = item->column();
    const QString texto = item->text();
    // Row, column and text are copied and the work is queued because Digitar redraws the grid,
    // which deletes the very item whose change signal is still being delivered.
    QMetaObject::invokeMethod(
        this,
        [this, linha, coluna, texto] {
            Digitar(linha, coluna, texto);
            // Moves on to the row below in the same month, as when typing down a column. With 10
            // rows, row 3 leads to row 4, while the last row, 9, gives min(10, 9) and stays where
            // it is.
            m_cxGrid->setCurrentCell(std::min(linha + 1, m_cxGrid->rowCount() - 1), coluna);
        },
        Qt::QueuedConnection);
}

// Saves the whole table, not just the edited cell. An EKVError is reported here and not passed on,
// so callers carry on with their redraw.
void TfrmCorresponsabilidadeCedidaView::salvar()
{
    const int atual = m_cxGrid->currentRow();
    try {
        m_corresponsabilidadeCedida->SalvarDados();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
    // Puts the cursor back on the row it had before saving. Without a current row nothing is
    // selected; a missing column (-1) becomes column 0.
    if (atual >= 0)
        m_cxGrid->setCurrentCell(atual, std::max(m_cxGrid->currentColumn(), 0));
}

void TfrmCorresponsabilidadeCedidaView::alZerarExecute()
{
    // Anything but an explicit yes, such as closing the question, leaves the values untouched.
    if (KVWindows::MessageBox(u"Deseja zerar todo o movimento?"_s, u"Zerar"_s, KVMsg::YesNo | KVMsg::IconQuestion) !=
        KVMsg::IdYes)
        return;
    m_corresponsabilidadeCedida->ZerarValores();
    // The totals are worked out again from the zeroed rows before the save, so table and grid
    // agree.
    CorrespCedidaTotais::Calcular(tbTemp, u"valor"_s, int(m_corresponsabilidadeCedida->Meses().size()));
    salvar();
    mostrarValores();
}

void TfrmCorresponsabilidadeCedidaView::alImprimirExecute()
{
    try {
        TRptCorresponsabilidadeCedida().Imprimir();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}

void TfrmCorresponsabilidadeCedidaView::alEditarDataExecute()
{
    TFrmCorresponsabilidadeCedidaDTRegistro dialogo(this);
    // The dialog has already stored the new date when it is accepted. Cancelling leaves date,
    // table and grid as they were.
    if (dialogo.exec() != QDialog::Accepted)
        return;
    try {
        // The grid is first rebuilt for the new range of months, and the save then stores that
        // rebuilt table.
        MontarGrid();
        mostrarInicio();
        salvar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}
