/*
 * Window that lists the SPC to ANS correspondence and runs the actions on it. Abrir reads the rows
 * from SPCDePara into m_linhas and rebuilds the grid's model from them in the same order, so a
 * source row number is also an index into m_linhas. The actions find their row through that index,
 * ask SPCDePara or the TFrmDePara dialog to do the work, and call Abrir again after a change. The
 * first load waits for the window to be shown.
 */
#include "periods/ui/spc/frm_spc_view.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_widgets.h"
#include "periods/ui/spc/frm_de_para.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QInputDialog>
#include <QStandardItemModel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shared by the actions and the load, so an exception is shown to the user instead of leaving a
// slot and reaching Qt's event loop.
void mostrarErroSPC(const std::exception &e)
{
    KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
}

} // namespace

TFrmSPCView::TFrmSPCView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(DiopsViews::TFrmSPCView);
    setWindowTitle(u"SPC4 Dígitos até 2009"_s);
    resize(900, 560);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_barTools = KVWidgets::Named(new QToolBar(this), u"barTools"_s);
    m_barTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_alIncluir = m_barTools->addAction(u"Incluir Conta..."_s, this, [this] { alIncluirExecute(); });
    m_alEditar = m_barTools->addAction(u"Editar Conta..."_s, this, [this] { alEditarExecute(); });
    m_alExcluir = m_barTools->addAction(u"Excluir Conta"_s, this, [this] { alExcluirExecute(); });
    m_barTools->addSeparator();
    // Called without an argument, so the default empty account makes alLocalizarExecute ask for
    // one.
    m_alLocalizar = m_barTools->addAction(u"Localizar Conta..."_s, this, [this] { alLocalizarExecute(); });
    m_barTools->addSeparator();
    m_alDeParaModelo = m_barTools->addAction(u"De-Para Modelo"_s, this, [this] { alDeParaModeloExecute(); });
    m_alIncluir->setObjectName(u"alIncluir"_s);
    m_alEditar->setObjectName(u"alEditar"_s);
    m_alExcluir->setObjectName(u"alExcluir"_s);
    m_alLocalizar->setObjectName(u"alLocalizar"_s);
    m_alDeParaModelo->setObjectName(u"alDeParaModelo"_s);
    root->addWidget(m_barTools);
    m_cxGrid = KVWidgets::Named(new TKVGridView(this), u"cxGrid"_s);
    m_modelo = new QStandardItemModel(0, 3, this);
    // These labels are the same names the grid columns below give as fieldName; keep both lists in
    // step.
    m_modelo->setHorizontalHeaderLabels({u"id_conta_spc"_s, u"id_conta_ans"_s, u"descricao_spc"_s});
    m_cxGrid->SetDataModel(m_modelo);
    // Widths as the model declares them (characters), in pixels.
    auto coluna = [](const QString &titulo, const QString &campo, int largura) {
        TKVGridColumn c;
        c.caption = titulo;
        c.fieldName = campo;
        c.minWidth = largura;
        return c;
    };
    // The minimum widths come to 120, 105 and 480 pixels, 705 of the window's initial 900; the
    // last column stretches over what remains.
    m_cxGrid->ColumnsModel()->SetColumns({coluna(u"Conta SPC"_s, u"id_conta_spc"_s, 10 * 12),
                                          coluna(u"Conta ANS"_s, u"id_conta_ans"_s, 15 * 7),
                                          coluna(u"Descrição SPC"_s, u"descricao_spc"_s, 80 * 6)});
    m_cxGrid->ApplyColumns();
    m_cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cxGrid->horizontalHeader()->setStretchLastSection(true);
    connect(m_cxGrid, &QAbstractItemView::doubleClicked, this, [this] { alEditarExecute(); });
    root->addWidget(m_cxGrid, 1);
}

void TFrmSPCView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    // A window can be shown many times. Only the first time loads the table, so hiding and showing
    // it again keeps the rows and the selection.
    if (m_aberto)
        return;
    m_aberto = true;
    Abrir();
}

void TFrmSPCView::Abrir(const QString &contaSPC)
{
    try {
        m_linhas = SPCDePara::Linhas();
    } catch (const std::exception &e) {
        // After a failed read the list is emptied too, so the grid below is rebuilt empty and the
        // actions that need a row find none.
        m_linhas.clear();
        mostrarErroSPC(e);
    }
    // Removes the rows but keeps the header labels, which clear() would also drop.
    m_modelo->setRowCount(0);
    // Stays at the first row when no account is asked for or the account is not found.
    int alvo = 0;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const TDeParaLinha &l = m_linhas.at(i);
        // The grid shows the formatted account; the search below compares the raw one, so callers
        // must pass ContaSPC as stored in the row.
        m_modelo->appendRow({new QStandardItem(SPCDePara::FormatarContaSPC(l.ContaSPC)),
                             new QStandardItem(l.ContaANS),
                             new QStandardItem(l.DescricaoSPC)});
        if (!contaSPC.isEmpty() && l.ContaSPC == contaSPC)
            alvo = i;
    }
    selecionar(m_linhas.isEmpty() ? -1 : alvo);
}

void TFrmSPCView::selecionar(int linha)
{
    // The empty table arrives here as -1 and has no row to select.
    if (linha < 0)
        return;
    const QModelIndex i = m_cxGrid->model()->index(linha, 0);
    m_cxGrid->setCurrentIndex(i);
    m_cxGrid->scrollTo(i);
}

int TFrmSPCView::LinhaAtual() const
{
    if (m_linhas.isEmpty())
        return -1;
    // The current row is a view position; SourceRow turns it into the model's row, which matches
    // m_linhas. The range check then covers a grid with no current row.
    const int linha = m_cxGrid->SourceRow(m_cxGrid->currentIndex().row());
    return linha >= 0 && linha < m_linhas.size() ? linha : -1;
}

void TFrmSPCView::editar(const TDeParaLinha &linha, bool novo)
{
    TFrmDePara dialogo(this);
    dialogo.Editar(linha, novo);
    // The dialog ends with mrOk only after the row was stored, so the table is read again and the
    // account just saved is selected. Any other ending leaves the list as it is.
    if (dialogo.exec() == KVModalResult::mrOk)
        Abrir(dialogo.Linha().ContaSPC);
}

void TFrmSPCView::alIncluirExecute() { editar({}, true); }

void TFrmSPCView::alEditarExecute()
{
    const int linha = LinhaAtual();
    if (linha >= 0)
        editar(m_linhas.at(linha), false);
}

void TFrmSPCView::alExcluirExecute()
{
    const int linha = LinhaAtual();
    if (linha < 0)
        return;
    const TDeParaLinha l = m_linhas.at(linha);
    if (KVWindows::MessageBox(SPCDePara::PerguntaExcluir(l), u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) !=
        KVMsg::IdYes)
        return;
    try {
        SPCDePara::Excluir(l.ContaSPC);
    } catch (const std::exception &e) {
        mostrarErroSPC(e);
    }
    // Selects the row that followed the deleted one: of five rows, deleting index 2 selects the
    // account that was at index 3, and deleting index 4 falls back to the first row. The
    // conditional expression yields a copy of the account, which matters because Abrir replaces
    // m_linhas while still using its argument.
    Abrir(linha + 1 < m_linhas.size() ? m_linhas.at(linha + 1).ContaSPC : QString());
}

void TFrmSPCView::alLocalizarExecute(const QString &contaANS)
{
    QString texto = contaANS;
    if (texto.isEmpty()) {
        bool ok = false;
        texto = QInputDialog::getText(
            this, u"Localizar Conta IN-09"_s, u"Localizar Conta ANS"_s, QLineEdit::Normal, QString(), &ok);
        // Only Cancel stops here; OK with an empty box goes on to the search.
        if (!ok)
            return;
    }
    // The search runs over the rows already loaded, without reading the table again, and a
    // negative result means not found.
    const int linha = SPCDePara::Localizar(m_linhas, texto);
    if (linha < 0)
        KVWindows::MessageBox(SPCDePara::MsgNaoEncontrada(texto), u"Aviso"_s, KVMsg::IconWarning);
    else
        selecionar(linha);
    m_cxGrid->setFocus();
}

void TFrmSPCView::alDeParaModeloExecute()
{
    if (KVWindows::MessageBox(u"Esta opção irá substituir a tabela De-Para atual pela Padrão."_s + u"\r\n"_s +
                                  u"As informações atuais serão excluídas. Confirma ?"_s,
                              u"Atenção"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    try {
        SPCDePara::SubstituirPeloModelo();
    } catch (const std::exception &e) {
        mostrarErroSPC(e);
    }
    // No account is passed, since the rows may all be different now, so the first one is selected.
    Abrir();
    m_cxGrid->setFocus();
}
