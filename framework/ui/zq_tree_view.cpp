/*
 * Fills a tree widget from a flat list of nodes and stores in each item a pointer to its node,
 * which NodeOfItem reads back. Nodes are registered first with the Add methods, and FillTreeview
 * then creates the parents and hangs each child under the item whose caption matches its
 * ParentName. The list holds plain pointers, so nodes added by a caller must outlive their use
 * here and in the tree. Copies made by AddListChildToList belong to the builder until a fill ties
 * them to the tree.
 */
#include "framework/ui/zq_tree_view.h"

#include "framework/system/kv_exception.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
// Lies above Qt::UserRole, out of the way of Qt's own roles. The reading and writing functions
// have to use the same role, or the node pointer is not found.
constexpr int NodeRole = Qt::UserRole + 100;

// Items with children, and "Pagina Inicial", in bold; depends only on the item.
class BoldParentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call comes first because it may take the font from the model, which would
        // replace a bold flag set earlier.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.model()->hasChildren(index) || index.data().toString() == QStringLiteral("Pagina Inicial"))
            option->font.setBold(true);
    }
};
} // namespace

TZQTreeNode::TZQTreeNode(const QString &text,
                         const QString &imageResource,
                         int enumID,
                         const QString &parentName,
                         bool report,
                         FormClass formClass)
    : Text(text), ImageResource(imageResource), ParentName(parentName), EnumID(enumID), Report(report),
      m_formClass(std::move(formClass))
{
    // CaptionForm is still empty at this point, so it takes the node's text.
    if (CaptionForm.isEmpty())
        CaptionForm = Text;
}

TZQTreeNode::TZQTreeNode(const QString &text,
                         const QString &imageResource,
                         const QString &captionForm,
                         int enumID,
                         const QString &parentName,
                         bool report,
                         FormClass formClass)
    : TZQTreeNode(text, imageResource, enumID, parentName, report, std::move(formClass))
{
    // The delegated constructor has already put Text in CaptionForm; an empty captionForm keeps
    // that default.
    if (!captionForm.isEmpty())
        CaptionForm = captionForm;
}

TZQTreeNode *NodeOfItem(const QTreeWidgetItem *item)
{
    // The value is read as void * because that is the exact type stored. An item without a node
    // yields a null pointer.
    return item ? static_cast<TZQTreeNode *>(item->data(0, NodeRole).value<void *>()) : nullptr;
}

void SetNodeOfItem(QTreeWidgetItem *item, TZQTreeNode *node)
{
    if (item)
        item->setData(0, NodeRole, QVariant::fromValue(static_cast<void *>(node)));
}

TZQTreeView::TZQTreeView() = default;

void TZQTreeView::SetImageList(TKVImageList *list)
{
    m_imageList = list;
    // The resource manager and m_imageList must refer to the same list: AddImage returns a
    // position that FillTreeview later passes to m_imageList.
    m_resources.SetImageList(list);
    m_resources.SetImageSize(16);
}

void TZQTreeView::AddParentToList(TZQTreeNode *node)
{
    // The method used to add a node decides its level; a NodeType set beforehand is overwritten.
    node->NodeType = TNodeType::tvpParent;
    m_nodes.push_back(node);
}

void TZQTreeView::AddChildToList(TZQTreeNode *node)
{
    node->NodeType = TNodeType::tvpChild;
    m_nodes.push_back(node);
}

void TZQTreeView::AddListChildToList(const std::vector<TZQTreeNode *> &list, const QString &filtro)
{
    for (TZQTreeNode *n : list) {
        if (!n->Visible || (!filtro.isEmpty() && !n->Text.contains(filtro, Qt::CaseInsensitive)))
            continue;
        // The copy is marked as a report whatever the source says. It keeps ParentName, so it
        // lands under the same caption as the source would.
        auto copy = std::make_unique<TZQTreeNode>(
            n->Text, n->ImageResource, n->EnumID, n->ParentName, true, n->m_formClass);
        copy->FormClassName = n->FormClassName;
        AddChildToList(copy.get());
        // Moving the unique_ptr does not move the node, so the plain pointer just stored in
        // m_nodes stays valid.
        m_copies.push_back(std::move(copy));
    }
}

void TZQTreeView::Clear()
{
    // Empties the widget only; the registered nodes stay and a later fill shows them again.
    if (m_tree)
        m_tree->clear();
}

void TZQTreeView::FillTreeview(QTreeWidget *tree)
{
    m_tree = tree;
    if (!tree)
        return;
    if (!m_imageList) {
        // Made on the first fill when the caller gave no list, and reused by later fills because
        // m_imageList is then set.
        m_copiesImages = std::make_unique<TKVImageList>();
        SetImageList(m_copiesImages.get());
    }
    KVWindows::ConfigureMainTreeView(tree);
    tree->setUpdatesEnabled(false);
    auto imageOf = [this](const TZQTreeNode *n) {
        return n->ImageResource.isEmpty() ? -1 : m_resources.AddImage(n->ImageResource);
    };
    auto attach = [this](QTreeWidgetItem *item, TZQTreeNode *n, int image) {
        item->setText(0, n->Text);
        item->setData(0, NodeRole, QVariant::fromValue(static_cast<void *>(n)));
        if (image >= 0)
            item->setIcon(0, m_imageList->Icon(image));
    };
    // Parents get a pass of their own, so a child may come before its parent in the list.
    for (TZQTreeNode *n : m_nodes) {
        if (n->NodeType != TNodeType::tvpParent)
            continue;
        const int image = imageOf(n);
        attach(new QTreeWidgetItem(tree), n, image);
    }
    for (TZQTreeNode *n : m_nodes) {
        if (n->NodeType != TNodeType::tvpChild)
            continue;
        QTreeWidgetItem *parent = nullptr;
        // The search covers the whole tree, including children attached earlier in this pass, and
        // the first equal caption wins. With A as a parent, B under A and C under B, C finds its
        // place only if B comes before C in the list.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == n->ParentName) {
                parent = *it;
                break;
            }
        if (!parent) {
            // Painting is turned back on before throwing, or the tree would stay frozen in the
            // caller's window.
            tree->setUpdatesEnabled(true);
            throw EKVError(QStringLiteral("O node informado não foi encontrado. Informado: ") + n->ParentName);
        }
        const int image = imageOf(n);
        attach(new QTreeWidgetItem(parent), n, image);
    }
    // One delegate per tree, however often it is refilled.
    if (BoldParent && !dynamic_cast<BoldParentDelegate *>(tree->itemDelegate()))
        tree->setItemDelegate(new BoldParentDelegate(tree));
    // Copies made by AddListChildToList live as long as the tree that shows them.
    if (!m_copies.empty()) {
        // The shared pointer keeps the lambda copyable, which a captured vector of unique_ptr
        // would not allow. The lambda does nothing when called: holding the copies until the
        // tree's connections go is its whole purpose.
        auto keep = std::make_shared<std::vector<std::unique_ptr<TZQTreeNode>>>(std::move(m_copies));
        m_copies.clear();
        QObject::connect(tree, &QObject::destroyed, tree, [keep] {});
    }
    tree->setUpdatesEnabled(true);
    tree->expandAll();
    // No event loop here: a key typed meanwhile would refill the tree under its caller,
    // which then keeps the records of a tree no longer shown.
}
