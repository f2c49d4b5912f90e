/*
 * Shows two lists of the same shape, one per part, in a vertical splitter, and runs their actions.
 * Each TParte bundles the widgets of a part with the rows last loaded, and the handlers take the
 * part as argument, so one set of methods serves both. Grid row r stands for Linhas[r]; editing
 * and deleting rely on that match. New, edit, delete and copy write through the dialog or
 * ComposicaoPFCDAQuadro and then call Recarregar, which reads both parts again and refreshes the
 * actions.
 */
#include "financial/ui/pfcda/frm_composicao_pfcda_view.h"

#include "financial/ui/pfcda/frm_composicao_pfcda.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "reports/pfcda/rpt_composicao_pfcda.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmComposicaoPFCDAView::TFrmComposicaoPFCDAView(QWidget *parent) : TSecaoListaView(parent)
{
    KVWidgets::Identify(this,
                        DiopsViews::TFrmComposicaoPFCDAView,
                        u"Composição do saldo com programa/fundos de custeio de despesas assistenciais"_s,
                        {900, 600});
    TKVApplication *app = TKVApplication::GetInstance();
    m_idOperadora = app->GetVar(KVAppVars::IdOperadora).toString();
    // Read before the parts are built, because montar puts the quarter into the captions of the
    // balance columns.
    m_idTrimestre = app->GetVar(KVAppVars::IdTrimestre).toString();
    // Tipo must be set before montar, which derives object names and captions from it.
    m_fcp.Tipo = u"FCP"_s;
    m_fca.Tipo = u"FCA"_s;
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *splitter = KVWidgets::Named(new QSplitter(Qt::Vertical, this), u"Splitter"_s);
    auto *cima = new QWidget(splitter);
    auto *baixo = new QWidget(splitter);
    montar(m_fcp,
           u"Participações em Programas ou Fundos para Custeio de Despesas de Assistência Médico-Hospitalar"_s,
           cima);
    montar(
        m_fca,
        u"Saldos de Programas ou Fundos para Custeio de Despesas de Assistência Médico-Hospitalar Administrados pela Operadora"_s,
        baixo);
    splitter->addWidget(cima);
    splitter->addWidget(baixo);
    root->addWidget(splitter, 1);
}

// Builds the heading, toolbar and grid of one part inside pai and stores them in parte. Object
// names end in the part's Tipo, as in "alNovoFCP" and "alNovoFCA", which keeps the two sets apart.
void TFrmComposicaoPFCDAView::montar(TParte &parte, const QString &titulo, QWidget *pai)
{
    auto *v = new QVBoxLayout(pai);
    v->setContentsMargins(0, 0, 0, 0);
    auto *cabecalho = new QLabel(u"<b>"_s + titulo + u"</b>"_s, pai);
    cabecalho->setWordWrap(true);
    cabecalho->setContentsMargins(6, 4, 6, 4);
    v->addWidget(cabecalho);
    const QString t = parte.Tipo;
    parte.Novo = Acao(u"alNovo"_s + t, u"Novo"_s, u"KV_RECORDNEW16"_s);
    parte.Editar = Acao(u"alEditar"_s + t, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    parte.Excluir = Acao(u"alExcluir"_s + t, u"Excluir"_s, u"KV_DELETE16"_s);
    parte.Imprimir = Acao(u"alImprimir"_s + t, u"Imprimir"_s, u"KV_Print16"_s);
    parte.Copiar = Acao(u"alCopiar"_s + t, u"Copiar Trimestre Anterior"_s, u"FOLTRA_COPIACADASTRAL16"_s);
    parte.Barra = BarraDeAcoes({parte.Novo, parte.Editar, parte.Excluir, parte.Imprimir, parte.Copiar}, pai);
    parte.Barra->setObjectName(u"barTools"_s + t);
    v->addWidget(parte.Barra);
    auto *g = GradeLista(pai,
                         u"cxGrid"_s + t,
                         {ComposicaoPFCDAQuadro::TituloIdentificador(t),
                          u"Denominação do Programa/Fundo"_s,
                          ComposicaoPFCDAQuadro::TituloSaldoCredor(t, m_idTrimestre),
                          ComposicaoPFCDAQuadro::TituloSaldoDevedor(t, m_idTrimestre)});
    g->horizontalHeader()->setSectionsMovable(false);
    g->setColumnWidth(0, 200);
    g->setColumnWidth(1, 300);
    g->setColumnWidth(2, 120);
    g->setColumnWidth(3, 120);
    // These are the same action objects as on the toolbar, so enabling or disabling one in
    // atualizarAcoes takes effect in both places.
    g->addActions({parte.Novo, parte.Editar, parte.Excluir});
    parte.Grade = g;
    v->addWidget(g, 1);
    // The slots run long after this call, so they keep a pointer to the part. It stays valid
    // because parte is a member of the view, m_fcp or m_fca.
    TParte *p = &parte;
    connect(parte.Novo, &QAction::triggered, this, [this, p] { novo(*p); });
    connect(parte.Editar, &QAction::triggered, this, [this, p] { editar(*p); });
    connect(parte.Excluir, &QAction::triggered, this, [this, p] { excluir(*p); });
    // The report takes no part, so both print buttons do the same thing.
    connect(parte.Imprimir, &QAction::triggered, this, [this] { imprimir(); });
    connect(parte.Copiar, &QAction::triggered, this, [this, p] { copiar(*p); });
    // A double click does not pass through the action, hence the check that editing is enabled.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this, p] {
        if (p->Editar->isEnabled())
            editar(*p);
    });
}

// Reads the rows of a part again and keeps the user's place by id, not by position, since rows may
// have come or gone. With ids 7, 9 and 12 and 9 current, a new row placed before it still leaves 9
// selected; if 9 was deleted, the first row is chosen.
void TFrmComposicaoPFCDAView::carregar(TParte &parte)
{
    const int antes = parte.Grade->currentRow();
    // Must be taken before Linhas is replaced, as the row number refers to the old list. It is -1
    // when no row was current.
    const int idAntes = antes >= 0 && antes < parte.Linhas.size() ? parte.Linhas[antes].ComposicaoPFCDAID : -1;
    parte.Linhas = ComposicaoPFCDAQuadro::Carregar(parte.Tipo);
    QTableWidget *g = parte.Grade;
    g->setRowCount(int(parte.Linhas.size()));
    // The fallback when the former row is not found: the first row, or -1 for an empty list.
    int voltar = parte.Linhas.isEmpty() ? -1 : 0;
    for (int r = 0; r < parte.Linhas.size(); ++r) {
        const TComposicaoPFCDALinha &l = parte.Linhas[r];
        const QStringList textos{ComposicaoPFCDAQuadro::IdentificadorFormatado(l.Identificador),
                                 l.ProgramaFundo,
                                 l.SaldoCredor.IsZero() ? QString() : l.SaldoCredor.ToString(2),
                                 l.SaldoDevedor.IsZero() ? QString() : l.SaldoDevedor.ToString(2)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes ownership of the item and deletes the one it replaces.
            g->setItem(r, c, item);
        }
        if (l.ComposicaoPFCDAID == idAntes)
            voltar = r;
    }
    VoltarPara(g, voltar);
}

// Looks only in the rows already loaded, "FCP" first. A key that is not a whole number, or an id
// in neither part, gives false and leaves the selection alone.
bool TFrmComposicaoPFCDAView::SelecionarRegistro(const QString &chave)
{
    bool numero = false;
    const int id = chave.trimmed().toInt(&numero);
    if (!numero)
        return false;
    for (TParte *parte : {&m_fcp, &m_fca})
        for (int r = 0; r < parte->Linhas.size(); ++r)
            if (parte->Linhas.at(r).ComposicaoPFCDAID == id) {
                parte->Grade->setFocus();
                return IrPara(parte->Grade, r);
            }
    return false;
}

void TFrmComposicaoPFCDAView::Recarregar()
{
    carregar(m_fca);
    carregar(m_fcp);
    // Comes last because it depends on the row lists of both parts.
    atualizarAcoes();
}

void TFrmComposicaoPFCDAView::atualizarAcoes()
{
    // Printing covers the quadro as a whole, so rows in either part enable it in both. With two
    // rows in "FCP" and none in "FCA", the "FCA" toolbar offers Imprimir but not Editar or
    // Excluir.
    const bool algum = !m_fcp.Linhas.isEmpty() || !m_fca.Linhas.isEmpty();
    for (TParte *p : {&m_fcp, &m_fca}) {
        p->Editar->setEnabled(!p->Linhas.isEmpty());
        p->Excluir->setEnabled(!p->Linhas.isEmpty());
        p->Imprimir->setEnabled(algum);
    }
}

void TFrmComposicaoPFCDAView::novo(TParte &parte)
{
    // The null row makes the dialog start blank. It has already saved when it returns Accepted, so
    // only the reload is left to do here.
    TFrmComposicaoPFCDA dialogo(parte.Tipo, nullptr, this);
    if (Executar(dialogo) == QDialog::Accepted)
        Recarregar();
}

void TFrmComposicaoPFCDAView::editar(TParte &parte)
{
    const int r = parte.Grade->currentRow();
    if (r < 0 || r >= parte.Linhas.size())
        return;
    // A local copy, which stays unchanged for the dialog even if Linhas is refilled meanwhile.
    const TComposicaoPFCDALinha linha = parte.Linhas[r];
    TFrmComposicaoPFCDA dialogo(parte.Tipo, &linha, this);
    if (Executar(dialogo) == QDialog::Accepted)
        Recarregar();
}

void TFrmComposicaoPFCDAView::excluir(TParte &parte)
{
    const int r = parte.Grade->currentRow();
    if (r < 0 || r >= parte.Linhas.size())
        return;
    const TComposicaoPFCDALinha linha = parte.Linhas[r];
    if (!Confirmar(ComposicaoPFCDAQuadro::PerguntaExcluir(linha), u"Excluir Registro"_s))
        return;
    // The outcome is not checked, because the list is read again either way and shows what is
    // really stored.
    Tentar([&] { ComposicaoPFCDAQuadro::Excluir(linha.ComposicaoPFCDAID); });
    Recarregar();
}

// Replaces the rows of this part only; the other part is just read again.
void TFrmComposicaoPFCDAView::copiar(TParte &parte)
{
    if (!Confirmar(u"Os dados serão substituídos. \nDeseja continuar?"_s, u"Copiar trimestre Anterior"_s))
        return;
    // After a failed copy the list is still reloaded, but the success message is skipped.
    if (!Tentar([&] { ComposicaoPFCDAQuadro::CopiarTrimestreAnterior(parte.Tipo); })) {
        Recarregar();
        return;
    }
    KVWindows::MessageBox(
        u"Dados do trimestre anterior copiados com sucesso."_s, u"Dados Copiados"_s, KVMsg::IconInformation);
    Recarregar();
}

void TFrmComposicaoPFCDAView::imprimir()
{
    Tentar([] { TRptComposicaoPFCDA().Imprimir(); });
}
