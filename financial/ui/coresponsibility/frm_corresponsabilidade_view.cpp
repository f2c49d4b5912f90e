/*
 * Lists the entries of one type at a time on two tabs that share a single row list, m_linhas, and
 * one set of actions. TipoAtivo derives the type from the current tab, and the grid, the total
 * label, the dialogs and the delete follow from it. Recarregar fills m_linhas and the active grid
 * together, so grid row r is m_linhas[r] only for the tab loaded last. Changing tabs therefore
 * reloads, as do accepted dialogs and deletes.
 */
#include "financial/ui/coresponsibility/frm_corresponsabilidade_view.h"

#include "financial/ui/coresponsibility/frm_corresponsabilidade.h"
#include "financial/ui/coresponsibility/frm_importar_corresponsabilidade.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"
#include "reports/coresponsibility/rpt_corresponsabilidade.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds one tab page and hands its labels and grid back through the pointer arguments.
// m_pgcCorresponsabilidade must exist already, as it becomes the parent. The label names come from
// the page name without its first five characters: "cxTbsAssumida" gives "lblContasAssumida" and
// "lblTotalAssumida".
QWidget *TFrmCorresponsabilidadeView::aba(
    const QString &nome, QLabel **contas, QTableWidget **grade, QLabel **total, const QString &nomeGrade)
{
    auto *aba = KVWidgets::Named(new QWidget(m_pgcCorresponsabilidade), nome);
    auto *v = new QVBoxLayout(aba);
    *contas = new QLabel(aba);
    (*contas)->setObjectName(u"lblContas"_s + nome.mid(5));
    *grade = GradeLista(aba, nomeGrade, {u"Operadora"_s, u"Nome"_s, u"CNPJ"_s, u"Saldo"_s});
    (*grade)->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    (*grade)->setColumnWidth(0, 90);
    (*grade)->setColumnWidth(2, 150);
    (*grade)->setColumnWidth(3, 140);
    *total = new QLabel(aba);
    (*total)->setObjectName(u"lblTotal"_s + nome.mid(5));
    (*total)->setAlignment(Qt::AlignRight);
    v->addWidget(*contas);
    v->addWidget(*grade, 1);
    v->addWidget(*total);
    return aba;
}

TFrmCorresponsabilidadeView::TFrmCorresponsabilidadeView(QWidget *parent) : TSecaoListaView(parent)
{
    KVWidgets::Identify(this, DiopsViews::TFrmCorresponsabilidadeView, u"Corresponsabilidade"_s, {900, 480});
    auto *root = new QVBoxLayout(this);
    m_acoes = AcoesCadastro({[this] { alIncluirExecute(); },
                             [this] { alEditarExecute(); },
                             [this] { alExcluirExecute(); },
                             [this] { alImportarExecute(); },
                             [this] { alImprimirExecute(); }});
    const auto acoes = {m_acoes.Incluir, m_acoes.Editar, m_acoes.Excluir, m_acoes.Importar, m_acoes.Imprimir};
    root->addWidget(BarraDeAcoes(acoes));

    m_pgcCorresponsabilidade = KVWidgets::Named(new QTabWidget(this), u"pgcCorresponsabilidade"_s);
    m_cxTbsAssumida = aba(
        u"cxTbsAssumida"_s, &m_lblContasAssumida, &m_cxGridAssumida, &m_lblTotalAssumida, u"cxGridAssumida"_s);
    m_cxTbsTransferida = aba(u"cxTbsTransferida"_s,
                             &m_lblContasTransferida,
                             &m_cxGridTransferida,
                             &m_lblTotalTransferida,
                             u"cxGridTransferida"_s);
    m_pgcCorresponsabilidade->addTab(m_cxTbsAssumida, u"Assumida"_s);
    m_pgcCorresponsabilidade->addTab(m_cxTbsTransferida, u"Transferida"_s);
    root->addWidget(m_pgcCorresponsabilidade, 1);
    for (QTableWidget *g : {m_cxGridAssumida, m_cxGridTransferida}) {
        g->addActions(acoes);
        // The handler calls the method directly, so a disabled action would not stop it; the state
        // is therefore checked by hand.
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
            if (m_acoes.Editar->isEnabled())
                alEditarExecute();
        });
    }
    // m_linhas still holds the rows of the tab just left, so a switch must reload. Carregado keeps
    // a switch before the first load from reading data early.
    connect(m_pgcCorresponsabilidade, &QTabWidget::currentChanged, this, [this] {
        if (Carregado())
            Recarregar();
    });

    auto *aviso = new QLabel(
        u"Para preenchimento deste quadro, deve ser ser observado o capítulo 3 (Manual Contábil das Operações do "
        u"Mercado "
        "de Saúde) constante no anexo da RN-322. Se a operadora não estiver cadastrada, utilize a opção \"Informações "
        "Gerenciais / Cadastro OPS e Não OPS\" para cadastra-la."_s,
        this);
    aviso->setObjectName(u"lblAviso"_s);
    aviso->setWordWrap(true);
    // The warning text goes into a row with its icon when the image exists, and straight into the
    // main layout otherwise, so the notice is shown either way.
    if (KVRes::HasImage(u"KV_WARNING16"_s)) {
        auto *linha = new QHBoxLayout;
        auto *img = new QLabel(this);
        img->setPixmap(KVRes::LoadIcon(u"KV_WARNING16"_s).pixmap(16, 16));
        linha->addWidget(img, 0, Qt::AlignTop);
        linha->addWidget(aviso, 1);
        root->addLayout(linha);
    } else {
        root->addWidget(aviso);
    }
}

// The account texts depend on quarter and type but not on the entries, so they are set for both
// tabs here and left alone by Recarregar.
void TFrmCorresponsabilidadeView::AntesDaPrimeiraCarga()
{
    const QString trimestre = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString();
    m_lblContasAssumida->setText(u"Contas: "_s + CorresponsabilidadeQuadro::Contas(trimestre, u"A"_s));
    m_lblContasTransferida->setText(u"Contas: "_s + CorresponsabilidadeQuadro::Contas(trimestre, u"T"_s));
}

QString TFrmCorresponsabilidadeView::TipoAtivo() const
{
    // Whatever is not the transferred page counts as "A", including the case of no current page.
    return m_pgcCorresponsabilidade->currentWidget() == m_cxTbsTransferida ? u"T"_s : u"A"_s;
}

QTableWidget *TFrmCorresponsabilidadeView::gradeAtiva() const
{
    return TipoAtivo() == u"T"_s ? m_cxGridTransferida : m_cxGridAssumida;
}

// The pointer leads into m_linhas and is valid only until the next Recarregar replaces the list.
// The range check covers a grid whose current row does not fit the loaded list: with 3 rows loaded
// and the grid on row 5, the result is null.
const TLancamentoCorresponsabilidade *TFrmCorresponsabilidadeView::atual() const
{
    const int r = gradeAtiva()->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TFrmCorresponsabilidadeView::Recarregar()
{
    const TLancamentoCorresponsabilidade *antes = atual();
    // The registration is copied now because antes points into the list that the next statement
    // replaces.
    const QString registroAntes = antes ? antes->Id_Operadora_ANS : QString();
    m_linhas = CorresponsabilidadeQuadro::Carregar(TipoAtivo());
    QTableWidget *g = gradeAtiva();
    g->setRowCount(int(m_linhas.size()));
    TKVCurrency total;
    // The cursor goes back to the same registration even if it moved: an entry now found in row 4
    // instead of row 2 gives 4. If it is gone, for instance after a delete, the first row is
    // taken, and -1 stands for an empty list.
    int voltar = m_linhas.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TLancamentoCorresponsabilidade &l = m_linhas[r];
        // An entry without a number keeps a blank cell, as the mask is applied only to existing
        // text.
        const QString cnpj = l.cpf_cnpj.isEmpty() ? QString() : KVString::FormatMask(l.cpf_cnpj, TFormatMask::fmCNPJ);
        const QStringList textos{l.Id_Operadora_ANS, l.nome, cnpj, l.Saldo.ToString(2)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, item);
        }
        total += l.Saldo;
        if (l.Id_Operadora_ANS == registroAntes)
            voltar = r;
    }
    VoltarPara(g, voltar);
    (TipoAtivo() == u"T"_s ? m_lblTotalTransferida : m_lblTotalAssumida)->setText(u"Total: "_s + total.ToString(2));
    atualizarAcoes();
}

// Edit and delete depend on the rows of the active tab. TemLancamentos is asked without a type, so
// printing does not hinge on which tab is open.
void TFrmCorresponsabilidadeView::atualizarAcoes()
{
    m_acoes.Editar->setEnabled(!m_linhas.isEmpty());
    m_acoes.Excluir->setEnabled(!m_linhas.isEmpty());
    m_acoes.Imprimir->setEnabled(CorresponsabilidadeQuadro::TemLancamentos());
}

// A null lancamento opens the dialog for a new entry. The type is that of the tab active at this
// moment.
void TFrmCorresponsabilidadeView::abrirDialogo(const TLancamentoCorresponsabilidade *lancamento)
{
    TFrmCorresponsabilidade dialogo(TipoAtivo(), lancamento, this);
    if (dialogo.exec() == QDialog::Accepted)
        Recarregar();
}

void TFrmCorresponsabilidadeView::alIncluirExecute() { abrirDialogo(nullptr); }

void TFrmCorresponsabilidadeView::alEditarExecute()
{
    if (const TLancamentoCorresponsabilidade *l = atual()) {
        // The dialog runs its own event loop and the list is reloaded after it, so it gets a copy
        // that does not depend on m_linhas.
        const TLancamentoCorresponsabilidade copia = *l;
        abrirDialogo(&copia);
    }
}

void TFrmCorresponsabilidadeView::alExcluirExecute()
{
    const TLancamentoCorresponsabilidade *l = atual();
    if (!l)
        return;
    if (!Confirmar(CorresponsabilidadeQuadro::PerguntaExcluir(*l), u"Excluir"_s))
        return;
    // The key is copied out of the list, so the deletion does not rely on a pointer into m_linhas.
    const QString registro = l->Id_Operadora_ANS;
    Tentar([&] { CorresponsabilidadeQuadro::Excluir(registro, TipoAtivo()); });
    Recarregar();
}

void TFrmCorresponsabilidadeView::alImportarExecute()
{
    TFrmImportarCorresponsabilidade dialogo(this);
    // An import can bring in both types, yet reloading the active tab is enough, because the other
    // one is read again when it is opened.
    if (dialogo.exec() == QDialog::Accepted)
        Recarregar();
}

void TFrmCorresponsabilidadeView::alImprimirExecute()
{
    Tentar([] { TRptCorresponsabilidade().Imprimir(); });
}
