#include "financial/ui/coresponsibility/frm_corresponsabilidade_view.h"

#include "financial/ui/coresponsibility/frm_corresponsabilidade.h"
#include "financial/ui/coresponsibility/frm_importar_corresponsabilidade.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "reports/coresponsibility/rpt_corresponsabilidade.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QTableWidget *gradeCorresp(QWidget *parent, const QString &nome)
{
    auto *g = new QTableWidget(0, 4, parent);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels({u"Operadora"_s, u"Nome"_s, u"CNPJ"_s, u"Saldo"_s});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->setColumnWidth(0, 90);
    g->setColumnWidth(2, 150);
    g->setColumnWidth(3, 140);
    KVWindows::SetDefaultGridLayout(g);
    return g;
}

QWidget *abaCorresp(QWidget *parent, const QString &nome, QLabel **contas, QTableWidget **grade, QLabel **total,
                    const QString &nomeGrade)
{
    auto *aba = new QWidget(parent);
    aba->setObjectName(nome);
    auto *v = new QVBoxLayout(aba);
    *contas = new QLabel(aba);
    *grade = gradeCorresp(aba, nomeGrade);
    *total = new QLabel(aba);
    (*total)->setAlignment(Qt::AlignRight);
    v->addWidget(*contas);
    v->addWidget(*grade, 1);
    v->addWidget(*total);
    return aba;
}

QAction *acaoCorresp(QObject *parent, const QString &nome, const QString &texto, const QString &imagem)
{
    auto *a = new QAction(texto, parent);
    a->setObjectName(nome);
    if (KVRes::HasImage(imagem))
        a->setIcon(KVRes::LoadIcon(imagem));
    return a;
}

} // namespace

TFrmCorresponsabilidadeView::TFrmCorresponsabilidadeView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(DiopsViews::TFrmCorresponsabilidadeView);
    setWindowTitle(u"Corresponsabilidade"_s);
    resize(900, 480);
    auto *root = new QVBoxLayout(this);
    alIncluir = acaoCorresp(this, u"alIncluir"_s, u"Novo"_s, u"KV_RECORDNEW16"_s);
    alEditar = acaoCorresp(this, u"alEditar"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    alExcluir = acaoCorresp(this, u"alExcluir"_s, u"Excluir"_s, u"KV_DELETE16"_s);
    alImportar = acaoCorresp(this, u"alImportar"_s, u"Importar"_s, u"KV_FileImport16"_s);
    alImprimir = acaoCorresp(this, u"alImprimir"_s, u"Imprimir"_s, u"KV_Print16"_s);
    connect(alIncluir, &QAction::triggered, this, &TFrmCorresponsabilidadeView::alIncluirExecute);
    connect(alEditar, &QAction::triggered, this, &TFrmCorresponsabilidadeView::alEditarExecute);
    connect(alExcluir, &QAction::triggered, this, &TFrmCorresponsabilidadeView::alExcluirExecute);
    connect(alImportar, &QAction::triggered, this, &TFrmCorresponsabilidadeView::alImportarExecute);
    connect(alImprimir, &QAction::triggered, this, &TFrmCorresponsabilidadeView::alImprimirExecute);
    barTools = new QToolBar(this);
    barTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction *a : {alIncluir, alEditar, alExcluir, alImportar, alImprimir})
        barTools->addAction(a);
    root->addWidget(barTools);

    pgcCorresponsabilidade = new QTabWidget(this);
    pgcCorresponsabilidade->setObjectName(u"pgcCorresponsabilidade"_s);
    cxTbsAssumida = abaCorresp(pgcCorresponsabilidade, u"cxTbsAssumida"_s, &lblContasAssumida, &cxGridAssumida,
                               &lblTotalAssumida, u"cxGridAssumida"_s);
    cxTbsTransferida = abaCorresp(pgcCorresponsabilidade, u"cxTbsTransferida"_s, &lblContasTransferida,
                                  &cxGridTransferida, &lblTotalTransferida, u"cxGridTransferida"_s);
    pgcCorresponsabilidade->addTab(cxTbsAssumida, u"Assumida"_s);
    pgcCorresponsabilidade->addTab(cxTbsTransferida, u"Transferida"_s);
    root->addWidget(pgcCorresponsabilidade, 1);
    for (QTableWidget *g : {cxGridAssumida, cxGridTransferida}) {
        g->addActions({alIncluir, alEditar, alExcluir, alImportar, alImprimir});
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
            if (alEditar->isEnabled())
                alEditarExecute();
        });
    }
    connect(pgcCorresponsabilidade, &QTabWidget::currentChanged, this, [this] {
        if (m_carregado)
            Recarregar();
    });

    auto *aviso = new QLabel(
        u"Para preenchimento deste quadro, deve ser ser observado o capítulo 3 (Manual Contábil das Operações do Mercado "
        "de Saúde) constante no anexo da RN-322. Se a operadora não estiver cadastrada, utilize a opção \"Informações "
        "Gerenciais / Cadastro OPS e Não OPS\" para cadastra-la."_s,
        this);
    aviso->setObjectName(u"lblAviso"_s);
    aviso->setWordWrap(true);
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

void TFrmCorresponsabilidadeView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_carregado)
        return;
    m_carregado = true;
    const QString trimestre = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString();
    lblContasAssumida->setText(u"Contas: "_s + CorresponsabilidadeQuadro::Contas(trimestre, u"A"_s));
    lblContasTransferida->setText(u"Contas: "_s + CorresponsabilidadeQuadro::Contas(trimestre, u"T"_s));
    try {
        Recarregar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}

QString TFrmCorresponsabilidadeView::TipoAtivo() const
{
    return pgcCorresponsabilidade->currentWidget() == cxTbsTransferida ? u"T"_s : u"A"_s;
}

QTableWidget *TFrmCorresponsabilidadeView::gradeAtiva() const
{
    return TipoAtivo() == u"T"_s ? cxGridTransferida : cxGridAssumida;
}

const TLancamentoCorresponsabilidade *TFrmCorresponsabilidadeView::atual() const
{
    const int r = gradeAtiva()->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TFrmCorresponsabilidadeView::Recarregar()
{
    const TLancamentoCorresponsabilidade *antes = atual();
    const QString registroAntes = antes ? antes->Id_Operadora_ANS : QString();
    m_linhas = CorresponsabilidadeQuadro::Carregar(TipoAtivo());
    QTableWidget *g = gradeAtiva();
    g->setRowCount(int(m_linhas.size()));
    TKVCurrency total;
    int voltar = m_linhas.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TLancamentoCorresponsabilidade &l = m_linhas[r];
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
    if (voltar >= 0)
        g->setCurrentCell(voltar, 0);
    (TipoAtivo() == u"T"_s ? lblTotalTransferida : lblTotalAssumida)->setText(u"Total: "_s + total.ToString(2));
    atualizarAcoes();
}

void TFrmCorresponsabilidadeView::atualizarAcoes()
{
    alEditar->setEnabled(!m_linhas.isEmpty());
    alExcluir->setEnabled(!m_linhas.isEmpty());
    alImprimir->setEnabled(CorresponsabilidadeQuadro::TemLancamentos());
}

void TFrmCorresponsabilidadeView::abrirDialogo(const TLancamentoCorresponsabilidade *lancamento)
{
    TFrmCorresponsabilidade dialogo(TipoAtivo(), lancamento, this);
    // The dialog lives on this stack: closing must not free it as well.
    dialogo.setAttribute(Qt::WA_DeleteOnClose, false);
    if (dialogo.exec() == QDialog::Accepted)
        Recarregar();
}

void TFrmCorresponsabilidadeView::alIncluirExecute() { abrirDialogo(nullptr); }

void TFrmCorresponsabilidadeView::alEditarExecute()
{
    if (const TLancamentoCorresponsabilidade *l = atual()) {
        const TLancamentoCorresponsabilidade copia = *l;
        abrirDialogo(&copia);
    }
}

void TFrmCorresponsabilidadeView::alExcluirExecute()
{
    const TLancamentoCorresponsabilidade *l = atual();
    if (!l)
        return;
    if (KVWindows::MessageBox(CorresponsabilidadeQuadro::PerguntaExcluir(*l), u"Excluir"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    try {
        CorresponsabilidadeQuadro::Excluir(l->Id_Operadora_ANS, TipoAtivo());
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
    Recarregar();
}

void TFrmCorresponsabilidadeView::alImportarExecute()
{
    TFrmImportarCorresponsabilidade dialogo(this);
    dialogo.setAttribute(Qt::WA_DeleteOnClose, false);
    if (dialogo.exec() == QDialog::Accepted)
        Recarregar();
}

void TFrmCorresponsabilidadeView::alImprimirExecute()
{
    try {
        TRptCorresponsabilidade().Imprimir();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}
