/*
 * Shows a fixed tree of option groups next to a panel. The constructor builds both sides, and
 * FirstShow picks a node and docks the page.
 */
#include "monthly/ui/options/opcao_mensal_view.h"

#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "monthly/ui/options/opcao_mensal_importacao_view.h"

#include <QHBoxLayout>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

TOpcaoMensalView::TOpcaoMensalView(QWidget *parent) : TKVfrmDialog(parent)
{
    KVWidgets::Identify(this, u"TOpcaoMensalView"_s, u"Opções DIOPS Mensal"_s, {620, 340});
    auto *linha = new QHBoxLayout(ClientArea());
    linha->setContentsMargins(0, 0, 0, 0);
    m_tvOpcoes = KVWidgets::Named(new QTreeWidget(ClientArea()), u"tvOpcoes"_s);
    m_tvOpcoes->setHeaderHidden(true);
    m_tvOpcoes->setFixedWidth(160);
    KVWindows::ConfigureMainTreeView(m_tvOpcoes);
    // FirstShow compares these captions in lower case, so a renamed or added node must be changed
    // there as well.
    for (const QString &no : {u"Importação"_s, u"Validação"_s, u"Relatório"_s})
        new QTreeWidgetItem(m_tvOpcoes, {no});
    linha->addWidget(m_tvOpcoes);
    m_pnlPagina = KVWidgets::Named(new QWidget(ClientArea()), u"pnlPagina"_s);
    linha->addWidget(m_pnlPagina, 1);
}

void TOpcaoMensalView::FirstShow()
{
    if (!m_tvOpcoes->currentItem())
        m_tvOpcoes->setCurrentItem(m_tvOpcoes->topLevelItem(0));
    // The three nodes share one page; choosing another node leaves it as it is.
    const QString no = m_tvOpcoes->currentItem()->text(0).toLower();
    // QString::toLower also handles accented letters, so "Importação" becomes "importação" and
    // matches. With no node chosen before, the first one leads here.
    if (no == u"importação"_s || no == u"validação"_s || no == u"relatório"_s)
        KVWindows::ShowFormInPanel<TOpcaoMensalImportacaoView>(m_pnlPagina);
}
