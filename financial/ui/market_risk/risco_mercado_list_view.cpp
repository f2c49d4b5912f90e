/*
 * Lists the market-risk lines, opens the edit dialog on them, deletes them and prints them.
 * Recarregar is the one place that fills m_linhas and the grid, and it keeps both in the same
 * order, so the current grid row is also the index into m_linhas. The constructor loads no rows;
 * Recarregar must run to show them and to set the state of the row actions. New, Edit and Delete
 * end by reloading, and the report is built from the texts already in the grid.
 */
#include "financial/ui/market_risk/risco_mercado_list_view.h"

#include "financial/market_risk/risco_mercado_controller.h"
#include "financial/ui/market_risk/risco_mercado_edit_view.h"
#include "financial/ui/quadro_grade_view.h"
#include "entities/model/entities_services.h"
#include "framework/system/kv_service_registry.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_report.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/system/diops_view_names.h"
#include "framework/ui/kv_widgets.h"

#include <QAction>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Zero gives an empty text as well as unreadable input does: "1.5" becomes "1,5000", while "0" and
// "abc" leave the cell blank.
QString riscoFator(const QString &texto)
{
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok && v != 0 ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 4) : QString();
}

} // namespace

TRiscoMercadoListView::TRiscoMercadoListView(QWidget *parent) : TSecaoListaView(parent)
{
    KVWidgets::Identify(
        this, DiopsViews::TRiscoMercadoListView, u"Capital Baseado em Riscos - Risco de Mercado - ALM"_s, {1000, 500});
    QVBoxLayout *root = QuadroGradeView::Raiz(this);
    m_alNovo = Acao(u"alNovo"_s, u"Novo"_s, u"KV_RECORDNEW16"_s, [this] { alNovoExecute(); });
    m_alEditar = Acao(u"alEditar"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s, [this] { alEditarExecute(); });
    m_alExcluir = Acao(u"alExcluir"_s, u"Excluir"_s, u"KV_DELETE16"_s, [this] { alExcluirExecute(); });
    m_alImportar = Acao(u"alImportar"_s, u"Importar"_s, u"KV_FileImport16"_s);
    m_alImprimir = Acao(u"alImprimir"_s, u"Imprimir"_s, u"KV_PRINT16"_s, [this] { alImprimirExecute(); });
    m_alImportar->setVisible(false);
    // There is nothing to print before the first load; Recarregar turns the action on once there
    // are rows.
    m_alImprimir->setEnabled(false);
    root->addWidget(
        QuadroGradeView::BarraDeFerramentas(this, {m_alNovo, m_alEditar, m_alExcluir, m_alImportar, m_alImprimir}));

    m_cxGrid = GradeLista(this,
                          u"cxGrid"_s,
                          {u"Conta"_s,
                           u"Descrição"_s,
                           u"Valor"_s,
                           u"Sinal"_s,
                           u"Prazo Médio (Meses)"_s,
                           u"Indexador"_s,
                           u"Percentual"_s});
    m_cxGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // A width of 0 leaves the column alone. That is the description, which stretches to take the
    // space the others leave.
    const int larguras[] = {100, 0, 140, 50, 130, 100, 80};
    for (int c = 0; c < 7; ++c)
        if (larguras[c])
            m_cxGrid->setColumnWidth(c, larguras[c]);
    m_cxGrid->addActions({m_alNovo, m_alEditar, m_alExcluir, m_alImportar, m_alImprimir});
    // The signal's row is not used: the handler goes by the current row, and does nothing when
    // there is none.
    connect(m_cxGrid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (atual())
            alEditarExecute();
    });
    root->addWidget(m_cxGrid, 1);
    // Opens the dialog with -1 for a new line or with the id of an existing one, and tells whether
    // it was accepted. It is kept in a member so that another function can take its place.
    m_abrirEdicao = [this](qint64 id) {
        TRiscoMercadoEditView dialogo(id, this);
        return dialogo.exec() == QDialog::Accepted;
    };
}

// The pointer leads into m_linhas and is valid until the next Recarregar, which replaces the list.
// The result is null when no row is current.
const TLinhaRiscoMercado *TRiscoMercadoListView::atual() const
{
    const int r = m_cxGrid->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TRiscoMercadoListView::Recarregar()
{
    // Taken before the row count changes, because shrinking the grid can move the current row.
    const int antes = m_cxGrid->currentRow();
    try {
        m_linhas = RiscoMercado::Carregar();
    } catch (const EKVError &e) {
        // Cleared so that the grid does not go on showing the rows of the previous load; the row
        // actions then go off as well.
        m_linhas.clear();
        MostrarFalha(e);
    }
    m_cxGrid->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TLinhaRiscoMercado &l = m_linhas[r];
        // The order must match the headings set in the constructor, since the cells are placed by
        // position. A zero amount is shown blank, but a zero term is shown as 0.
        const QStringList textos{l.Linha.Conta_Contabil,
                                 l.Descricao,
                                 l.Linha.Valor.IsZero() ? QString() : l.Linha.Valor.ToString(2),
                                 l.Linha.Sinal,
                                 QString::number(l.Linha.Prazo_Medio),
                                 l.Linha.Indexador,
                                 riscoFator(l.Percentual)};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // The amount, the term and the percentage are aligned to the right, as they are in the
            // report.
            if (c == 2 || c == 4 || c == 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_cxGrid->setItem(r, c, item);
        }
    }
    // Keeps the same position rather than the same line. After the last of five rows is deleted,
    // antes is 4 and four rows remain, so row 3 becomes current. On the first load antes is -1 and
    // row 0 is chosen.
    if (!m_linhas.isEmpty())
        m_cxGrid->setCurrentCell(std::clamp(antes, 0, int(m_linhas.size()) - 1), 0);
    m_alEditar->setEnabled(!m_linhas.isEmpty());
    m_alExcluir->setEnabled(!m_linhas.isEmpty());
    m_alImprimir->setEnabled(!m_linhas.isEmpty());
}

void TRiscoMercadoListView::alNovoExecute()
{
    if (m_abrirEdicao)
        m_abrirEdicao(-1);
    // Reloads whatever the dialog returned, so the result of m_abrirEdicao is not needed.
    Recarregar();
}

void TRiscoMercadoListView::alEditarExecute()
{
    const TLinhaRiscoMercado *l = atual();
    if (!l)
        return;
    if (m_abrirEdicao)
        m_abrirEdicao(l->Linha.Risco_Mercado_Id);
    // From here on l must not be used, as the reload replaces the rows it points into.
    Recarregar();
}

void TRiscoMercadoListView::alExcluirExecute()
{
    const TLinhaRiscoMercado *l = atual();
    if (!l)
        return;
    if (KVWindows::MessageBox(RiscoMercado::PerguntaExcluir(*l), u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) ==
        KVMsg::IdNo)
        return;
    // The id is copied so that the deletion does not depend on a pointer into m_linhas.
    const qint64 id = l->Linha.Risco_Mercado_Id;
    Tentar([id] { TRiscoMercadoController().Delete(id); });
    Recarregar();
}

TKVReportDocument TRiscoMercadoListView::Relatorio() const
{
    // The lambda fills the body of the report and reads the grid through this, so the report has
    // to be produced while the window is alive.
    TRptReport relatorio(u"frxReportLandscape"_s,
                         QPageLayout::Landscape,
                         TRptHeaderLayout::Base,
                         [this](const TRptReport &, TKVReportDocument &documento) {
                             TKVReportTable tabela;
                             const double larguras[] = {1.2, 4, 1.6, 0.6, 1.4, 1.2, 1};
                             // The limit of 7 is the number of entries in larguras, which keeps
                             // the index in range if the grid gains columns.
                             for (int c = 0; c < m_cxGrid->columnCount() && c < 7; ++c) {
                                 TKVReportColumn coluna = TKVReportColumn::Text(
                                     m_cxGrid->horizontalHeaderItem(c)->text(), larguras[c], c == 1);
                                 if (c == 2 || c == 4 || c == 6)
                                     coluna.Align = TKVReportAlign::Right;
                                 tabela.Columns.push_back(coluna);
                             }
                             // The lines as the grid shows them, in its order.
                             for (int r = 0; r < m_cxGrid->rowCount(); ++r) {
                                 QVariantList linha;
                                 // A cell without an item gives an empty text, so each row has as
                                 // many values as the table has columns.
                                 for (int c = 0; c < int(tabela.Columns.size()); ++c)
                                     linha << (m_cxGrid->item(r, c) ? m_cxGrid->item(r, c)->text() : QString());
                                 tabela.AddRow(linha);
                             }
                             // The table is moved into the document, so it must be complete by
                             // this point.
                             documento.AddPart().Items.push_back(std::move(tabela));
                         });
    // The heading is filled in before the document is taken from the report.
    TCabecalhoRelatorio().Preencher(relatorio, u"CAPITAL BASEADO EM RISCOS - RISCO DE MERCADO - ALM"_s);
    return relatorio.Document();
}

void TRiscoMercadoListView::alImprimirExecute()
{
    // Besides rows, printing needs a preview service in the registry; without one the action does
    // nothing and shows no message.
    if (m_linhas.isEmpty() || !KVServiceRegistry::IsRegistered(EntitiesServices::ReportPreview))
        return;
    // Relatorio is called inside the lambda, so building the report runs under Tentar together
    // with showing it.
    Tentar([this] { KVServiceRegistry::Get(EntitiesServices::ReportPreview)(Relatorio(), windowTitle()); });
}
