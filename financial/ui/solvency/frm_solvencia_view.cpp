/*
 * Shows the solvency quadro of the current operator and quarter on two pages, one per kind of
 * company, each with an equity grid above a participations grid. Both pages are built by
 * montarPagina around their own TSolvenciaQuadro, but the insurer's becomes a tab only when the
 * quarter has that quadro and the operator is an insurer. LerQuadro loads the data and enables the
 * actions; the window is read again when a dialog is accepted or a delete confirmed. Findings are
 * located by a key that holds the kind of company and the CNPJ.
 */
#include "financial/ui/solvency/frm_solvencia_view.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/registration/operadora_entity.h"
#include "financial/ui/quadro_grade_view.h"
#include "financial/ui/solvency/frm_solvencia.h"
#include "financial/ui/solvency/solvencia_grade_model.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_widgets.h"
#include "reports/solvency/rpt_solvencia.h"
#include "reports/solvency/rpt_solvencia_seguradora.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The widgets and actions of one company's page.
struct TFrmSolvenciaView::TPagina {
    std::unique_ptr<TSolvenciaQuadro> Quadro;
    // Qt's parent tree owns the widgets, models and actions behind these raw pointers; only Quadro
    // belongs to the struct.
    QWidget *Pagina = nullptr;
    TKVGridView *GridPatrimonio = nullptr;
    TKVGridView *GridParticipacao = nullptr;
    TSolvenciaPatrimonioGradeModel *ModeloPatrimonio = nullptr;
    TSolvenciaParticipacaoGradeModel *ModeloParticipacao = nullptr;
    QAction *alNovo = nullptr;
    QAction *alEditar = nullptr;
    QAction *alExcluir = nullptr;
    QAction *alImprimir = nullptr;
};

TFrmSolvenciaView::TFrmSolvenciaView(QWidget *parent)
    : TFrmQuadroView(parent), m_operadora(std::make_unique<TPagina>()), m_seguradora(std::make_unique<TPagina>())
{
    KVWidgets::Identify(this, DiopsViews::TFrmSolvenciaView, u"Solvência"_s, {900, 600});
    const QString operadora = QuadroValor::OperadoraAtual();
    const QString trimestre = QuadroValor::TrimestreAtual();
    m_trimestreComSeguradora = TSolvenciaQuadro::TrimestreComSeguradora(trimestre);
    // ESeguradora is asked only when the quarter has the insurer's quadro, because && stops at a
    // false left side.
    m_comSeguradora = m_trimestreComSeguradora && TOperadoraDAL().ESeguradora();
    m_operadora->Quadro = std::make_unique<TSolvenciaQuadro>(operadora, trimestre, TSolvenciaEmpresa::Operadora);
    // Created even when the insurer's tab is not shown, because montarPagina, atualizarAcoes and
    // Quadro() dereference it in either case.
    m_seguradora->Quadro = std::make_unique<TSolvenciaQuadro>(operadora, trimestre, TSolvenciaEmpresa::Seguradora);

    QVBoxLayout *root = QuadroGradeView::Raiz(this);
    m_pcSolvencia = KVWidgets::Named(new QTabWidget(this), u"pcSolvencia"_s);
    montarPagina(*m_operadora,
                 u" Participações diretas ou indiretas em outras OPS, atualizadas pela equivalência patrimonial"_s);
    m_pcSolvencia->addTab(m_operadora->Pagina, u"Operadoras"_s);
    montarPagina(
        *m_seguradora,
        u" Participações diretas ou indiretas em sociedades congêneres, atualizadas pela equivalência patrimonial"_s);
    // A page left out of the tabs is still a child of the window, and would be drawn over the
    // other contents if it were not hidden.
    if (m_comSeguradora)
        m_pcSolvencia->addTab(m_seguradora->Pagina, u"Seguradoras"_s);
    else
        m_seguradora->Pagina->hide();
    m_pcSolvencia->tabBar()->setVisible(m_comSeguradora);
    m_pcSolvencia->setCurrentIndex(0);
    root->addWidget(m_pcSolvencia, 1);
    QLabel *painel = nullptr;
    QLabel *legenda = nullptr;
    root->addWidget(QuadroGradeView::BarraDeStatus(this, &painel, &legenda));
}

// Defined here, where TPagina is complete, as deleting it through unique_ptr requires.
TFrmSolvenciaView::~TFrmSolvenciaView() = default;

TFrmSolvenciaView::TPagina &TFrmSolvenciaView::pagina(TSolvenciaEmpresa empresa) const
{
    return empresa == TSolvenciaEmpresa::Operadora ? *m_operadora : *m_seguradora;
}

TSolvenciaQuadro &TFrmSolvenciaView::Quadro(TSolvenciaEmpresa empresa) { return *pagina(empresa).Quadro; }

QWidget *TFrmSolvenciaView::Pagina(TSolvenciaEmpresa empresa) const { return pagina(empresa).Pagina; }

QString TFrmSolvenciaView::AvisoSeguradora()
{
    return u"O quadro da Seguradora não está disponível, pois o mesmo só deve ser preenchido por Operadora na "
           u"modalidade "
           u"SEGUR ou SGSAU."_s;
}

// Builds one page: actions, equity grid and participations grid, each grid with its model on the
// same quadro. p.Quadro must be set before the call, because its kind of company names the page
// and both models refer to it.
void TFrmSolvenciaView::montarPagina(TPagina &p, const QString &participacoes)
{
    p.Pagina = new QWidget(this);
    p.Pagina->setObjectName(p.Quadro->Empresa() == TSolvenciaEmpresa::Operadora ? u"pagOperadora"_s
                                                                                : u"pagSeguradora"_s);
    auto *layout = new QVBoxLayout(p.Pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The lambdas keep this address, which stays valid because each TPagina is held by a
    // unique_ptr member filled once in the constructor.
    TPagina *pagina = &p;
    p.alNovo = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_RECORDNEW16"_s), u"Novo"_s, p.Pagina), u"alNovo"_s);
    p.alEditar = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_RECORDEDIT16"_s), u"Editar"_s, p.Pagina),
                                  u"alEditar"_s);
    p.alExcluir = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_DELETE16"_s), u"Excluir"_s, p.Pagina),
                                   u"alExcluir"_s);
    p.alImprimir = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_PRINT16"_s), u"Imprimir"_s, p.Pagina),
                                    u"alImprimir"_s);
    connect(p.alNovo, &QAction::triggered, this, [this, pagina] { alNovoExecute(*pagina); });
    connect(p.alEditar, &QAction::triggered, this, [this, pagina] { alEditarExecute(*pagina); });
    connect(p.alExcluir, &QAction::triggered, this, [this, pagina] { alExcluirExecute(*pagina); });
    connect(p.alImprimir, &QAction::triggered, this, [this, pagina] { alImprimirExecute(*pagina); });

    layout->addWidget(QuadroGradeView::Titulo(p.Pagina, u" Patrimônio a ser comparado com margem de solvência"_s));
    p.GridPatrimonio = QuadroGradeView::Grade(p.Pagina, u"cxGridPatrimonio"_s, false, {p.alImprimir});
    p.ModeloPatrimonio = new TSolvenciaPatrimonioGradeModel(*p.Quadro, this);
    AcompanharModelo(p.ModeloPatrimonio);
    p.GridPatrimonio->SetDataModel(p.ModeloPatrimonio);
    std::vector<QuadroGradeView::TColunaSimples> colunas;
    for (const TQuadroGradeModel::TColuna &c : p.ModeloPatrimonio->Colunas())
        colunas.push_back({c.campo, c.caption, c.monetaria, TKVUI::GetWidthString(c.monetaria ? 15 : 70)});
    QuadroGradeView::DefinirColunas(p.GridPatrimonio, colunas);
    QuadroGradeView::ProximaLinhaNoEnter(p.GridPatrimonio);
    layout->addWidget(p.GridPatrimonio, 3);

    layout->addWidget(QuadroGradeView::Titulo(p.Pagina, participacoes));
    layout->addWidget(
        QuadroGradeView::BarraDeFerramentas(p.Pagina, {p.alNovo, p.alEditar, p.alExcluir, nullptr, p.alImprimir}));
    p.GridParticipacao = QuadroGradeView::Grade(
        p.Pagina, u"cxGridParticipacao"_s, false, {p.alNovo, p.alEditar, p.alExcluir, p.alImprimir});
    p.GridParticipacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.ModeloParticipacao = new TSolvenciaParticipacaoGradeModel(*p.Quadro, this);
    AcompanharModelo(p.ModeloParticipacao);
    p.GridParticipacao->SetDataModel(p.ModeloParticipacao);
    // The vector is reused; without clearing it the participations grid would also get the equity
    // columns.
    colunas.clear();
    for (const TQuadroGradeModel::TColuna &c : p.ModeloParticipacao->Colunas())
        colunas.push_back({c.campo,
                           c.caption,
                           c.monetaria,
                           TKVUI::GetWidthString(c.monetaria ? 15 : (c.campo == u"Nome"_s ? 60 : 18))});
    QuadroGradeView::DefinirColunas(p.GridParticipacao, colunas);
    // A double click calls the method directly and not through the QAction, whose disabled state
    // would have stopped it; alEditarExecute therefore tests isEnabled itself.
    connect(p.GridParticipacao, &QAbstractItemView::doubleClicked, this, [this, pagina] { alEditarExecute(*pagina); });
    layout->addWidget(p.GridParticipacao, 2);
    layout->addWidget(QuadroGradeView::BarraDeFerramentas(p.Pagina, {p.alImprimir}));
}

void TFrmSolvenciaView::LerQuadro()
{
    m_operadora->Quadro->Carregar();
    // The test is the quarter, not m_comSeguradora, so the insurer's quadro is read even when its
    // tab is not shown.
    if (m_trimestreComSeguradora)
        m_seguradora->Quadro->Carregar();
    atualizarAcoes(*m_operadora);
    atualizarAcoes(*m_seguradora);
}

// Splits the key at the first bar: for "X|123" barra is 1, tipo is "X" and cnpj is "123". A key
// without a bar, a kind of company without a tab or a CNPJ not among the rows gives false and
// leaves the selection as it was.
bool TFrmSolvenciaView::SelecionarRegistro(const QString &chave)
{
    const qsizetype barra = chave.indexOf(u'|');
    if (barra < 0)
        return false;
    const QString tipo = chave.left(barra);
    const QString cnpj = chave.mid(barra + 1);
    for (TPagina *p : {m_operadora.get(), m_seguradora.get()}) {
        // indexOf is negative for the insurer's page when it was not added as a tab, so its rows
        // cannot be selected on a page the user cannot see.
        if (TSolvenciaQuadro::TipoEmpresa(p->Quadro->Empresa()) != tipo || m_pcSolvencia->indexOf(p->Pagina) < 0)
            continue;
        const auto &linhas = p->Quadro->Participacoes();
        for (size_t r = 0; r < linhas.size(); ++r)
            if (linhas[r].cpfCnpj.trimmed() == cnpj) {
                // The tab comes to the front first, because a grid on a hidden page cannot take
                // the focus. The index in Participacoes serves as grid row, so the model must keep
                // the same order.
                m_pcSolvencia->setCurrentWidget(p->Pagina);
                p->GridParticipacao->setFocus();
                return IrPara(p->GridParticipacao, static_cast<int>(r));
            }
    }
    return false;
}

void TFrmSolvenciaView::AntesDeMostrar()
{
    // The notice is for a quarter that has the insurer's quadro and an operator that is not an
    // insurer; testing m_pnlAviso keeps a second call from adding another panel.
    if (m_trimestreComSeguradora && !m_comSeguradora && !m_pnlAviso) {
        m_pnlAviso = TKVUI::ShowMessageAlert(AvisoSeguradora(), this);
        m_pnlAviso->show();
    }
}

void TFrmSolvenciaView::atualizarAcoes(TPagina &p)
{
    const bool temLinhas = !p.Quadro->Participacoes().empty();
    p.alEditar->setEnabled(temLinhas);
    p.alExcluir->setEnabled(temLinhas);
}

QString TFrmSolvenciaView::participacaoAtual(const TPagina &p) const
{
    const auto &linhas = p.Quadro->Participacoes();
    // Without a current cell row 0 is taken, so edit and delete then act on the first
    // participation. An empty list fails the range test, 0 < 0, and gives an empty string.
    const int linha = p.GridParticipacao->currentIndex().isValid() ? p.GridParticipacao->currentIndex().row() : 0;
    return linha >= 0 && linha < static_cast<int>(linhas.size()) ? linhas[size_t(linha)].cpfCnpj : QString();
}

void TFrmSolvenciaView::alNovoExecute(TPagina &p)
{
    TfrmSolvencia dialogo(*p.Quadro, QString(), this);
    if (dialogo.exec() == KVModalResult::mrOk)
        Recarregar();
}

void TFrmSolvenciaView::alEditarExecute(TPagina &p)
{
    if (!p.alEditar->isEnabled())
        return;
    // An empty CNPJ would open TfrmSolvencia as a new participation, so it must not get that far.
    const QString cnpj = participacaoAtual(p);
    if (cnpj.isEmpty())
        return;
    TfrmSolvencia dialogo(*p.Quadro, cnpj, this);
    if (dialogo.exec() == KVModalResult::mrOk)
        Recarregar();
}

void TFrmSolvenciaView::alExcluirExecute(TPagina &p)
{
    if (!p.alExcluir->isEnabled())
        return;
    const QString cnpj = participacaoAtual(p);
    QString nome;
    for (const TSolvenciaParticipacaoLinha &l : p.Quadro->Participacoes())
        if (l.cpfCnpj == cnpj)
            nome = l.nome;
    const bool operadora = p.Quadro->Empresa() == TSolvenciaEmpresa::Operadora;
    const QString pergunta = operadora ? QString(u"Deseja excluir a Participação ?\n\nCNPJ: "_s +
                                                 KVString::FormatMask(cnpj, TFormatMask::fmCNPJ) + u"\nNome: "_s + nome)
                                       : QString(u"Deseja excluir a Participação \""_s + nome + u"\" ?"_s);
    if (KVWindows::MessageBox(pergunta,
                              operadora ? u"Excluir Participação"_s : u"Excluir"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    try {
        p.Quadro->ExcluirParticipacao(cnpj);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
    }
    // Runs after a failed delete too, so the grids show what the quadro holds after reading it
    // again.
    Recarregar();
}

void TFrmSolvenciaView::alImprimirExecute(TPagina &p)
{
    try {
        // Each page has its own report, built without the page's quadro as an argument.
        if (p.Quadro->Empresa() == TSolvenciaEmpresa::Operadora)
            TRptSolvencia().Imprimir();
        else
            TRptSolvenciaSeguradora().Imprimir();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::IconWarning);
    }
}
