/*
 * Shows one account group of a monthly period in an editable grid and runs the balance operations
 * behind its actions. The constructor builds actions, radio buttons, grid and model; FirstShow
 * then loads the first group, and the radio buttons switch groups through MostrarGrupo. Operations
 * handed to executar have their errors shown there, and after a change recarregar reads the group
 * again and puts the cursor on a given account or on the first row. The period in m_id is read
 * once, at construction, and is the one the model and the edition objects work on.
 */
#include "monthly/ui/balance/balancete_mensal_view.h"

#include "entities/model/foltra_lib.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_db_locate.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "monthly/balance/balancete_mensal_edicao.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/ui/balance/balancete_mensal_grade_model.h"
#include "monthly/ui/balance/balancete_mensal_incluir_conta_view.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

void atencaoBalanceteMensal(const QString &texto) { KVWindows::MessageBox(texto, u"Atenção"_s, KVMsg::IconWarning); }

} // namespace

TBalanceteMensalView::TBalanceteMensalView(QWidget *parent)
    : TKVfrmForm(parent), m_id(TCompetenciaMensalDAO::CompetenciaAtual())
{
    KVWidgets::Identify(this, u"TBalanceteMensalView"_s, u"Balancete Mensal"_s, {1000, 600});
    // The grid takes Enter and the arrows.
    SetKeyEnter(false);
    SetKeyArrow(false);
    QVBoxLayout *root = QuadroGradeView::Raiz(this);

    QAction *incluir = acao(
        u"actIncluirConta"_s, u"Incluir Conta"_s, u"KV_RECORDNEW16"_s, QString(), &TBalanceteMensalView::IncluirConta);
    QAction *excluir = acao(
        u"actExcluirConta"_s, u"Excluir Conta"_s, u"KV_DELETE16"_s, QString(), &TBalanceteMensalView::ExcluirConta);
    QAction *localizar = acao(u"actLocalizarConta"_s,
                              u"Localizar Conta"_s,
                              u"KV_FIND16"_s,
                              u"Localizar"_s,
                              &TBalanceteMensalView::LocalizarConta);
    localizar->setShortcut(QKeySequence(u"Ctrl+L"_s));
    QAction *imprimir = acao(
        u"actImprimir"_s, u"Imprimir"_s, u"KV_PRINT16"_s, QString(), &TBalanceteMensalView::Imprimir);
    imprimir->setShortcut(QKeySequence(u"Ctrl+P"_s));
    QAction *importar = acao(u"actImportar"_s,
                             u"Importar"_s,
                             u"KV_FILEIMPORT16"_s,
                             u"Importar|Importa as informações do Balancete a partir de um<br>arquivo texto formatado "
                             "(.CSV). Todos os grupos<br>(Ativo, Passivo, Receita e Despesa) deverão constar<br>no "
                             "arquivo."_s,
                             &TBalanceteMensalView::Importar);
    QAction *restaurar = acao(u"actRestaurarContasExcluidas"_s,
                              u"Restaurar Contas Excluídas"_s,
                              u"KV_DATABASERESTORE16"_s,
                              u"Restaurar|Restaura as contas padrões de todos os grupos<br>(Ativo, Passivo, Receita, "
                              "Despesa) que foram<br>excluídas através da opção exluir sem movimento,<br>permitindo "
                              "lançamento e/ou alterações de saldos<br>entre as contas."_s,
                              &TBalanceteMensalView::RestaurarContasExcluidas);
    QAction *semMovimento = acao(
        u"actExcluirSemMovimento"_s,
        u"Excluir sem Movimento"_s,
        u"KV_CLEARALL16"_s,
        u"Excluir sem Movimento|Exclui as contas padrões de todos os grupos<br>(Ativo, "
        "Passivo, Receita, Despesa) que não<br>tiveram movimentação de saldos na Competência"_s,
        &TBalanceteMensalView::ExcluirSemMovimento);
    QAction *recalcular = acao(u"actRecalcularSaldos"_s,
                               u"Recalcular o Saldos"_s,
                               u"KV_CALCULATOR16"_s,
                               u"Recalcular Saldo|Recalcula o saldo do BALANCETE<br>corrigindo possíveis "
                               "inconsistências<br>durante o processo de digitação manual"_s,
                               &TBalanceteMensalView::RecalcularSaldos);
    QAction *exportar = acao(u"actExportar"_s,
                             u"Exportar"_s,
                             u"KV_EXPORTEXCELFILE16"_s,
                             u"Exportar|Exporta o Balancete em um dos formatos<br>disponíveis, permitindo o seu envio "
                             "ou<br>manuseio. Se desejar gerar em PDF use o<br>Relatório de Demonstrativo da "
                             "Competência"_s,
                             &TBalanceteMensalView::Exportar);
    QAction *copiar = acao(u"actCopiarSaldoAnterior"_s,
                           u"Copiar Saldo Anterior"_s,
                           u"KV_SYNCHRONIZE16"_s,
                           u"Copiar Saldo Anterior|Copia o saldo final das contas da Competência<br>anterior, "
                           "facilitando a recomposição/correção<br>dos valores quando de retificações de "
                           "Competências<br>passadas"_s,
                           &TBalanceteMensalView::CopiarSaldoAnterior);
    QAction *atos = acao(u"actCriarContasAtoCooperativo"_s,
                         u"Criar Contas Ato Cooperativos"_s,
                         u"KV_RUN16"_s,
                         QString(),
                         &TBalanceteMensalView::CriarContasAtoCooperativo);

    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(6, 4, 6, 4);
    m_rbAtivo = KVWidgets::Named(new QRadioButton(u"Ativo"_s, this), u"rbAtivo"_s);
    m_rbPassivo = KVWidgets::Named(new QRadioButton(u"Passivo"_s, this), u"rbPassivo"_s);
    m_rbReceita = KVWidgets::Named(new QRadioButton(u"Receita"_s, this), u"rbReceita"_s);
    m_rbDespesa = KVWidgets::Named(new QRadioButton(u"Despesa"_s, this), u"rbDespesa"_s);
    m_rbAtivo->setChecked(true);
    // The order must be that of TGrupo, because the index is cast to it: button 3, Despesa,
    // becomes TGrupo value 3.
    const QList<QRadioButton *> grupos{m_rbAtivo, m_rbPassivo, m_rbReceita, m_rbDespesa};
    for (int i = 0; i < grupos.size(); ++i) {
        topo->addWidget(grupos[i]);
        // setChecked does not emit clicked, so checking Ativo in code loads nothing; that matters
        // here, as m_modelo is created further down.
        connect(grupos[i], &QRadioButton::clicked, this, [this, i] { MostrarGrupo(static_cast<TGrupo>(i)); });
    }
    topo->addStretch(1);
    m_barConta = QuadroGradeView::BarraDeFerramentas(this, {incluir, excluir, localizar, imprimir});
    m_barConta->setObjectName(u"barConta"_s);
    topo->addWidget(m_barConta);
    root->addLayout(topo);
    m_barBalancete = QuadroGradeView::BarraDeFerramentas(
        this, {importar, restaurar, semMovimento, recalcular, exportar, copiar, atos});
    m_barBalancete->setObjectName(u"barBalancete"_s);
    m_barBalancete->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The tool-bar button has a shorter caption than the action.
    for (QAction *a : m_barBalancete->actions())
        if (a == recalcular)
            if (QWidget *b = m_barBalancete->widgetForAction(a))
                if (auto *botao = qobject_cast<QAbstractButton *>(b))
                    botao->setText(u"Recalcular Saldos"_s);
    root->addWidget(m_barBalancete);

    // An action can stand only once in a widget's action list, so each separator is a new one,
    // owned by the window.
    const auto separador = [this] {
        auto *a = new QAction(this);
        a->setSeparator(true);
        return a;
    };
    // The grid gets its own shorter captions for these two operations, while the tool bar keeps
    // the originals.
    QAction *menuRecalcular = KVWindows::MirrorAction(recalcular, u"Recalcular"_s, this);
    QAction *menuAtos = KVWindows::MirrorAction(atos, u"Criar Contas"_s, this);
    m_cxGrid = QuadroGradeView::Grade(this,
                                      u"cxGridBalanceteMensal"_s,
                                      false,
                                      {incluir,
                                       excluir,
                                       localizar,
                                       separador(),
                                       importar,
                                       exportar,
                                       separador(),
                                       restaurar,
                                       semMovimento,
                                       menuRecalcular,
                                       separador(),
                                       copiar,
                                       menuAtos,
                                       separador(),
                                       imprimir});
    m_cxGrid->setObjectName(u"cxGrid"_s);
    // Has no rows until FirstShow calls MostrarGrupo, so nothing is read from the balance while
    // the window is being built.
    m_modelo = new TBalanceteMensalGradeModel(m_id, this);
    m_cxGrid->SetDataModel(m_modelo);
    // The order counts, as other code uses column numbers: 0 is centred, 1 (conta) takes the
    // cursor after a reload, 2 (descricao) stretches, and 3 to 6, the amounts, are hidden while an
    // account is searched for.
    QuadroGradeView::DefinirColunas(m_cxGrid,
                                    {{u"quantidade_digito"_s, u"Dígitos"_s, false, 52},
                                     {u"conta"_s, u"Conta"_s, false, 110},
                                     {u"descricao"_s, u"Descrição"_s, false, 330},
                                     {u"saldo_inicial"_s, u"Saldo Inicial"_s, true, 125},
                                     {u"debito"_s, u"Débito"_s, true, 125},
                                     {u"credito"_s, u"Crédito"_s, true, 125},
                                     {u"saldo_final"_s, u"Saldo Final"_s, true, 125}});
    TKVGridColumnsModel *colunas = m_cxGrid->ColumnsModel();
    for (int c = 0; c < colunas->columnCount(); ++c)
        colunas->Column(c).headerAlignment = Qt::AlignCenter;
    colunas->Column(0).alignment = Qt::AlignCenter;
    // Every column at its width and the description taking what is left, so that the
    // amounts, Saldo Final the last, stay in view on a 1280-pixel screen.
    QHeaderView *cabecalho = m_cxGrid->horizontalHeader();
    // Otherwise the last section would stretch whatever its resize mode, and Saldo Final would
    // compete with the description for the free width.
    cabecalho->setStretchLastSection(false);
    for (int c = 0; c < colunas->columnCount(); ++c) {
        cabecalho->setSectionResizeMode(c, QHeaderView::Interactive);
        m_cxGrid->setColumnWidth(c, colunas->Column(c).minWidth);
    }
    // Must come after the loop, which sets every column to Interactive, this one included.
    cabecalho->setSectionResizeMode(2, QHeaderView::Stretch);
    QuadroGradeView::ProximaLinhaNoEnter(m_cxGrid);
    // Texts of refused amounts, such as those Gravar throws, arrive through this signal and are
    // shown as a warning.
    connect(m_modelo, &TQuadroGradeModel::FalhaAoGravar, this, [](const QString &m) { atencaoBalanceteMensal(m); });
    root->addWidget(m_cxGrid, 1);

    auto *status = new QHBoxLayout;
    QLabel *painel = nullptr;
    QLabel *legenda = nullptr;
    // No origin nor digit count: those the quarterly window sets belong to its quarter,
    // and a monthly period keeps none of its own.
    status->addWidget(QuadroGradeView::BarraDeStatus(this, &painel, &legenda), 1);
    root->addLayout(status);
}

// Builds one action and registers it under its name. The hint has the form "short|long": the part
// before the bar becomes the tool tip and the rest the status tip, its <br> marks turned into line
// breaks. "Localizar" alone gives that tool tip and an empty status tip; an empty hint makes the
// caption the tool tip.
QAction *TBalanceteMensalView::acao(const QString &name,
                                    const QString &caption,
                                    const QString &icone,
                                    const QString &hint,
                                    void (TBalanceteMensalView::*slot)())
{
    auto *a = KVWidgets::Named(new QAction(KVRes::LoadIcon(icone), caption, this), name);
    const QString curto = hint.section(u'|', 0, 0);
    a->setToolTip(curto.isEmpty() ? caption : curto);
    a->setStatusTip(hint.section(u'|', 1).replace(u"<br>"_s, u"\n"_s));
    // Ctrl+L and Ctrl+P then work only while the focus is in this window or one of its children.
    // The action must also belong to the widget, hence addAction.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, slot);
    // MostrarGrupo fetches two actions from this map and uses them without a null test, so their
    // names must stay the same in both places.
    m_acoes.insert(name, a);
    return a;
}

void TBalanceteMensalView::FirstShow()
{
    m_rbAtivo->setChecked(true);
    // Checking the button emits no clicked, so the group is loaded explicitly; going through
    // executar, a failed read shows an error.
    executar([this] { MostrarGrupo(Ativo); });
}

void TBalanceteMensalView::MostrarGrupo(TGrupo grupo)
{
    // First and last leading digit of each group, indexed by TGrupo, so both tables must follow
    // the order of the enum. Ativo reads only accounts beginning with 1, while Despesa (3) reads
    // those beginning with 4 to 7.
    static const QChar de[] = {u'1', u'2', u'3', u'4'};
    static const QChar ate[] = {u'1', u'2', u'3', u'7'};
    // Accounts can be included or excluded by hand only in the revenue and expense groups; in the
    // other two both actions are disabled.
    const bool resultado = grupo == Receita || grupo == Despesa;
    m_acoes.value(u"actIncluirConta"_s)->setEnabled(resultado);
    m_acoes.value(u"actExcluirConta"_s)->setEnabled(resultado);
    m_modelo->Carregar(de[grupo], ate[grupo]);
    // Gives the grid a current row when it has none, so that ContaAtual has an account to return;
    // a current cell that is still valid is left alone.
    if (m_modelo->rowCount() > 0 && !m_cxGrid->currentIndex().isValid())
        m_cxGrid->setCurrentIndex(m_cxGrid->model()->index(0, 1));
}

QString TBalanceteMensalView::ContaAtual() const
{
    // Without a current cell the row is -1, and the range test below also covers an empty group;
    // both give an empty account. SourceRow turns the row of the grid into that of the model
    // before m_linhas is indexed.
    const int row = m_cxGrid->SourceRow(m_cxGrid->currentIndex().row());
    if (row < 0 || row >= m_modelo->LinhasDoGrupo().size())
        return {};
    return m_modelo->LinhasDoGrupo()[row].Conta.Conta;
}

bool TBalanceteMensalView::IrParaConta(const QString &conta)
{
    const int row = m_modelo->LinhaDaConta(conta);
    if (row < 0)
        return false;
    // Keeps the cursor in its column, so a reload does not move the user sideways; without a
    // current cell the column is -1 and becomes 0.
    const int coluna = std::max(0, m_cxGrid->currentIndex().column());
    m_cxGrid->setCurrentIndex(m_cxGrid->model()->index(row, coluna));
    m_cxGrid->scrollTo(m_cxGrid->currentIndex());
    return true;
}

void TBalanceteMensalView::recarregar(const QString &voltarPara)
{
    m_modelo->Recarregar();
    // IrParaConta is tried only for a given account. When that account is no longer in the group,
    // for instance because the operation removed it, the cursor goes to conta in the first row; an
    // empty group gets no cursor.
    if (voltarPara.isEmpty() || !IrParaConta(voltarPara))
        if (m_modelo->rowCount() > 0)
            m_cxGrid->setCurrentIndex(m_cxGrid->model()->index(0, 1));
}

bool TBalanceteMensalView::executar(const std::function<void()> &operacao)
{
    // Catches what derives from std::exception. Callers put the reload inside the operation, or
    // test the result first, so a failure skips the reload.
    try {
        operacao();
        return true;
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
        return false;
    }
}

void TBalanceteMensalView::IncluirConta()
{
    const QString conta = ContaAtual();
    // Asked before the dialog opens, so an account that cannot serve as the model for a new one is
    // refused at once.
    const QString recusa = TBalanceteMensalEdicao(m_id).PodeIncluir(conta);
    if (!recusa.isEmpty()) {
        atencaoBalanceteMensal(recusa);
        return;
    }
    const int row = m_modelo->LinhaDaConta(conta);
    TBalanceteMensalIncluirContaView d(m_id, conta, m_modelo->LinhasDoGrupo()[row].Conta.Descricao, this);
    if (d.exec() != QDialog::Accepted)
        return;
    const QString nova = d.ContaCompleta();
    // The dialog accepts only after Incluir has raised no refusal, so the account exists by now
    // and its parents are brought up to date here. A failure text is shown but does not stop the
    // reload, which moves to the new account.
    executar([&] {
        TBalanceteMensalEntity zerada;
        const QString falha = TBalanceteMensalEdicao(m_id).AtualizarSuperiores(nova, zerada);
        if (!falha.isEmpty())
            atencaoBalanceteMensal(falha);
        recarregar(nova);
    });
    m_cxGrid->setFocus();
}

void TBalanceteMensalView::ExcluirConta()
{
    const QString conta = ContaAtual();
    TBalanceteMensalEdicao edicao(m_id);
    // The rule is checked before the question, so the user is not asked to confirm an exclusion
    // that would be refused.
    const QString recusa = edicao.PodeExcluir(conta);
    if (!recusa.isEmpty()) {
        atencaoBalanceteMensal(recusa);
        return;
    }
    const int row = m_modelo->LinhaDaConta(conta);
    const QString pergunta = TBalanceteMensalEdicao::PerguntaExcluir(conta,
                                                                     m_modelo->LinhasDoGrupo()[row].Conta.Descricao);
    if (KVWindows::MessageBox(pergunta, u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    executar([&] {
        edicao.Excluir(conta);
        // No account is passed, since the current one has just been excluded; the cursor goes to
        // the first row.
        recarregar();
    });
    m_cxGrid->setFocus();
}

void TBalanceteMensalView::LocalizarConta()
{
    // The amounts are not offered in the find dialog.
    for (int c = 3; c <= 6; ++c)
        m_cxGrid->setColumnHidden(c, true);
    // Runs modally on the grid itself, so the row found is its current row when exec returns and
    // the amounts are shown again.
    TKVFrmDBLocate d(this);
    d.SetDataView(m_cxGrid);
    d.DefaultFieldLocate = u"conta"_s;
    d.exec();
    for (int c = 3; c <= 6; ++c)
        m_cxGrid->setColumnHidden(c, false);
    // A row found above the last 21 becomes the top row.
    const bool noFim = m_cxGrid->currentIndex().row() >= m_modelo->rowCount() - 21;
    // With 100 rows, row 78 is put at the top, while row 79 and those after it are only made
    // visible, as too few rows follow to fill the view. With 21 rows or fewer, every row counts as
    // near the end.
    m_cxGrid->scrollTo(m_cxGrid->currentIndex(),
                       noFim ? QAbstractItemView::EnsureVisible : QAbstractItemView::PositionAtTop);
    m_cxGrid->setFocus();
}

void TBalanceteMensalView::Imprimir() { QuadroGradeView::Imprimir(TReportName::rptnSlateBalancete, windowTitle()); }

void TBalanceteMensalView::Importar()
{
    int r = 0;
    // r is looked at only when nothing was thrown; a result other than mrOk leaves the grid as it
    // is. After an import the cursor starts again at the first row.
    if (executar([&] { r = m_controller.ImportarBalancete(m_id); }) && r == KVModalResult::mrOk)
        recarregar();
}

void TBalanceteMensalView::RestaurarContasExcluidas()
{
    int r = 0;
    if (executar([&] { r = m_controller.RestaurarContasExcluidas(); }) && r == KVModalResult::mrOk)
        recarregar();
    // Runs whatever the outcome, so this window is active again even when nothing was restored.
    activateWindow();
}

void TBalanceteMensalView::ExcluirSemMovimento()
{
    const QString pergunta =
        u"Esta opção irá excluir todas as contas sem movimento (valores zerados) do balancete. Este processo pode ser "
        "demorado em virtude das verificações por nível de contas."_s +
        u"\r\n\r\n"_s + u"Confirma ?"_s;
    if (KVWindows::MessageBox(pergunta, u"Exclui sem movimento"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    // Taken before the operation, while the model still has the old rows; if the account itself is
    // removed for lack of movement, recarregar falls back to the first row.
    const QString conta = ContaAtual();
    executar([&] {
        m_controller.ExcluirContasSemMovimento(m_id);
        recarregar(conta);
    });
}

void TBalanceteMensalView::RecalcularSaldos()
{
    // A false result ends the command before anything is recalculated.
    if (!m_controller.VerificarContasSemMovimento(m_id))
        return;
    const QString conta = ContaAtual();
    executar([&] {
        m_controller.RecalcularSaldo(m_id);
        recarregar(conta);
    });
    // window() is the top-level window this view sits in, or the view itself; it is brought to the
    // front even after a failed recalculation.
    if (QWidget *w = window()) {
        w->raise();
        w->activateWindow();
    }
}

void TBalanceteMensalView::Exportar()
{
    // Exporting is followed by no reload, so group and cursor stay where they are.
    executar([this] { m_controller.ExportarBalancete(); });
}

void TBalanceteMensalView::CopiarSaldoAnterior()
{
    // Remembered so that, once the balances are copied, the cursor returns to the same account
    // with its new amounts.
    const QString conta = ContaAtual();
    int r = 0;
    if (executar([&] { r = m_controller.CopiarSaldoAnterior(m_id); }) && r == KVModalResult::mrOk)
        recarregar(conta);
}

void TBalanceteMensalView::CriarContasAtoCooperativo()
{
    int r = 0;
    // The argument is evaluated before recarregar reads anything, so ContaAtual still answers from
    // the rows loaded earlier and the cursor returns to that account.
    if (executar([&] { r = m_controller.CriarContaAtoCooperativo(); }) && r == KVModalResult::mrOk)
        recarregar(ContaAtual());
}
