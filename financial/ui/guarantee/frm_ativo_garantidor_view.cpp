/*
 * Keeps two grids in step with record lists held in memory. Recarregar reads the records, the
 * preencher methods turn them into cells, and atualizarAcoes then sets which actions are enabled.
 * Row r of a grid stands for element r of m_imobiliarios or m_investimentosMostrados, and both
 * atual and SelecionarRegistro rely on that match. The Execute handlers act on the tab in view,
 * and an accepted edit or a closed import leads back to Recarregar. AntesDaPrimeiraCarga sets
 * m_investimentoPedido from the quarter, and loading, filtering and enabling on the investment
 * side depend on it.
 */
#include "financial/ui/guarantee/frm_ativo_garantidor_view.h"

#include "entities/model/foltra_lib.h"
#include "financial/ui/guarantee/ativo_campos.h"
#include "financial/ui/guarantee/frm_ativo_garantidor_importa.h"
#include "financial/ui/guarantee/frm_ativo_imobiliario2016.h"
#include "financial/ui/guarantee/frm_ativo_investimento2016.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/zq_frm_pagina_aviso.h"
#include "reports/controller/foltra_report_controller.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using AtivoCampos::TAlinhamento;

namespace {

// "###,###,###,##0.00;0; ": a zero shows nothing.
QString dinheiroGrade(const QVariant &valor)
{
    return AtivoGarantidorDados::Valor(valor).IsZero() ? QString() : AtivoGarantidorDados::Dinheiro(valor);
}

// The same blanking for an amount that is already a TKVCurrency, so a total of zero leaves just
// its caption in the label.
QString somaGrade(const TKVCurrency &valor) { return valor.IsZero() ? QString() : valor.ToString(2, true); }

QString cnpjGrade(const QVariant &valor)
{
    // Trimmed first, so a value made of spaces counts as empty and never reaches the mask.
    const QString d = valor.toString().trimmed();
    return d.isEmpty() ? QString() : KVString::FormatMask(d, TFormatMask::fmCNPJ);
}

} // namespace

// Builds widgets and connections but reads no records; the lists stay empty until Recarregar runs.
TFrmAtivoGarantidorView::TFrmAtivoGarantidorView(QWidget *parent) : TAtivoListaView(parent)
{
    KVWidgets::Identify(this, DiopsViews::TFrmAtivoGarantidorView, u"Ativo Garantidor"_s, {980, 520});
    auto *root = new QVBoxLayout(this);
    // The handlers are taken by position: include, edit, delete, import, print. The button bar
    // below has its own order, with print before import, so the two lists must not be aligned with
    // each other.
    m_acoes = AcoesCadastro({[this] { alIncluirExecute(); },
                             [this] { alEditarExecute(); },
                             [this] { alExcluirExecute(); },
                             [this] { alImportarExecute(); },
                             [this] { alImprimirExecute(); }});
    root->addWidget(
        BarraDeAcoes({m_acoes.Incluir, m_acoes.Editar, m_acoes.Excluir, m_acoes.Imprimir, m_acoes.Importar}));

    m_pgcAtivos = KVWidgets::Named(new QTabWidget(this), u"pgcAtivos"_s);
    m_tabImobiliario = KVWidgets::Named(new QWidget(m_pgcAtivos), u"tabImobiliario"_s);
    auto *li = new QVBoxLayout(m_tabImobiliario);
    m_cxGridImobiliario = AtivoCampos::CriarGrade(
        m_tabImobiliario,
        u"cxGridImobiliario"_s,
        {u"RGI"_s, u"Rede Própria"_s, u"Assistencial"_s, u"Valor Contábil"_s});
    m_cxGridImobiliario->setColumnWidth(0, 200);
    m_cxGridImobiliario->setColumnWidth(3, 160);
    li->addWidget(m_cxGridImobiliario);
    m_tabInvestimento = KVWidgets::Named(new QWidget(m_pgcAtivos), u"tabInvestimento"_s);
    auto *lv = new QVBoxLayout(m_tabInvestimento);
    auto *filtro = new QHBoxLayout;
    // The three buttons share one parent, which is enough for Qt to make them mutually exclusive
    // without a button group.
    m_rbTodos = KVWidgets::Named(new QRadioButton(u"Todos"_s, m_tabInvestimento), u"rbTodos"_s);
    m_rbVinculados = KVWidgets::Named(new QRadioButton(u"Vinculados"_s, m_tabInvestimento), u"rbVinculados"_s);
    m_rbNaoVinculados = KVWidgets::Named(new QRadioButton(u"Não Vinculados"_s, m_tabInvestimento),
                                         u"rbNaoVinculados"_s);
    // Checked before the signals are connected, so the initial choice starts no fill.
    m_rbTodos->setChecked(true);
    for (QRadioButton *rb : {m_rbTodos, m_rbVinculados, m_rbNaoVinculados}) {
        filtro->addWidget(rb);
        // A change of filter emits toggled twice, once for the button going off and once for the
        // one going on; testing marcado leaves one fill per change. m_investimentoPedido keeps the
        // filter idle in quarters where the notice replaces the grid.
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado && Carregado() && m_investimentoPedido)
                preencherInvestimento();
        });
    }
    filtro->addStretch(1);
    lv->addLayout(filtro);
    // The position of a caption here is the column number preencherInvestimento writes to, so a
    // new column must go into both lists at the same place.
    m_cxGridInvestimento = AtivoCampos::CriarGrade(m_tabInvestimento,
                                                   u"cxGridInvestimento"_s,
                                                   {u"Custódia"_s,
                                                    u"Código Ativo"_s,
                                                    u"Data Emissão"_s,
                                                    u"Data Vencimento"_s,
                                                    u"Tipo Outros"_s,
                                                    u"Tipo Bem"_s,
                                                    u"Preço Unitário"_s,
                                                    u"Quantidade"_s,
                                                    u"Valor Contábil"_s,
                                                    u"Emissor"_s,
                                                    u"CNPJ Emissor"_s});
    lv->addWidget(m_cxGridInvestimento, 1);
    m_lblTotalInvestimento = KVWidgets::Named(new QLabel(m_tabInvestimento), u"lblTotalInvestimento"_s);
    m_lblTotalInvestimento->setAlignment(Qt::AlignRight);
    lv->addWidget(m_lblTotalInvestimento);
    m_pgcAtivos->addTab(m_tabImobiliario, u"Imobiliário"_s);
    m_pgcAtivos->addTab(m_tabInvestimento, u"Investimento"_s);
    root->addWidget(m_pgcAtivos, 1);

    LigarGrades({m_cxGridImobiliario, m_cxGridInvestimento}, [this] { alEditarExecute(); });
    // Connected after the tabs are added, because adding the first one already changes the current
    // index. The first run of atualizarAcoes therefore comes with a load, not from here.
    connect(m_pgcAtivos, &QTabWidget::currentChanged, this, [this] { atualizarAcoes(); });
}

QString TFrmAtivoGarantidorView::TextoAviso()
{
    // The address sits inside a quoted href, so it is escaped: a plain & becomes &amp; and a quote
    // cannot end the attribute early.
    return u"A ANS retirou o preenchimento do quadro de Ativos Garantidores de Investimento para o trimestre de "
           u"2018/01, "
           "conforme pode ser visto no <a href=\""_s +
           TFOLTRALib::GetURL(126).toHtmlEscaped() +
           u"\">quadro de detalhamento</a>. Desta forma, a validação dos Ativos Garantidores de Investimento "
           "será feita pela própria Agência, diretamente nas Centrais de Custódia."_s;
}

void TFrmAtivoGarantidorView::AntesDaPrimeiraCarga()
{
    // Quarters are compared as text, which follows time because year and quarter have a fixed
    // width: "201704" sorts before "201801" and still asks for investments, while "201801" itself
    // does not.
    m_investimentoPedido = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString() < u"201801"_s;
    if (!m_investimentoPedido) {
        // The notice takes the investment tab's place.
        const auto filhos = m_tabInvestimento->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // Hidden rather than deleted, since the filter buttons, the grid and the total label are
        // still reached through member pointers. Direct children are enough, as hiding a widget
        // hides what it contains.
        for (QWidget *w : filhos)
            w->hide();
        // Created after the loop above, otherwise the notice would be among the children it hides.
        m_frmAviso = KVWidgets::Named(new TZQFrmPaginaAviso(m_tabInvestimento), u"frmAviso"_s);
        m_frmAviso->setAviso(TextoAviso());
        connect(m_frmAviso, &TZQFrmPaginaAviso::LinkAtivado, this, [](const QString &url) { TKVWeb::OpenURL(url); });
        KVWindows::ShowFormInPanel(m_frmAviso, m_tabInvestimento, false);
    }
}

// Returns false for an empty key, for a record that is not in the list and for an investment in a
// quarter that does not ask for them. The tab changes only once the row is found, so a failed
// search leaves the user on the same tab.
bool TFrmAtivoGarantidorView::SelecionarRegistro(const QString &chave)
{
    const AtivoGarantidorDados::TChaveAtivo ativo = AtivoGarantidorDados::LerChave(chave);
    if (ativo.Valor.isEmpty())
        return false;
    if (ativo.Imobiliario) {
        for (int r = 0; r < m_imobiliarios.size(); ++r)
            if (m_imobiliarios.at(r).value(u"id_rgi"_s).toString() == ativo.Valor) {
                m_pgcAtivos->setCurrentWidget(m_tabImobiliario);
                return IrPara(m_cxGridImobiliario, r);
            }
        return false;
    }
    if (!m_investimentoPedido)
        return false;
    // Written as a lambda because the search may run twice, before and after the filter is lifted.
    const auto linha = [this, &ativo] {
        for (int r = 0; r < m_investimentosMostrados.size(); ++r)
            if (m_investimentosMostrados.at(r).value(u"ativo_investimentoid"_s).toString() == ativo.Valor)
                return r;
        return -1;
    };
    // An investment the filter hides is shown with all of them.
    if (linha() < 0 && !m_rbTodos->isChecked())
        m_rbTodos->setChecked(true);
    // Searched again because checking m_rbTodos refills m_investimentosMostrados through the
    // toggled handler before setChecked returns, which gives the rows new positions. With one
    // hidden record ahead of it, an investment moves from row 0 to row 1.
    const int r = linha();
    if (r < 0)
        return false;
    m_pgcAtivos->setCurrentWidget(m_tabInvestimento);
    return IrPara(m_cxGridInvestimento, r);
}

// Compares the widget and not an index, so the order of the tabs can change without touching the
// callers.
bool TFrmAtivoGarantidorView::AbaImobiliario() const { return m_pgcAtivos->currentWidget() == m_tabImobiliario; }

// Replaces both lists, so a pointer obtained from atual before this call must not be used after
// it.
void TFrmAtivoGarantidorView::Recarregar()
{
    m_imobiliarios = AtivoGarantidorDados::Imobiliarios();
    preencherImobiliario();
    if (m_investimentoPedido) {
        m_investimentos = AtivoGarantidorDados::Investimentos(true);
        preencherInvestimento();
    }
    // preencherInvestimento ends with the same call, but it is skipped when investments are not
    // asked for, and the actions of the property tab still need their state.
    atualizarAcoes();
}

void TFrmAtivoGarantidorView::preencherImobiliario()
{
    QTableWidget *g = m_cxGridImobiliario;
    // Taken before the row count changes, which can drop the current row; it is -1 when there is
    // none. It is a position and not a key, so after a deletion the same number may stand for
    // another property.
    const int antes = g->currentRow();
    g->setRowCount(int(m_imobiliarios.size()));
    for (int r = 0; r < m_imobiliarios.size(); ++r) {
        const TAtivoRegistro &a = m_imobiliarios.at(r);
        AtivoCampos::Celula(g, r, 0, a.value(u"id_rgi"_s).toString(), TAlinhamento::Esquerda);
        AtivoCampos::Celula(g, r, 1, AtivoGarantidorDados::SimNao(a.value(u"rede_propria"_s)), TAlinhamento::Centro);
        AtivoCampos::Celula(g, r, 2, AtivoGarantidorDados::SimNao(a.value(u"assistencial"_s)), TAlinhamento::Centro);
        AtivoCampos::Celula(g, r, 3, dinheiroGrade(a.value(u"valor_contabil"_s)), TAlinhamento::Direita);
    }
    ManterLinha(g, antes);
}

void TFrmAtivoGarantidorView::preencherInvestimento()
{
    // Rebuilds the shown list from m_investimentos without reading the database again, which is
    // why a change of filter needs just this method.
    m_investimentosMostrados.clear();
    for (const TAtivoRegistro &a : m_investimentos) {
        const QString vinculado = a.value(u"vinculado"_s).toString();
        if ((m_rbVinculados->isChecked() && vinculado != u"S"_s) ||
            (m_rbNaoVinculados->isChecked() && vinculado != u"N"_s))
            continue;
        m_investimentosMostrados << a;
    }
    QTableWidget *g = m_cxGridInvestimento;
    const int antes = g->currentRow();
    g->setRowCount(int(m_investimentosMostrados.size()));
    for (int r = 0; r < m_investimentosMostrados.size(); ++r) {
        const TAtivoRegistro &a = m_investimentosMostrados.at(r);
        const QVariant tipoBem = a.value(u"id_tipo_bem_investimento"_s);
        // One text per column, in the order of the captions. The quantity goes straight to
        // Dinheiro, without the blanking of zeros that dinheiroGrade gives the price and the book
        // value.
        const QStringList textos{a.value(u"id_tipo_custodia"_s).toString(),
                                 a.value(u"codigo_ativo"_s).toString(),
                                 AtivoCampos::TextoData(a.value(u"data_emissao"_s)),
                                 AtivoCampos::TextoData(a.value(u"data_vencimento"_s)),
                                 a.value(u"tipo"_s).toString(),
                                 tipoBem.isNull() ? QString() : tipoBem.toString(),
                                 dinheiroGrade(a.value(u"preco_unitario"_s)),
                                 AtivoGarantidorDados::Dinheiro(a.value(u"quantidade"_s)),
                                 dinheiroGrade(a.value(u"valor_contabil"_s)),
                                 a.value(u"emissor"_s).toString(),
                                 cnpjGrade(a.value(u"cnpjemissor"_s))};
        // Columns 5 to 8, from "Tipo Bem" to "Valor Contábil", align right and the others left, so
        // moving a column means revising this range.
        for (int c = 0; c < textos.size(); ++c)
            AtivoCampos::Celula(
                g, r, c, textos.at(c), c >= 5 && c <= 8 ? TAlinhamento::Direita : TAlinhamento::Esquerda);
    }
    g->resizeColumnsToContents();
    ManterLinha(g, antes);
    m_lblTotalInvestimento->setText(
        u"Quantidade: "_s + somaGrade(AtivoGarantidorDados::Soma(m_investimentosMostrados, u"quantidade"_s)) +
        u"     Valor Contábil: "_s +
        somaGrade(AtivoGarantidorDados::Soma(m_investimentosMostrados, u"valor_contabil"_s)));
    // A filter can empty the grid or fill it again, so editing, deleting and printing must be
    // reconsidered after each fill.
    atualizarAcoes();
}

void TFrmAtivoGarantidorView::atualizarAcoes()
{
    // Leaves before the lines below, which would enable inclusion and import again on the tab that
    // shows the notice.
    if (!AbaImobiliario() && !m_investimentoPedido) {
        for (QAction *a : {m_acoes.Incluir, m_acoes.Importar, m_acoes.Editar, m_acoes.Excluir, m_acoes.Imprimir})
            a->setEnabled(false);
        return;
    }
    m_acoes.Incluir->setEnabled(true);
    m_acoes.Importar->setEnabled(true);
    // Tests for rows in the list, not for a selected one, so an enabled edit action can still find
    // no current record; the editar methods check for that.
    const bool temLinhas = AbaImobiliario() ? !m_imobiliarios.isEmpty() : !m_investimentosMostrados.isEmpty();
    for (QAction *a : {m_acoes.Editar, m_acoes.Excluir, m_acoes.Imprimir})
        a->setEnabled(temLinhas);
}

// Points into one of the lists and lasts until that list is replaced. The investment grid is
// matched with m_investimentosMostrados because its rows count just what passed the filter: if the
// first investment is hidden, row 0 is the second one.
const TAtivoRegistro *TFrmAtivoGarantidorView::atual() const
{
    return AbaImobiliario() ? LinhaAtual(m_cxGridImobiliario, m_imobiliarios)
                            : LinhaAtual(m_cxGridInvestimento, m_investimentosMostrados);
}

void TFrmAtivoGarantidorView::editarImobiliario(bool novo)
{
    const TAtivoRegistro *a = novo ? nullptr : atual();
    if (!novo && !a)
        return;
    // The stored RGI travels apart from the record because the user may change it in the dialog,
    // and saving needs the old one to find the row. An empty RGI marks a new property.
    TFrmAtivoImobiliario2016 dialogo(a ? *a : TAtivoRegistro(), a ? a->value(u"id_rgi"_s).toString() : QString(), this);
    if (dialogo.exec() == KVModalResult::mrOk)
        Recarregar();
}

void TFrmAtivoGarantidorView::editarInvestimento(bool novo)
{
    // Null stands for a new investment, which opens the dialog on an empty record; when editing,
    // null means there is no row to work on.
    const TAtivoRegistro *a = novo ? nullptr : atual();
    if (!novo && !a)
        return;
    TFrmAtivoInvestimento2016 dialogo(a ? *a : TAtivoRegistro(), this);
    if (dialogo.exec() == KVModalResult::mrOk)
        Recarregar();
}

void TFrmAtivoGarantidorView::alIncluirExecute()
{
    if (!m_acoes.Incluir->isEnabled())
        return;
    AbaImobiliario() ? editarImobiliario(true) : editarInvestimento(true);
}

void TFrmAtivoGarantidorView::alEditarExecute()
{
    // LigarGrades received a callback that calls this method directly, without going through the
    // QAction, so the enabled state has to be tested here.
    if (!m_acoes.Editar->isEnabled())
        return;
    AbaImobiliario() ? editarImobiliario(false) : editarInvestimento(false);
}

void TFrmAtivoGarantidorView::alExcluirExecute()
{
    // When the action is disabled a null record is passed on instead of returning early. The
    // second argument tells which of the two kinds of asset the record is.
    ExcluirAtivo(m_acoes.Excluir->isEnabled() ? atual() : nullptr, AbaImobiliario(), false);
}

// The report is started by name alone: neither the current row nor the filter of the investment
// tab is passed to it.
void TFrmAtivoGarantidorView::alImprimirExecute()
{
    if (!m_acoes.Imprimir->isEnabled())
        return;
    Tentar([] { TReportController::Execute(TReportName::rptnAtivoGarantidor); });
}

void TFrmAtivoGarantidorView::alImportarExecute()
{
    if (!m_acoes.Importar->isEnabled())
        return;
    TfrmAtivoGarantidorImporta wizard(this);
    wizard.exec();
    // The result of the wizard is ignored and the lists are read again even after a cancel, so
    // whatever was written before it closed appears in the grids.
    Recarregar();
}
