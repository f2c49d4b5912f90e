/*
 * Lists the stored operator and quarter pairs in a grid, narrows them by operator and by period,
 * and lets the user select, delete or create one. Rows are loaded once into m_lista, while
 * m_visiveis holds the indexes that pass the filter, in the same order as the grid's rows.
 * LinhaAtual and Posicionar translate between the two, so a reload must empty m_visiveis first and
 * be followed by AplicarFiltro. The constructor builds the widgets, and the first show loads the
 * data and moves to the current quarter. User actions run inside Protegido, which turns exceptions
 * into a message.
 */
#include "shell/ui/navigation/zq_frm_sel_operadora_competencia.h"

#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_app_info.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <memory>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString CaptionAtencao = QStringLiteral("Atenção");

// Database errors end the action with their message; the dialog stays open.
template <class F>
void Protegido(F &&action)
{
    // Control returns normally after the message, so code behind a Protegido call also runs when
    // the action failed. A caller that needs the outcome has to carry it out of the action, as
    // btnOKClick does with ok.
    try {
        action();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::IconWarning);
    }
}

// Gives an empty string when the application variable does not exist, which callers treat as no
// current operator or quarter.
QString Variavel(const QString &name)
{
    const TKVApplication *app = TKVApplication::GetInstance();
    return app->HasVar(name) ? app->GetVar(name).toString() : QString();
}

// One grid column as formShow describes it: width counts average characters rather than pixels,
// and an empty mask leaves the column with its default editor.
struct Coluna {
    const char *field;
    QString label;
    int width;
    QString mask;
};
} // namespace

TZQFrmSelOperadoraCompetencia::TZQFrmSelOperadoraCompetencia(QWidget *parent) : TKVfrmDialogWH(parent)
{
    // The %trimestre% marks in the title and header stay in place until formShow replaces them
    // with the configured period name.
    setWindowTitle(QStringLiteral("Selecionar Operadora e %trimestre%"));
    resize(691, 469);
    SetTextHeader(QStringLiteral("Para adicionar um novo %trimestre%, clique em Novo.<br>"));
    SetTextHeader(QStringLiteral("Para excluir um %trimestre%, selecione-o e clique em Excluir.<br>"));
    SetTextHeader(QStringLiteral("Para alternar para um %trimestre%, selecione-o e clique em Selecionar, ou dê um "
                                 "duplo clique sobre o mesmo"));
    SetImageHeader(QStringLiteral("ZQ_OPSCOMPETENCIA32"));
    SetHeaderHeight(60);

    auto *client = new QVBoxLayout(ClientArea());
    client->setContentsMargins(8, 6, 8, 4);
    auto *filtros = new QGridLayout();
    filtros->addWidget(new QLabel(QStringLiteral("Operadora:"), ClientArea()), 0, 0);
    m_cbxOperadora = new QComboBox(ClientArea());
    m_cbxOperadora->setObjectName(u"cbxOperadora"_s);
    m_cbxOperadora->setFixedWidth(502);
    filtros->addWidget(m_cbxOperadora, 0, 1, 1, 6, Qt::AlignLeft);
    filtros->addWidget(new QLabel(QStringLiteral("Trimestre:"), ClientArea()), 1, 0);
    m_rbn4Ultimos = new QRadioButton(QStringLiteral("Últimos 4"), ClientArea());
    m_rbn4Ultimos->setObjectName(u"rbn4Ultimos"_s);
    m_rbn8Ultimos = new QRadioButton(QStringLiteral("Últimos 8"), ClientArea());
    m_rbn8Ultimos->setObjectName(u"rbn8Ultimos"_s);
    m_rbnTodos = new QRadioButton(QStringLiteral("Todos"), ClientArea());
    m_rbnTodos->setObjectName(u"rbnTodos"_s);
    m_rbnEspecificar = new QRadioButton(QStringLiteral("Especificar"), ClientArea());
    m_rbnEspecificar->setObjectName(u"rbnEspecificar"_s);
    // The group is exclusive, so checking one of the four period options unchecks the others and
    // AplicarFiltro can test them one after another.
    auto *grupo = new QButtonGroup(this);
    int col = 1;
    for (QRadioButton *r : {m_rbn4Ultimos, m_rbn8Ultimos, m_rbnTodos, m_rbnEspecificar}) {
        grupo->addButton(r);
        filtros->addWidget(r, 1, col++);
    }
    m_cbxTrimestre = new QComboBox(ClientArea());
    m_cbxTrimestre->setObjectName(u"cbxTrimestre"_s);
    m_cbxTrimestre->setFixedWidth(90);
    // The four radio buttons took columns 1 to 4, so col is 5 here: the combo sits right after
    // "Especificar" and column 6 takes the spare width.
    filtros->addWidget(m_cbxTrimestre, 1, col, Qt::AlignLeft);
    filtros->setColumnStretch(col + 1, 1);
    client->addLayout(filtros);
    m_rbn4Ultimos->setChecked(true);
    m_cbxTrimestre->setEnabled(false);

    m_cxGridSelecionarTrimestre = new TKVGridView(ClientArea());
    m_cxGridSelecionarTrimestre->setObjectName(u"cxGridSelecionarTrimestre"_s);
    KVWindows::SetDefaultGridLayout(m_cxGridSelecionarTrimestre);
    m_cxGridSelecionarTrimestre->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGridSelecionarTrimestre->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Posicionar and AplicarFiltro address grid rows by their position in m_visiveis, which holds
    // only while the user cannot reorder the rows.
    m_cxGridSelecionarTrimestre->setSortingEnabled(false);
    client->addWidget(m_cxGridSelecionarTrimestre, 1);
    m_cxGridSelecionarTrimestre->installEventFilter(this);
    m_model = new QStandardItemModel(this);
    // AplicarFiltro appends its cells in this same order. The grid shows the columns in another
    // order and finds them by these field names, so a rename here must also be made in formShow.
    const QStringList nomes = {
        QStringLiteral("OperadoraID"), QStringLiteral("Nome"), QStringLiteral("Trimestre"), QStringLiteral("CNPJ")};
    m_model->setColumnCount(static_cast<int>(nomes.size()));
    for (int c = 0; c < nomes.size(); ++c) {
        m_model->setHeaderData(c, Qt::Horizontal, nomes.at(c), Qt::DisplayRole);
        m_model->setHeaderData(c, Qt::Horizontal, nomes.at(c), KVGridRoles::FieldNameRole);
    }
    m_cxGridSelecionarTrimestre->SetDataModel(m_model);
    // Connected after the data model is set, because a Qt view gets a new selection model along
    // with its model and a connection to the earlier one would no longer fire.
    connect(m_cxGridSelecionarTrimestre->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        atualizarAcoes();
    });

    // "&Novo" and "&Excluir" at the left of the button row; OK selects.
    m_btnNovo = new QPushButton(QStringLiteral("&Novo"), this);
    m_btnNovo->setObjectName(u"btnNovo"_s);
    m_btnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    m_btnExcluir->setObjectName(u"btnExcluir"_s);
    m_btnExcluir->setToolTip(QStringLiteral("Excluir"));
    m_btnOK->setText(QStringLiteral("&Selecionar"));
    m_btnOK->setToolTip(QStringLiteral("Selecionar"));
    // The two buttons join the base dialog's own button row, ahead of what is already there. If
    // that row is not a horizontal layout, they stay outside any layout.
    if (auto *row = qobject_cast<QHBoxLayout *>(m_pnRight->parentWidget()->layout())) {
        row->insertWidget(0, m_btnNovo);
        row->insertWidget(1, m_btnExcluir);
        row->setContentsMargins(8, 0, 8, 0);
    }
    for (QPushButton *b : {m_btnNovo, m_btnExcluir}) {
        // Push buttons in a QDialog are auto-default, so without this Enter could press "Novo" or
        // "Excluir" when one of them has the focus.
        b->setAutoDefault(false);
        b->setMinimumSize(75, 25);
    }

    connect(m_btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(m_btnExcluir, &QPushButton::clicked, this, [this] { alExcluirExecute(); });
    // clicked fires for user action only, not for setChecked, so code that checks a radio button
    // itself must call AplicarFiltro afterwards. btnNovoClick does this.
    connect(m_rbn4Ultimos, &QRadioButton::clicked, this, [this] { AplicarFiltro(); });
    connect(m_rbn8Ultimos, &QRadioButton::clicked, this, [this] { AplicarFiltro(); });
    connect(m_rbnTodos, &QRadioButton::clicked, this, [this] { AplicarFiltro(); });
    connect(m_rbnEspecificar, &QRadioButton::clicked, this, [this] { rbnEspecificarClick(); });
    // Until the first show has finished, index changes come from filling the combos and must not
    // filter a list that is still being set up.
    connect(m_cbxOperadora, &QComboBox::currentIndexChanged, this, [this] {
        if (m_shown)
            AplicarFiltro();
    });
    connect(m_cbxTrimestre, &QComboBox::currentIndexChanged, this, [this] {
        if (m_shown)
            AplicarFiltro();
    });
    // A double click goes through btnOKClick and therefore closes the dialog, unlike Enter in the
    // grid, which only stores the choice.
    connect(m_cxGridSelecionarTrimestre, &QAbstractItemView::doubleClicked, this, [this] { btnOKClick(); });
    atualizarAcoes();
}

TZQFrmSelOperadoraCompetencia::~TZQFrmSelOperadoraCompetencia() = default;

QString TZQFrmSelOperadoraCompetencia::textoPeriodo(const QString &trimestre) const
{
    return KVString::FormatMask(trimestre, TFormatMask::fmTrimestre);
}

// Loads the data on the first show only; hiding and showing the dialog again keeps list and
// filter. m_shown is set after formShow so that the combo handlers stay quiet during loading, and
// it is set even when loading failed, so a later show does not retry.
void TZQFrmSelOperadoraCompetencia::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    if (m_shown)
        return;
    Protegido([this] { formShow(); });
    m_shown = true;
}

void TZQFrmSelOperadoraCompetencia::formShow()
{
    m_descricaoTrimestre = TZQAppInfo().CompetenciaTexto();
    // With the period name "Competência", for example, the title becomes "Selecionar Operadora e
    // Competência". The marks are gone after this, so the replacement works once per dialog.
    setWindowTitle(KVString::Replace(windowTitle(), QStringLiteral("%trimestre%"), m_descricaoTrimestre));
    m_hTMLabel->setText(KVString::Replace(m_hTMLabel->text(), QStringLiteral("%trimestre%"), m_descricaoTrimestre));
    const bool eTrimestre = KVString::Equals(m_descricaoTrimestre, QStringLiteral("Trimestre"));
    m_btnNovo->setText(eTrimestre ? QStringLiteral("&Novo") : QStringLiteral("&Nova"));
    SetImageHeader(QStringLiteral("ZQ_OPSCOMPETENCIA32"));

    // Columns of the grid; the user cannot sort or filter them.
    const std::vector<Coluna> colunas = {
        {"OperadoraID", QStringLiteral("Operadora"), 9, QStringLiteral("#####-#;0; ")},
        {"Trimestre", m_descricaoTrimestre, 11, QStringLiteral("####/##;0; ")},
        {"Nome", QStringLiteral("Nome"), 50, QString()},
        {"CNPJ", QStringLiteral("CNPJ"), 18, QStringLiteral("##.###.###/####-##;0; ")}};
    std::vector<TKVGridColumn> grid;
    for (const Coluna &c : colunas) {
        TKVGridColumn column;
        column.caption = c.label;
        column.fieldName = QLatin1String(c.field);
        if (!c.mask.isEmpty()) {
            column.editor = TKVColumnEditor::Mask;
            column.mask = c.mask;
        }
        grid.push_back(column);
    }
    m_cxGridSelecionarTrimestre->ColumnsModel()->SetColumns(std::move(grid));
    const int charWidth = m_cxGridSelecionarTrimestre->fontMetrics().averageCharWidth();
    // Never narrower than the column's caption; the last column takes what is left.
    QHeaderView *header = m_cxGridSelecionarTrimestre->horizontalHeader();
    // With an average character 7 pixels wide, the operator column asks for 9 * 7 + 8 = 71 pixels,
    // and gets more if its caption needs it.
    for (int i = 0; i < static_cast<int>(colunas.size()); ++i)
        m_cxGridSelecionarTrimestre->setColumnWidth(
            i, std::max(colunas[static_cast<size_t>(i)].width * charWidth + 8, header->sectionSizeHint(i)));
    header->setStretchLastSection(true);

    // The order matters: the combos are filled from the list, the filter reads the combos, and
    // Posicionar searches only the filtered rows. If the limit of 4 hides the current quarter,
    // Posicionar finds nothing and the first row chosen by AplicarFiltro stays focused.
    carregarLista();
    carregarCombos();
    AplicarFiltro();
    Posicionar(Variavel(m_selecao.m_zqtbOperadoraInfo.m_campoOperadoraID),
               Variavel(m_selecao.m_zqtbOperadoraInfo.m_campoCompetenciaID));
    // Enter in the list selects; it does not move to the next control here.
    SetKeyEnter(false);
    m_cxGridSelecionarTrimestre->setFocus();
}

void TZQFrmSelOperadoraCompetencia::carregarLista()
{
    // The shown rows point into the list: they go with it, and the next filter
    // focuses its first row.
    m_visiveis.clear();
    // Removing rows can change the current index, which runs atualizarAcoes and so LinhaAtual.
    // With m_visiveis already empty it finds no row instead of reading a stale index. If Carregar
    // then throws, the grid stays empty and the old m_lista is not reachable through it.
    m_model->removeRows(0, m_model->rowCount());
    m_lista = m_selecao.Carregar();
}

void TZQFrmSelOperadoraCompetencia::carregarCombos()
{
    // Clearing and filling a combo changes its index, and after the first show each change would
    // run AplicarFiltro on a half-filled combo. Callers run the filter themselves once both are
    // complete.
    const QSignalBlocker b1(m_cbxOperadora);
    const QSignalBlocker b2(m_cbxTrimestre);
    m_cbxTrimestre->clear();
    m_cbxTrimestre->addItem(QStringLiteral("Todos"), QString());
    QStringList trimestres;
    for (const TLinha &l : m_lista)
        if (!trimestres.contains(l.Trimestre)) {
            trimestres << l.Trimestre;
            // The formatted period is only the text; the raw value travels as item data, and that
            // is what AplicarFiltro compares with the rows.
            m_cbxTrimestre->addItem(textoPeriodo(l.Trimestre), l.Trimestre);
        }
    m_cbxTrimestre->setCurrentIndex(0);

    m_cbxOperadora->clear();
    m_cbxOperadora->addItem(QStringLiteral("Todos"), QString());
    QStringList operadoras;
    for (const TLinha &l : m_lista)
        if (!operadoras.contains(l.OperadoraID)) {
            operadoras << l.OperadoraID;
            m_cbxOperadora->addItem(QStringLiteral("<") +
                                        KVString::FormatMask(l.OperadoraID, TFormatMask::fmRegistroANS) +
                                        QStringLiteral("> ") + l.Nome,
                                    l.OperadoraID);
        }
    const QString atual = Variavel(m_selecao.m_zqtbOperadoraInfo.m_campoOperadoraID);
    const int i = atual.isEmpty() ? -1 : m_cbxOperadora->findData(atual);
    m_cbxOperadora->setCurrentIndex(i > 0 ? i : 0);
}

// Recomputes m_visiveis from the radio buttons and combos, then rebuilds the grid rows to match.
// It reads m_lista without reloading it, so changes in the database need carregarLista first.
void TZQFrmSelOperadoraCompetencia::AplicarFiltro()
{
    m_cbxTrimestre->setEnabled(m_rbnEspecificar->isChecked());
    // Keep the focused row when it still passes.
    const TLinha *antes = LinhaAtual();
    // The focused quarter is remembered by its two keys and not by its row, because it may sit at
    // another position after filtering. After a reload there is no focused row, both keys are
    // empty and the first row gets the focus.
    const QString opAntes = antes ? antes->OperadoraID : QString();
    const QString triAntes = antes ? antes->Trimestre : QString();

    const QString operadora = m_cbxOperadora->currentIndex() > 0 ? m_cbxOperadora->currentData().toString() : QString();
    // The quarter combo counts only while "Especificar" is checked; a value left in it is ignored
    // under the other options.
    const QString trimestre = m_rbnEspecificar->isChecked() && m_cbxTrimestre->currentIndex() > 0
                                  ? m_cbxTrimestre->currentData().toString()
                                  : QString();
    const int limite = m_rbn4Ultimos->isChecked() ? 4 : m_rbn8Ultimos->isChecked() ? 8 : 0;
    m_visiveis = TZQSelOperadoraCompetencia::Filtrar(m_lista, operadora, trimestre, limite);

    m_model->removeRows(0, m_model->rowCount());
    // Grid row r shows m_lista[m_visiveis[r]]: with m_visiveis holding 2 and 5, row 1 shows the
    // sixth loaded row. LinhaAtual and Posicionar rely on this pairing.
    for (int i : m_visiveis) {
        const TLinha &l = m_lista[static_cast<size_t>(i)];
        QList<QStandardItem *> row;
        for (const QString &v : {l.OperadoraID, l.Nome, l.Trimestre, l.CNPJ}) {
            auto *item = new QStandardItem(v);
            item->setEditable(false);
            row << item;
        }
        m_model->appendRow(row);
    }
    if (!Posicionar(opAntes, triAntes) && m_model->rowCount() > 0)
        m_cxGridSelecionarTrimestre->setCurrentIndex(m_cxGridSelecionarTrimestre->model()->index(0, 0));
    // Called even if the focus did not move, because an empty result must disable "Selecionar" and
    // "Excluir".
    atualizarAcoes();
}

// Starts with no quarter chosen, so all quarters of the selected operator appear until the user
// picks one. The blocker keeps the index reset from filtering too, leaving a single AplicarFiltro
// run.
void TZQFrmSelOperadoraCompetencia::rbnEspecificarClick()
{
    {
        const QSignalBlocker block(m_cbxTrimestre);
        m_cbxTrimestre->setCurrentIndex(0);
    }
    AplicarFiltro();
}

// Returns copies in grid order, so the result stays valid when the list is reloaded.
std::vector<TZQFrmSelOperadoraCompetencia::TLinha> TZQFrmSelOperadoraCompetencia::LinhasVisiveis() const
{
    std::vector<TLinha> out;
    for (int i : m_visiveis)
        out.push_back(m_lista[static_cast<size_t>(i)]);
    return out;
}

// The pointer leads into m_lista and is valid only until carregarLista replaces it; copy the row
// before any reload. Null means that nothing is focused or that the row is outside m_visiveis, as
// happens while the grid is being emptied.
const TZQFrmSelOperadoraCompetencia::TLinha *TZQFrmSelOperadoraCompetencia::LinhaAtual() const
{
    const QModelIndex current = m_cxGridSelecionarTrimestre->currentIndex();
    if (!current.isValid())
        return nullptr;
    const int row = m_cxGridSelecionarTrimestre->SourceRow(current.row());
    if (row < 0 || row >= static_cast<int>(m_visiveis.size()))
        return nullptr;
    return &m_lista[static_cast<size_t>(m_visiveis[static_cast<size_t>(row)])];
}

// Looks for the pair among the filtered rows only. When it is missing, the focus stays where it
// was and the caller decides what to do next.
bool TZQFrmSelOperadoraCompetencia::Posicionar(const QString &operadoraID, const QString &trimestre)
{
    for (int r = 0; r < static_cast<int>(m_visiveis.size()); ++r) {
        const TLinha &l = m_lista[static_cast<size_t>(m_visiveis[static_cast<size_t>(r)])];
        if (l.OperadoraID == operadoraID && l.Trimestre == trimestre) {
            const QModelIndex idx = m_cxGridSelecionarTrimestre->model()->index(r, 0);
            m_cxGridSelecionarTrimestre->setCurrentIndex(idx);
            m_cxGridSelecionarTrimestre->selectRow(r);
            atualizarAcoes();
            return true;
        }
    }
    return false;
}

void TZQFrmSelOperadoraCompetencia::atualizarAcoes()
{
    const bool temLinha = LinhaAtual() != nullptr;
    m_btnOK->setEnabled(temLinha);
    m_btnExcluir->setEnabled(temLinha);
}

// Returns true only after the choice was stored. An exception from Selecionar passes through, so
// callers wrap this in Protegido.
bool TZQFrmSelOperadoraCompetencia::alSelecionarExecute()
{
    const TLinha *atual = LinhaAtual();
    if (!atual) {
        // An empty period name is worded as a quarter, giving "o trimestre."; any other name gives
        // "a competência.".
        const bool eTrimestre = KVString::Equals(m_descricaoTrimestre, QStringLiteral("Trimestre")) ||
                                m_descricaoTrimestre.isEmpty();
        KVWindows::MessageBox(QStringLiteral("Selecione a Operadora e ") +
                                  (eTrimestre ? QStringLiteral("o trimestre.") : QStringLiteral("a competência.")) +
                                  QStringLiteral(" com os quais deseja Trabalhar !"),
                              CaptionAtencao,
                              KVMsg::IconWarning);
        return false;
    }
    m_selecao.Selecionar(*atual);
    return true;
}

void TZQFrmSelOperadoraCompetencia::btnOKClick()
{
    // Stays false when no row is focused or when storing the choice throws, and in both cases the
    // dialog remains open.
    bool ok = false;
    Protegido([this, &ok] { ok = alSelecionarExecute(); });
    if (ok)
        done(KVModalResult::mrOk);
}

// Catches Enter before the grid handles it. Returning true ends the event there, so it reaches
// neither the grid nor the dialog's default button.
bool TZQFrmSelOperadoraCompetencia::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cxGridSelecionarTrimestre && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Protegido([this] { alSelecionarExecute(); });
            return true;
        }
    }
    return TKVfrmDialogWH::eventFilter(watched, event);
}

// Gives Enter the same meaning when the key arrives through the dialog's own key handling while
// the grid has the focus; other keys go to the base class.
bool TZQFrmSelOperadoraCompetencia::FormKeyDown(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_cxGridSelecionarTrimestre->hasFocus()) {
        // Enter stores the choice and keeps the dialog open.
        Protegido([this] { alSelecionarExecute(); });
        return true;
    }
    return TKVfrmDialogWH::FormKeyDown(event);
}

void TZQFrmSelOperadoraCompetencia::alExcluirExecute()
{
    Protegido([this] {
        const TLinha *atual = LinhaAtual();
        if (!atual) {
            KVWindows::MessageBox(QStringLiteral("Não existe nenhum Trimestre/Operadora para Excluir."),
                                  CaptionAtencao,
                                  KVMsg::IconWarning);
            return;
        }
        // A copy, because the pointer leads into m_lista, and the row is still needed while the
        // question is open and for the deletion that follows.
        const TLinha linha = *atual;
        const bool eTrimestre = KVString::Equals(m_descricaoTrimestre, QStringLiteral("Trimestre")) ||
                                m_descricaoTrimestre.isEmpty();
        const QString pergunta = QStringLiteral("Deseja excluir a Operadora / ") +
                                 (eTrimestre ? QStringLiteral("Trimestre.") : QStringLiteral("Competência.")) +
                                 QStringLiteral(" ? ") + QStringLiteral("\r\n\r\n") + QStringLiteral("Nome: ") +
                                 linha.Nome + QStringLiteral("\r\n") + QStringLiteral("Trimestre: ") +
                                 textoPeriodo(linha.Trimestre);
        // A deletion is answered "Não" unless the user says otherwise (Enter keeps the quarter).
        if (KVWindows::MessageBox(pergunta,
                                  QStringLiteral("Excluir"),
                                  KVMsg::IconQuestion | KVMsg::YesNo | KVMsg::DefButton2) != KVMsg::IdYes)
            return;
        // Never set back within one showing.
        if (m_selecao.Excluir(linha))
            m_excluiuAtual = true;
        // Reached whatever Excluir returned, but not when it threw: the grid then keeps its rows.
        // After the reload the first remaining row gets the focus.
        carregarLista();
        AplicarFiltro();
    });
}

// Opens the dialog registered under FFrmNovo and does nothing more unless it closes with OK.
void TZQFrmSelOperadoraCompetencia::btnNovoClick()
{
    Protegido([this] {
        // Freed here, whatever the dialog's own rule on closing.
        const std::unique_ptr<QDialog> dialog = TKVViewRouter::CreateDialog(FFrmNovo);
        if (dialog->exec() != KVModalResult::mrOk)
            return;
        // The list and its filters are built anew (a new operator is in neither yet) and the
        // grid lands on the new quarter, which the new-period dialog made the current one.
        const QString operadora = Variavel(m_selecao.m_zqtbOperadoraInfo.m_campoOperadoraID);
        const QString trimestre = Variavel(m_selecao.m_zqtbOperadoraInfo.m_campoCompetenciaID);
        carregarLista();
        carregarCombos();
        m_cxGridSelecionarTrimestre->clearSelection();
        m_cxGridSelecionarTrimestre->setCurrentIndex(QModelIndex());
        AplicarFiltro();
        if (!Posicionar(operadora, trimestre) && !m_rbnTodos->isChecked()) {
            // Older than the newest quarters the list shows: every quarter is shown.
            m_rbnTodos->setChecked(true);
            // Checking the radio button from code does not emit clicked, so the filter has to be
            // run here.
            AplicarFiltro();
            Posicionar(operadora, trimestre);
        }
        if (!LinhaAtual() && m_model->rowCount() > 0) {
            m_cxGridSelecionarTrimestre->setCurrentIndex(m_cxGridSelecionarTrimestre->model()->index(0, 0));
            m_cxGridSelecionarTrimestre->selectRow(0);
        }
        atualizarAcoes();
    });
}
