#pragma once
// The navigation menu of one quarter: the tree nodes of the quarter's sections
// (FOLTRAMenuSecoes), and the filling of the main window's tree and of the
// statement views' tick list of sections to print. The window classes belong to
// later libraries: each node creates its window by class name through the view
// registry (nullptr while the class is not registered).
#include "framework/ui/zq_tree_view.h"
#include "shell/core/foltra_menu_secoes.h"

#include <QString>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TKVImageList;

class TFOLTRAMenu {
public:
    explicit TFOLTRAMenu(const QString &trimestreID);
    ~TFOLTRAMenu();
    TFOLTRAMenu(const TFOLTRAMenu &) = delete;
    TFOLTRAMenu &operator=(const TFOLTRAMenu &) = delete;

    // Group captions, in the order they are added to the tree.
    static inline const QString &GrupoPaginaInicial = FOLTRAMenuSecoes::GrupoPaginaInicial;
    static inline const QString &GrupoXMLCadastral = FOLTRAMenuSecoes::GrupoXMLCadastral;
    static inline const QString &GrupoXMLFinanceiro = FOLTRAMenuSecoes::GrupoXMLFinanceiro;
    static inline const QString &GrupoInformacoesContabeis = FOLTRAMenuSecoes::GrupoInformacoesContabeis;

    // Fills tree with the four groups and the quarter's sections whose caption
    // contains filtro (any case; every section when empty), removes the groups
    // left without sections when deletarNodeSemFilho, and selects the first
    // node. The returned records are the ones the tree items point to
    // (NodeOfItem); the caller keeps them alive until it clears the tree.
    // imgList may be null (the tree then gets no pictures).
    std::vector<std::unique_ptr<TZQTreeNode>>
    CarregarTreeView(QTreeWidget *tree, TKVImageList *imgList, const QString &filtro, bool deletarNodeSemFilho);

    // Fills a two-column tick list with the sections of one group: column 0 a
    // check box (unticked), column 1 the caption (read-only). "XML Cadastral"
    // and "XML Financeiro" get a top row holding their sections. Each section
    // row carries the menu's own record, so the menu must outlive the list's use.
    void CarregarTreeList(QTreeWidget *treeList, TKVImageList *imgList, const QString &grupo);

    QString Trimestre() const { return m_trimestre; }
    // The sections listed for the quarter, in menu order.
    const std::vector<std::unique_ptr<TZQTreeNode>> &Quadros() const { return m_quadros; }

private:
    void AddQuadro(const TFOLTRASecao &secao);
    static void RemoverGruposVazios(QTreeWidget *tree);
    static QTreeWidgetItem *LocalizarGrupo(QTreeWidget *treeList, const QString &grupo);

    QString m_trimestre;
    std::vector<std::unique_ptr<TZQTreeNode>> m_quadros;
};
