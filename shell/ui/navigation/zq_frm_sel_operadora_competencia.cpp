#include "shell/ui/navigation/zq_frm_sel_operadora_competencia.h"

#include "framework/data/kv_data.h"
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
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <memory>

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

struct Coluna {
    const char *field;
    QString label;
    int width;
    QString mask;
};
} // namespace

TZQFrmSelOperadoraCompetencia::TZQFrmSelOperadoraCompetencia(QWidget *parent) : TKVfrmDialogWH(parent)
{
    // The caller reads FExcluiuAtual after exec() and frees the dialog itself.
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
    FDescricaoTrimestre = TZQAppInfo().CompetenciaTexto();
    setWindowTitle(KVString::Replace(windowTitle(), QStringLiteral("%trimestre%"), FDescricaoTrimestre));
    HTMLabel->setText(KVString::Replace(HTMLabel->text(), QStringLiteral("%trimestre%"), FDescricaoTrimestre));
    const bool eTrimestre = KVString::Equals(FDescricaoTrimestre, QStringLiteral("Trimestre"));
    btnNovo->setText(eTrimestre ? QStringLiteral("&Novo") : QStringLiteral("&Nova"));
    SetImageHeader(QStringLiteral("ZQ_OPSCOMPETENCIA32"));

    // Columns of the grid; the user cannot sort or filter them.
    const std::vector<Coluna> colunas = {{"OperadoraID", QStringLiteral("Operadora"), 9, QStringLiteral("#####-#;0; ")},
                                         {"Trimestre", FDescricaoTrimestre, 11, QStringLiteral("####/##;0; ")},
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
    for (int i = 0; i < static_cast<int>(colunas.size()); ++i)
        cxGridSelecionarTrimestre->setColumnWidth(i, colunas[static_cast<size_t>(i)].width * charWidth + 8);

    carregarLista();
    carregarCombos();
    AplicarFiltro();
    Posicionar(TKVApplication::GetInstance()->HasVar(FZQTBOperadoraInfo.FCampoOperadoraID)
                   ? TKVApplication::GetInstance()->GetVar(FZQTBOperadoraInfo.FCampoOperadoraID).toString()
                   : QString(),
               TKVApplication::GetInstance()->HasVar(FZQTBOperadoraInfo.FCampoCompetenciaID)
                   ? TKVApplication::GetInstance()->GetVar(FZQTBOperadoraInfo.FCampoCompetenciaID).toString()
                   : QString());
    // Enter in the list selects; it does not move to the next control here.
    SetKeyEnter(false);
    cxGridSelecionarTrimestre->setFocus();
}

void TZQFrmSelOperadoraCompetencia::carregarLista()
{
    const TZQTBOperadoraInfo &info = FZQTBOperadoraInfo;
    // Identifiers come from the product's own table description.
    auto qry = KVData::CreateQuery(QStringLiteral("select ") + info.FCampoOperadoraID + QStringLiteral(" as OperadoraID, ") +
                                       info.FCampoNome + QStringLiteral(" as Nome, ") + info.FCampoCompetenciaID +
                                       QStringLiteral(" as Trimestre, ") + info.FCampoCNPJ +
                                       QStringLiteral(" as cnpj from ") + info.FNomeTabela + QStringLiteral(" order by ") +
                                       info.FCampoOperadoraID + QStringLiteral(" asc, ") + info.FCampoCompetenciaID +
                                       QStringLiteral(" desc"),
                                   false);
    qry->Open(QStringLiteral("consultar as operadoras e trimestres"));
    m_lista.clear();
    for (; !qry->Eof(); qry->Next())
        m_lista.push_back({qry->FieldByName(QStringLiteral("OperadoraID")).toString(),
                           qry->FieldByName(QStringLiteral("Nome")).toString(),
                           qry->FieldByName(QStringLiteral("Trimestre")).toString(),
                           qry->FieldByName(QStringLiteral("cnpj")).toString()});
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
    TKVApplication *app = TKVApplication::GetInstance();
    const QString atual =
        app->HasVar(FZQTBOperadoraInfo.FCampoOperadoraID) ? app->GetVar(FZQTBOperadoraInfo.FCampoOperadoraID).toString()
                                                           : QString();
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
    std::vector<int> passam;
    for (int i = 0; i < static_cast<int>(m_lista.size()); ++i) {
        const TLinha &l = m_lista[static_cast<size_t>(i)];
        if (!operadora.isEmpty() && l.OperadoraID != operadora)
            continue;
        if (!trimestre.isEmpty() && l.Trimestre != trimestre)
            continue;
        passam.push_back(i);
    }
    size_t limite = passam.size();
    if (rbn4Ultimos->isChecked())
        limite = std::min<size_t>(limite, 4);
    else if (rbn8Ultimos->isChecked())
        limite = std::min<size_t>(limite, 8);
    passam.resize(limite);
    m_visiveis = passam;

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
        const bool eTrimestre = KVString::Equals(FDescricaoTrimestre, QStringLiteral("Trimestre")) ||
                                FDescricaoTrimestre.isEmpty();
        KVWindows::MessageBox(QStringLiteral("Selecione a Operadora e ") +
                                  (eTrimestre ? QStringLiteral("o trimestre.") : QStringLiteral("a competência.")) +
                                  QStringLiteral(" com os quais deseja Trabalhar !"),
                              CaptionAtencao, KVMsg::IconWarning);
        return false;
    }
    const TLinha linha = *atual;
    // Opcao first: when it cannot be written the variables keep the choice in force.
    gravarOpcao(linha);
    TKVApplication *app = TKVApplication::GetInstance();
    app->SetVar(FZQTBOperadoraInfo.FCampoOperadoraID, linha.OperadoraID);
    app->SetVar(FZQTBOperadoraInfo.FCampoCompetenciaID, linha.Trimestre);
    return true;
}

void TZQFrmSelOperadoraCompetencia::gravarOpcao(const TLinha &linha)
{
    TKVTransaction tx;
    // Row 1 holds the selection; it is inserted when missing.
    auto conta = KVData::CreateQuery(QStringLiteral("select count(*) as totalregistros from opcao where OpcaoID = 1"), false);
    conta->Open(QStringLiteral("consultar as opções"));
    const bool existe = !conta->Eof() && conta->FieldByName(QStringLiteral("totalregistros")).toInt() > 0;
    conta->Close();
    QString sql = existe ? QStringLiteral("update opcao set %OperadoraID% = :pOperadoraID, %Trimestre% = :pTrimestreID "
                                          "WHERE %OpcaoID% = 1")
                         : QStringLiteral("insert into opcao( %OperadoraID%,%Trimestre%, %OpcaoID%) "
                                          "values(:pOperadoraID,:pTrimestreID,1)");
    sql.replace(QStringLiteral("%OperadoraID%"), FZQTBOperadoraInfo.FCampoOperadoraID);
    sql.replace(QStringLiteral("%Trimestre%"), FZQTBOperadoraInfo.FCampoCompetenciaID);
    sql.replace(QStringLiteral("%OpcaoID%"), QStringLiteral("OpcaoID"));
    auto qry = KVData::CreateQuery();
    qry->SQL = QStringList{sql};
    qry->SetParam(QStringLiteral("pOperadoraID"), linha.OperadoraID);
    qry->SetParam(QStringLiteral("pTrimestreID"), linha.Trimestre);
    qry->ExecSQL(QStringLiteral("gravar a operadora e o trimestre selecionados"));
    tx.Commit();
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
        const bool eTrimestre = KVString::Equals(FDescricaoTrimestre, QStringLiteral("Trimestre")) ||
                                FDescricaoTrimestre.isEmpty();
        const QString pergunta = QStringLiteral("Deseja excluir a Operadora / ") +
                                 (eTrimestre ? QStringLiteral("Trimestre.") : QStringLiteral("Competência.")) +
                                 QStringLiteral(" ? ") + QStringLiteral("\r\n\r\n") + QStringLiteral("Nome: ") +
                                 linha.Nome + QStringLiteral("\r\n") + QStringLiteral("Trimestre: ") +
                                 textoPeriodo(linha.Trimestre);
        if (KVWindows::MessageBox(pergunta, QStringLiteral("Excluir"), KVMsg::IconQuestion | KVMsg::YesNo) !=
            KVMsg::IdYes)
            return;
        {
            // The quarter's rows in the tables that reference it go with it (cascading keys).
            TKVTransaction tx;
            auto qry = KVData::CreateQuery();
            qry->SQL = QStringList{QStringLiteral("delete from ") + FZQTBOperadoraInfo.FNomeTabela +
                                   QStringLiteral(" where ") + FZQTBOperadoraInfo.FCampoOperadoraID +
                                   QStringLiteral(" = :pOperadoraID and ") + FZQTBOperadoraInfo.FCampoCompetenciaID +
                                   QStringLiteral(" = :pTrimestreID")};
            qry->SetParam(QStringLiteral("pOperadoraID"), linha.OperadoraID);
            qry->SetParam(QStringLiteral("pTrimestreID"), linha.Trimestre);
            qry->ExecSQL(QStringLiteral("excluir a operadora e o trimestre"));
            tx.Commit();
        }
        TKVApplication *app = TKVApplication::GetInstance();
        auto var = [app](const QString &name) { return app->HasVar(name) ? app->GetVar(name).toString() : QString(); };
        if (var(FZQTBOperadoraInfo.FCampoOperadoraID) == linha.OperadoraID &&
            var(FZQTBOperadoraInfo.FCampoCompetenciaID) == linha.Trimestre)
            FExcluiuAtual = true;
        carregarLista();
        AplicarFiltro();
    });
}

void TZQFrmSelOperadoraCompetencia::btnNovoClick()
{
    Protegido([this] {
        std::unique_ptr<QWidget> widget(KVViewRegistry::Create(FFrmNovo));
        auto *dialog = qobject_cast<QDialog *>(widget.get());
        if (!dialog)
            throw EKVError(TKVViewRouter::NotFoundMessage(FFrmNovo));
        // Freed here, whatever the dialog's own rule on closing.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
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
