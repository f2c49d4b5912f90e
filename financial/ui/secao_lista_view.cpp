/*
 * Gives list windows their common parts: named actions, a tool bar, a read-only grid, row
 * selection, message boxes and the first read. A derived window supplies Recarregar and, if its
 * rows can be asked for by key, SelecionarRegistro. FirstShow sets m_carregado, runs the derived
 * set-up and then the read; a key that SelecionarLinha received earlier is delivered through
 * m_linhaPedida only after that read succeeds. An EKVError thrown by the read ends in
 * MostrarFalha.
 */
#include "financial/ui/secao_lista_view.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolBar>
#include <utility>

using namespace Qt::StringLiterals;

namespace SecaoLista {

QAction *Acao(QObject *parent, const QString &nome, const QString &texto, const QString &imagem)
{
    auto *a = KVWidgets::Named(new QAction(texto, parent), nome);
    if (KVRes::HasImage(imagem))
        a->setIcon(KVRes::LoadIcon(imagem));
    return a;
}

} // namespace SecaoLista

TSecaoListaView::TSecaoListaView(QWidget *parent) : TKVfrmForm(parent)
{
    // The default opens the dialog modally; DefinirExecutar must be given a callable function,
    // since Executar calls m_executar without testing it.
    m_executar = [](QDialog &d) { return d.exec(); };
}

QAction *TSecaoListaView::Acao(const QString &nome, const QString &texto, const QString &imagem)
{
    return SecaoLista::Acao(this, nome, texto, imagem);
}

QAction *
TSecaoListaView::Acao(const QString &nome, const QString &texto, const QString &imagem, std::function<void()> executar)
{
    QAction *a = Acao(nome, texto, imagem);
    // Passing this as context ends the connection when the window is destroyed, so executar may
    // use the window's members.
    connect(a, &QAction::triggered, this, [executar = std::move(executar)] { executar(); });
    return a;
}

TAcoesCadastro TSecaoListaView::AcoesCadastro(const TTrabalhosCadastro &trabalhos)
{
    const auto acao = [this](const std::function<void()> &trabalho,
                             const QString &nome,
                             const QString &texto,
                             const QString &imagem) {
        // An empty std::function tests false, so a window that leaves Importar unset gets a null
        // acoes.Importar and no QAction is created.
        return trabalho ? Acao(nome, texto, imagem, trabalho) : nullptr;
    };
    TAcoesCadastro acoes;
    acoes.Incluir = acao(trabalhos.Incluir, u"alIncluir"_s, u"Novo"_s, u"KV_RECORDNEW16"_s);
    acoes.Editar = acao(trabalhos.Editar, u"alEditar"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    acoes.Excluir = acao(trabalhos.Excluir, u"alExcluir"_s, u"Excluir"_s, u"KV_DELETE16"_s);
    acoes.Importar = acao(trabalhos.Importar, u"alImportar"_s, u"Importar"_s, u"KV_FileImport16"_s);
    acoes.Imprimir = acao(trabalhos.Imprimir, u"alImprimir"_s, u"Imprimir"_s, u"KV_Print16"_s);
    return acoes;
}

QToolBar *TSecaoListaView::BarraDeAcoes(std::initializer_list<QAction *> acoes, QWidget *pai)
{
    auto *barra = KVWidgets::Named(new QToolBar(pai ? pai : this), u"barTools"_s);
    KVWindows::SetDefaultBarManagerConfigure(barra);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction *a : acoes)
        barra->addAction(a);
    return barra;
}

QTableWidget *TSecaoListaView::GradeLista(QWidget *parent, const QString &nome, const QStringList &titulos)
{
    auto *g = KVWidgets::Named(new QTableWidget(0, int(titulos.size()), parent), nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // With this policy the menu is made from the actions added to the grid with addAction.
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    g->verticalHeader()->hide();
    KVWindows::SetDefaultGridLayout(g);
    return g;
}

void TSecaoListaView::VoltarPara(QTableWidget *grade, int linha)
{
    if (linha >= 0)
        grade->setCurrentCell(linha, 0);
}

bool TSecaoListaView::IrPara(QTableWidget *grade, int linha)
{
    if (linha < 0 || linha >= grade->rowCount())
        return false;
    grade->setCurrentCell(linha, 0);
    grade->scrollToItem(grade->item(linha, 0));
    return true;
}

bool TSecaoListaView::SelecionarRegistro(const QString &) { return false; }

bool TSecaoListaView::SelecionarLinha(const QString &chave)
{
    return m_linhaPedida.Pedir(chave, m_carregado, [this](const QString &c) { return SelecionarRegistro(c); });
}

void TSecaoListaView::FirstShow()
{
    // Set ahead of the read, so code run by AntesDaPrimeiraCarga and Recarregar already sees
    // Carregado() true.
    m_carregado = true;
    AntesDaPrimeiraCarga();
    if (Tentar([this] { Recarregar(); }))
        m_linhaPedida.Entregar([this](const QString &chave) { return SelecionarRegistro(chave); });
}

void TSecaoListaView::MostrarFalha(const EKVError &erro)
{
    KVWindows::MessageBox(erro.message(), windowTitle(), KVMsg::IconStop);
}

bool TSecaoListaView::Confirmar(const QString &pergunta, const QString &titulo)
{
    // Every answer other than Yes counts as a refusal.
    return KVWindows::MessageBox(pergunta, titulo, KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes;
}
