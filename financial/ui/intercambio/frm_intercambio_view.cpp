/*
 * Shows the intercâmbio balances of the current quarter in two tabs, receivable and payable, each
 * with its own grid and accounts label. The current tab index decides both the type read and the
 * grid filled, so TipoAtivo and GradeAtiva must keep testing the same index. Carregar refreshes
 * the labels and the active grid, and runs on each show, on a tab change and after an accepted
 * import or edit or a confirmed deletion. Adding, editing, deleting and searching work on the
 * active grid.
 */
#include "financial/ui/intercambio/frm_intercambio_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/intercambio/intercambio_entity.h"
#include "financial/ui/intercambio/frm_importar_intercambio.h"
#include "financial/ui/intercambio/frm_intercambio.h"
#include "financial/ui/intercambio/frm_localizar_opsnops.h"
#include "financial/ui/intercambio/intercambio_grade.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_widgets.h"
#include "reports/intercambio/rpt_intercambio.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds one tab and hands its grid and label back through the reference parameters, which the
// constructor binds to members. The widgets belong to their Qt parents, so the members are plain
// pointers that are not deleted here.
QWidget *abaIntercambio(QWidget *parent, TIntercambioGrade *&grade, QLabel *&contas, const QString &nomeContas)
{
    auto *aba = new QWidget(parent);
    auto *v = new QVBoxLayout(aba);
    grade = new TIntercambioGrade(aba);
    v->addWidget(grade, 1);
    auto *caixa = new QGroupBox(u"Contas: "_s, aba);
    auto *h = new QHBoxLayout(caixa);
    contas = KVWidgets::Named(new QLabel(caixa), nomeContas);
    h->addWidget(contas);
    v->addWidget(caixa);
    return aba;
}

std::vector<TKVGridColumn> colunasIntercambio()
{
    using namespace IntercambioJanela;
    return {ColunaCentro(u"OPS"_s, u"operadora_ans"_s),
            ColunaMascara(u"Operadora"_s, u"id_operadora_ans"_s, u"#####-#;0; "_s),
            ColunaMascara(u"CNPJ"_s, u"cnpj"_s, u"##.###.###/####-##;0; "_s),
            Coluna(u"Nome"_s, u"nome"_s, 360),
            ColunaValor(u"Saldo"_s, u"saldo"_s)};
}

} // namespace

TFrmIntercambioView::TFrmIntercambioView(QWidget *parent) : TIntercambioListaView(parent, true)
{
    setObjectName(u"TFrmIntercambioView"_s);
    setWindowTitle(u"Intercâmbio"_s);
    // PainelAviso fills the label pointer through its last argument, so it must run before the
    // label is named on the next line.
    QWidget *aviso = IntercambioJanela::PainelAviso(this, QString(), &m_lblIntercambioDiafograma);
    m_lblIntercambioDiafograma->setObjectName(u"lblIntercambioDiafograma"_s);
    Raiz()->addWidget(aviso);

    m_pgcIntercambio = KVWidgets::Named(new QTabWidget(this), u"pgcIntercambio"_s);
    // The order of the tabs matters: index 0 is receivable and index 1 payable, as TipoAtivo and
    // GradeAtiva assume. Swapping them would show each direction under the other's title.
    m_pgcIntercambio->addTab(
        abaIntercambio(m_pgcIntercambio, m_grdReceber, m_lblContasIntercambioReceber, u"lblContasIntercambioReceber"_s),
        u"A Receber"_s);
    m_pgcIntercambio->addTab(
        abaIntercambio(m_pgcIntercambio, m_grdPagar, m_lblContasIntercambioPagar, u"lblContasIntercambioPagar"_s),
        u"A Pagar"_s);
    m_grdReceber->setObjectName(u"grdReceber"_s);
    m_grdPagar->setObjectName(u"grdPagar"_s);
    Raiz()->addWidget(m_pgcIntercambio, 1);
    for (TIntercambioGrade *g : {m_grdReceber, m_grdPagar}) {
        // Both directions share one layout, so the columns are set once here and Carregar replaces
        // only the rows.
        g->SetColunas(colunasIntercambio(), u"saldo"_s);
        EditarNoDuploClique(g);
    }
    resize(900, 560);

    // Connected after the tabs are added because the first tab added to an empty QTabWidget
    // already emits currentChanged, which would start a load in the middle of construction. The
    // index the signal carries is dropped; Carregar asks the widget for it.
    connect(m_pgcIntercambio, &QTabWidget::currentChanged, this, &TFrmIntercambioView::Carregar);
    AtualizarAcoes();
}

void TFrmIntercambioView::importar()
{
    TFrmImportarIntercambio dialogo(this);
    if (ExecutarDialogo(dialogo) == KVModalResult::mrOk)
        Carregar();
}

void TFrmIntercambioView::imprimir()
{
    IntercambioJanela::Executar([] { TRptIntercambio().Imprimir(); }, windowTitle(), KVMsg::IconWarning);
}

// Reading at each show picks up a current quarter changed while the window was hidden.
void TFrmIntercambioView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    Carregar();
}

QString TFrmIntercambioView::TipoAtivo() const { return m_pgcIntercambio->currentIndex() == 1 ? u"P"_s : u"R"_s; }

TIntercambioGrade *TFrmIntercambioView::GradeAtiva() const
{
    return m_pgcIntercambio->currentIndex() == 1 ? m_grdPagar : m_grdReceber;
}

// Updates the labels of both tabs but reads rows for the active one only; the other grid is filled
// when its tab is chosen. With index 1, for example, Lista("P") goes into m_grdPagar and
// m_grdReceber keeps its earlier rows.
void TFrmIntercambioView::Carregar()
{
    const Intercambio::TRotulos rotulos = Intercambio::Rotulos(QuadroValor::TrimestreAtual());
    m_lblContasIntercambioReceber->setText(rotulos.ContasReceber);
    m_lblContasIntercambioPagar->setText(rotulos.ContasPagar);
    m_lblIntercambioDiafograma->setText(rotulos.Instrucao);
    GradeAtiva()->Carregar(*TIntercambio().DAL().Lista(TipoAtivo()), {u"intercambioid"_s});
    AtualizarAcoes();
}

void TFrmIntercambioView::abrir(bool novo)
{
    // An empty row stands for a new entry; the type comes from the tab, so a new entry takes the
    // direction on screen.
    TFrmIntercambio dialogo(novo ? QVariantMap() : GradeAtiva()->LinhaAtual(), TipoAtivo(), this);
    if (ExecutarDialogo(dialogo) == KVModalResult::mrOk)
        Carregar();
}

void TFrmIntercambioView::Excluir()
{
    // The values are taken before the question, so the deletion uses the intercambioid of the row
    // described there. With no current row nothing is asked.
    const QVariantMap linha = GradeAtiva()->LinhaAtual();
    if (linha.isEmpty())
        return;
    const QString pergunta = u"Deseja excluir o lançamento ?\n\nOperadora: "_s +
                             linha.value(u"id_operadora_ans"_s).toString() + u"\nNome: "_s +
                             linha.value(u"nome"_s).toString() + u"\nSaldo: "_s +
                             QuadroValor::FromField(linha.value(u"saldo"_s)).ToString(2);
    if (!ConfirmarExclusao(pergunta))
        return;
    ExecutarExclusao([&] { TIntercambio().DAL().Excluir(linha.value(u"intercambioid"_s).toInt()); });
    Carregar();
}

void TFrmIntercambioView::Localizar()
{
    TFrmLocalizarOPSNOPS finder(this);
    // The grid is fixed before the dialog runs, so the rows searched, the row selected and the
    // focus all belong to the same tab.
    TIntercambioGrade *grade = GradeAtiva();
    finder.DefinirDados(grade->Dados());
    finder.AoLocalizar = [grade](int row) { grade->SetLinhaAtual(row); };
    // The search dialog answers OK even when nothing matched, so the focus returns to the rows in
    // that case too, with the current row unchanged.
    if (ExecutarDialogo(finder) == KVModalResult::mrOk)
        grade->FocarLinhas();
}
