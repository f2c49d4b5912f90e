/*
 * Drives the grid, its banded header, the locate dialog, the navigation tree and docked pages as
 * real widgets, and checks what they show. The data comes from two small in-memory models,
 * people() and movements(), whose headers carry the field names and kinds the widgets look up. The
 * grid tests hand a model to SetDataModel, declare columns over it and read back through
 * grid.model(), whose rows are filtered and sorted, so an index there need not equal the source's.
 * Source models are declared before the views and filters that read them, so they are destroyed
 * after them.
 */
#include "framework/system/kv_exception.h"
#include "framework/ui/kv_config_cx_grid_banded.h"
#include "framework/ui/kv_frm_db_locate.h"
#include "framework/ui/kv_grid_filter.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/zq_frm_pagina_aviso.h"
#include "framework/ui/zq_tree_view.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_child.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

namespace ui_grids_test {

using namespace diops::test;

namespace {
// Source data with field names in the header's user role.
std::unique_ptr<QStandardItemModel> people()
{
    // The three columns must exist before the header is filled, because QStandardItemModel refuses
    // header data for a section beyond its column count.
    auto m = std::make_unique<QStandardItemModel>(0, 3);
    const QStringList fields{QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("obs")};
    for (int c = 0; c < 3; ++c) {
        m->setHeaderData(c, Qt::Horizontal, fields[c], Qt::DisplayRole);
        m->setHeaderData(c, Qt::Horizontal, fields[c], Qt::UserRole);
    }
    // The kind is what keeps obs out of the locate dialog, which offers two of these three fields.
    m->setHeaderData(2, Qt::Horizontal, QStringLiteral("Memo"), KVGridRoles::FieldTypeRole);
    // The third name is in lower case, so a case-sensitive search for "Carla" fails on it while
    // "CARLA" without case finds it.
    for (const char *name : {"Ana Souza", "Bruno Silva", "carla silva", "Daniel"}) {
        // rowCount() is read before the row is appended, so the ids run from 1 to 4, one more than
        // the row index.
        m->appendRow({new QStandardItem(QString::number(m->rowCount() + 1)),
                      new QStandardItem(QLatin1String(name)),
                      new QStandardItem(QStringLiteral("texto"))});
    }
    return m;
}
} // namespace

// Builds a two-level band tree with columns added out of order, then checks the header's geometry.
// Positions are compared with the header's own row heights and section sizes instead of fixed
// pixels, so fonts and styles do not matter.
TEST(BandedHeader, LaysOutThreeLevels)
{
    TKVGridView grid(nullptr, true);
    {
        // The inner block ends the builder's life before the grid is sized and shown, so the
        // header is measured after building is over.
        TKVConfigcxGridBanded builder(&grid);
        // AddBand returns indexes in creation order, sub-bands included: Ativo 0, Circulante 1,
        // Não Circulante 2, Total 3. BandRect below takes these same numbers.
        const int ativo = builder.AddBand(QStringLiteral("Ativo"));
        const int circulante = builder.AddBand(QStringLiteral("Circulante"), ativo, 0);
        const int naoCirculante = builder.AddBand(QStringLiteral("Não Circulante"), ativo, 1);
        const int total = builder.AddBand(QStringLiteral("Total"));
        EXPECT_EQ(builder.CurrentBandIndex(), total);
        // Columns keep the order of adding as their logical index: Imóveis 0, Caixa 1, Bancos 2,
        // Soma 3. The bands alone decide the visual order.
        builder.AddColumn(QStringLiteral("Imóveis"), naoCirculante);
        builder.AddColumn(QStringLiteral("Caixa"), circulante);
        builder.AddColumn(QStringLiteral("Bancos"), circulante);
        builder.AddColumn(QStringLiteral("Soma"), total, QStringLiteral("soma"), QStringLiteral("Float"));
    }
    grid.resize(600, 300);
    grid.show();
    TKVBandedHeaderView *h = grid.BandedHeader();
    const int row = h->BandRowHeight();
    ASSERT_EQ(h->BandRows(), 2);
    // Two band rows and one row of column captions make up the three levels.
    EXPECT_EQ(h->sizeHint().height(), 2 * row + h->ColumnRowHeight());

    // The band's columns sit under it: Caixa, Bancos (Circulante), Imóveis, then Soma.
    EXPECT_EQ(h->visualIndex(1), 0);
    EXPECT_EQ(h->visualIndex(2), 1);
    EXPECT_EQ(h->visualIndex(0), 2);
    EXPECT_EQ(h->visualIndex(3), 3);

    const QRect ativo = h->BandRect(0), circ = h->BandRect(1), nao = h->BandRect(2), total = h->BandRect(3);
    EXPECT_EQ(ativo.top(), 0);
    EXPECT_EQ(ativo.height(), row);
    EXPECT_EQ(circ.top(), row);
    EXPECT_EQ(nao.top(), row);
    // The parent band has no columns of its own here and spans its two sub-bands, from the left
    // edge of the first to the right edge of the second.
    EXPECT_EQ(ativo.left(), circ.left());
    EXPECT_EQ(ativo.right(), nao.right());
    EXPECT_EQ(circ.width(), h->sectionSize(1) + h->sectionSize(2));
    // QRect::right() is the last pixel inside the rectangle, so the neighbouring band begins one
    // further on.
    EXPECT_EQ(circ.right() + 1, nao.left());
    // A band without sub-bands reaches down to the column headers.
    EXPECT_EQ(total.top(), 0);
    EXPECT_EQ(total.height(), 2 * row);
    EXPECT_EQ(h->ColumnHeaderRect(1).top(), 2 * row);
    EXPECT_EQ(h->ColumnHeaderRect(1).left(), circ.left());
}

// Covers what the builder fills in when a caller leaves something out: the band of a column, its
// value type, and which editor applies when two are requested.
TEST(BandedHeader, BuilderIndexesDefaultsAndEditors)
{
    TKVGridView grid(nullptr, true);
    {
        // A builder that adds nothing and is destroyed must leave the grid without columns or
        // bands, not with a default one.
        TKVConfigcxGridBanded empty(&grid);
    }
    EXPECT_EQ(grid.ColumnsModel()->columnCount(), 0);
    EXPECT_EQ(grid.BandedHeader()->BandCount(), 0);

    TKVConfigcxGridBanded builder(&grid);
    // With no band added yet the current index is -1. It follows the last band added, as the first
    // test shows with Total.
    EXPECT_EQ(builder.CurrentBandIndex(), -1);
    EXPECT_FALSE(builder.BestFit());
    EXPECT_EQ(builder.AddBand(QStringLiteral("a")), 0);
    EXPECT_EQ(builder.AddBand(QStringLiteral("b")), 1);
    // This overload passes the caption through a mask: the digits 202301 fill the places of
    // 0000/00 and the slash is inserted, giving 2023/01.
    EXPECT_EQ(builder.AddBand(QStringLiteral("202301"), QStringLiteral("0000/00;0;_")), 2);
    EXPECT_EQ(grid.BandedHeader()->BandAt(2).caption, QStringLiteral("2023/01"));
    // No band is given, so the column joins the current one, index 2, and its value type defaults
    // to String.
    builder.AddColumn(QStringLiteral("Nome"), QStringLiteral("nome"));
    EXPECT_EQ(grid.ColumnsModel()->Columns().back().band, 2);
    EXPECT_EQ(grid.ColumnsModel()->Columns().back().valueType, QStringLiteral("String"));

    // A column asking for both a mask and the currency editor gets the mask, so the order in which
    // the two settings are tested matters.
    auto both = std::make_unique<TKVConfigcxGridBandedColumn>();
    both->Caption = QStringLiteral("Código");
    both->FieldName = QStringLiteral("id");
    both->Mask = QStringLiteral("00000-0;0;_");
    both->CurrencyEditor = true;
    builder.AddColumn(std::move(both));
    EXPECT_EQ(grid.ColumnsModel()->Columns().back().editor, TKVColumnEditor::Mask);
}

// Separates what the columns model returns from what the delegate shows: masks and money formats
// are applied for display, while the model keeps handing out the source value.
TEST(GridView, BoundColumnsMasksAndCurrency)
{
    auto data = people();
    data->item(0, 0)->setText(QStringLiteral("123456"));
    TKVGridView grid;
    grid.SetDataModel(data.get());
    TKVGridColumn code;
    code.caption = QStringLiteral("Código");
    // The field is called "id" in the data's header; finding source column 0 for "ID" shows that
    // names match without regard to case.
    code.fieldName = QStringLiteral("ID");
    code.editor = TKVColumnEditor::Mask;
    code.mask = QStringLiteral("00000-0;0;_");
    // With no field name the column has no source: SourceColumn gives -1 and its cells return an
    // invalid QVariant, yet it still takes its place in the grid.
    TKVGridColumn unbound;
    unbound.caption = QStringLiteral("Livre");
    grid.ColumnsModel()->AddColumn(code);
    grid.ColumnsModel()->AddColumn(unbound);
    // The rows come from the source model, so four people give four rows however many columns are
    // declared.
    EXPECT_EQ(grid.ColumnsModel()->rowCount(), 4);
    EXPECT_EQ(grid.ColumnsModel()->SourceColumn(0), 0);
    EXPECT_EQ(grid.ColumnsModel()->SourceColumn(1), -1);
    TKVGridDelegate delegate(grid.ColumnsModel());
    EXPECT_EQ(delegate.TextFor(grid.ColumnsModel()->Columns()[0], grid.ColumnsModel()->index(0, 0).data()),
              QStringLiteral("12345-6"));
    // The raw value stays unmasked.
    EXPECT_EQ(grid.ColumnsModel()->index(0, 0).data().toString(), QStringLiteral("123456"));
    EXPECT_FALSE(grid.ColumnsModel()->index(0, 1).data().isValid());
    // The value is rounded to two decimals and written with Brazilian separators: 1234567.891
    // becomes 1.234.567,89.
    TKVGridColumn money;
    money.editor = TKVColumnEditor::Currency;
    EXPECT_EQ(delegate.TextFor(money, 1234567.891), QStringLiteral("1.234.567,89"));

    // The decimals are those after the point in the mask: three zeros in ###,##0.000 give 3, and
    // an empty mask falls back to 2.
    EXPECT_EQ(KVWindows::MoneyFormatOfMask(QString()).decimals, 2);
    EXPECT_EQ(KVWindows::MoneyFormatOfMask(QStringLiteral("###,##0.000")).decimals, 3);
}

// Codes held as integers must not look like amounts. Qt's own delegate writes an int through the
// locale, which for Brazil would turn 350950 into 350.950.
TEST(GridView, WholeNumbersShowWithoutThousandsSeparators)
{
    // displayText works from the value and the locale, so the delegate needs no columns model
    // here.
    const TKVGridDelegate delegate(nullptr);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Signed, unsigned, 64-bit and short values are different QVariant types, and a type missed by
    // the delegate would not show up in a test using int alone.
    const struct {
        QVariant value;
        const char *shown;
    } cases[] = {
        {QVariant(int(350950)), "350950"},
        {QVariant(qlonglong(3509502)), "3509502"},
        {QVariant(uint(1000)), "1000"},
        {QVariant(short(-1200)), "-1200"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(delegate.displayText(c.value, brasil), QString::fromLatin1(c.shown)) << c.shown;
    // Decimals keep the locale's form.
    EXPECT_EQ(delegate.displayText(1234.5, brasil), QStyledItemDelegate().displayText(1234.5, brasil));
}

// Runs the dialog through combinations of its two check boxes. A hit moves the view's current row;
// a miss leaves the row alone and reports one message.
TEST(LocateDialog, OptionsDecideTheMatchAndNotFoundKeepsItOpen)
{
    ScriptedScope scope;
    auto data = people();
    QTableView view;
    view.setModel(data.get());
    struct Case {
        QString text;
        bool whole;
        bool caseSensitive;
        int row; // -1: not found
    };
    // Row 2 holds "carla silva", which a partial search finds from "carla". With whole values
    // required, "bruno" fails against "Bruno Silva" but "bruno silva" matches, since case is a
    // separate option.
    for (const Case &c : {Case{QStringLiteral("carla"), false, false, 2},
                          Case{QStringLiteral("CARLA"), false, false, 2},
                          Case{QStringLiteral("Carla"), false, true, -1},
                          Case{QStringLiteral("bruno"), true, false, -1},
                          Case{QStringLiteral("bruno silva"), true, false, 1},
                          Case{QStringLiteral("Bruno Silva"), true, true, 1}}) {
        // Going back to row 0 makes the rounds independent, and lets a failed search be recognised
        // by a row that has not moved.
        view.setCurrentIndex(data->index(0, 0));
        auto *dialog = new TKVFrmDBLocate();
        // The view, default field and initial text are set before show(), so the controls read
        // below already hold the proposed values.
        dialog->SetDataView(&view);
        // The combo shows the data's own spelling, "nome": the default field is matched without
        // regard to case.
        dialog->DefaultFieldLocate = QStringLiteral("NOME");
        dialog->SetInitialValue(c.text);
        dialog->show();
        // The memo column is not offered; the default field is proposed.
        EXPECT_EQ(Child<QComboBox>(*dialog, QStringLiteral("cbFields"))->count(), 2);
        EXPECT_EQ(Child<QComboBox>(*dialog, QStringLiteral("cbFields"))->currentText(), QStringLiteral("nome"));
        EXPECT_EQ(Child<QLineEdit>(*dialog, QStringLiteral("dbeLocalizar"))->text(), c.text);
        Child<QCheckBox>(*dialog, QStringLiteral("chkCoincindir"))->setChecked(c.whole);
        Child<QCheckBox>(*dialog, QStringLiteral("chkDiferenciar"))->setChecked(c.caseSensitive);
        // Messages of earlier rounds would otherwise still be in the history when the last one is
        // read below.
        scope.ui().ClearHistory();
        // The return value tells a hit from a miss; the row and the message are then checked for
        // the case that applies.
        EXPECT_EQ(dialog->Localizar(), c.row >= 0) << c.text.toStdString();
        if (c.row >= 0) {
            EXPECT_EQ(view.currentIndex().row(), c.row) << c.text.toStdString();
        } else {
            EXPECT_EQ(view.currentIndex().row(), 0);
            EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Atenção"));
            EXPECT_TRUE(scope.ui().LastText().startsWith(QStringLiteral("Não foi possível localizar o campo: ")));
        }
        dialog->close();
    }
}

// Parents and children are linked by caption, not by pointer, when FillTreeview runs. The nodes
// stay owned by the test, and the tree items refer back to them.
TEST(NavigationTree, ParentsChildrenImagesAndMissingParent)
{
    // The nodes are local objects declared before the tree, so they outlive the items whose
    // NodeOfItem points at them.
    TZQTreeNode inicio(QStringLiteral("Pagina Inicial"), QString(), 0, QString(), false, nullptr);
    TZQTreeNode cadastro(QStringLiteral("Cadastro"), QStringLiteral("KV_FIND16"), 1, QString(), false, nullptr);
    // "Cadastro" here names the parent by its caption; the next node hangs from this one in the
    // same way, which makes the tree three levels deep.
    TZQTreeNode operadora(QStringLiteral("Operadora"), QString(), 2, QStringLiteral("Cadastro"), false, nullptr);
    TZQTreeNode dependencia(QStringLiteral("Dependências"),
                            QString(),
                            QStringLiteral("Dependências da operadora"),
                            3,
                            QStringLiteral("Operadora"),
                            false,
                            nullptr);
    // Without a separate window caption CaptionForm takes the node's own caption; the longer
    // constructor used for dependencia sets it apart.
    EXPECT_EQ(operadora.CaptionForm, QStringLiteral("Operadora"));
    EXPECT_EQ(dependencia.CaptionForm, QStringLiteral("Dependências da operadora"));
    TKVImageList images;
    QTreeWidget tree;
    {
        // The builder is gone before the tree is inspected, so the filled items must not depend on
        // it.
        TZQTreeView builder;
        builder.SetImageList(&images);
        builder.AddParentToList(&inicio);
        builder.AddParentToList(&cadastro);
        builder.AddChildToList(&operadora);
        builder.AddChildToList(&dependencia);
        builder.FillTreeview(&tree);
    }
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(images.Count(), 1); // only the node with a picture takes a place
    // Top-level items keep the order in which the parents were added, so index 1 is Cadastro.
    QTreeWidgetItem *cad = tree.topLevelItem(1);
    ASSERT_EQ(cad->childCount(), 1);
    EXPECT_EQ(NodeOfItem(cad->child(0)), &operadora);
    EXPECT_EQ(NodeOfItem(cad->child(0)->child(0)), &dependencia);
    EXPECT_TRUE(tree.topLevelItem(0)->icon(0).isNull());

    // The parent caption differs from "Cadastro" in its first letter alone and is not found:
    // unlike field names in the grid, node captions are compared with case.
    TZQTreeNode orfao(QStringLiteral("Filho"), QString(), 9, QStringLiteral("cadastro"), false, nullptr);
    TZQTreeView builder;
    builder.AddParentToList(&cadastro);
    builder.AddChildToList(&orfao);
    QTreeWidget other;
    // A child whose parent is missing must raise an error instead of being dropped from the tree;
    // the message repeats the caption that was asked for.
    try {
        builder.FillTreeview(&other);
        FAIL() << "expected an error";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O node informado não foi encontrado. Informado: cadastro"));
    }
}

// Checks that a notice replaces the one before, that a panel holds one docked page at a time, and
// how line breaks become HTML.
TEST(NoticePage, TextReplacedAndDockedPagesFreed)
{
    QWidget panel;
    panel.resize(500, 300);
    panel.show();
    // QPointer turns null when the widget is destroyed, so the test can look at it after the panel
    // has freed the page.
    QPointer<TZQFrmPaginaAviso> first = new TZQFrmPaginaAviso();
    first->setAviso(QStringLiteral("um"));
    // Existing tags pass through unchanged. The CRLF is stored as a single newline and appears as
    // one <br> in the label.
    first->setAviso(QStringLiteral("<b>dois</b>\r\ntrês"));
    EXPECT_EQ(first->aviso(), QStringLiteral("<b>dois</b>\ntrês"));
    EXPECT_EQ(Child<QLabel>(*first, QStringLiteral("htmlLabel"))->text(), QStringLiteral("<b>dois</b><br>três"));
    KVWindows::ShowFormInPanel(first, &panel);
    // Docking makes the page a child of the panel, so it stops being a window of its own.
    EXPECT_FALSE(first->isWindow());
    auto *second = KVWindows::ShowFormInPanel<TZQFrmPaginaAviso>(&panel);
    // A deleteLater() runs when control returns to an event loop, which this test does not have;
    // sending the deferred deletes by hand carries it out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()); // docking another window closed and freed the first
    EXPECT_EQ(second->parentWidget(), &panel);
    // CRLF, a lone LF and a lone CR count as one break each, so three breaks come out here, not
    // four.
    EXPECT_EQ(TKVUI::AlertHtml(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a<br />b<br />c<br />d"));
}

// Two calls for the same window type must leave one visible window, which is looked up among the
// application's top-level widgets because ShowForm is used without a result.
TEST(ShowForm, ReusesTheOpenWindow)
{
    KVWindows::ShowForm<TZQFrmPaginaAviso>();
    KVWindows::ShowForm<TZQFrmPaginaAviso>();
    int open = 0;
    // topLevelWidgets() returns a list of its own, so closing a window inside the loop does not
    // disturb the iteration. Hidden windows are skipped, as they are not open to the user.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TZQFrmPaginaAviso *>(w) && w->isVisible()) {
            ++open;
            // The object name is an "x" followed by the class name.
            EXPECT_EQ(w->objectName(), QStringLiteral("xTZQFrmPaginaAviso"));
            w->close();
        }
    EXPECT_EQ(open, 1);
}

// Extracts the field and pattern pairs from a filter text and then tests the pattern matching by
// itself, without a grid.
TEST(GridFilter, LikeConditionsFromTheUsersFilter)
{
    // The sample mixes upper and lower case keywords, joins with both AND and or, and has a value
    // with blanks around it, which are trimmed before the % signs are added: ' sp ' gives %sp%.
    const auto conds = KVGridFilter::LikeConditions(
        QStringLiteral("(nome LIKE 'silva') AND (id_operadora like '12%') or (uf LIKE ' sp ')"));
    ASSERT_EQ(conds.size(), 3u);
    EXPECT_EQ(conds[0].fieldName, QStringLiteral("nome"));
    EXPECT_EQ(conds[0].value, QStringLiteral("%silva%"));
    EXPECT_EQ(conds[1].fieldName, QStringLiteral("id_operadora")); // the letters "or" inside a name stay
    EXPECT_EQ(conds[1].value, QStringLiteral("12%"));              // a value with % is used as typed
    EXPECT_EQ(conds[2].fieldName, QStringLiteral("uf"));
    EXPECT_EQ(conds[2].value, QStringLiteral("%sp%"));
    // Conditions other than LIKE yield nothing, and the caller then has no pattern to apply.
    EXPECT_TRUE(KVGridFilter::LikeConditions(QStringLiteral("(nome = 'x')")).empty());
    // Matching ignores case: "Bruno SILVA" fits %silva%.
    EXPECT_TRUE(KVGridFilter::MatchesLike(QStringLiteral("Bruno SILVA"), QStringLiteral("%silva%")));
    EXPECT_FALSE(KVGridFilter::MatchesLike(QStringLiteral("Bruno"), QStringLiteral("%silva%")));
    // An underscore stands for one character, here the point in "a.b".
    EXPECT_TRUE(KVGridFilter::MatchesLike(QStringLiteral("a.b"), QStringLiteral("a_b")));
}

// Applies a filter through the helper and checks that shown rows still map back to the rows of the
// source.
TEST(GridFilter, AppliedToTheGridRows)
{
    auto data = people();
    TKVGridView grid;
    grid.SetDataModel(data.get());
    // This gives the grid its columns from the data's fields, so nome is grid column 1 as it is in
    // the source.
    KVWindows::CreateAllFieldsGrid(&grid);
    KVWindows::ConfigurarFiltroGrid(&grid, QStringLiteral("(nome LIKE 'silva')"));
    ASSERT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), QStringLiteral("Bruno Silva"));
    EXPECT_EQ(grid.model()->index(1, 1).data().toString(), QStringLiteral("carla silva"));
    // Source rows 1 and 2 pass the filter, so shown row 1 is source row 2. Code that edits the
    // data has to go through SourceRow.
    EXPECT_EQ(grid.SourceRow(1), 2);
    KVWindows::ConfigurarFiltroGrid(&grid, QStringLiteral("nome = 'x'")); // no LIKE: unchanged
    EXPECT_EQ(grid.model()->rowCount(), 2);
}

namespace {
// A sheet whose amounts, dates and counts come as texts, as an import's error list
// or a typed sheet keeps them; the grid declares its columns in its own order.
std::unique_ptr<QStandardItemModel> movements()
{
    auto m = std::make_unique<QStandardItemModel>(0, 5);
    const QStringList fields{QStringLiteral("conta"),
                             QStringLiteral("valor"),
                             QStringLiteral("data"),
                             QStringLiteral("qtd"),
                             QStringLiteral("cidade")};
    for (int c = 0; c < 5; ++c) {
        m->setHeaderData(c, Qt::Horizontal, fields[c], Qt::DisplayRole);
        m->setHeaderData(c, Qt::Horizontal, fields[c], KVGridRoles::FieldNameRole);
    }
    // The count names its kind in the data's header, the others in the grid's columns.
    m->setHeaderData(3, Qt::Horizontal, QStringLiteral("Integer"), KVGridRoles::FieldTypeRole);
    // The values are chosen so that text order and value order disagree: 1.234,56 against 9,
    // 31/12/2023 against 01/02/2024, 1.000 against 20. The last row has no date.
    const struct {
        const char *conta, *valor, *data, *qtd, *cidade;
    } rows[] = {
        {"31", "10", "15/01/2024", "100", "Suzano"},
        {"4", "-5", "01/02/2024", "20", "São Bento"},
        {"311", "9", "31/12/2023", "3", "Suzanápolis"},
        {"12", "1.234,56", "05/02/2024", "1.000", "Águas de Lindóia"},
        {"2", "-1.234,56", "", "-7", "Avaré"},
    };
    // The accented city names are UTF-8 literals, so they need fromUtf8; QLatin1String would split
    // each accented letter into two characters.
    for (const auto &r : rows)
        m->appendRow({new QStandardItem(QString::fromUtf8(r.conta)),
                      new QStandardItem(QString::fromUtf8(r.valor)),
                      new QStandardItem(QString::fromUtf8(r.data)),
                      new QStandardItem(QString::fromUtf8(r.qtd)),
                      new QStandardItem(QString::fromUtf8(r.cidade))});
    return m;
}

// Reads a column from the model it is given, top to bottom, so passing the grid's model or a
// filter yields the order on screen, not that of the source.
QStringList shownColumn(const QAbstractItemModel *model, int column)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, column).data().toString();
    return out;
}
} // namespace

// Sorts one grid by five columns in turn and compares the whole column each time. The kind of a
// column can come from its editor, its value type or the data's header, and the test uses all
// three.
TEST(GridFilter, SortsAmountsDatesCountsAndTextsByTheirKind)
{
    auto data = movements();
    TKVGridView grid;
    grid.SetDataModel(data.get());
    auto column = [](const char *field, const char *type) {
        TKVGridColumn c;
        c.caption = c.fieldName = QLatin1String(field);
        c.valueType = QLatin1String(type);
        return c;
    };
    // The value type says String, but the currency editor set next makes the column sort as an
    // amount.
    TKVGridColumn valor = column("valor", "String");
    KVWindows::SetCurrencyEditor(valor);
    // Shown: cidade, data, valor, qtd, conta (the data's order is conta, valor, data, qtd, cidade).
    grid.ColumnsModel()->SetColumns({column("cidade", "String"),
                                     column("data", "Date"),
                                     valor,
                                     column("qtd", "String"),
                                     column("conta", "String")});
    // Enabling sorting makes Qt sort at once by the header's current indicator, so the tests below
    // name their column and order explicitly.
    grid.setSortingEnabled(true);
    const QAbstractItemModel *shown = grid.model();

    // sortByColumn takes the grid's column number: 2 is valor here, while the same field is column
    // 1 in the data.
    grid.sortByColumn(2, Qt::AscendingOrder);
    // Compared character by character, 1.234,56 and 10 would come before 9; by value the order is
    // -1234.56, -5, 9, 10, 1234.56.
    EXPECT_EQ(shownColumn(shown, 2),
              (QStringList{QStringLiteral("-1.234,56"),
                           QStringLiteral("-5"),
                           QStringLiteral("9"),
                           QStringLiteral("10"),
                           QStringLiteral("1.234,56")}));
    // The rows go whole: the city beside each amount is its own.
    EXPECT_EQ(shownColumn(shown, 0),
              (QStringList{QStringLiteral("Avaré"),
                           QStringLiteral("São Bento"),
                           QStringLiteral("Suzanápolis"),
                           QStringLiteral("Suzano"),
                           QStringLiteral("Águas de Lindóia")}));
    grid.sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(shownColumn(shown, 2),
              (QStringList{QStringLiteral("1.234,56"),
                           QStringLiteral("10"),
                           QStringLiteral("9"),
                           QStringLiteral("-5"),
                           QStringLiteral("-1.234,56")}));

    grid.sortByColumn(1, Qt::AscendingOrder);
    // The empty date sorts before the others. By text 01/02/2024 would lead, but 31/12/2023 is the
    // earliest real date.
    EXPECT_EQ(shownColumn(shown, 1),
              (QStringList{QString(),
                           QStringLiteral("31/12/2023"),
                           QStringLiteral("15/01/2024"),
                           QStringLiteral("01/02/2024"),
                           QStringLiteral("05/02/2024")}));
    grid.sortByColumn(3, Qt::AscendingOrder);
    // The point in 1.000 separates thousands, so it is one thousand and comes last. The grid calls
    // this column String; the Integer kind comes from the data's header.
    EXPECT_EQ(shownColumn(shown, 3),
              (QStringList{QStringLiteral("-7"),
                           QStringLiteral("3"),
                           QStringLiteral("20"),
                           QStringLiteral("100"),
                           QStringLiteral("1.000")}));
    grid.sortByColumn(0, Qt::AscendingOrder);
    // Accented letters sort with their base letter: Águas precedes Avaré because g comes before v,
    // and Suzanápolis precedes Suzano because á counts as a.
    EXPECT_EQ(shownColumn(shown, 0),
              (QStringList{QStringLiteral("Águas de Lindóia"),
                           QStringLiteral("Avaré"),
                           QStringLiteral("São Bento"),
                           QStringLiteral("Suzanápolis"),
                           QStringLiteral("Suzano")}));
    // A code column of texts keeps the text order.
    grid.sortByColumn(4, Qt::AscendingOrder);
    // No kind is named for this column, so 311 stands before 4, as account codes do in text order.
    EXPECT_EQ(shownColumn(shown, 4),
              (QStringList{QStringLiteral("12"),
                           QStringLiteral("2"),
                           QStringLiteral("31"),
                           QStringLiteral("311"),
                           QStringLiteral("4")}));
    // ColumnKind counts columns of the source, not of the grid: 1 is valor, 2 data, 3 qtd and 0
    // conta.
    EXPECT_EQ(grid.RowFilter()->ColumnKind(1), TKVDataType::Currency);
    EXPECT_EQ(grid.RowFilter()->ColumnKind(2), TKVDataType::Date);
    EXPECT_EQ(grid.RowFilter()->ColumnKind(3), TKVDataType::Integer);
    EXPECT_EQ(grid.RowFilter()->ColumnKind(0), TKVDataType::Unknown);
}

// The selection must follow its record and not its position when sorting moves the rows, and a
// filter applied later must keep the chosen order.
TEST(GridFilter, TheCurrentRowStaysItsOwnWhenTheGridSorts)
{
    auto data = movements();
    TKVGridView grid;
    grid.SetDataModel(data.get());
    KVWindows::CreateAllFieldsGrid(&grid);
    // The column is changed in place, so ApplyColumns is called next and the row filter then
    // reports the new kind. Float sorts as Currency.
    grid.ColumnsModel()->Column(1).valueType = QStringLiteral("Float");
    grid.ApplyColumns();
    EXPECT_EQ(grid.RowFilter()->ColumnKind(1), TKVDataType::Currency);
    grid.resize(600, 300);
    grid.show();
    // Nothing is sorted yet, so shown row 1 is also source row 1.
    grid.setCurrentIndex(grid.model()->index(1, 4)); // São Bento, -5
    grid.sortByColumn(1, Qt::AscendingOrder);
    ASSERT_TRUE(grid.currentIndex().isValid());
    // In ascending order -5 is second, after -1.234,56, so the row number happens to stay 1; the
    // descending sort below moves it to 3 and is the stronger check.
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.currentIndex().column(), 4);
    EXPECT_EQ(grid.currentIndex().data().toString(), QStringLiteral("São Bento"));
    EXPECT_EQ(grid.SourceRow(grid.currentIndex().row()), 1);
    grid.sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_EQ(grid.currentIndex().data().toString(), QStringLiteral("São Bento"));
    // The filter keeps its order for the rows it lets through.
    KVWindows::ConfigurarFiltroGrid(&grid, QStringLiteral("(cidade LIKE 'su')"));
    // The pattern %su% lets Suzano (10) and Suzanápolis (9) through; the larger amount comes first
    // because the descending sort is still in force.
    EXPECT_EQ(shownColumn(grid.model(), 1), (QStringList{QStringLiteral("10"), QStringLiteral("9")}));
}

// Takes the column kinds from a field list instead of grid columns: the list writes them into the
// data's header, and a filter used without a grid reads them there.
TEST(GridFilter, FieldsDescribedAsNumbersOrDatesSortByValue)
{
    auto data = movements();
    TKVFieldList fields;
    auto field = [&fields](const char *name, TKVFieldType type) {
        // AddField takes ownership and returns a plain pointer, used here just to fill in the new
        // field.
        TKVField *f = fields.AddField(std::make_unique<TKVField>());
        f->FieldName = QLatin1String(name);
        f->ColumnLabel = QLatin1String(name);
        f->FieldType = type;
    };
    field("valor", ftDecimal);
    field("data", ftDate);
    field("cidade", ftString);
    // movements() already marks this column Integer; clearing the mark makes sure the value
    // checked below was written from the field list.
    data->setHeaderData(3, Qt::Horizontal, QVariant(), KVGridRoles::FieldTypeRole);
    // qtd is added after cidade although it comes earlier in the data, so fields have to be
    // matched by name and not by position.
    field("qtd", ftInteger);
    KVWindows::ConfDatasetFromFieldList(data.get(), fields);
    EXPECT_EQ(data->headerData(1, Qt::Horizontal, KVGridRoles::FieldTypeRole).toString(), QStringLiteral("Float"));
    EXPECT_EQ(data->headerData(2, Qt::Horizontal, KVGridRoles::FieldTypeRole).toString(), QStringLiteral("Date"));
    EXPECT_EQ(data->headerData(3, Qt::Horizontal, KVGridRoles::FieldTypeRole).toString(), QStringLiteral("Integer"));
    // A text field leaves the header without a kind, so such a column keeps the text order.
    EXPECT_FALSE(data->headerData(4, Qt::Horizontal, KVGridRoles::FieldTypeRole).isValid());
    // The filter gets no column kinds from a caller at first, so the sorts below rely on the
    // header alone.
    TKVGridRowFilter filter;
    filter.setSourceModel(data.get());
    filter.sort(1);
    EXPECT_EQ(shownColumn(&filter, 1),
              (QStringList{QStringLiteral("-1.234,56"),
                           QStringLiteral("-5"),
                           QStringLiteral("9"),
                           QStringLiteral("10"),
                           QStringLiteral("1.234,56")}));
    filter.sort(3, Qt::DescendingOrder);
    EXPECT_EQ(shownColumn(&filter, 3),
              (QStringList{QStringLiteral("1.000"),
                           QStringLiteral("100"),
                           QStringLiteral("20"),
                           QStringLiteral("3"),
                           QStringLiteral("-7")}));
    // A kind named later sorts again.
    filter.SetColumnKinds({{QStringLiteral("qtd"), TKVDataType::String}});
    // Naming the kind reorders the rows without another sort() call, still descending but now by
    // text: 100 precedes 1.000 because 0 ranks above the point.
    EXPECT_EQ(shownColumn(&filter, 3),
              (QStringList{QStringLiteral("3"),
                           QStringLiteral("20"),
                           QStringLiteral("100"),
                           QStringLiteral("1.000"),
                           QStringLiteral("-7")}));
}

} // namespace ui_grids_test
