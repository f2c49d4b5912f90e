#pragma once
// Builds the navigation tree from a flat list of nodes: top-level parents and
// children that name their parent by caption. Each item carries its node.
#include "framework/ui/kv_resource_manager.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

enum class TNodeType { tvpParent, tvpChild };

class TZQTreeNode {
public:
    using FormClass = std::function<QWidget *()>;
    TZQTreeNode(const QString &text,
                const QString &imageResource,
                int enumID,
                const QString &parentName,
                bool report,
                FormClass formClass);
    TZQTreeNode(const QString &text,
                const QString &imageResource,
                const QString &captionForm,
                int enumID,
                const QString &parentName,
                bool report,
                FormClass formClass);

    QString Text;
    QString ImageResource;
    QString CaptionForm;
    QString ParentName;
    bool Visible = true;
    TNodeType NodeType = TNodeType::tvpParent;
    int EnumID = 0;
    bool Report = false;
    FormClass m_formClass;
    // The name of the window class behind m_formClass, for messages (empty for none).
    QString FormClassName;
};

// The node an item carries (nullptr for none).
TZQTreeNode *NodeOfItem(const QTreeWidgetItem *item);
// Attaches node to item (read back by NodeOfItem); the item does not own it.
void SetNodeOfItem(QTreeWidgetItem *item, TZQTreeNode *node);

class TZQTreeView {
public:
    TZQTreeView();

    QTreeWidget *TreeView() const { return m_tree; }
    TKVImageList *ImageList() const { return m_imageList; }
    void SetImageList(TKVImageList *list);
    bool BoldParent = true;

    void AddParentToList(TZQTreeNode *node);
    void AddChildToList(TZQTreeNode *node);
    // Appends as children new nodes for the visible nodes of list whose text
    // contains filtro (any case; all when empty); the builder owns those copies.
    void AddListChildToList(const std::vector<TZQTreeNode *> &list, const QString &filtro);
    const std::vector<TZQTreeNode *> &GetZQTreeNodeList() const { return m_nodes; }
    void Clear();
    // Raises EKVError "O node informado não foi encontrado. Informado: " + name
    // for a child whose parent caption (exact case) is not in the tree.
    void FillTreeview(QTreeWidget *tree);

private:
    QTreeWidget *m_tree = nullptr;
    TKVImageList *m_imageList = nullptr;
    TKVResourceManager m_resources;
    std::vector<TZQTreeNode *> m_nodes;
    std::vector<std::unique_ptr<TZQTreeNode>> m_copies;
    std::unique_ptr<TKVImageList> m_copiesImages;
};
