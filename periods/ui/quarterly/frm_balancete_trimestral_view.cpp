/*
 * Drives the trial-balance window: the actions, the group buttons and the grid over
 * TBalanceteGradeModel. Choosing a group runs ConfigurarGrupo, which sets the account actions,
 * loads the rows and selects the first. Including or editing an account asks BalanceteTrimestral
 * which dialog applies, opens it through executar, and on OK reads the rows again and returns to
 * the account. No rows are loaded until the first showEvent; an account asked for earlier waits in
 * m_contaPedida. Auditor mode swaps rows and columns and locks the group buttons.
 */
#include "periods/ui/quarterly/frm_balancete_trimestral_view.h"

#include "entities/model/foltra_lib.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_db_locate.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "periods/balance/foltra_ui.h"
#include "periods/ui/accounts/frm_conta_balancete.h"
#include "periods/ui/accounts/frm_conta_balancete4.h"
#include "periods/ui/accounts/frm_conta_balancete_edita.h"
#include "periods/ui/accounts/frm_conta_balancete_rn322.h"
#include "periods/ui/accounts/frm_cria_conta_ato_cooperativo.h"
#include "periods/ui/accounts/frm_cria_conta_produto.h"
#include "periods/ui/accounts/frm_criar_conta_ato_cooperativo_apos2016.h"
#include "periods/ui/import/zq_frm_importa_balancete.h"
#include "periods/ui/quarterly/balancete_grade_model.h"
#include "periods/ui/quarterly/frm_exportar_balancete.h"
#include "periods/ui/quarterly/frm_restaura_contas_excluidas.h"
#include "periods/ui/quarterly/view_copia_saldo_anterior.h"
#include "reports/controller/foltra_report_controller.h"
#include "reports/reports_services.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;
namespace BT = BalanceteTrimestral;

namespace {

// A variable that was not set gives an empty string, so the status panels and the import wizard
// get blank text instead of an error.
QString varDaViewBT(QLatin1StringView nome)
{
    TKVApplication *app = TKVApplication::GetInstance();
    return app->HasVar(nome) ? app->GetVar(nome).toString() : QString();
}

QLabel *painelBT(const QString &texto, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setContentsMargins(4, 1, 4, 1);
    return l;
}

} // namespace

// Only builds the widgets and connects them. Reading the application variables and the rows is
// left to showEvent, so creating the window does not load the balance.
TFrmBalanceteTrimestralView::TFrmBalanceteTrimestralView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(DiopsViews::TFrmBalanceteTrimestralView);
    setWindowTitle(u"Balancete Trimestral"_s);
    resize(1000, 640);
    // The dialogs opened by this view run through this function, by way of executar(). Replacing
    // it lets a caller answer them without a modal window; the replacement has to return the same
    // result codes as exec().
    Executar = [](QDialog &d) { return d.exec(); };
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Ties an action to a member function. The handlers take no arguments, so the extra lambda
    // swallows the checked flag that triggered carries.
    auto acao = [this](const QString &nome,
                       const QString &texto,
                       const QString &imagem,
                       void (TFrmBalanceteTrimestralView::*f)()) {
        auto *a = KVWidgets::Named(new QAction(KVRes::LoadIcon(imagem), texto, this), nome);
        connect(a, &QAction::triggered, this, [this, f] { (this->*f)(); });
        return a;
    };
    using V = TFrmBalanceteTrimestralView;
    m_alIncluirConta = acao(u"alIncluirConta"_s, u"Incluir Conta"_s, u"KV_RECORDNEW16"_s, &V::alIncluirContaExecute);
    m_alEditarConta = acao(u"alEditarConta"_s, u"Editar Conta"_s, u"KV_RECORDEDIT16"_s, &V::alEditarContaExecute);
    m_alExcluirConta = acao(u"alExcluirConta"_s, u"Excluir Conta"_s, u"KV_DELETE16"_s, &V::alExcluirContaExecute);
    m_alLocalizarConta = acao(u"alLocalizarConta"_s, u"Localizar Conta"_s, u"KV_FIND16"_s, &V::alLocalizarContaExecute);
    m_alImportar = acao(u"alImportar"_s, u"Importar"_s, u"KV_FILEIMPORT16"_s, &V::alImportarExecute);
    m_alExportar = acao(u"alExportar"_s, u"Exportar"_s, u"KV_EXPORTEXCELFILE16"_s, &V::alExportarExecute);
    m_alRestaurarContas = acao(u"alRestaurarContas"_s,
                               u"Restaurar Contas Excluídas"_s,
                               u"KV_DATABASERESTORE16"_s,
                               &V::alRestaurarContasExecute);
    m_alExcluirSemMovimento = acao(
        u"alExcluirSemMovimento"_s, u"Excluir sem Movimento"_s, u"KV_CLEARALL16"_s, &V::alExcluirSemMovimentoExecute);
    m_alRecalcularSaldo = acao(
        u"alRecalcularSaldo"_s, u"Recalcular o Saldos"_s, u"KV_CALCULATOR16"_s, &V::alRecalcularSaldoExecute);
    // Toolbar buttons show the icon text, while the context menu shows the action's full text, so
    // this action reads differently in the two places.
    m_alRecalcularSaldo->setIconText(u"Recalcular Saldos"_s);
    m_alCopiarSaldoAnterior = acao(u"alCopiarSaldoAnterior"_s,
                                   u"Copiar Saldo Anterior"_s,
                                   u"KV_SYNCHRONIZE16"_s,
                                   &V::alCopiarSaldoAnteriorExecute);
    m_alCriarContas = acao(u"alCriarContas"_s, u"Criar Contas Produto"_s, u"KV_FILENEW16"_s, &V::alCriarContasExecute);
    m_alImprimir = acao(u"alImprimir"_s, u"Imprimir"_s, u"KV_PRINT16"_s, &V::alImprimirExecute);
    m_alConfGridAuditor = acao(
        u"alConfGridAuditor"_s, u"Grid Modo Auditor"_s, u"KV_ZOOM16"_s, &V::alConfGridAuditorExecute);

    auto *barras = new QWidget(this);
    auto *linhaBarras = new QHBoxLayout(barras);
    linhaBarras->setContentsMargins(0, 0, 0, 0);
    linhaBarras->setSpacing(0);
    auto barra = [barras, linhaBarras](const QString &nome, std::initializer_list<QAction *> acoes) {
        auto *b = KVWidgets::Named(new QToolBar(barras), nome);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        KVWindows::SetDefaultBarManagerConfigure(b);
        for (QAction *a : acoes)
            b->addAction(a);
        linhaBarras->addWidget(b);
        return b;
    };
    m_barContas = barra(u"barContas"_s,
                        {m_alIncluirConta, m_alEditarConta, m_alExcluirConta, m_alLocalizarConta, m_alImprimir});
    m_barAuditor = barra(u"barAuditor"_s, {m_alConfGridAuditor});
    linhaBarras->addStretch(1);
    root->addWidget(barras);
    m_barOperacoes = KVWidgets::Named(new QToolBar(this), u"barOperacoes"_s);
    m_barOperacoes->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    KVWindows::SetDefaultBarManagerConfigure(m_barOperacoes);
    for (QAction *a : {m_alImportar,
                       m_alRestaurarContas,
                       m_alExcluirSemMovimento,
                       m_alRecalcularSaldo,
                       m_alExportar,
                       m_alCopiarSaldoAnterior,
                       m_alCriarContas})
        m_barOperacoes->addAction(a);
    root->addWidget(m_barOperacoes);

    m_gbGrupos = KVWidgets::Named(new QGroupBox(this), u"gbGrupos"_s);
    auto *linhaGrupos = new QHBoxLayout(m_gbGrupos);
    linhaGrupos->setContentsMargins(8, 2, 8, 2);
    // Each entry holds the address of a member pointer, so the loop can create the button and
    // store it in its member. The object name comes from the caption: "Ativo" gives rdgAtivo, so
    // changing a caption changes the name too.
    const std::pair<QRadioButton **, QString> grupos[] = {{&m_rdgAtivo, u"Ativo"_s},
                                                          {&m_rdgPassivo, u"Passivo"_s},
                                                          {&m_rdgReceita, u"Receita"_s},
                                                          {&m_rdgDespesa, u"Despesa"_s}};
    for (const auto &[botao, texto] : grupos) {
        *botao = new QRadioButton(texto, m_gbGrupos);
        (*botao)->setObjectName(u"rdg"_s + texto);
        linhaGrupos->addWidget(*botao);
        // clicked fires for the user's choice and not for setChecked. Code that checks a button
        // itself, as SelecionarLinha and alConfGridAuditorExecute do, therefore has to call
        // ConfigurarGrupo afterwards; in return, the setChecked below loads nothing during
        // construction.
        connect(*botao, &QRadioButton::clicked, this, [this] { ConfigurarGrupo(); });
    }
    linhaGrupos->addStretch(1);
    m_rdgAtivo->setChecked(true);
    root->addWidget(m_gbGrupos);

    m_cxGrid = KVWidgets::Named(new TKVGridView(this), u"cxGrid"_s);
    m_modelo = new TBalanceteGradeModel(this);
    // The model calls these two only after setData has returned, so a message box may open here
    // without disturbing the grid's editor.
    m_modelo->MostrarRecusa = [this](const QString &t) { recusar(t); };
    m_modelo->MostrarErro = [](const QString &t) { KVWindows::MessageBox(t, u"Erro"_s, KVMsg::IconStop); };
    m_cxGrid->SetDataModel(m_modelo);
    m_cxGrid->setSortingEnabled(false);
    m_cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers only offer an edit; the model's flags decide cell by cell whether an editor
    // opens.
    m_cxGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    m_cxGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pmGrid = KVWidgets::Named(new QMenu(this), u"pmGrid"_s);
    // The menu holds the same action objects as the toolbars, so enabling, hiding or renaming an
    // action shows in both.
    for (QAction *a : {m_alIncluirConta,
                       m_alEditarConta,
                       m_alExcluirConta,
                       m_alLocalizarConta,
                       m_alImportar,
                       m_alExportar,
                       m_alRestaurarContas,
                       m_alExcluirSemMovimento,
                       m_alRecalcularSaldo,
                       m_alCopiarSaldoAnterior,
                       m_alCriarContas,
                       m_alImprimir})
        m_pmGrid->addAction(a);
    // For a scroll area such as this grid the point arrives in viewport coordinates, so the
    // viewport does the mapping; mapping from the grid itself would shift the menu by the headers.
    connect(m_cxGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        m_pmGrid->popup(m_cxGrid->viewport()->mapToGlobal(p));
    });
    // A double click edits the account where the cell takes no value.
    connect(m_cxGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (!(i.flags() & Qt::ItemIsEditable))
            alEditarContaExecute();
    });
    definirColunas();
    root->addWidget(m_cxGrid, 1);

    auto *status = new QWidget(this);
    auto *linhaStatus = new QHBoxLayout(status);
    linhaStatus->setContentsMargins(2, 1, 2, 1);
    m_pnlCor = painelBT(QString(), status);
    m_pnlCor->setObjectName(u"pnlCor"_s);
    m_pnlCor->setFixedWidth(24);
    // The same colour the model paints behind the cells that accept a posting, so the panel serves
    // as the key to the grid.
    TKVUI::SetPanelColor(m_pnlCor, TKVColors::FieldAcceptValueGrid());
    m_lblLegenda = painelBT(TFOLTRALib::GetLegendaAceitaLancamento(), status);
    m_lblLegenda->setObjectName(u"lblLegenda"_s);
    m_lblOrigem = painelBT(QString(), status);
    m_lblOrigem->setObjectName(u"lblOrigem"_s);
    m_lblDigito = painelBT(QString(), status);
    m_lblDigito->setObjectName(u"lblDigito"_s);
    linhaStatus->addWidget(m_pnlCor);
    linhaStatus->addWidget(m_lblLegenda);
    linhaStatus->addWidget(m_lblOrigem);
    linhaStatus->addWidget(m_lblDigito);
    linhaStatus->addStretch(1);
    root->addWidget(status);
}

// Builds the grid's columns from m_gridModoAuditor, so the flag has to be set before the call.
// Columns are tied to the model by field name and not by position, which lets the grid leave out
// ImageEdit.
void TFrmBalanceteTrimestralView::definirColunas()
{
    using M = TBalanceteGradeModel;
    auto coluna = [](int campo, const QString &titulo, int largura, bool numero) {
        TKVGridColumn c;
        c.caption = titulo;
        c.fieldName = M::NomeCampo(campo);
        c.minWidth = largura;
        c.headerAlignment = Qt::AlignCenter;
        c.alignment = numero ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        return c;
    };
    // The place in this list is the section number in the grid: 0 is Dígitos, 1 Conta, 2
    // Descrição. The stretch setting at the end counts on the description staying at 2.
    std::vector<TKVGridColumn> colunas = {coluna(M::cQuantDigitos, u"Dígitos"_s, 55, true),
                                          coluna(M::cConta, u"Conta"_s, 110, false),
                                          coluna(M::cDescricao, u"Descrição"_s, 240, false),
                                          coluna(M::cSaldoAnterior, u"Saldo Inicial"_s, 115, true),
                                          coluna(M::cDebito, u"Débito"_s, 115, true),
                                          coluna(M::cCredito, u"Crédito"_s, 115, true),
                                          coluna(M::cSaldoFinal, u"Saldo Final"_s, 115, true)};
    if (m_gridModoAuditor) {
        colunas.push_back(coluna(M::cModalidade, u"Modalidade"_s, 80, false));
        colunas.push_back(coluna(M::cCobertura, u"Cobertura"_s, 80, false));
        colunas.push_back(coluna(M::cSegmentacao, u"Segmentação"_s, 100, false));
    }
    m_cxGrid->ColumnsModel()->SetColumns(colunas);
    m_cxGrid->ApplyColumns();
    QHeaderView *cabecalho = m_cxGrid->horizontalHeader();
    cabecalho->setStretchLastSection(false);
    // Every section is first made resizable with its minimum as the starting width. The stretch
    // for the description has to follow this loop, which would otherwise set it back to
    // Interactive.
    for (int i = 0; i < int(colunas.size()); ++i) {
        cabecalho->setSectionResizeMode(i, QHeaderView::Interactive);
        m_cxGrid->setColumnWidth(i, colunas.at(size_t(i)).minWidth);
    }
    // The description takes the width left.
    cabecalho->setSectionResizeMode(2, QHeaderView::Stretch);
}

void TFrmBalanceteTrimestralView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_mostrado)
        return;
    // Set before the rest because SelecionarLinha tests it: with the flag still false it would
    // only store the account again instead of selecting it.
    m_mostrado = true;
    m_lblOrigem->setText(varDaViewBT(KVAppVars::OrigemBalancete));
    m_lblDigito->setText(varDaViewBT(KVAppVars::DigitoBalancete));
    // Both sides are text, which compares correctly as long as the quarter has the same six-digit
    // form: "201504" is less than "201601", so the action shows, while "201601" itself hides it.
    m_alEditarConta->setVisible(BT::Trimestre() < u"201601"_s);
    ConfigurarGrupo();
    if (!m_contaPedida.isEmpty())
        SelecionarLinha(std::exchange(m_contaPedida, QString()));
}

TGrupoBalancete TFrmBalanceteTrimestralView::GrupoSelecionado() const
{
    if (m_rdgAtivo->isChecked())
        return TGrupoBalancete::Ativo;
    if (m_rdgPassivo->isChecked())
        return TGrupoBalancete::Passivo;
    if (m_rdgReceita->isChecked())
        return TGrupoBalancete::Receita;
    if (m_rdgDespesa->isChecked())
        return TGrupoBalancete::Despesa;
    return TGrupoBalancete::Nenhum;
}

// The grid row is translated to a model row first. With no current cell, or a row outside the
// list, the result is an empty string, which callers have to expect.
QString TFrmBalanceteTrimestralView::ContaSelecionada() const
{
    const int row = m_cxGrid->SourceRow(m_cxGrid->currentIndex().row());
    return row >= 0 && row < m_modelo->Linhas() ? m_modelo->Linha(row).Conta : QString();
}

// An account that is not in the list, or an empty one, selects the first row; callers pass an
// empty string for just that. With no rows at all nothing happens.
void TFrmBalanceteTrimestralView::SelecionarConta(const QString &conta)
{
    int row = m_modelo->LinhaDaConta(conta);
    if (row < 0)
        row = 0;
    if (row >= m_modelo->Linhas())
        return;
    const QModelIndex i = m_cxGrid->model()->index(row, 1);
    m_cxGrid->setCurrentIndex(i);
    m_cxGrid->scrollTo(i);
}

// The first character decides: an account starting with 5 gives the "Despesa" button. Empty text
// and any other first character give null, which SelecionarLinha takes as a refusal.
QRadioButton *TFrmBalanceteTrimestralView::botaoDoGrupo(const QString &conta) const
{
    // The groups as the model loads them: 1, 2, 3, and 4 to 7 under "Despesa".
    switch (conta.isEmpty() ? '\0' : conta.at(0).toLatin1()) {
    case '1':
        return m_rdgAtivo;
    case '2':
        return m_rdgPassivo;
    case '3':
        return m_rdgReceita;
    case '4':
    case '5':
    case '6':
    case '7':
        return m_rdgDespesa;
    default:
        return nullptr;
    }
}

bool TFrmBalanceteTrimestralView::SelecionarLinha(const QString &chave)
{
    const QString conta = chave.trimmed();
    QRadioButton *grupo = botaoDoGrupo(conta);
    if (!grupo)
        return false;
    // Before the first showing there are no rows to search, so the account is only remembered. The
    // true returned here means accepted, not found: a missing account shows up later as the first
    // row staying selected.
    if (!m_mostrado) {
        m_contaPedida = conta;
        return true;
    }
    // Rows are loaded for one group at a time, so the account's group has to be brought in before
    // the search. Nothing is reloaded when that group is already checked.
    if (!grupo->isChecked()) {
        grupo->setChecked(true);
        ConfigurarGrupo();
    }
    const int row = m_modelo->LinhaDaConta(conta);
    if (row < 0)
        return false;
    SelecionarConta(conta);
    return true;
}

// A failed read ends in a message box here, so callers do not see the exception and carry on with
// their next step.
void TFrmBalanceteTrimestralView::CarregarBalancete()
{
    try {
        m_modelo->Carregar(GrupoSelecionado());
    } catch (const std::exception &e) {
        erro(e);
    }
}

// Brings everything that depends on the group up to date: the caption for creating accounts, the
// three account actions, then the rows. The selection comes last because it searches the rows just
// loaded.
void TFrmBalanceteTrimestralView::ConfigurarGrupo()
{
    m_alCriarContas->setText(BT::CaptionCriarContas());
    m_alCriarContas->setToolTip(m_alCriarContas->text());
    const bool habilitadas = BT::AcoesDeContaHabilitadas(GrupoSelecionado());
    for (QAction *a : {m_alIncluirConta, m_alEditarConta, m_alExcluirConta})
        a->setEnabled(habilitadas);
    CarregarBalancete();
    SelecionarConta(QString());
}

void TFrmBalanceteTrimestralView::recusar(const QString &texto) { KVWindows::AlertBox(texto); }

void TFrmBalanceteTrimestralView::erro(const std::exception &e)
{
    KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
}

int TFrmBalanceteTrimestralView::executar(QDialog &d) { return Executar(d); }

// The reload has to come before the selection, since an account just created or renumbered is not
// yet among the old rows. If it belongs to a group not on show, the first row is selected.
void TFrmBalanceteTrimestralView::aposDialogoDeConta(const QString &conta)
{
    CarregarBalancete();
    SelecionarConta(conta);
    m_cxGrid->setFocus();
}

void TFrmBalanceteTrimestralView::ManterContaAtoCooperativo(const QString &acao,
                                                            const QString &conta,
                                                            const QString &descricao)
{
    TFrmContaBalanceteRN322 d(this);
    d.Iniciar(acao, conta, descricao);
    if (executar(d) == KVModalResult::mrOk)
        aposDialogoDeConta(d.Registro().id_conta_completa());
}

// Shared frame for including and editing. The function passed in returns true once it has dealt
// with a dialog, whether the user confirmed or cancelled; false means none was opened, and the
// text it left in recusa is shown. An empty text ends silently, and an exception becomes the error
// box.
void TFrmBalanceteTrimestralView::dialogoDeConta(const std::function<bool(QString &recusa)> &abrir)
{
    QString recusa;
    try {
        if (abrir(recusa))
            return;
    } catch (const std::exception &e) {
        erro(e);
        return;
    }
    if (!recusa.isEmpty())
        recusar(recusa);
}

void TFrmBalanceteTrimestralView::alIncluirContaExecute()
{
    const int row = m_cxGrid->SourceRow(m_cxGrid->currentIndex().row());
    const QString conta = ContaSelecionada();
    // Capturing by reference is fine here because dialogoDeConta runs the function before it
    // returns and does not keep it.
    dialogoDeConta([&](QString &recusa) {
        switch (BT::DialogoIncluir(conta, recusa)) {
        case TDialogoConta::Incluir4: {
            TFrmContaBalancete4 d(this);
            d.SetFID_Conta(conta);
            // The new account's number is read from the dialog's record, so this has to happen
            // while d still exists.
            if (executar(d) == KVModalResult::mrOk)
                aposDialogoDeConta(d.Registro().Conta());
            return true;
        }
        case TDialogoConta::Incluir: {
            TFrmContaBalancete d(this);
            d.SetFID_conta(conta);
            if (executar(d) == KVModalResult::mrOk)
                aposDialogoDeConta(d.Registro().id_conta_completa());
            return true;
        }
        case TDialogoConta::IncluirRN322:
            // Linha needs a valid row, so with nothing selected the dialog starts with an empty
            // description.
            ManterContaAtoCooperativo(u"I"_s, conta, row >= 0 ? m_modelo->Linha(row).Descricao : QString());
            return true;
        default:
            return false;
        }
    });
}

void TFrmBalanceteTrimestralView::alEditarContaExecute()
{
    // A double click in the grid calls this method directly, past the action, so the disabled
    // state has to be tested here as well.
    if (!m_alEditarConta->isEnabled())
        return;
    const int row = m_cxGrid->SourceRow(m_cxGrid->currentIndex().row());
    const QString conta = ContaSelecionada();
    const QString descricao = row >= 0 ? m_modelo->Linha(row).Descricao : QString();
    dialogoDeConta([&](QString &recusa) {
        switch (BT::DialogoEditar(conta, recusa)) {
        case TDialogoConta::Editar: {
            TfrmContaBalanceteEdita d(this);
            d.SetConta(conta, descricao);
            if (executar(d) == KVModalResult::mrOk)
                aposDialogoDeConta(d.Registro().NovaConta());
            // Gives the focus back to the grid after a cancel too; after an OK it was already set.
            m_cxGrid->setFocus();
            return true;
        }
        case TDialogoConta::EditarRN322:
            ManterContaAtoCooperativo(u"E"_s, conta, descricao);
            return true;
        default:
            return false;
        }
    });
}

// Works in two stages: PrepararExclusao yields either a refusal or the question to ask, and
// Excluir runs only after a Yes. Every path after the question except a No ends with the focus
// back in the grid.
void TFrmBalanceteTrimestralView::alExcluirContaExecute()
{
    const QString conta = ContaSelecionada();
    if (conta.isEmpty())
        return;
    try {
        const BT::TExclusao e = BT::PrepararExclusao(conta);
        if (!e.Recusa.isEmpty()) {
            recusar(e.Recusa);
            return;
        }
        if (KVWindows::MessageBox(e.Pergunta, u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
            return;
        // Remembered before the reload, so the selection can stay at the same place. Deleting the
        // last of 10 rows, row 9, leaves 9 rows, and qMin(9, 8) selects row 8, the new last one.
        const int row = m_cxGrid->currentIndex().row();
        BT::Excluir(conta);
        CarregarBalancete();
        if (m_modelo->Linhas() > 0)
            SelecionarConta(m_modelo->Linha(qMin(row, m_modelo->Linhas() - 1)).Conta);
    } catch (const std::exception &ex) {
        erro(ex);
    }
    m_cxGrid->setFocus();
}

void TFrmBalanceteTrimestralView::alLocalizarContaExecute()
{
    TKVFrmDBLocate d(this);
    d.SetDataView(m_cxGrid);
    // Has to match the model's field name for the account column, the one NomeCampo gives for
    // cConta, so the search starts on that column.
    d.DefaultFieldLocate = u"id_conta"_s;
    executar(d);
    m_cxGrid->setFocus();
}

void TFrmBalanceteTrimestralView::alImportarExecute()
{
    try {
        TZQFrmImportaBalancete wizard(this);
        wizard.RazaoSocial = varDaViewBT(KVAppVars::NomeOperadora);
        wizard.CNPJ = varDaViewBT(KVAppVars::CnpjOperadora);
        wizard.OperadoraID = QuadroValor::OperadoraAtual();
        wizard.Trimestre = BT::Trimestre();
        // The stored options fill the wizard before it opens, and the same three values are taken
        // back from it afterwards, since the user may have changed them there.
        const BT::TOpcoesImportacao opcoes = BT::LerOpcoesImportacao();
        wizard.NaoValidar7oDig = opcoes.NaoValidar7oDig;
        wizard.BalanceteZeroEsq = opcoes.BalanceteZeroEsq;
        wizard.SetNomeArquivo(opcoes.NomeArquivo);
        const bool importou = executar(wizard) == QDialog::Accepted;
        // Runs after a cancel too, with importou false, so AposImportacao must tell the two cases
        // apart. The origin label and the rows are refreshed only after a finished import.
        BT::AposImportacao(importou, {wizard.NaoValidar7oDig, wizard.BalanceteZeroEsq, wizard.NomeArquivo()});
        if (importou) {
            m_lblOrigem->setText(varDaViewBT(KVAppVars::OrigemBalancete));
            CarregarBalancete();
        }
    } catch (const std::exception &e) {
        erro(e);
    }
}

void TFrmBalanceteTrimestralView::alExportarExecute()
{
    TFrmExportarBalancete d(this);
    executar(d);
}

void TFrmBalanceteTrimestralView::alRestaurarContasExecute()
{
    TFrmRestauraContasExcluidas d(this);
    if (executar(d) == KVModalResult::mrOk)
        CarregarBalancete();
}

void TFrmBalanceteTrimestralView::alExcluirSemMovimentoExecute()
{
    if (KVWindows::MessageBox(
            u"Esta opção irá excluir todas as contas sem movimento (valores zerados) do balancete. "
            u"Este processo pode ser demorado em virtude das verificações por nível de contas.\r\n\r\n"
            u"Confirma ?"_s,
            u"Exclui sem movimento"_s,
            KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    // Read before the operation because the reload resets the grid. If the selected account is one
    // of those removed, SelecionarConta falls back to the first row.
    const QString conta = ContaSelecionada();
    TFOLTRAUI::ExcluirContaSemMovimento(QuadroValor::OperadoraAtual(), BT::Trimestre(), true);
    CarregarBalancete();
    SelecionarConta(conta);
}

void TFrmBalanceteTrimestralView::alRecalcularSaldoExecute()
{
    if (KVWindows::MessageBox(u"Esta rotina irá recalcular o Saldo das Contas."_s + u"\r\n\r\n"_s +
                                  u"É aconselhável remover as contas sem movimento, para que "_s + u"\r\n"_s +
                                  u"o processo de Recálculo não se torne demasiadamente demorado "_s + u"\r\n\r\n"_s +
                                  u"Confirma ?"_s,
                              u"Recalcular Saldos"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    // Taken before the reload, which would lose the current row, so the user returns to the same
    // account with its new balances.
    const QString conta = ContaSelecionada();
    TFOLTRAUI::RecalcularSaldo(QuadroValor::OperadoraAtual(), BT::Trimestre());
    CarregarBalancete();
    SelecionarConta(conta);
}

void TFrmBalanceteTrimestralView::alCopiarSaldoAnteriorExecute()
{
    // Read before the dialog opens; it is used only after an OK, when the rows are loaded again.
    const QString conta = ContaSelecionada();
    TViewCopiaSaldoAnterior d(this);
    if (executar(d) == KVModalResult::mrOk) {
        CarregarBalancete();
        SelecionarConta(conta);
    }
}

void TFrmBalanceteTrimestralView::alCriarContasExecute()
{
    try {
        // The dialogs come one after another in the order given, and cancelling one does not stop
        // the next. The warning entry is different: it shows its text and leaves the method, so
        // entries after it are not reached.
        for (TDialogoCriacao dialogo : BT::DialogosCriacao()) {
            // Starts as cancelled for every entry, so the reload below depends on an OK from that
            // entry's own dialog.
            int resultado = KVModalResult::mrCancel;
            switch (dialogo) {
            case TDialogoCriacao::Produto: {
                TFrmCriaContaProduto d(this);
                resultado = executar(d);
                break;
            }
            case TDialogoCriacao::AvisoNaoCooperativa:
                recusar(u"A criação de contas de Atos Cooperativos, é somente para Cooperativas."_s);
                return;
            case TDialogoCriacao::AtoCooperativo: {
                TFrmCriaContaAtoCooperativo d(this);
                resultado = executar(d);
                break;
            }
            case TDialogoCriacao::AtoCooperativoApos2016: {
                TFrmCriarContaAtoCooperativoApos2016 d(this);
                resultado = executar(d);
                break;
            }
            }
            // Reloading inside the loop shows the accounts of one dialog in the grid before the
            // next one opens.
            if (resultado == KVModalResult::mrOk)
                CarregarBalancete();
        }
    } catch (const std::exception &e) {
        erro(e);
    }
}

void TFrmBalanceteTrimestralView::alImprimirExecute()
{
    try {
        // The report is started through a function looked up in the service registry, with the
        // report given as a number. A failure in the lookup or the call ends in a warning titled
        // like this window.
        KVServiceRegistry::Get(ReportsServices::ReportControllerExecute)(int(TReportName::rptnBalancete));
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::IconWarning);
    }
}

void TFrmBalanceteTrimestralView::alConfGridAuditorExecute()
{
    // Flipped first, because the caption, the group box and definirColunas below all read the new
    // value. The caption names the mode the next click leads to, not the current one.
    m_gridModoAuditor = !m_gridModoAuditor;
    m_alConfGridAuditor->setText(m_gridModoAuditor ? u"Grid Normal"_s : u"Grid Modo Auditor"_s);
    // The auditor rows are not loaded by group, so the group buttons are locked while they are
    // shown.
    m_gbGrupos->setEnabled(!m_gridModoAuditor);
    definirColunas();
    if (m_gridModoAuditor) {
        try {
            m_modelo->CarregarAuditor();
        } catch (const std::exception &e) {
            erro(e);
        }
        // Has to follow the load, since the widths are fitted to the contents.
        m_cxGrid->BestFitColumns();
        SelecionarConta(QString());
        return;
    }
    // Going back always starts at "Ativo", whatever group was shown before. Checking the button
    // loads nothing by itself, hence the call that follows, which also takes the model out of
    // auditor mode.
    m_rdgAtivo->setChecked(true);
    ConfigurarGrupo();
}
