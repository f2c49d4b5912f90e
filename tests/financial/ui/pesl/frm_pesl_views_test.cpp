// The TAP and PESL balance windows offscreen on a new database.
#include "financial/ui/pesl/frm_tap_view.h"
#include "financial/ui/pesl/saldo_pesl_list_view.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_grid.h"
#include "tests/support/ui/test_section_view.h"

#include <QBrush>
#include <gtest/gtest.h>

namespace frm_pesl_views_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

using namespace diops::test::grade;

// Opens the PESL balance and TAP windows on an empty database and edits their grids cell by cell.
// Both windows create their fixed set of rows on opening, so a test makes the quarter current
// first and then finds rows by their description. Each edit is followed through to the text shown
// and, for selected cells, to the stored value. Refusals are seen in Digitar's false result or in
// an unchanged table.
class PeslViews : public SecaoViewTest {};

TEST_F(PeslViews, SaldoPeslCreatesItsRowsOnceAndStoresNegativesAsPositive)
{
    TornarAtual(QStringLiteral("202204"));
    // The first pass creates the rows; the second opens a new window on the same quarter and must
    // find them without adding more.
    for (int vez = 0; vez < 2; ++vez) {
        auto w = Mostrar<TSaldoPESLListView>(KVViewRegistry::Create(DiopsViews::TSaldoPESLListView));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Child<TKVGridView>(*w, u"cxGridPre"_s)->model()->rowCount(), 4);
    }
    // Six rows remain after both openings. The grid's four rows include Total, so its row count is
    // not the number stored for the contract.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from saldo_pesl")), 6);
    auto w = Mostrar<TSaldoPESLListView>(KVViewRegistry::Create(DiopsViews::TSaldoPESLListView));
    TKVGridView *pre = Child<TKVGridView>(*w, u"cxGridPre"_s);
    TKVGridView *pos = Child<TKVGridView>(*w, u"cxGridPos"_s);
    const QString ate30 = QStringLiteral("Eventos/sinistros avisados até 30 dias");
    const QString mais60 = QStringLiteral("Eventos/Sinistros avisados há mais de 60 dias");
    // Typed as a negative, the amount is turned positive: it shows as 150,00 and is stored as
    // 150.00.
    ASSERT_TRUE(Digitar(pre, ate30, QStringLiteral("valor_psus"), QStringLiteral("-150")));
    ASSERT_TRUE(Digitar(pre, mais60, QStringLiteral("valor_psus"), QStringLiteral("0,10")));
    ASSERT_TRUE(Digitar(pos, mais60, QStringLiteral("valor_pcao"), QStringLiteral("1.000,00")));
    EXPECT_EQ(Mostrado(pre, ate30, QStringLiteral("valor_psus")), QStringLiteral("150,00"));
    // The total uses the converted amount: 150,00 + 0,10 = 150,10. With the sign kept it would be
    // -149,90.
    EXPECT_EQ(Mostrado(pre, QStringLiteral("Total"), QStringLiteral("valor_psus")), QStringLiteral("150,10"));
    EXPECT_EQ(Mostrado(pos, QStringLiteral("Total"), QStringLiteral("valor_pcao")), QStringLiteral("1.000,00"));
    // Totals are kept per grid and column, so the amounts typed in the other grid do not appear
    // here.
    EXPECT_EQ(Mostrado(pos, QStringLiteral("Total"), QStringLiteral("valor_psus")), QStringLiteral("0,00"));
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "select cast(valor_psus as varchar(20)) from saldo_pesl where contrato = 'PRE' and sequencia = 1")),
              QStringLiteral("150.00"));
    // The total and the description cannot be edited, and the model refuses new rows: the set of
    // lines is fixed.
    EXPECT_FALSE(Digitar(pre, QStringLiteral("Total"), QStringLiteral("valor_psus"), QStringLiteral("1")));
    EXPECT_FALSE(Digitar(pre, ate30, QStringLiteral("vencimento_descricao"), QStringLiteral("x")));
    EXPECT_FALSE(pre->model()->insertRow(pre->model()->rowCount()));
}

TEST_F(PeslViews, TapCreatesTheFourGroupingsAndEditsThemInPlace)
{
    TornarAtual(QStringLiteral("201904"));
    auto w = Mostrar<TFrmTAPView>(KVViewRegistry::Create(DiopsViews::TFrmTAPView));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, QStringLiteral("cxGrid"));
    ASSERT_EQ(g->model()->rowCount(), 4);
    // The codes are gathered in grid order, so the check covers the order of the groupings as well
    // as their presence.
    QStringList tipos;
    for (int r = 0; r < 4; ++r)
        tipos << g->model()->index(r, Coluna(g, QStringLiteral("tipoagregacaocontrato"))).data().toString();
    EXPECT_EQ(tipos, (QStringList{"CID", "CAD", "CEM", "CAP"}));
    const QString adesao = QStringLiteral("Coletivo por adesão");
    EXPECT_EQ(Celula(g, adesao, QStringLiteral("ajustebiometrico")).data().toString(), QStringLiteral("Não"));
    // Yes/no text is accepted in any of the cases tried here: typed "sim", shown as "Sim" and
    // stored as S.
    ASSERT_TRUE(Digitar(g, adesao, QStringLiteral("ajustebiometrico"), QStringLiteral("sim")));
    EXPECT_EQ(Celula(g, adesao, QStringLiteral("ajustebiometrico")).data().toString(), QStringLiteral("Sim"));
    // Unlike the PESL balances, a rate keeps its minus sign; it is shown with two decimals and in
    // red.
    ASSERT_TRUE(Digitar(g, adesao, QStringLiteral("taxacancelamento"), QStringLiteral("-2,5")));
    EXPECT_EQ(Mostrado(g, adesao, QStringLiteral("taxacancelamento")), QStringLiteral("-2,50"));
    EXPECT_EQ(Celula(g, adesao, QStringLiteral("taxacancelamento")).data(Qt::ForegroundRole),
              QVariant(QBrush(Qt::red)));
    ASSERT_TRUE(Digitar(g, adesao, QStringLiteral("metodointerpolacao"), QStringLiteral("Svensson")));
    // Reads all three edits from one row. Sequence 2 is the second grouping, the one edited
    // through its description.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "select ajustebiometrico || '|' || taxacancelamento || '|' || metodointerpolacao from tap "
                  "where sequencial = 2")),
              QStringLiteral("S|-2.50|Svensson"));
    // Refused: the description, a yes/no column given anything else; nothing changes.
    EXPECT_FALSE(Digitar(g, adesao, QStringLiteral("descricao"), QStringLiteral("x")));
    // The result of the typing is not what counts here; the stored N shows that "talvez" was not
    // taken.
    Digitar(g, adesao, QStringLiteral("utilizafaixaetaria"), QStringLiteral("talvez"));
    EXPECT_EQ(db.scalar(QStringLiteral("select utilizafaixaetaria from tap where sequencial = 2")),
              QStringLiteral("N"));
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from tap")), 4);
}

} // namespace

} // namespace frm_pesl_views_test
