/*
 * Lists the contracts of two types in two grids, each with its own buttons and total line. A
 * TLista ties together the type code, grid, label, actions and loaded rows of one list, so that
 * loading, editing and deleting are written once for both. The constructor only builds and
 * connects; the rows come with Recarregar, which runs carregar for each list. A row number in a
 * grid is also the index into its Linhas, and the two must be kept in step.
 */
#include "financial/ui/contracts/contrato_list_view.h"

#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "reports/contracts/rpt_contrato.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QTableWidget *TContratoListView::grade(const QString &nome)
{
    QTableWidget *g = GradeLista(this, nome, {u"Registro ANS"_s, u"Nome"_s, u"CNPJ"_s, u"Qt Vidas"_s, u"Valor"_s});
    // The name takes whatever width is left. The other columns are fixed at 100 + 150 + 90 + 130 =
    // 470, so a 900 wide window leaves a little under 430 for it.
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->setColumnWidth(0, 100);
    g->setColumnWidth(2, 150);
    g->setColumnWidth(3, 90);
    g->setColumnWidth(4, 130);
    return g;
}

// Makes the heading strip above one grid: a bold title followed by a button for each action,
// pushed to the left by the closing stretch.
QWidget *TContratoListView::painel(const QString &nome, const QString &titulo, const QList<QAction *> &acoes)
{
    auto *p = KVWidgets::Named(new QWidget(this), nome);
    auto *h = new QHBoxLayout(p);
    h->setContentsMargins(6, 2, 6, 2);
    auto *rotulo = new QLabel(u"<b>"_s + titulo + u"</b>"_s, p);
    h->addWidget(rotulo);
    for (QAction *a : acoes) {
        auto *b = new QToolButton(p);
        // The button follows its action, so when carregar disables Editar or Excluir the button is
        // disabled too.
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        h->addWidget(b);
    }
    h->addStretch(1);
    return p;
}

TContratoListView::TContratoListView(QWidget *parent) : TSecaoListaView(parent)
{
    KVWidgets::Identify(this, DiopsViews::TContratoListView, u"Contratos "_s, {900, 560});
    // The two lists use the same captions and icons for their actions, so only the object names
    // tell them apart.
    m_actImport = Acao(u"actImport"_s, u"Importar"_s, u"KV_FileImport16"_s);
    m_actPrint = Acao(u"actPrint"_s, u"Imprimir"_s, u"KV_Print16"_s);
    m_actInsertContratoEstipulado = Acao(u"actInsertContratoEstipulado"_s, u"Novo"_s, u"KV_RECORDNEW16"_s);
    m_actEditContratoEstipulado = Acao(u"actEditContratoEstipulado"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    m_actDeleteContratoEstipulado = Acao(u"actDeleteContratoEstipulado"_s, u"Excluir"_s, u"KV_DELETE16"_s);
    m_actInsertContratoNaoEstipulado = Acao(u"actInsertContratoNaoEstipulado"_s, u"Novo"_s, u"KV_RECORDNEW16"_s);
    m_actEditContratoNaoEstipulado = Acao(u"actEditContratoNaoEstipulado"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    m_actDeleteContratoNaoEstipulado = Acao(u"actDeleteContratoNaoEstipulado"_s, u"Excluir"_s, u"KV_DELETE16"_s);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(BarraDeAcoes({m_actImport, m_actPrint}));

    QWidget *panel1 = painel(
        u"Panel1"_s,
        u"Contratos Estipulados"_s,
        {m_actInsertContratoEstipulado, m_actEditContratoEstipulado, m_actDeleteContratoEstipulado});
    m_cxGridContratoEstipulado = grade(u"cxGridContratoEstipulado"_s);
    m_lblTotalEstipulado = KVWidgets::Named(new QLabel(this), u"lblTotalEstipulado"_s);
    QWidget *panel2 = painel(
        u"Panel2"_s,
        u"Contratos Não Estipulados"_s,
        {m_actInsertContratoNaoEstipulado, m_actEditContratoNaoEstipulado, m_actDeleteContratoNaoEstipulado});
    m_cxGridContratoNaoEstipulado = grade(u"cxGridContratoNaoEstipulado"_s);
    m_lblTotalNaoEstipulado = KVWidgets::Named(new QLabel(this), u"lblTotalNaoEstipulado"_s);
    for (QLabel *l : {m_lblTotalEstipulado, m_lblTotalNaoEstipulado}) {
        l->setAlignment(Qt::AlignRight);
        l->setContentsMargins(6, 2, 6, 2);
    }
    root->addWidget(panel1);
    // Both grids have stretch 1 and share the spare height equally, while the strips, totals and
    // note keep their own.
    root->addWidget(m_cxGridContratoEstipulado, 1);
    root->addWidget(m_lblTotalEstipulado);
    root->addWidget(panel2);
    root->addWidget(m_cxGridContratoNaoEstipulado, 1);
    root->addWidget(m_lblTotalNaoEstipulado);
    auto *texto = new QLabel(u"Informar o total de contraprestações a repassar do trimestre, deduzidas da taxa de "
                             "administração *média no trimestre"_s,
                             this);
    texto->setObjectName(u"lblTexto"_s);
    texto->setWordWrap(true);
    texto->setContentsMargins(6, 4, 6, 4);
    root->addWidget(texto);

    // Filled before the connections below, which read the grid and the actions out of it. The type
    // code is what carregar loads by and what a new contract receives. The rows start empty.
    m_estipulados = {u"CES"_s,
                     m_cxGridContratoEstipulado,
                     m_lblTotalEstipulado,
                     m_actEditContratoEstipulado,
                     m_actDeleteContratoEstipulado,
                     {}};
    m_naoEstipulados = {u"CNE"_s,
                        m_cxGridContratoNaoEstipulado,
                        m_lblTotalNaoEstipulado,
                        m_actEditContratoNaoEstipulado,
                        m_actDeleteContratoNaoEstipulado,
                        {}};
    m_cxGridContratoEstipulado->addActions(
        {m_actInsertContratoEstipulado, m_actEditContratoEstipulado, m_actDeleteContratoEstipulado});
    m_cxGridContratoNaoEstipulado->addActions(
        {m_actInsertContratoNaoEstipulado, m_actEditContratoNaoEstipulado, m_actDeleteContratoNaoEstipulado});

    connect(m_actImport, &QAction::triggered, this, &TContratoListView::actImportExecute);
    connect(m_actPrint, &QAction::triggered, this, &TContratoListView::actPrintExecute);
    // The loop variable points at a member of the view, so the lambdas may keep it by value: it
    // stays valid for as long as the view does. Having the view as context object ends the
    // connections when the view is destroyed.
    for (TLista *lista : {&m_estipulados, &m_naoEstipulados}) {
        QAction *novo = lista == &m_estipulados ? m_actInsertContratoEstipulado : m_actInsertContratoNaoEstipulado;
        connect(novo, &QAction::triggered, this, [this, lista] {
            // Only a dialog closed with OK can have stored something, so a cancelled one needs no
            // reload.
            if (m_controller.Insert(lista->Tipo))
                Recarregar();
        });
        connect(lista->Editar, &QAction::triggered, this, [this, lista] { editar(*lista); });
        connect(lista->Excluir, &QAction::triggered, this, [this, lista] { excluir(*lista); });
        connect(lista->Grade, &QTableWidget::cellDoubleClicked, this, [this, lista] {
            if (!lista->Linhas.isEmpty())
                editar(*lista);
        });
    }
}

// Gives the id of the contract in the grid's current row, or -1 when there is none. currentRow is
// -1 without a current cell, and the upper bound covers a row that has no entry in Linhas: with
// two rows loaded, row 2 gives -1.
qint64 TContratoListView::atual(const TLista &lista) const
{
    const int r = lista.Grade->currentRow();
    return r >= 0 && r < lista.Linhas.size() ? lista.Linhas[r].contrato_id : -1;
}

// Loads one list again and rebuilds its grid, total line and button states. The current contract
// is found again by id and not by row: with ids 7, 9 and 12 loaded and 9 current, a new contract
// sorted before it moves the selection to row 2, while deleting 9 leaves no match and the first
// row is taken. A contract just inserted is therefore not selected by itself.
void TContratoListView::carregar(TLista &lista)
{
    // Must be read before Linhas is replaced, because atual looks the id up in the old rows.
    const qint64 antes = atual(lista);
    lista.Linhas = ContratoQuadro::Carregar(lista.Tipo);
    QTableWidget *g = lista.Grade;
    g->setRowCount(int(lista.Linhas.size()));
    TKVCurrency total;
    qint64 vidas = 0;
    // Starts at the first row, the fallback when the former contract is not found, or at -1 for an
    // empty list, which has no row to return to.
    int voltar = lista.Linhas.isEmpty() ? -1 : 0;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int r = 0; r < lista.Linhas.size(); ++r) {
        const TContratoLinha &l = lista.Linhas[r];
        // The order of the texts is the order of the grid's columns. The registration is masked
        // only at its full six digits and otherwise shown as stored. A missing CNPJ and zero lives
        // become empty cells, but a zero amount is still written out.
        const QStringList textos{
            l.registro_ans.size() == 6 ? KVString::FormatMask(l.registro_ans, TFormatMask::fmRegistroANS)
                                       : l.registro_ans,
            l.nome,
            l.cpf_cnpj.isEmpty() ? QString() : KVString::FormatMask(l.cpf_cnpj, TFormatMask::fmCNPJ),
            l.quantidade_vida == 0 ? QString() : br.toString(l.quantidade_vida),
            l.valor.ToString(2)};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Columns 3 and 4, the lives and the amount, are numbers and line up on the right.
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Only the amount cell of a negative contract turns red, not the whole row.
            if (c == 4 && l.valor < TKVCurrency())
                item->setForeground(Qt::red);
            // The table takes ownership of the item and deletes the one it replaces, so reloading
            // does not pile up old cells.
            g->setItem(r, c, item);
        }
        // Negative amounts reduce the total: 100.00 and -30.00 add up to 70.00.
        total += l.valor;
        vidas += l.quantidade_vida;
        if (l.contrato_id == antes)
            voltar = r;
    }
    VoltarPara(g, voltar);
    lista.Total->setText(u"Qt Vidas: "_s + br.toString(vidas) + u"    Valor: "_s + total.ToString(2));
    // Without rows there is nothing to edit or delete. Novo is left alone, since it needs no
    // current contract.
    lista.Editar->setEnabled(!lista.Linhas.isEmpty());
    lista.Excluir->setEnabled(!lista.Linhas.isEmpty());
}

// Reads both lists even when only one has changed, and each keeps its own current contract.
void TContratoListView::Recarregar()
{
    carregar(m_estipulados);
    carregar(m_naoEstipulados);
    // One report covers the two lists, so rows in either are enough to print.
    m_actPrint->setEnabled(!m_estipulados.Linhas.isEmpty() || !m_naoEstipulados.Linhas.isEmpty());
}

void TContratoListView::editar(TLista &lista)
{
    const qint64 id = atual(lista);
    // No current contract, so there is no dialog to open.
    if (id < 0)
        return;
    if (m_controller.Edit(id))
        Recarregar();
}

void TContratoListView::excluir(TLista &lista)
{
    const qint64 id = atual(lista);
    if (id < 0)
        return;
    // The result of Delete is not used, as it does not tell whether the user said Yes. The lists
    // are therefore read again after either answer.
    Tentar([&] { m_controller.Delete(id); });
    Recarregar();
}

void TContratoListView::actImportExecute()
{
    KVWindows::MessageBox(u"Rotina em desenvolvimento. Aguarde nova versão !"_s, u"Atenção"_s, KVMsg::IconWarning);
}

void TContratoListView::actPrintExecute()
{
    Tentar([] { TRptContrato().Imprimir(); });
}
