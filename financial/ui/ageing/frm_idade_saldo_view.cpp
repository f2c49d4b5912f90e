/*
 * Builds the ageing window for each layout version from the description held by TIdadeSaldoQuadro.
 * The constructor creates the quadro first, then the actions, then one grid for the payable and
 * one for the receivable side, and places them on tabs or one below the other as the layout says.
 * Each grid gets a model over the same quadro and is set up either with bands or with simple
 * columns. Later reloads go through Recarregar, and LerQuadro supplies the step that reads the
 * quadro again.
 */
#include "financial/ui/ageing/frm_idade_saldo_view.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/ui/ageing/frm_zera_idade_saldo.h"
#include "financial/ui/ageing/idade_saldo_grade_model.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/ui/kv_config_cx_grid_banded.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// RN290 leaves the switch and shares the final return, so a value outside the cases would also get
// the IN290 name.
QString nomeDaView(TIdadeSaldoVersao versao)
{
    switch (versao) {
    case TIdadeSaldoVersao::IN09:
        return DiopsViews::TFrmIdadeSaldoIN09View;
    case TIdadeSaldoVersao::IN24:
        return DiopsViews::TFrmIdadeSaldoIN24View;
    case TIdadeSaldoVersao::IN36:
        return DiopsViews::TFrmIdadeSaldoIN36View;
    case TIdadeSaldoVersao::RN290:
        break;
    }
    return DiopsViews::TFrmIdadeSaldoIN290View;
}

// IN36 and RN290 share one pair of names, while the two older versions each have their own.
QString nomeDaGrade(TIdadeSaldoVersao versao, TIdadeSaldoLado lado)
{
    const bool pagar = lado == TIdadeSaldoLado::Pagar;
    switch (versao) {
    case TIdadeSaldoVersao::IN09:
        return pagar ? u"cxGridPagar"_s : u"cxGridReceber"_s;
    case TIdadeSaldoVersao::IN24:
        return pagar ? u"cxGrid1DBBandedPagar"_s : u"cxGrid2DBBandedReceber"_s;
    case TIdadeSaldoVersao::IN36:
    case TIdadeSaldoVersao::RN290:
        break;
    }
    return pagar ? u"cxGridDBBandedPagar"_s : u"cxGridDBBandedReceber"_s;
}

// Measures the widest single line, not the whole text: a caption of two lines measuring 40 and 65
// pixels gives 65.
int larguraDoTexto(const QFontMetrics &fm, const QString &caption)
{
    int texto = 0;
    for (const QString &l : caption.split(u'\n'))
        texto = std::max(texto, fm.horizontalAdvance(l));
    return texto;
}

// Wide enough for the longest line of its caption and for an amount in the millions.
int largura(const QFontMetrics &fm, const TIdadeSaldoColuna &c, const QString &caption)
{
    const int texto = larguraDoTexto(fm, caption);
    // The description column takes its minimum from the width given in the layout; the other
    // columns reserve room for a sample amount. The larger of caption and minimum wins, plus 12
    // pixels: a caption of 80 against a minimum of 95 gives 107.
    const int minimo = c.campo == QLatin1String("dias_descricao") ? TKVUI::GetWidthString(c.largura)
                                                                  : fm.horizontalAdvance(u"-000.000.000,00"_s);
    return std::max(texto, minimo) + 12;
}

// Bands and columns of a banded grid; the column header row stays hidden, the bands
// carry the captions.
void configurarComBandas(TKVGridView *grade, const TIdadeSaldoGrade &g)
{
    const QFontMetrics fm(grade->font());
    {
        TKVConfigcxGridBanded config(grade);
        // Maps a band's position in the layout to its index in the grid, with -1 for a hidden
        // band. A parent must come before its children in g.bandas, because its entry is still -1
        // until it has been added and the child would then be placed at the top level.
        std::vector<int> banda(g.bandas.size(), -1);
        for (size_t i = 0; i < g.bandas.size(); ++i) {
            const TIdadeSaldoBanda &b = g.bandas[i];
            if (b.visivel)
                banda[i] = config.AddBand(b.caption, b.pai >= 0 ? banda[static_cast<size_t>(b.pai)] : -1, -1);
        }
        // A group band wider than its columns widens them alike, so its caption shows whole.
        std::vector<int> larguras;
        // The width follows the caption of the column's band, not the column's own caption, since
        // the band is what the user sees above it.
        for (const TIdadeSaldoColuna &c : g.colunas)
            larguras.push_back(largura(fm, c, g.bandas[static_cast<size_t>(c.banda)].caption));
        for (size_t b = 0; b < g.bandas.size(); ++b) {
            // Collects the columns whose band lies directly under band b, together with the sum of
            // their widths.
            std::vector<size_t> filhas;
            int soma = 0;
            for (size_t i = 0; i < g.colunas.size(); ++i)
                if (g.bandas[static_cast<size_t>(g.colunas[i].banda)].pai == static_cast<int>(b)) {
                    filhas.push_back(i);
                    soma += larguras[i];
                }
            // The shortfall is shared out rounded up, so the columns never end up narrower than
            // the caption. With three columns totalling 300 and a caption of 310, 322 are needed:
            // 22 are missing, each column gets (22 + 2) / 3 = 8, and the total is 324. A band
            // without such columns skips the loop, and with it the division by zero.
            const int falta = larguraDoTexto(fm, g.bandas[b].caption) + 12 - soma;
            for (size_t i : filhas)
                if (falta > 0)
                    larguras[i] += (falta + static_cast<int>(filhas.size()) - 1) / static_cast<int>(filhas.size());
        }
        for (size_t i = 0; i < g.colunas.size(); ++i) {
            const TIdadeSaldoColuna &c = g.colunas[i];
            auto col = std::make_unique<TKVConfigcxGridBandedColumn>();
            col->FieldName = c.campo;
            col->Caption = c.caption;
            col->ValueType = c.campo == QLatin1String("dias_descricao") ? u"String"_s : u"Float"_s;
            // This is the grid's index, not the layout's; the two differ once a hidden band comes
            // earlier in the list.
            col->BandIndex = banda[static_cast<size_t>(c.banda)];
            col->Alignment = c.centralizada ? Qt::AlignHCenter : Qt::AlignLeft;
            col->Width = larguras[i];
            config.AddColumn(std::move(col));
        }
    }
    // Each band row is at least as high as the layout asks and as its longest caption needs.
    int linhas = 1;
    for (const TIdadeSaldoBanda &b : g.bandas)
        if (b.visivel)
            linhas = std::max(linhas, static_cast<int>(b.caption.count(u'\n')) + 1);
    // With three caption lines, a font height of 15 and a layout height of 40, the row becomes 3 *
    // 15 + 8 = 53.
    grade->BandedHeader()->SetBandRowHeight(std::max(g.alturaBanda, linhas * fm.height() + 8));
    grade->BandedHeader()->SetColumnRowHeight(0);
}

// One column per field headed by its label.
void configurarSimples(TKVGridView *grade, const TIdadeSaldoGrade &g)
{
    const QFontMetrics fm(grade->font());
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    for (const TIdadeSaldoColuna &c : g.colunas)
        colunas.push_back({c.campo, c.caption, c.campo != QLatin1String("dias_descricao"), largura(fm, c, c.caption)});
    QuadroGradeView::DefinirColunas(grade, colunas);
}

} // namespace

// The operator and quarter are read when the window is constructed. The quadro is made in the
// initializer list because the layout, the grids and their models in the body all draw on it.
TFrmIdadeSaldoView::TFrmIdadeSaldoView(TIdadeSaldoVersao versao, QWidget *parent)
    : TFrmQuadroSecaoView(parent), m_quadro(std::make_unique<TIdadeSaldoQuadro>(
                                       versao, QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual()))
{
    const TIdadeSaldoLayout &layout = m_quadro->Layout();
    KVWidgets::Identify(this, nomeDaView(versao), u"Idade de Saldos"_s, {1100, 640});

    QVBoxLayout *root = Raiz();
    // This action must exist before the grids are made, because criarGrade passes it to each of
    // them.
    m_alZerar = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_CLEARALL16"_s), u"Zerar Valores"_s, this),
                                 u"alZerar"_s);
    m_alZerar->setToolTip(u"Zerar valores"_s);
    connect(m_alZerar, &QAction::triggered, this, &TFrmIdadeSaldoView::alZerarExecute);
    AcaoImprimir()->setToolTip(u"Imprimir"_s);
    MontarBarra({m_alZerar, nullptr, AcaoImprimir()});

    m_gradePagar = criarGrade(TIdadeSaldoLado::Pagar, nomeDaGrade(versao, TIdadeSaldoLado::Pagar));
    m_gradeReceber = criarGrade(TIdadeSaldoLado::Receber, nomeDaGrade(versao, TIdadeSaldoLado::Receber));
    // The tab widget is created only for layouts with tabs, which is why AntesDeMostrar tests the
    // pointer.
    if (layout.comAbas) {
        m_pcIdade_Saldo = new QTabWidget(this);
        m_pcIdade_Saldo->setObjectName(versao == TIdadeSaldoVersao::IN36 ? u"pcIdade_Saldo"_s : u"cxPageControl"_s);
        m_pcIdade_Saldo->addTab(paginaDaGrade(TIdadeSaldoLado::Pagar, m_gradePagar),
                                KVRes::LoadIcon(u"FOLTRA_APAGAR16"_s),
                                layout.pagar.aba);
        m_pcIdade_Saldo->addTab(paginaDaGrade(TIdadeSaldoLado::Receber, m_gradeReceber),
                                KVRes::LoadIcon(u"FOLTRA_ARECEBER16"_s),
                                layout.receber.aba);
        root->addWidget(m_pcIdade_Saldo, 1);
    } else {
        root->addWidget(paginaDaGrade(TIdadeSaldoLado::Pagar, m_gradePagar), 1);
        root->addWidget(paginaDaGrade(TIdadeSaldoLado::Receber, m_gradeReceber), 1);
    }
    if (!layout.informativo.isEmpty()) {
        QLabel *rotulo = nullptr;
        root->addWidget(QuadroGradeView::Informativo(this, layout.informativo, &rotulo));
    }
    MontarRodape();
}

// Defaulted here, where TIdadeSaldoQuadro is a complete type, as unique_ptr requires in order to
// delete it.
TFrmIdadeSaldoView::~TFrmIdadeSaldoView() = default;

TKVGridView *TFrmIdadeSaldoView::criarGrade(TIdadeSaldoLado lado, const QString &nome)
{
    // One layout entry decides both how the grid is created and which setup follows, so the two
    // cannot disagree.
    const TIdadeSaldoGrade &g = m_quadro->Layout().Grade(lado);
    TKVGridView *grade = CriarGrade(
        nome, g.comBandas, new TIdadeSaldoGradeModel(*m_quadro, lado, this), {m_alZerar, AcaoImprimir()});
    if (g.comBandas) {
        configurarComBandas(grade, g);
        KVWindows::ConfGridCurrency(grade);
    } else {
        configurarSimples(grade, g);
    }
    return grade;
}

QWidget *TFrmIdadeSaldoView::paginaDaGrade(TIdadeSaldoLado lado, TKVGridView *grade)
{
    auto *pagina = new QWidget(this);
    auto *l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(QuadroGradeView::Titulo(pagina, m_quadro->Layout().Grade(lado).titulo));
    // Adding the grid to the layout makes the page its parent, and the stretch of 1 gives it the
    // height the title leaves over.
    l->addWidget(grade, 1);
    return pagina;
}

void TFrmIdadeSaldoView::AntesDeMostrar()
{
    // Index 0 is the payable page, because the constructor adds it first.
    if (m_pcIdade_Saldo)
        m_pcIdade_Saldo->setCurrentIndex(0);
}

// Refills the quadro only and does not touch the grids, so a reload within this class calls
// Recarregar instead.
void TFrmIdadeSaldoView::LerQuadro() { m_quadro->Carregar(); }

void TFrmIdadeSaldoView::CarregarIdadeSaldo() { Recarregar(); }

void TFrmIdadeSaldoView::alZerarExecute()
{
    TFrmZeraIdadeSaldo dialogo(this);
    // Any result other than mrOk leaves the loaded amounts as they are.
    if (dialogo.exec() == KVModalResult::mrOk)
        CarregarIdadeSaldo();
}

void TFrmIdadeSaldoView::alImprimirExecute() { QuadroGradeView::Imprimir(TReportName::rptnIdadeSaldo, windowTitle()); }
