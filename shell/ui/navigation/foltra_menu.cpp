/*
 * Builds the section tree of one quarter and the tick list of one group's sections. The
 * constructor turns each section description into a record in m_quadros. CarregarTreeView filters
 * these and hands copies, after the group records, to a tree builder, while CarregarTreeList makes
 * rows that point to the records themselves. A tree therefore depends on the returned vector and a
 * tick list on this menu.
 */
#include "shell/ui/navigation/foltra_menu.h"

#include "framework/system/kv_system_strings.h"
#include "framework/ui/kv_resource_manager.h"
#include "framework/ui/kv_view_router.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
// The name is captured by value and looked up only when the window is created, so a class may be
// registered after the menu is built. An empty name gives an empty function, which must be tested
// before it is called.
TZQTreeNode::FormClass FactoryOf(const QString &className)
{
    if (className.isEmpty())
        return {};
    return [className]() { return KVViewRegistry::Create(className); };
}

std::unique_ptr<TZQTreeNode> Grupo(const QString &caption, const QString &image)
{
    auto node = std::make_unique<TZQTreeNode>(caption, image, -1, QString(), true, TZQTreeNode::FormClass());
    node->NodeType = TNodeType::tvpParent;
    return node;
}

// Gives each tree its own records, so that it does not depend on m_quadros. A field set after
// construction has to be copied here by hand.
std::unique_ptr<TZQTreeNode> Copia(const TZQTreeNode &n)
{
    auto copy = std::make_unique<TZQTreeNode>(
        n.Text, n.ImageResource, n.CaptionForm, n.EnumID, n.ParentName, n.Report, n.m_formClass);
    copy->Visible = n.Visible;
    copy->FormClassName = n.FormClassName;
    return copy;
}
} // namespace

TFOLTRAMenu::TFOLTRAMenu(const QString &trimestreID) : m_trimestre(trimestreID)
{
    for (const TFOLTRASecao &secao : FOLTRAMenuSecoes::Secoes(m_trimestre))
        AddQuadro(secao);
}

TFOLTRAMenu::~TFOLTRAMenu() = default;

void TFOLTRAMenu::AddQuadro(const TFOLTRASecao &secao)
{
    auto node = std::make_unique<TZQTreeNode>(
        secao.Text, secao.Image, secao.CaptionForm, secao.EnumID, secao.Grupo, true, FactoryOf(secao.FormClass));
    node->NodeType = TNodeType::tvpChild;
    node->FormClassName = secao.FormClass;
    m_quadros.push_back(std::move(node));
}

std::vector<std::unique_ptr<TZQTreeNode>>
TFOLTRAMenu::CarregarTreeView(QTreeWidget *tree, TKVImageList *imgList, const QString &filtro, bool deletarNodeSemFilho)
{
    std::vector<std::unique_ptr<TZQTreeNode>> records;
    if (!tree)
        return records;
    TZQTreeView builder;
    builder.SetImageList(imgList);
    for (const TFOLTRAGrupo &grupo : FOLTRAMenuSecoes::Grupos())
        records.push_back(Grupo(grupo.Caption, grupo.Image));
    // The builder gets raw pointers. They stay valid when records grows below, because the vector
    // moves only the unique_ptrs and not the nodes.
    for (auto &grupo : records)
        builder.AddParentToList(grupo.get());

    const QString filtroUpper = KVString::ToUpper(filtro);
    for (const auto &quadro : m_quadros) {
        if (!quadro->Visible)
            continue;
        // Both sides are upper-cased: the filter "bal" keeps a caption "Balancete".
        if (!filtro.isEmpty() && !KVString::ToUpper(quadro->Text).contains(filtroUpper))
            continue;
        records.push_back(Copia(*quadro));
        builder.AddChildToList(records.back().get());
    }
    builder.BoldParent = true;
    builder.FillTreeview(tree);

    // Has to follow FillTreeview, since the child counts exist only once the tree is filled.
    if (deletarNodeSemFilho)
        RemoverGruposVazios(tree);
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
    return records;
}

void TFOLTRAMenu::RemoverGruposVazios(QTreeWidget *tree)
{
    int i = 0;
    // The index stays put after a removal because the next item moves into its place. With child
    // counts 0, 2, 0 the first goes at i = 0, the second is passed, and the third goes at i = 1.
    // takeTopLevelItem hands over ownership, hence the delete.
    while (i < tree->topLevelItemCount()) {
        if (tree->topLevelItem(i)->childCount() == 0)
            delete tree->takeTopLevelItem(i);
        else
            ++i;
    }
}

// Finds the first row whose caption is exactly grupo. For a group without a top row the usual
// result is nullptr, which makes the caller add its sections at the top level.
QTreeWidgetItem *TFOLTRAMenu::LocalizarGrupo(QTreeWidget *treeList, const QString &grupo)
{
    treeList->expandAll();
    for (QTreeWidgetItemIterator it(treeList); *it; ++it)
        if ((*it)->text(1) == grupo)
            return *it;
    return nullptr;
}

void TFOLTRAMenu::CarregarTreeList(QTreeWidget *treeList, TKVImageList *imgList, const QString &grupo)
{
    if (!treeList)
        return;
    treeList->clear();
    if (treeList->columnCount() < 2)
        treeList->setColumnCount(2);
    TKVResourceManager resources;
    resources.SetImageList(imgList);
    resources.SetImageSize(16);
    auto iconOf = [&](const QString &image) { return imgList ? imgList->Icon(resources.AddImage(image)) : QIcon(); };

    // Only the two XML groups get a top row holding their sections.
    QString topCaption;
    for (const QString &xml : {GrupoXMLCadastral, GrupoXMLFinanceiro})
        if (KVString::Equals(grupo, xml))
            topCaption = xml;
    if (!topCaption.isEmpty()) {
        QString topImage;
        for (const TFOLTRAGrupo &g : FOLTRAMenuSecoes::Grupos())
            if (g.Caption == topCaption)
                topImage = g.Image;
        auto *top = new QTreeWidgetItem(treeList);
        top->setText(1, topCaption);
        top->setFlags((top->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        // The check box appears only once a state is set; the flag alone does not draw it.
        top->setCheckState(0, Qt::Unchecked);
        top->setIcon(1, iconOf(topImage));
    }

    for (const auto &quadro : m_quadros) {
        if (!quadro->Visible || quadro->ParentName != grupo)
            continue;
        QTreeWidgetItem *parent = LocalizarGrupo(treeList, grupo);
        auto *row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treeList);
        row->setText(1, quadro->Text);
        row->setFlags((row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        row->setCheckState(0, Qt::Unchecked);
        row->setIcon(1, iconOf(quadro->ImageResource));
        // The row refers to the menu's own record and not to a copy as in CarregarTreeView.
        SetNodeOfItem(row, quadro.get());
    }
    treeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeList->expandAll();
    if (treeList->topLevelItemCount() > 0)
        treeList->setCurrentItem(treeList->topLevelItem(0));
}
