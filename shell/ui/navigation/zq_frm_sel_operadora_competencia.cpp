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

namespace {
const QString CaptionAtencao = QStringLiteral("Atenção");

// Database errors end the action with their message; the dialog stays open.
template <class F>
void Protegido(F &&action)
{
    try {
        action();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::IconWarning);
    }
}

QString Variavel(const QString &name)
{
    const TKVApplication *app = TKVApplication::GetInstance();
    return app->HasVar(name) ? app->GetVar(name).toString() : QString();
}

struct Coluna {
    const char *field;
    QString label;
    int width;
    QString mask;
};
} // namespace

TZQFrmSelOperadoraCompetencia::TZQFrmSelOperadoraCompetencia(QWidget *parent) : TKVfrmDialogWH(parent)
{
    // The caller reads m_excluiuAtual after exec() and frees the dialog itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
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
    cbxOperadora = new QComboBox(ClientArea());
    cbxOperadora->setFixedWidth(502);
    filtros->addWidget(cbxOperadora, 0, 1, 1, 6, Qt::AlignLeft);
    filtros->addWidget(new QLabel(QStringLiteral("Trimestre:"), ClientArea()), 1, 0);
    rbn4Ultimos = new QRadioButton(QStringLiteral("Últimos 4"), ClientArea());
    rbn8Ultimos = new QRadioButton(QStringLiteral("Últimos 8"), ClientArea());
    rbnTodos = new QRadioButton(QStringLiteral("Todos"), ClientArea());
    rbnEspecificar = new QRadioButton(QStringLiteral("Especificar"), ClientArea());
    auto *grupo = new QButtonGroup(this);
    int col = 1;
    for (QRadioButton *r : {rbn4Ultimos, rbn8Ultimos, rbnTodos, rbnEspecificar}) {
        grupo->addButton(r);
        filtros->addWidget(r, 1, col++);
    }
    cbxTrimestre = new QComboBox(ClientArea());
    cbxTrimestre->setFixedWidth(90);
    filtros->addWidget(cbxTrimestre, 1, col, Qt::AlignLeft);
    filtros->setColumnStretch(col + 1, 1);
    client->addLayout(filtros);
    rbn4Ultimos->setChecked(true);
    cbxTrimestre->setEnabled(false);

    cxGridSelecionarTrimestre = new TKVGridView(ClientArea());
    KVWindows::SetDefaultGridLayout(cxGridSelecionarTrimestre);
    cxGridSelecionarTrimestre->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridSelecionarTrimestre->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridSelecionarTrimestre->setSortingEnabled(false);
    client->addWidget(cxGridSelecionarTrimestre, 1);
    cxGridSelecionarTrimestre->installEventFilter(this);
    m_model = new QStandardItemModel(this);
    const QStringList nomes = {QStringLiteral("OperadoraID"), QStringLiteral("Nome"), QStringLiteral("Trimestre"),
                               QStringLiteral("CNPJ")};
    m_model->setColumnCount(static_cast<int>(nomes.size()));
    for (int c = 0; c < nomes.size(); ++c) {
        m_model->setHeaderData(c, Qt::Horizontal, nomes.at(c), Qt::DisplayRole);
        m_model->setHeaderData(c, Qt::Horizontal, nomes.at(c), KVGridRoles::FieldNameRole);
    }
    cxGridSelecionarTrimestre->SetDataModel(m_model);
    connect(cxGridSelecionarTrimestre->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { atualizarAcoes(); });

    // "&Novo" and "&Excluir" at the left of the button row; OK selects.
    btnNovo = new QPushButton(QStringLiteral("&Novo"), this);
    btnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btnExcluir->setToolTip(QStringLiteral("Excluir"));
    btnOK->setText(QStringLiteral("&Selecionar"));
    btnOK->setToolTip(QStringLiteral("Selecionar"));
    if (auto *row = qobject_cast<QHBoxLayout *>(pnRight->parentWidget()->layout())) {
        row->insertWidget(0, btnNovo);
        row->insertWidget(1, btnExcluir);
        row->setContentsMargins(8, 0, 8, 0);
    }
    for (QPushButton *b : {btnNovo, btnExcluir}) {
        b->setAutoDefault(false);
        b->setMinimumSize(75, 25);
    }

    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { alExcluirExecute(); });
    connect(rbn4Ultimos, &QRadioButton::clicked, this, [this] { AplicarFiltro(); });
    connect(rbn8Ultimos, &QRadioButton::clicked, this, [this] { AplicarFiltro(); });
    connect(rbnTodos, &QRadioButton::clicked, this, [this] { AplicarFiltro(); });
    connect(rbnEspecificar, &QRadioButton::clicked, this, [this] { rbnEspecificarClick(); });
    connect(cbxOperadora, &QComboBox::currentIndexChanged, this, [this] {
        if (m_shown)
            AplicarFiltro();
    });
    connect(cbxTrimestre, &QComboBox::currentIndexChanged, this, [this] {
        if (m_shown)
            AplicarFiltro();
    });
    connect(cxGridSelecionarTrimestre, &QAbstractItemView::doubleClicked, this, [this] { btnOKClick(); });
    atualizarAcoes();
}

TZQFrmSelOperadoraCompetencia::~TZQFrmSelOperadoraCompetencia() = default;

QString TZQFrmSelOperadoraCompetencia::textoPeriodo(const QString &trimestre) const
{
    return KVString::FormatMask(trimestre, TFormatMask::fmTrimestre);
}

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
    setWindowTitle(KVString::Replace(windowTitle(), QStringLiteral("%trimestre%"), m_descricaoTrimestre));
    HTMLabel->setText(KVString::Replace(HTMLabel->text(), QStringLiteral("%trimestre%"), m_descricaoTrimestre));
    const bool eTrimestre = KVString::Equals(m_descricaoTrimestre, QStringLiteral("Trimestre"));
    btnNovo->setText(eTrimestre ? QStringLiteral("&Novo") : QStringLiteral("&Nova"));
    SetImageHeader(QStringLiteral("ZQ_OPSCOMPETENCIA32"));

    // Columns of the grid; the user cannot sort or filter them.
    const std::vector<Coluna> colunas = {{"OperadoraID", QStringLiteral("Operadora"), 9, QStringLiteral("#####-#;0; ")},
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
    cxGridSelecionarTrimestre->ColumnsModel()->SetColumns(std::move(grid));
    const int charWidth = cxGridSelecionarTrimestre->fontMetrics().averageCharWidth();
    // Never narrower than the column's caption; the last column takes what is left.
    QHeaderView *header = cxGridSelecionarTrimestre->horizontalHeader();
    for (int i = 0; i < static_cast<int>(colunas.size()); ++i)
        cxGridSelecionarTrimestre->setColumnWidth(
            i, std::max(colunas[static_cast<size_t>(i)].width * charWidth + 8, header->sectionSizeHint(i)));
    header->setStretchLastSection(true);

    carregarLista();
    carregarCombos();
    AplicarFiltro();
    Posicionar(Variavel(m_selecao.m_zqtbOperadoraInfo.m_campoOperadoraID),
               Variavel(m_selecao.m_zqtbOperadoraInfo.m_campoCompetenciaID));
    // Enter in the list selects; it does not move to the next control here.
    SetKeyEnter(false);
    cxGridSelecionarTrimestre->setFocus();
}

void TZQFrmSelOperadoraCompetencia::carregarLista()
{
    // The shown rows point into the list: they go with it, and the next filter
    // focuses its first row.
    m_visiveis.clear();
    m_model->removeRows(0, m_model->rowCount());
    m_lista = m_selecao.Carregar();
}

void TZQFrmSelOperadoraCompetencia::carregarCombos()
{
    const QSignalBlocker b1(cbxOperadora);
    const QSignalBlocker b2(cbxTrimestre);
    cbxTrimestre->clear();
    cbxTrimestre->addItem(QStringLiteral("Todos"), QString());
    QStringList trimestres;
    for (const TLinha &l : m_lista)
        if (!trimestres.contains(l.Trimestre)) {
            trimestres << l.Trimestre;
            cbxTrimestre->addItem(textoPeriodo(l.Trimestre), l.Trimestre);
        }
    cbxTrimestre->setCurrentIndex(0);

    cbxOperadora->clear();
    cbxOperadora->addItem(QStringLiteral("Todos"), QString());
    QStringList operadoras;
    for (const TLinha &l : m_lista)
        if (!operadoras.contains(l.OperadoraID)) {
            operadoras << l.OperadoraID;
            cbxOperadora->addItem(QStringLiteral("<") + KVString::FormatMask(l.OperadoraID, TFormatMask::fmRegistroANS) +
                                      QStringLiteral("> ") + l.Nome,
                                  l.OperadoraID);
        }
    const QString atual = Variavel(m_selecao.m_zqtbOperadoraInfo.m_campoOperadoraID);
    const int i = atual.isEmpty() ? -1 : cbxOperadora->findData(atual);
    cbxOperadora->setCurrentIndex(i > 0 ? i : 0);
}

void TZQFrmSelOperadoraCompetencia::AplicarFiltro()
{
    cbxTrimestre->setEnabled(rbnEspecificar->isChecked());
    // Keep the focused row when it still passes.
    const TLinha *antes = LinhaAtual();
    const QString opAntes = antes ? antes->OperadoraID : QString();
    const QString triAntes = antes ? antes->Trimestre : QString();

    const QString operadora = cbxOperadora->currentIndex() > 0 ? cbxOperadora->currentData().toString() : QString();
    const QString trimestre = rbnEspecificar->isChecked() && cbxTrimestre->currentIndex() > 0
                                  ? cbxTrimestre->currentData().toString()
                                  : QString();
    const int limite = rbn4Ultimos->isChecked() ? 4 : rbn8Ultimos->isChecked() ? 8 : 0;
    m_visiveis = TZQSelOperadoraCompetencia::Filtrar(m_lista, operadora, trimestre, limite);

    m_model->removeRows(0, m_model->rowCount());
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
        cxGridSelecionarTrimestre->setCurrentIndex(cxGridSelecionarTrimestre->model()->index(0, 0));
    atualizarAcoes();
}

void TZQFrmSelOperadoraCompetencia::rbnEspecificarClick()
{
    {
        const QSignalBlocker block(cbxTrimestre);
        cbxTrimestre->setCurrentIndex(0);
    }
    AplicarFiltro();
}

std::vector<TZQFrmSelOperadoraCompetencia::TLinha> TZQFrmSelOperadoraCompetencia::LinhasVisiveis() const
{
    std::vector<TLinha> out;
    for (int i : m_visiveis)
        out.push_back(m_lista[static_cast<size_t>(i)]);
    return out;
}

const TZQFrmSelOperadoraCompetencia::TLinha *TZQFrmSelOperadoraCompetencia::LinhaAtual() const
{
    const QModelIndex current = cxGridSelecionarTrimestre->currentIndex();
    if (!current.isValid())
        return nullptr;
    const int row = cxGridSelecionarTrimestre->SourceRow(current.row());
    if (row < 0 || row >= static_cast<int>(m_visiveis.size()))
        return nullptr;
    return &m_lista[static_cast<size_t>(m_visiveis[static_cast<size_t>(row)])];
}

bool TZQFrmSelOperadoraCompetencia::Posicionar(const QString &operadoraID, const QString &trimestre)
{
    for (int r = 0; r < static_cast<int>(m_visiveis.size()); ++r) {
        const TLinha &l = m_lista[static_cast<size_t>(m_visiveis[static_cast<size_t>(r)])];
        if (l.OperadoraID == operadoraID && l.Trimestre == trimestre) {
            const QModelIndex idx = cxGridSelecionarTrimestre->model()->index(r, 0);
            cxGridSelecionarTrimestre->setCurrentIndex(idx);
            cxGridSelecionarTrimestre->selectRow(r);
            atualizarAcoes();
            return true;
        }
    }
    return false;
}

void TZQFrmSelOperadoraCompetencia::atualizarAcoes()
{
    const bool temLinha = LinhaAtual() != nullptr;
    btnOK->setEnabled(temLinha);
    btnExcluir->setEnabled(temLinha);
}

bool TZQFrmSelOperadoraCompetencia::alSelecionarExecute()
{
    const TLinha *atual = LinhaAtual();
    if (!atual) {
        const bool eTrimestre = KVString::Equals(m_descricaoTrimestre, QStringLiteral("Trimestre")) ||
                                m_descricaoTrimestre.isEmpty();
        KVWindows::MessageBox(QStringLiteral("Selecione a Operadora e ") +
                                  (eTrimestre ? QStringLiteral("o trimestre.") : QStringLiteral("a competência.")) +
                                  QStringLiteral(" com os quais deseja Trabalhar !"),
                              CaptionAtencao, KVMsg::IconWarning);
        return false;
    }
    m_selecao.Selecionar(*atual);
    return true;
}

void TZQFrmSelOperadoraCompetencia::btnOKClick()
{
    bool ok = false;
    Protegido([this, &ok] { ok = alSelecionarExecute(); });
    if (ok)
        done(KVModalResult::mrOk);
}

bool TZQFrmSelOperadoraCompetencia::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxGridSelecionarTrimestre && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Protegido([this] { alSelecionarExecute(); });
            return true;
        }
    }
    return TKVfrmDialogWH::eventFilter(watched, event);
}

bool TZQFrmSelOperadoraCompetencia::FormKeyDown(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cxGridSelecionarTrimestre->hasFocus()) {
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
            KVWindows::MessageBox(QStringLiteral("Não existe nenhum Trimestre/Operadora para Excluir."), CaptionAtencao,
                                  KVMsg::IconWarning);
            return;
        }
        const TLinha linha = *atual;
        const bool eTrimestre = KVString::Equals(m_descricaoTrimestre, QStringLiteral("Trimestre")) ||
                                m_descricaoTrimestre.isEmpty();
        const QString pergunta = QStringLiteral("Deseja excluir a Operadora / ") +
                                 (eTrimestre ? QStringLiteral("Trimestre.") : QStringLiteral("Competência.")) +
                                 QStringLiteral(" ? ") + QStringLiteral("\r\n\r\n") + QStringLiteral("Nome: ") +
                                 linha.Nome + QStringLiteral("\r\n") + QStringLiteral("Trimestre: ") +
                                 textoPeriodo(linha.Trimestre);
        if (KVWindows::MessageBox(pergunta, QStringLiteral("Excluir"), KVMsg::IconQuestion | KVMsg::YesNo) !=
            KVMsg::IdYes)
            return;
        // Never set back within one showing.
        if (m_selecao.Excluir(linha))
            m_excluiuAtual = true;
        carregarLista();
        AplicarFiltro();
    });
}

void TZQFrmSelOperadoraCompetencia::btnNovoClick()
{
    Protegido([this] {
        // Freed here, whatever the dialog's own rule on closing.
        const std::unique_ptr<QDialog> dialog = TKVViewRouter::CreateDialog(FFrmNovo);
        if (dialog->exec() != KVModalResult::mrOk)
            return;
        carregarLista();
        cxGridSelecionarTrimestre->clearSelection();
        cxGridSelecionarTrimestre->setCurrentIndex(QModelIndex());
        AplicarFiltro();
        if (m_model->rowCount() > 0) {
            cxGridSelecionarTrimestre->setCurrentIndex(cxGridSelecionarTrimestre->model()->index(0, 0));
            cxGridSelecionarTrimestre->selectRow(0);
        }
        atualizarAcoes();
    });
}
