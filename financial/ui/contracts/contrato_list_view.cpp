#include "financial/ui/contracts/contrato_list_view.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "reports/contracts/rpt_contrato.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QAction *acaoContrato(QObject *parent, const QString &nome, const QString &texto, const QString &imagem)
{
    auto *a = new QAction(texto, parent);
    a->setObjectName(nome);
    if (KVRes::HasImage(imagem))
        a->setIcon(KVRes::LoadIcon(imagem));
    return a;
}

QTableWidget *gradeContrato(QWidget *parent, const QString &nome)
{
    auto *g = new QTableWidget(0, 5, parent);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels({u"Registro ANS"_s, u"Nome"_s, u"CNPJ"_s, u"Qt Vidas"_s, u"Valor"_s});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    g->verticalHeader()->hide();
    KVWindows::SetDefaultGridLayout(g);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    g->setColumnWidth(0, 100);
    g->setColumnWidth(2, 150);
    g->setColumnWidth(3, 90);
    g->setColumnWidth(4, 130);
    return g;
}

QWidget *painelContrato(QWidget *parent, const QString &nome, const QString &titulo, const QList<QAction *> &acoes)
{
    auto *p = new QWidget(parent);
    p->setObjectName(nome);
    auto *h = new QHBoxLayout(p);
    h->setContentsMargins(6, 2, 6, 2);
    auto *rotulo = new QLabel(u"<b>"_s + titulo + u"</b>"_s, p);
    h->addWidget(rotulo);
    for (QAction *a : acoes) {
        auto *b = new QToolButton(p);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        h->addWidget(b);
    }
    h->addStretch(1);
    return p;
}

} // namespace

TContratoListView::TContratoListView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(DiopsViews::TContratoListView);
    setWindowTitle(u"Contratos "_s);
    resize(900, 560);
    actImport = acaoContrato(this, u"actImport"_s, u"Importar"_s, u"KV_FileImport16"_s);
    actPrint = acaoContrato(this, u"actPrint"_s, u"Imprimir"_s, u"KV_Print16"_s);
    actInsertContratoEstipulado = acaoContrato(this, u"actInsertContratoEstipulado"_s, u"Novo"_s, u"KV_RECORDNEW16"_s);
    actEditContratoEstipulado = acaoContrato(this, u"actEditContratoEstipulado"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    actDeleteContratoEstipulado = acaoContrato(this, u"actDeleteContratoEstipulado"_s, u"Excluir"_s, u"KV_DELETE16"_s);
    actInsertContratoNaoEstipulado = acaoContrato(this, u"actInsertContratoNaoEstipulado"_s, u"Novo"_s, u"KV_RECORDNEW16"_s);
    actEditContratoNaoEstipulado = acaoContrato(this, u"actEditContratoNaoEstipulado"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    actDeleteContratoNaoEstipulado = acaoContrato(this, u"actDeleteContratoNaoEstipulado"_s, u"Excluir"_s, u"KV_DELETE16"_s);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    barTools = new QToolBar(this);
    KVWindows::SetDefaultBarManagerConfigure(barTools);
    barTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barTools->addActions({actImport, actPrint});
    root->addWidget(barTools);

    Panel1 = painelContrato(this, u"Panel1"_s, u"Contratos Estipulados"_s,
                            {actInsertContratoEstipulado, actEditContratoEstipulado, actDeleteContratoEstipulado});
    cxGridContratoEstipulado = gradeContrato(this, u"cxGridContratoEstipulado"_s);
    lblTotalEstipulado = new QLabel(this);
    Panel2 = painelContrato(this, u"Panel2"_s, u"Contratos Não Estipulados"_s,
                            {actInsertContratoNaoEstipulado, actEditContratoNaoEstipulado, actDeleteContratoNaoEstipulado});
    cxGridContratoNaoEstipulado = gradeContrato(this, u"cxGridContratoNaoEstipulado"_s);
    lblTotalNaoEstipulado = new QLabel(this);
    for (QLabel *l : {lblTotalEstipulado, lblTotalNaoEstipulado}) {
        l->setAlignment(Qt::AlignRight);
        l->setContentsMargins(6, 2, 6, 2);
    }
    root->addWidget(Panel1);
    root->addWidget(cxGridContratoEstipulado, 1);
    root->addWidget(lblTotalEstipulado);
    root->addWidget(Panel2);
    root->addWidget(cxGridContratoNaoEstipulado, 1);
    root->addWidget(lblTotalNaoEstipulado);
    auto *texto = new QLabel(u"Informar o total de contraprestações a repassar do trimestre, deduzidas da taxa de "
                             "administração *média no trimestre"_s,
                             this);
    texto->setObjectName(u"lblTexto"_s);
    texto->setWordWrap(true);
    texto->setContentsMargins(6, 4, 6, 4);
    root->addWidget(texto);

    m_estipulados = {u"CES"_s, cxGridContratoEstipulado, lblTotalEstipulado, actEditContratoEstipulado,
                     actDeleteContratoEstipulado, {}};
    m_naoEstipulados = {u"CNE"_s, cxGridContratoNaoEstipulado, lblTotalNaoEstipulado, actEditContratoNaoEstipulado,
                        actDeleteContratoNaoEstipulado, {}};
    cxGridContratoEstipulado->addActions({actInsertContratoEstipulado, actEditContratoEstipulado, actDeleteContratoEstipulado});
    cxGridContratoNaoEstipulado->addActions(
        {actInsertContratoNaoEstipulado, actEditContratoNaoEstipulado, actDeleteContratoNaoEstipulado});

    connect(actImport, &QAction::triggered, this, &TContratoListView::actImportExecute);
    connect(actPrint, &QAction::triggered, this, &TContratoListView::actPrintExecute);
    for (TLista *lista : {&m_estipulados, &m_naoEstipulados}) {
        QAction *novo = lista == &m_estipulados ? actInsertContratoEstipulado : actInsertContratoNaoEstipulado;
        connect(novo, &QAction::triggered, this, [this, lista] {
            if (Controller.Insert(lista->Tipo))
                Recarregar();
        });
        connect(lista->Editar, &QAction::triggered, this, [this, lista] { editar(*lista); });
        connect(lista->Excluir, &QAction::triggered, this, [this, lista] { excluir(*lista); });
        connect(lista->Grade, &QTableWidget::cellDoubleClicked, this, [this, lista] {
            if (!lista->Linhas.isEmpty())
                editar(*lista);
        });
    }
}

void TContratoListView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_carregado)
        return;
    m_carregado = true;
    try {
        Recarregar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}

qint64 TContratoListView::atual(const TLista &lista) const
{
    const int r = lista.Grade->currentRow();
    return r >= 0 && r < lista.Linhas.size() ? lista.Linhas[r].contrato_id : -1;
}

void TContratoListView::carregar(TLista &lista)
{
    const qint64 antes = atual(lista);
    lista.Linhas = ContratoQuadro::Carregar(lista.Tipo);
    QTableWidget *g = lista.Grade;
    g->setRowCount(int(lista.Linhas.size()));
    TKVCurrency total;
    qint64 vidas = 0;
    int voltar = lista.Linhas.isEmpty() ? -1 : 0;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int r = 0; r < lista.Linhas.size(); ++r) {
        const TContratoLinha &l = lista.Linhas[r];
        const QStringList textos{l.registro_ans.size() == 6 ? KVString::FormatMask(l.registro_ans, TFormatMask::fmRegistroANS)
                                                            : l.registro_ans,
                                 l.nome, l.cpf_cnpj.isEmpty() ? QString() : KVString::FormatMask(l.cpf_cnpj, TFormatMask::fmCNPJ),
                                 l.quantidade_vida == 0 ? QString() : br.toString(l.quantidade_vida), l.valor.ToString(2)};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 4 && l.valor < TKVCurrency())
                item->setForeground(Qt::red);
            g->setItem(r, c, item);
        }
        total += l.valor;
        vidas += l.quantidade_vida;
        if (l.contrato_id == antes)
            voltar = r;
    }
    if (voltar >= 0)
        g->setCurrentCell(voltar, 0);
    lista.Total->setText(u"Qt Vidas: "_s + br.toString(vidas) + u"    Valor: "_s + total.ToString(2));
    lista.Editar->setEnabled(!lista.Linhas.isEmpty());
    lista.Excluir->setEnabled(!lista.Linhas.isEmpty());
}

void TContratoListView::Recarregar()
{
    carregar(m_estipulados);
    carregar(m_naoEstipulados);
    actPrint->setEnabled(!m_estipulados.Linhas.isEmpty() || !m_naoEstipulados.Linhas.isEmpty());
}

void TContratoListView::editar(TLista &lista)
{
    const qint64 id = atual(lista);
    if (id < 0)
        return;
    if (Controller.Edit(id))
        Recarregar();
}

void TContratoListView::excluir(TLista &lista)
{
    const qint64 id = atual(lista);
    if (id < 0)
        return;
    try {
        Controller.Delete(id);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
    Recarregar();
}

void TContratoListView::actImportExecute()
{
    KVWindows::MessageBox(u"Rotina em desenvolvimento. Aguarde nova versão !"_s, u"Atenção"_s, KVMsg::IconWarning);
}

void TContratoListView::actPrintExecute()
{
    try {
        TRptContrato().Imprimir();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}
