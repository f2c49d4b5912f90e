#include "financial/ui/market_risk/risco_mercado_list_view.h"

#include "financial/market_risk/risco_mercado_controller.h"
#include "financial/ui/market_risk/risco_mercado_edit_view.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QAction *acaoRisco(QObject *parent, const QString &nome, const QString &texto, const QString &imagem)
{
    auto *a = new QAction(texto, parent);
    a->setObjectName(nome);
    if (KVRes::HasImage(imagem))
        a->setIcon(KVRes::LoadIcon(imagem));
    return a;
}

QString riscoFator(const QString &texto)
{
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok && v != 0 ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 4) : QString();
}

} // namespace

TRiscoMercadoListView::TRiscoMercadoListView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(DiopsViews::TRiscoMercadoListView);
    setWindowTitle(u"Capital Baseado em Riscos - Risco de Mercado - ALM"_s);
    resize(1000, 500);
    QVBoxLayout *root = QuadroGradeView::Raiz(this);
    alNovo = acaoRisco(this, u"alNovo"_s, u"Novo"_s, u"KV_RECORDNEW16"_s);
    alEditar = acaoRisco(this, u"alEditar"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    alExcluir = acaoRisco(this, u"alExcluir"_s, u"Excluir"_s, u"KV_DELETE16"_s);
    alImportar = acaoRisco(this, u"alImportar"_s, u"Importar"_s, u"KV_FileImport16"_s);
    alImprimir = acaoRisco(this, u"alImprimir"_s, u"Imprimir"_s, u"KV_PRINT16"_s);
    alImportar->setVisible(false);
    alImprimir->setEnabled(false);
    connect(alNovo, &QAction::triggered, this, &TRiscoMercadoListView::alNovoExecute);
    connect(alEditar, &QAction::triggered, this, &TRiscoMercadoListView::alEditarExecute);
    connect(alExcluir, &QAction::triggered, this, &TRiscoMercadoListView::alExcluirExecute);
    barTools = QuadroGradeView::BarraDeFerramentas(this, {alNovo, alEditar, alExcluir, alImportar, alImprimir});
    root->addWidget(barTools);

    cxGrid = new QTableWidget(0, 7, this);
    cxGrid->setObjectName(u"cxGrid"_s);
    cxGrid->setHorizontalHeaderLabels({u"Conta"_s, u"Descrição"_s, u"Valor"_s, u"Sinal"_s, u"Prazo Médio (Meses)"_s,
                                       u"Indexador"_s, u"Percentual"_s});
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    cxGrid->verticalHeader()->hide();
    cxGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    cxGrid->horizontalHeader()->setMinimumHeight(33);
    const int larguras[] = {100, 0, 140, 50, 130, 100, 80};
    for (int c = 0; c < 7; ++c)
        if (larguras[c])
            cxGrid->setColumnWidth(c, larguras[c]);
    KVWindows::SetDefaultGridLayout(cxGrid);
    cxGrid->addActions({alNovo, alEditar, alExcluir, alImportar, alImprimir});
    connect(cxGrid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (atual())
            alEditarExecute();
    });
    root->addWidget(cxGrid, 1);
    AbrirEdicao = [this](qint64 id) {
        TRiscoMercadoEditView dialogo(id, this);
        dialogo.setAttribute(Qt::WA_DeleteOnClose, false);
        return dialogo.exec() == QDialog::Accepted;
    };
}

void TRiscoMercadoListView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_carregado)
        return;
    m_carregado = true;
    Recarregar();
}

const TLinhaRiscoMercado *TRiscoMercadoListView::atual() const
{
    const int r = cxGrid->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TRiscoMercadoListView::Recarregar()
{
    const int antes = cxGrid->currentRow();
    try {
        m_linhas = RiscoMercado::Carregar();
    } catch (const EKVError &e) {
        m_linhas.clear();
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
    cxGrid->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TLinhaRiscoMercado &l = m_linhas[r];
        const QStringList textos{l.Linha.Conta_Contabil,
                                 l.Descricao,
                                 l.Linha.Valor.IsZero() ? QString() : l.Linha.Valor.ToString(2),
                                 l.Linha.Sinal,
                                 QString::number(l.Linha.Prazo_Medio),
                                 l.Linha.Indexador,
                                 riscoFator(l.Percentual)};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c == 2 || c == 4 || c == 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cxGrid->setItem(r, c, item);
        }
    }
    if (!m_linhas.isEmpty())
        cxGrid->setCurrentCell(std::clamp(antes, 0, int(m_linhas.size()) - 1), 0);
    alEditar->setEnabled(!m_linhas.isEmpty());
    alExcluir->setEnabled(!m_linhas.isEmpty());
}

void TRiscoMercadoListView::alNovoExecute()
{
    if (AbrirEdicao)
        AbrirEdicao(-1);
    Recarregar();
}

void TRiscoMercadoListView::alEditarExecute()
{
    const TLinhaRiscoMercado *l = atual();
    if (!l)
        return;
    if (AbrirEdicao)
        AbrirEdicao(l->Linha.Risco_Mercado_Id);
    Recarregar();
}

void TRiscoMercadoListView::alExcluirExecute()
{
    const TLinhaRiscoMercado *l = atual();
    if (!l)
        return;
    if (KVWindows::MessageBox(RiscoMercado::PerguntaExcluir(*l), u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) ==
        KVMsg::IdNo)
        return;
    try {
        TRiscoMercadoController().Delete(l->Linha.Risco_Mercado_Id);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
    Recarregar();
}
