/*
 * Supplies the widgets and grid settings that section windows share. A window creates its layout,
 * actions and bars, makes a grid with Grade, then describes its columns with either DefinirColunas
 * or DefinirBandas, according to whether it has bands. Widgets are created with a Qt parent, which
 * owns them, so callers keep the returned pointers without deleting them. Header heights are
 * computed from the captions, so a new line break in a caption needs no other change.
 */
#include "financial/ui/quadro_grade_view.h"

#include "entities/model/foltra_lib.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_config_cx_grid_banded.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "reports/reports_services.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Its parent is the grid it watches, so the filter lives exactly as long as the grid needs it.
class TProximaLinhaNoEnter : public QObject {
public:
    explicit TProximaLinhaNoEnter(QTableView *grade) : QObject(grade), m_grade(grade) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_grade && event->type() == QEvent::KeyRelease) {
            const auto *tecla = static_cast<QKeyEvent *>(event);
            // Repeats from a held key are skipped, so one long press moves a single line. The
            // event is then passed on, so the grid still receives it.
            if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && !tecla->isAutoRepeat())
                TKVUI::FocusNextRow(m_grade);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView *m_grade;
};

} // namespace

namespace QuadroGradeView {

QVBoxLayout *Raiz(QWidget *janela)
{
    auto *root = new QVBoxLayout(janela);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    return root;
}

QAction *AcaoImprimir(QWidget *janela, std::function<void()> imprimir)
{
    auto *acao = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_PRINT16"_s), u"Imprimir"_s, janela),
                                  u"alImprimir"_s);
    // The window is the connection's context, so the callback, which usually captures it, is
    // disconnected when the window is destroyed.
    QObject::connect(acao, &QAction::triggered, janela, std::move(imprimir));
    return acao;
}

// Install it once per grid: each call adds another filter, and two of them would move two lines
// for one Enter.
void ProximaLinhaNoEnter(QTableView *grade) { grade->installEventFilter(new TProximaLinhaNoEnter(grade)); }

QToolBar *BarraDeFerramentas(QWidget *parent, std::initializer_list<QAction *> acoes)
{
    auto *bar = KVWidgets::Named(new QToolBar(parent), u"barTools"_s);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    KVWindows::SetDefaultBarManagerConfigure(bar);
    for (QAction *a : acoes) {
        if (a)
            bar->addAction(a);
        else
            bar->addSeparator();
    }
    return bar;
}

TKVGridView *Grade(QWidget *parent, const QString &nome, bool comBandas, std::initializer_list<QAction *> menu)
{
    auto *grade = KVWidgets::Named(new TKVGridView(parent, comBandas), nome);
    KVWindows::SetDefaultGridLayout(grade);
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setSortingEnabled(false);
    // With this policy Qt builds the pop-up menu from the grid's own action list, which the loop
    // below fills. The actions may be the same objects as on the tool bar, so enabling or
    // disabling one affects both places.
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : menu)
        grade->addAction(a);
    return grade;
}

void DefinirColunas(TKVGridView *grade, const std::vector<TColunaSimples> &colunas)
{
    std::vector<TKVGridColumn> definidas;
    int linhas = 1;
    for (const TColunaSimples &c : colunas) {
        TKVGridColumn col;
        col.caption = c.caption;
        col.fieldName = c.campo;
        col.valueType = c.monetaria ? u"Float"_s : u"String"_s;
        col.minWidth = c.largura;
        // Line breaks plus one give the caption's lines, and the tallest caption sets the row: one
        // with two breaks has 3 lines and makes the header 60 pixels high.
        linhas = std::max(linhas, static_cast<int>(c.caption.count(u'\n')) + 1);
        definidas.push_back(col);
    }
    grade->ColumnsModel()->SetColumns(std::move(definidas));
    grade->BandedHeader()->SetColumnRowHeight(20 * linhas);
    KVWindows::ConfGridCurrency(grade);
}

QLabel *Titulo(QWidget *parent, const QString &texto)
{
    auto *l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setContentsMargins(4, 4, 4, 4);
    return l;
}

// The label is returned through rotulo so that the window can change the text later. The pointer
// is written without a test and must not be null.
QWidget *Informativo(QWidget *parent, const QString &texto, QLabel **rotulo)
{
    auto *painel = KVWidgets::Named(new QWidget(parent), u"pnlInformativo"_s);
    TKVUI::SetPanelColor(painel, TKVColors::WarningAlert());
    auto *l = new QHBoxLayout(painel);
    l->setContentsMargins(6, 3, 6, 3);
    auto *imagem = new QLabel(painel);
    KVRes::PrepareImage(imagem);
    imagem->setPixmap(QPixmap::fromImage(KVRes::LoadImage(u"KV_FASTINFO16"_s)));
    l->addWidget(imagem);
    auto *label = KVWidgets::Named(new QLabel(texto, painel), u"lblInformativo"_s);
    label->setWordWrap(true);
    l->addWidget(label, 1);
    *rotulo = label;
    return painel;
}

// Hands back the colour box and the legend so that the window can reach them later; both stay
// owned by the status bar. Neither output pointer may be null.
QWidget *BarraDeStatus(QWidget *parent, QLabel **painel, QLabel **legenda)
{
    auto *status = new QStatusBar(parent);
    status->setSizeGripEnabled(false);
    auto *cor = KVWidgets::Named(new QLabel(status), u"PRecebemEntradaDados"_s);
    cor->setFixedSize(24, 14);
    // A label does not paint its palette's window colour by itself; without this the box would
    // show no input colour.
    cor->setAutoFillBackground(true);
    QPalette pal = cor->palette();
    pal.setColor(QPalette::Window, TKVColors::FieldAcceptValueGrid());
    cor->setPalette(pal);
    cor->setFrameShape(QFrame::Box);
    status->addWidget(cor);
    auto *texto = KVWidgets::Named(new QLabel(TFOLTRALib::GetLegendaAceitaLancamento(), status), u"lblLegenda"_s);
    status->addWidget(texto, 1);
    *painel = cor;
    *legenda = texto;
    return status;
}

void Imprimir(TReportName relatorio, const QString &caption)
{
    try {
        // An exception raised by the report itself ends in the same box as a failed lookup, so
        // callers need no handler of their own.
        KVServiceRegistry::Get(ReportsServices::ReportControllerExecute)(int(relatorio));
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), caption, KVMsg::IconWarning);
    }
}

// Adds all bands first, because columns refer to them by position, then the columns with their
// widths, and sizes the header last from the line counts gathered on the way. Every parent and
// column band must be a valid position in bandas; only the parent may be -1.
void DefinirBandas(TKVGridView *grade,
                   const std::vector<TBanda> &bandas,
                   const std::vector<TColunaComBanda> &colunas,
                   bool comCaptionDasColunas)
{
    const QFontMetrics fm(grade->font());
    int linhasBanda = 1;
    int linhasColuna = 1;
    {
        // The block ends the configurator's life before the header is sized and the currency
        // columns are set up.
        TKVConfigcxGridBanded config(grade);
        std::vector<int> indices;
        for (const TBanda &b : bandas) {
            // The indices list maps a position in bandas to the index AddBand returned. A parent
            // must come earlier, since its entry is read here: with parents -1, -1, 1, 1 the third
            // and fourth bands go under the index returned for the second.
            indices.push_back(config.AddBand(b.caption, b.pai >= 0 ? indices[static_cast<size_t>(b.pai)] : -1, -1));
            linhasBanda = std::max(linhasBanda, static_cast<int>(b.caption.count(u'\n')) + 1);
        }
        // Measures the widest line of a caption, not its whole length, and adds 12 pixels of room.
        auto larguraDoTexto = [&fm](const QString &texto) {
            int w = 0;
            for (const QString &l : texto.split(u'\n'))
                w = std::max(w, fm.horizontalAdvance(l));
            return w + 12;
        };
        for (const TColunaComBanda &c : colunas) {
            // Wide enough for its caption and for the caption of a band it is alone under.
            int largura = std::max(c.largura, comCaptionDasColunas ? larguraDoTexto(c.caption) : 0);
            // A count of one means the column has its band to itself and must carry the whole band
            // caption. A column of 112 pixels whose band caption measures 130 becomes 142 wide.
            // Where several columns share a band their widths add up under the caption, so it is
            // not imposed on each of them.
            const auto sozinha = std::count_if(colunas.begin(), colunas.end(), [&c](const TColunaComBanda &o) {
                                     return o.banda == c.banda;
                                 }) == 1;
            if (sozinha)
                largura = std::max(largura, larguraDoTexto(bandas[static_cast<size_t>(c.banda)].caption));
            auto col = std::make_unique<TKVConfigcxGridBandedColumn>();
            col->FieldName = c.campo;
            col->Caption = c.caption;
            col->ValueType = c.monetaria ? u"Float"_s : u"String"_s;
            // Translates the caller's band position into the grid's own index, as was done for the
            // parents.
            col->BandIndex = indices[static_cast<size_t>(c.banda)];
            col->Alignment = c.monetaria ? Qt::AlignHCenter : Qt::AlignLeft;
            col->Width = largura;
            config.AddColumn(std::move(col));
            linhasColuna = std::max(linhasColuna, static_cast<int>(c.caption.count(u'\n')) + 1);
        }
    }
    // Uses the grid font's height per caption line plus 8 pixels: a height of 16 with a two-line
    // caption gives 40. The same row height serves every band level, so one tall caption raises
    // them all.
    grade->BandedHeader()->SetBandRowHeight(linhasBanda * fm.height() + 8);
    grade->BandedHeader()->SetColumnRowHeight(comCaptionDasColunas ? linhasColuna * fm.height() + 8 : 0);
    KVWindows::ConfGridCurrency(grade);
}

} // namespace QuadroGradeView
