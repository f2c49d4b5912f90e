/*
 * Checks the menu at two levels: the section nodes that TFOLTRAMenu builds for a quarter written
 * as YYYYQQ, and the Qt trees it fills from them. Secoes and Secao search the node list directly,
 * while the MenuTree tests fill a widget and go back from an item to its node through NodeOfItem.
 * CarregarTreeView returns the records its items point to, so a test has to keep that result while
 * it reads the tree. CarregarTreeList ties its items to the menu's own nodes instead.
 */
#include "framework/period/competencia.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_resource_manager.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/zq_tree_view.h"
#include "shell/core/foltra_menu_secoes.h"
#include "shell/ui/navigation/foltra_menu.h"

#include <QAbstractItemDelegate>
#include <QImage>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>
#include <gtest/gtest.h>

namespace foltra_menu_test {

namespace {

// "caption=EnumID" of every listed section, in menu order.
QStringList Secoes(const TFOLTRAMenu &menu)
{
    // The number goes with the caption because a caption alone can be ambiguous: "Segregação PESL"
    // is 9 in 202104 and 42 in 202201.
    QStringList out;
    for (const auto &n : menu.Quadros())
        out << n->Text + QLatin1Char('=') + QString::number(n->EnumID);
    return out;
}

// Finds the first node with this caption, and with this EnumID unless it is left at -999, which
// means any. The node still belongs to the menu, so the pointer must not outlive it. nullptr means
// the quarter does not list the section; callers assert on that before they dereference.
const TZQTreeNode *Secao(const TFOLTRAMenu &menu, const QString &caption, int enumID = -999)
{
    for (const auto &n : menu.Quadros())
        if (n->Text == caption && (enumID == -999 || n->EnumID == enumID))
            return n.get();
    return nullptr;
}

// The two lists need not cover the whole menu: a section named in neither of them is not checked.
struct QuarterCase {
    const char *trimestre;
    std::vector<const char *> listed;  // "caption=EnumID"
    std::vector<const char *> missing; // caption, or "caption=EnumID"
};

class MenuQuarter : public ::testing::TestWithParam<QuarterCase> {};

TEST_P(MenuQuarter, ListsTheSectionsOfTheQuarter)
{
    const QuarterCase &c = GetParam();
    TFOLTRAMenu menu(QString::fromLatin1(c.trimestre));
    const QStringList secoes = Secoes(menu);
    for (const char *s : c.listed)
        EXPECT_TRUE(secoes.contains(QString::fromUtf8(s))) << c.trimestre << " lacks " << s;
    for (const char *s : c.missing) {
        const QString m = QString::fromUtf8(s);
        // An entry with '=' must match in full, a bare caption matches under whatever number.
        // 202104 needs the long form "Segregação PESL=42", since the same caption is rightly
        // listed there as 9.
        const bool found = m.contains(QLatin1Char('='))
                               ? secoes.contains(m)
                               : std::any_of(secoes.begin(), secoes.end(), [&](const QString &x) {
                                     // Compares the whole text before the '=', not a prefix:
                                     // "Intercâmbio Eventual=20" in 201504 must not count as
                                     // "Intercâmbio".
                                     return x.section(QLatin1Char('='), 0, 0) == m;
                                 });
        EXPECT_FALSE(found) << c.trimestre << " lists " << s;
    }
}

// Several rows sit on both sides of a change: "Risco de Mercado - ALM" is absent in 202204 and
// listed in 202301. An EnumID means something only together with its quarter: 22 is "Movimentação
// da PESL" in 201601 but "Mov Eventos Indenizáveis (411)" in 201701.
INSTANTIATE_TEST_SUITE_P(
    Quarters,
    MenuQuarter,
    ::testing::Values(
        QuarterCase{"201504",
                    {"Ativos Vinculados=17",
                     "Solvência=12",
                     "Segregação PESL=9",
                     "Contrato Estipulados=8",
                     "Intercâmbio Eventual=20",
                     "Cobertura Assistencial=7"},
                    {"Ativos Garantidores",
                     "Contraprestações a Receber",
                     "Contraprestações a Repassar",
                     "Intercâmbio",
                     "Movimentação da PESL"}},
        QuarterCase{"201601",
                    {"Ativos Garantidores=16",
                     "Movimentação da PESL=22",
                     "Contraprestações a Receber=23",
                     "Contraprestações a Repassar=24"},
                    {"Solvência", "Ativos Vinculados", "Mov Eventos Indenizáveis (411)"}},
        QuarterCase{
            "201701",
            {"Mov Eventos Indenizáveis (411)=22", "Agrupamento de Contratos=29", "Contraprestações a Repassar=24"},
            {"Contraprestações a Receber", "Movimentação da PESL"}},
        QuarterCase{"201904", {"Contrap-Eventos de Corresp 2018=38", "Teste Adequação Passivo (TAP)=33"}, {}},
        QuarterCase{"201903", {}, {"Contrap-Eventos de Corresp 2018"}},
        QuarterCase{"202001", {}, {"Contrap-Eventos de Corresp 2018"}},
        QuarterCase{"202104",
                    {"Segregação PESL=9", "Contrato Estipulados=8", "Apuração do Capital CRC=36"},
                    {"Segregação PESL=42", "Contratos Administrados", "Percentual Inadimplência - ADMBN"}},
        QuarterCase{"202201",
                    {"Segregação PESL=42", "Contratos Administrados=41", "Percentual Inadimplência - ADMBN=40"},
                    {"Segregação PESL=9", "Contrato Estipulados"}},
        QuarterCase{"202301", {"Risco de Mercado - ALM=38"}, {}},
        QuarterCase{"202204", {}, {"Risco de Mercado - ALM"}},
        QuarterCase{"200904", {"Idade de Saldos=14", "SPC 4 Dígitos até 2009=27"}, {"Intercâmbio"}},
        QuarterCase{"201204", {"Intercâmbio=11", "Corresponsabilidade=10"}, {"SPC 4 Dígitos até 2009"}},
        QuarterCase{
            "201301", {"Cobertura Assistencial=7", "IN 20 - Cooperados=21"}, {"Intercâmbio", "Corresponsabilidade"}}));

// The caption stays while the window class behind it changes. In 200805 the section is still
// listed, but with an empty class name.
TEST(Menu, WindowClassOfAgeOfBalancesFollowsTheQuarter)
{
    const struct {
        const char *q;
        const char *cls;
    } cases[] = {{"200804", "TFrmIdadeSaldoIN09View"},
                 {"200805", ""},
                 {"200904", "TFrmIdadeSaldoIN24View"},
                 {"201001", "TFrmIdadeSaldoIN36View"},
                 {"201201", "TFrmIdadeSaldoIN290View"}};
    for (const auto &c : cases) {
        TFOLTRAMenu menu(QString::fromLatin1(c.q));
        const TZQTreeNode *n = Secao(menu, QStringLiteral("Idade de Saldos"));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->FormClassName, QString::fromLatin1(c.cls)) << c.q;
        // The factory must be empty exactly when the class name is. *c.cls != 0 is true for a name
        // of at least one character, so only the 200805 row expects no factory.
        EXPECT_EQ(static_cast<bool>(n->m_formClass), *c.cls != 0) << c.q;
    }
}

TEST(Menu, NodesCarryCaptionsGroupsImagesAndOrder)
{
    TFOLTRAMenu menu(QStringLiteral("201504"));
    const auto &q = menu.Quadros();
    ASSERT_GE(q.size(), 3u);
    EXPECT_EQ(q[0]->Text, QStringLiteral("Operadora e Competência"));
    EXPECT_EQ(q[0]->ImageResource, QStringLiteral("ZQ_Operadora16"));
    EXPECT_EQ(q[0]->ParentName, TFOLTRAMenu::GrupoXMLCadastral);
    EXPECT_EQ(q.back()->Text, QStringLiteral("Cadastro OPS e Não OPS"));
    EXPECT_EQ(q.back()->ParentName, TFOLTRAMenu::GrupoInformacoesContabeis);
    const TZQTreeNode *acionistas = Secao(menu, QStringLiteral("Acionistas"));
    ASSERT_NE(acionistas, nullptr);
    EXPECT_EQ(acionistas->CaptionForm, QStringLiteral("Acionistas / Quotistas"));
    const TZQTreeNode *fluxo = Secao(menu, QStringLiteral("Fluxo de Caixa Trimestral"));
    ASSERT_NE(fluxo, nullptr);
    EXPECT_EQ(fluxo->CaptionForm, fluxo->Text);
    EXPECT_EQ(fluxo->ImageResource, QStringLiteral("FOLTRA_FLUXOCAIXA16"));
    for (const auto &n : q)
        EXPECT_TRUE(n->Report) << n->Text.toStdString();
}

// Pictures are compared by content, so two resource names with the same drawing fail too. A
// picture may come back in another quarter, because the list of those already seen starts empty
// for each one.
TEST(Menu, EverySectionOfAQuarterHasItsOwnPicture)
{
    const QImage pasta = KVRes::LoadImage(QStringLiteral("KV_Folder16"));
    ASSERT_FALSE(pasta.isNull());
    for (const QString &trimestre :
         TCompetenciaTrimestral::GetLista(QStringLiteral("200701"), QStringLiteral("203004"), false)) {
        SCOPED_TRACE(trimestre.toStdString());
        std::vector<std::pair<QString, QImage>> vistas; // section caption, its picture
        for (const TFOLTRASecao &s : FOLTRAMenuSecoes::Secoes(trimestre)) {
            EXPECT_NE(s.Image.toUpper(), QStringLiteral("KV_FOLDER16")) << s.Text.toStdString();
            ASSERT_TRUE(KVRes::HasImage(s.Image)) << s.Image.toStdString();
            const QImage img = KVRes::LoadImage(s.Image);
            EXPECT_NE(img, pasta) << s.Text.toStdString();
            for (const auto &[outra, imagem] : vistas)
                EXPECT_NE(img, imagem) << s.Text.toStdString() << " / " << outra.toStdString();
            vistas.emplace_back(s.Text, img);
        }
    }
}

// The factory looks the class up when it is called, not when the menu is built: the same
// m_formClass gives nullptr before RegisterClass and a widget after it. A menu may therefore be
// made before its views are registered.
TEST(Menu, FormClassCreatesTheRegisteredViewOrNothing)
{
    TFOLTRAMenu menu(QStringLiteral("202301"));
    const TZQTreeNode *n = Secao(menu, QStringLiteral("Balancete Trimestral"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->FormClassName, QStringLiteral("TFrmBalanceteTrimestralView"));
    EXPECT_EQ(n->m_formClass(), nullptr);
    KVViewRegistry::RegisterClass<QWidget>(QStringLiteral("TFrmBalanceteTrimestralView"));
    std::unique_ptr<QWidget> w(n->m_formClass());
    EXPECT_NE(w, nullptr);
    // The registry outlives the test; a class left in it would break the nullptr check above if
    // the test ran again in the same process.
    KVViewRegistry::UnRegisterClass(QStringLiteral("TFrmBalanceteTrimestralView"));
}

// Captions of the tree: groups, and "  child" lines under them.
QStringList Arvore(QTreeWidget &tree)
{
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem *g = tree.topLevelItem(i);
        out << g->text(0);
        for (int j = 0; j < g->childCount(); ++j)
            out << QStringLiteral("  ") + g->child(j)->text(0);
    }
    return out;
}

TEST(MenuTree, FullTreeHasGroupsInOrderAndSelectsTheFirstNode)
{
    QTreeWidget tree;
    TKVImageList images;
    TFOLTRAMenu menu(QStringLiteral("201601"));
    // An empty filter lets every section through. Keep the result in a variable: the items hold
    // plain pointers to these records and would dangle without it.
    auto records = menu.CarregarTreeView(&tree, &images, QString(), false);
    ASSERT_EQ(tree.topLevelItemCount(), 4);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Pagina Inicial"));
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("XML Cadastral"));
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 7);
    EXPECT_EQ(tree.topLevelItem(2)->text(0), QStringLiteral("XML Financeiro"));
    EXPECT_EQ(tree.topLevelItem(3)->text(0), QStringLiteral("Informações Contábeis"));
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
    // One record for each of the 4 top rows and one for each section.
    EXPECT_EQ(records.size(), 4 + menu.Quadros().size());

    // Every item points to one of the returned records, a copy of the menu's own.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        TZQTreeNode *n = NodeOfItem(*it);
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(std::any_of(records.begin(), records.end(), [n](const auto &r) { return r.get() == n; }));
        EXPECT_EQ(n->Text, (*it)->text(0));
    }
    TZQTreeNode *grupo = NodeOfItem(tree.topLevelItem(1));
    // A group row has EnumID -1 and no factory, so code that opens windows has to test m_formClass
    // before it calls it.
    EXPECT_EQ(grupo->EnumID, -1);
    EXPECT_FALSE(grupo->m_formClass);
    TZQTreeNode *primeiro = NodeOfItem(tree.topLevelItem(1)->child(0));
    EXPECT_EQ(primeiro->EnumID, 1);
    EXPECT_EQ(primeiro->FormClassName, QStringLiteral("TfrmOperadoraView"));
    EXPECT_NE(primeiro, menu.Quadros().front().get());
    TZQTreeNode *acionistas = NodeOfItem(tree.topLevelItem(1)->child(4));
    EXPECT_EQ(acionistas->CaptionForm, QStringLiteral("Acionistas / Quotistas"));
    EXPECT_GT(images.Count(), 0);
}

// With removal on, top rows without a match disappear, "Pagina Inicial" included, so the group
// that is left moves up to index 0. "PeSl" matches just as "pesl" does: case does not count.
TEST(MenuTree, FilterPeslWithRemovalLeavesOnlyThePeslSections)
{
    const struct {
        const char *q;
        const char *filtro;
        QStringList expected;
    } cases[] = {
        // clang-format off
        {"201601",
         "pesl",
         {QStringLiteral("XML Financeiro"), QStringLiteral("  Segregação PESL"),
          QStringLiteral("  Movimentação da PESL")}},
        {"202201", "PeSl", {QStringLiteral("XML Financeiro"), QStringLiteral("  Segregação PESL")}},
        // clang-format on
    };
    for (const auto &c : cases) {
        QTreeWidget tree;
        TFOLTRAMenu menu(QString::fromLatin1(c.q));
        auto records = menu.CarregarTreeView(&tree, nullptr, QString::fromLatin1(c.filtro), true);
        EXPECT_EQ(Arvore(tree), c.expected) << c.q;
        EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
        ASSERT_GE(tree.topLevelItem(0)->childCount(), 1);
        const int id = NodeOfItem(tree.topLevelItem(0)->child(0))->EnumID;
        // The caption is the same in both quarters; only the number shows that the right section
        // was taken.
        EXPECT_EQ(id, QString::fromLatin1(c.q) == QLatin1String("202201") ? 42 : 9);
    }
}

// With removal off the filter thins out the children only, and all 4 top rows stay.
TEST(MenuTree, FilterWithoutRemovalKeepsEmptyGroups)
{
    QTreeWidget tree;
    TFOLTRAMenu menu(QStringLiteral("202301"));
    auto records = menu.CarregarTreeView(&tree, nullptr, QStringLiteral("capital"), false);
    EXPECT_EQ(tree.topLevelItemCount(), 4);
    EXPECT_EQ(tree.topLevelItem(2)->childCount(), 2); // Modelo Padrão Capital..., Apuração do Capital CRC
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 0);
}

TEST(MenuTree, RepeatedFillsKeepOneDelegateAndOnlyTheLastRecords)
{
    QTreeWidget tree;
    TFOLTRAMenu menu(QStringLiteral("202301"));
    auto records = menu.CarregarTreeView(&tree, nullptr, QString(), false);
    // Counted after the first fill, which may add a delegate of its own; the three fills that
    // follow must not add more.
    const auto delegates = tree.findChildren<QAbstractItemDelegate *>().size();
    for (const char *filtro : {"c", "ca", "cap"}) {
        // The old items have to go first, because the assignment below drops the records they
        // point to.
        tree.clear();
        records = menu.CarregarTreeView(&tree, nullptr, QString::fromLatin1(filtro), true);
    }
    EXPECT_EQ(tree.findChildren<QAbstractItemDelegate *>().size(), delegates);
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        EXPECT_TRUE(
            std::any_of(records.begin(), records.end(), [&](const auto &r) { return r.get() == NodeOfItem(*it); }));
}

TEST(MenuTree, FilterMatchingNothingLeavesAnEmptyTree)
{
    QTreeWidget tree;
    TFOLTRAMenu menu(QStringLiteral("202301"));
    auto records = menu.CarregarTreeView(&tree, nullptr, QStringLiteral("xyz-nada"), true);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    // Without a match there is no first node to select, so code that runs after a fill must allow
    // for a null current item.
    EXPECT_EQ(tree.currentItem(), nullptr);
}

TEST(MenuTree, TickListOfAGroup)
{
    QTreeWidget list;
    TKVImageList images;
    TFOLTRAMenu menu(QStringLiteral("201504"));
    menu.CarregarTreeList(&list, &images, QStringLiteral("XML Cadastral"));
    ASSERT_EQ(list.topLevelItemCount(), 1);
    QTreeWidgetItem *top = list.topLevelItem(0);
    EXPECT_EQ(top->text(1), QStringLiteral("XML Cadastral"));
    ASSERT_EQ(top->childCount(), 7);
    EXPECT_EQ(top->child(0)->text(1), QStringLiteral("Operadora e Competência"));
    EXPECT_EQ(top->child(0)->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(top->child(0)->flags() & Qt::ItemIsEditable);
    // The same address as in the menu, not a copy as in CarregarTreeView: the menu must stay alive
    // while nodes are read from the list.
    EXPECT_EQ(NodeOfItem(top->child(0)), menu.Quadros().front().get());
    EXPECT_EQ(list.currentItem(), top);

    // Another group gets no top row; the list is cleared first.
    menu.CarregarTreeList(&list, &images, QStringLiteral("Informações Contábeis"));
    // These top rows are the sections themselves, so the first one carries a real EnumID, 26.
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("Fluxo de Caixa Detalhado"));
    EXPECT_EQ(NodeOfItem(list.topLevelItem(0))->EnumID, 26);
}

} // namespace

} // namespace foltra_menu_test
