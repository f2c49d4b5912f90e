/*
 * Lists the guarantee assets on two tabs, real estate and investments, and opens the matching
 * dialog to add or edit one. Recarregar loads both kinds into m_imobiliarios and m_investimentos
 * and fills one grid from each, so a grid row and its list entry share the same index. m_tipoAtivo
 * follows the tab in front and decides which list, grid and dialog the actions work on.
 * AntesDaPrimeiraCarga has to settle the tabs and this value before the first load, and a dialog
 * closed with mrOk leads to a new load of both lists.
 */
#include "financial/ui/guarantee/frm_ativo_vinculado_view.h"

#include "financial/ui/guarantee/ativo_campos.h"
#include "financial/ui/guarantee/frm_ativo_imobiliario.h"
#include "financial/ui/guarantee/frm_ativo_investimento.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/ui/kv_widgets.h"
#include "reports/guarantee/rpt_ativo_vinculado.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using AtivoCampos::TAlinhamento;

namespace {

// Puts a grid and, below it, a right-aligned total label on a new page; the grid is moved to that
// page and takes all the spare height. The label's name is made from the page's by dropping its
// first three letters: tabImobiliario gives lblTotalImobiliario. The label is handed back through
// total, which must not be null.
QWidget *abaVinculado(QWidget *parent, const QString &nome, QTableWidget *grade, QLabel **total)
{
    auto *aba = KVWidgets::Named(new QWidget(parent), nome);
    auto *l = new QVBoxLayout(aba);
    grade->setParent(aba);
    l->addWidget(grade, 1);
    *total = new QLabel(aba);
    (*total)->setObjectName(u"lblTotal"_s + nome.mid(3));
    (*total)->setAlignment(Qt::AlignRight);
    l->addWidget(*total);
    return aba;
}

// "###,###,###,##0.00;0; ": a zero shows nothing.
QString valorVinculado(const QVariant &v)
{
    return AtivoGarantidorDados::Valor(v).IsZero() ? QString() : AtivoGarantidorDados::Dinheiro(v);
}

// A zero sum leaves just the caption, in line with the blank cells of the grid.
QString totalVinculado(const TKVCurrency &v)
{
    return u"Total Valor Contábil: "_s + (v.IsZero() ? QString() : v.ToString(2, true));
}

} // namespace

TFrmAtivoVinculadoView::TFrmAtivoVinculadoView(QWidget *parent) : TAtivoListaView(parent)
{
    KVWidgets::Identify(this, DiopsViews::TFrmAtivoVinculadoView, u"Ativos Vinculados"_s, {1000, 520});
    auto *root = new QVBoxLayout(this);
    // No import in this list.
    m_acoes = AcoesCadastro({[this] { alIncluirExecute(); },
                             [this] { alEditarExecute(); },
                             [this] { alExcluirExecute(); },
                             nullptr,
                             [this] { alImprimirExecute(); }});
    root->addWidget(BarraDeAcoes({m_acoes.Incluir, m_acoes.Editar, m_acoes.Excluir, m_acoes.Imprimir}));

    m_pgcAtivos = KVWidgets::Named(new QTabWidget(this), u"pgcAtivos"_s);
    m_cxGridImobiliario = AtivoCampos::CriarGrade(m_pgcAtivos,
                                                  u"cxGridImobiliario"_s,
                                                  {u"RGI"_s,
                                                   u"Tipo do Bem"_s,
                                                   u"Nome Cartório"_s,
                                                   u"Área"_s,
                                                   u"Data Aquisição"_s,
                                                   u"Data Venda"_s,
                                                   u"Data Avaliação"_s,
                                                   u"Rede Própria"_s,
                                                   u"Preço Unitário"_s,
                                                   u"Valor Contábil"_s,
                                                   u"Tipo Ativo"_s});
    m_cxGridInvestimento = AtivoCampos::CriarGrade(m_pgcAtivos,
                                                   u"cxGridInvestimento"_s,
                                                   {u"Tipo Bem"_s,
                                                    u"Custódia"_s,
                                                    u"Código Ativo"_s,
                                                    u"Data Emissão"_s,
                                                    u"Data Vencimento"_s,
                                                    u"Tipo Outros"_s,
                                                    u"Quantidade"_s,
                                                    u"Preço Unitário"_s,
                                                    u"Valor Contábil"_s});
    m_tabImobiliario = abaVinculado(m_pgcAtivos, u"tabImobiliario"_s, m_cxGridImobiliario, &m_lblTotalImobiliario);
    m_tabInvestimento = abaVinculado(m_pgcAtivos, u"tabInvestimento"_s, m_cxGridInvestimento, &m_lblTotalInvestimento);
    m_pgcAtivos->addTab(m_tabImobiliario, u"Imobiliário"_s);
    m_pgcAtivos->addTab(m_tabInvestimento, u"Investimentos"_s);
    root->addWidget(m_pgcAtivos, 1);
    LigarGrades({m_cxGridImobiliario, m_cxGridInvestimento}, [this] { alEditarExecute(); });
    // Connected after both tabs were added, since adding the first one already emits
    // currentChanged. The kind has to be set before atualizarAcoes, which reads it to choose the
    // list it looks at.
    connect(m_pgcAtivos, &QTabWidget::currentChanged, this, [this] {
        m_tipoAtivo = m_pgcAtivos->currentWidget() == m_tabImobiliario ? TTipoAtivo::taImobiliario
                                                                       : TTipoAtivo::taInvestimento;
        atualizarAcoes();
    });
}

void TFrmAtivoVinculadoView::AntesDaPrimeiraCarga()
{
    // The first four characters of the quarter's id are its year.
    const QString ano = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString().left(4);
    if (ano == u"2010"_s || ano == u"2011"_s) {
        // Those years' layout has investments only.
        m_pgcAtivos->removeTab(m_pgcAtivos->indexOf(m_tabImobiliario));
        // removeTab takes the page out of the tabs but does not delete it, so it is hidden
        // explicitly. Its grid and label remain valid, and Recarregar goes on filling them.
        m_tabImobiliario->hide();
        m_tipoAtivo = TTipoAtivo::taInvestimento;
    } else {
        // Set by hand because the first tab is normally in front already: setCurrentIndex(0) then
        // emits no currentChanged, and the value would stay at its initial taInvestimento while
        // real estate is shown.
        m_tipoAtivo = TTipoAtivo::taImobiliario;
    }
    // Index 0 is real estate when both tabs exist, and investments once the other was removed.
    m_pgcAtivos->setCurrentIndex(0);
}

// Finds the row in the loaded list and brings its tab and grid row to the front. Returns false for
// a key without a value, for a tab that was removed and for an asset that is not in the list, so
// the lists must be loaded first.
bool TFrmAtivoVinculadoView::SelecionarRegistro(const QString &chave)
{
    const AtivoGarantidorDados::TChaveAtivo ativo = AtivoGarantidorDados::LerChave(chave);
    if (ativo.Valor.isEmpty())
        return false;
    const QList<TAtivoRegistro> &linhas = ativo.Imobiliario ? m_imobiliarios : m_investimentos;
    QWidget *aba = ativo.Imobiliario ? m_tabImobiliario : m_tabInvestimento;
    // The kind in the key also picks the column to compare: id_rgi for a property,
    // ativo_investimentoid for an investment. Both are compared as text.
    const QString coluna = ativo.Imobiliario ? u"id_rgi"_s : u"ativo_investimentoid"_s;
    // 2010 and 2011 have no real-estate tab.
    if (m_pgcAtivos->indexOf(aba) < 0)
        return false;
    for (int r = 0; r < linhas.size(); ++r)
        if (linhas.at(r).value(coluna).toString() == ativo.Valor) {
            // Changing the tab first also updates m_tipoAtivo through currentChanged, so the
            // actions apply to the row selected next. The list index r serves as grid row.
            m_pgcAtivos->setCurrentWidget(aba);
            return IrPara(ativo.Imobiliario ? m_cxGridImobiliario : m_cxGridInvestimento, r);
        }
    return false;
}

void TFrmAtivoVinculadoView::Recarregar()
{
    // Both lists are replaced here, so a row pointer obtained from atual() must not be used after
    // this call.
    m_imobiliarios = AtivoGarantidorDados::Imobiliarios();
    m_investimentos = AtivoGarantidorDados::Investimentos(false);
    QTableWidget *g = m_cxGridImobiliario;
    // Read before the row count changes, since shrinking the grid can move the current row;
    // ManterLinha gets it once the cells are filled.
    int antes = g->currentRow();
    g->setRowCount(int(m_imobiliarios.size()));
    // The grid is filled in list order, one row for each entry. Sorting or skipping rows here
    // would make SelecionarRegistro point at the wrong asset. The column numbers follow the titles
    // given in the constructor.
    for (int r = 0; r < m_imobiliarios.size(); ++r) {
        const TAtivoRegistro &a = m_imobiliarios.at(r);
        const QVariant tipo = a.value(u"id_tipo_bem_imobiliario"_s);
        AtivoCampos::Celula(g, r, 0, a.value(u"id_rgi"_s).toString(), TAlinhamento::Esquerda);
        // A null type gives an empty cell.
        AtivoCampos::Celula(g, r, 1, tipo.isNull() ? QString() : tipo.toString(), TAlinhamento::Direita);
        AtivoCampos::Celula(g, r, 2, a.value(u"nome_cartorio"_s).toString(), TAlinhamento::Esquerda);
        AtivoCampos::Celula(g, r, 3, valorVinculado(a.value(u"area_imovel"_s)), TAlinhamento::Direita);
        AtivoCampos::Celula(g, r, 4, AtivoCampos::TextoData(a.value(u"data_aquisicao"_s)), TAlinhamento::Esquerda);
        AtivoCampos::Celula(g, r, 5, AtivoCampos::TextoData(a.value(u"data_venda"_s)), TAlinhamento::Esquerda);
        AtivoCampos::Celula(g, r, 6, AtivoCampos::TextoData(a.value(u"data_avaliacao"_s)), TAlinhamento::Esquerda);
        AtivoCampos::Celula(g, r, 7, AtivoGarantidorDados::SimNao(a.value(u"rede_propria"_s)), TAlinhamento::Centro);
        AtivoCampos::Celula(g, r, 8, valorVinculado(a.value(u"preco_unitario"_s)), TAlinhamento::Direita);
        AtivoCampos::Celula(g, r, 9, valorVinculado(a.value(u"valor_contabil"_s)), TAlinhamento::Direita);
        AtivoCampos::Celula(g, r, 10, a.value(u"tipo_ativo"_s).toString(), TAlinhamento::Esquerda);
    }
    g->resizeColumnsToContents();
    ManterLinha(g, antes);
    m_lblTotalImobiliario->setText(totalVinculado(AtivoGarantidorDados::Soma(m_imobiliarios, u"valor_contabil"_s)));

    g = m_cxGridInvestimento;
    // The same steps for the second grid, with its own current row.
    antes = g->currentRow();
    g->setRowCount(int(m_investimentos.size()));
    for (int r = 0; r < m_investimentos.size(); ++r) {
        const TAtivoRegistro &a = m_investimentos.at(r);
        const QVariant tipo = a.value(u"id_tipo_bem_investimento"_s);
        AtivoCampos::Celula(g, r, 0, tipo.isNull() ? QString() : tipo.toString(), TAlinhamento::Direita);
        AtivoCampos::Celula(g, r, 1, a.value(u"id_tipo_custodia"_s).toString(), TAlinhamento::Esquerda);
        AtivoCampos::Celula(g, r, 2, a.value(u"codigo_ativo"_s).toString(), TAlinhamento::Esquerda);
        AtivoCampos::Celula(g, r, 3, AtivoCampos::TextoData(a.value(u"data_emissao"_s)), TAlinhamento::Esquerda);
        AtivoCampos::Celula(g, r, 4, AtivoCampos::TextoData(a.value(u"data_vencimento"_s)), TAlinhamento::Esquerda);
        AtivoCampos::Celula(g, r, 5, a.value(u"tipo"_s).toString(), TAlinhamento::Esquerda);
        // The quantity is formatted directly, without the blanking of zeros that valorVinculado
        // applies to price and book value.
        AtivoCampos::Celula(g, r, 6, AtivoGarantidorDados::Dinheiro(a.value(u"quantidade"_s)), TAlinhamento::Direita);
        AtivoCampos::Celula(g, r, 7, valorVinculado(a.value(u"preco_unitario"_s)), TAlinhamento::Direita);
        AtivoCampos::Celula(g, r, 8, valorVinculado(a.value(u"valor_contabil"_s)), TAlinhamento::Direita);
    }
    g->resizeColumnsToContents();
    ManterLinha(g, antes);
    m_lblTotalInvestimento->setText(totalVinculado(AtivoGarantidorDados::Soma(m_investimentos, u"valor_contabil"_s)));
    // Last, because the actions depend on the size of the lists just loaded.
    atualizarAcoes();
}

// Edit, delete and print need at least one row in the list of the tab in front. Incluir is left
// alone, so that a first asset can be added to an empty list.
void TFrmAtivoVinculadoView::atualizarAcoes()
{
    const bool temLinhas = m_tipoAtivo == TTipoAtivo::taImobiliario ? !m_imobiliarios.isEmpty()
                                                                    : !m_investimentos.isEmpty();
    for (QAction *a : {m_acoes.Editar, m_acoes.Excluir, m_acoes.Imprimir})
        a->setEnabled(temLinhas);
}

// The result can be null, and callers have to allow for it.
const TAtivoRegistro *TFrmAtivoVinculadoView::atual() const
{
    return m_tipoAtivo == TTipoAtivo::taImobiliario ? LinhaAtual(m_cxGridImobiliario, m_imobiliarios)
                                                    : LinhaAtual(m_cxGridInvestimento, m_investimentos);
}

// Serves both adding and editing: a null row means a new asset, which starts from the defaults of
// AtivoGarantidorDados. Editing without a current row ends here without a dialog.
void TFrmAtivoVinculadoView::editar(bool novo)
{
    const TAtivoRegistro *a = novo ? nullptr : atual();
    if (!novo && !a)
        return;
    int resultado = KVModalResult::mrCancel;
    if (m_tipoAtivo == TTipoAtivo::taImobiliario) {
        // The RGI as loaded travels beside the row, and is empty for a new property. The
        // investment dialog below takes only the row, which it copies, so the list entry stays
        // unchanged until the reload.
        TFrmAtivoImobiliario dialogo(
            a ? *a : AtivoGarantidorDados::NovoImobiliario(), a ? a->value(u"id_rgi"_s).toString() : QString(), this);
        resultado = dialogo.exec();
    } else {
        TFrmAtivoInvestimento dialogo(a ? *a : AtivoGarantidorDados::NovoInvestimento(), this);
        resultado = dialogo.exec();
    }
    // The dialog has done the saving itself; the view only reads the lists again, and a cancelled
    // dialog costs no reload.
    if (resultado == KVModalResult::mrOk)
        Recarregar();
}

void TFrmAtivoVinculadoView::alIncluirExecute() { editar(true); }

void TFrmAtivoVinculadoView::alEditarExecute()
{
    // The grids call this method as well, through the callback given to LigarGrades, so the state
    // of the action is checked here and not left to the button.
    if (m_acoes.Editar->isEnabled())
        editar(false);
}

void TFrmAtivoVinculadoView::alExcluirExecute()
{
    // With the action disabled no row is passed on, whatever the grid has selected. The second
    // argument tells a property from an investment.
    ExcluirAtivo(m_acoes.Excluir->isEnabled() ? atual() : nullptr, m_tipoAtivo == TTipoAtivo::taImobiliario, true);
}

void TFrmAtivoVinculadoView::alImprimirExecute()
{
    if (!m_acoes.Imprimir->isEnabled())
        return;
    Tentar([] {
        TRptAtivoVinculado rpt;
        // The real-estate total is asked for anew and not taken from the list or the label, and it
        // has to be set before Imprimir runs.
        rpt.m_totalValorContabilImobiliario = AtivoGarantidorDados::TotalValorContabilImobiliario();
        rpt.Imprimir();
    });
}
