// The contract-grouping window offscreen from its navigation node: four value columns
// in 201804 and six in 201904, the total line stored and read-only, and its print.
#include "entities/model/entities_services.h"
#include "financial/ui/grouping/frm_agrupamento_contrato.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_view_router.h"
#include "reports/reports_services.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"

#include <QAction>
#include <gtest/gtest.h>

namespace frm_agrupamento_contrato_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Opens the contract-grouping window in a given quarter and examines its grid through the model,
// finding columns by field name instead of position. One test compares the visible columns of two
// quarters. The other types amounts, follows them into the total held in memory and in the
// database, and ends with the print.
class AgrupamentoView : public SecaoViewTest {
protected:
    std::unique_ptr<TfrmAgrupamentoContrato> abrir(const QString &trimestre)
    {
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE S.A."_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"12345678000195"_s);
        TornarAtual(trimestre);
        return Mostrar<TfrmAgrupamentoContrato>(
            KVViewRegistry::Create(ClasseDoNo(trimestre, u"Agrupamento de Contratos"_s)));
    }
    // The fields of the grid's visible columns, in order.
    static QStringList colunas(TKVGridView *g)
    {
        QStringList out;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                out << g->model()->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole).toString().toUpper();
        return out;
    }
};

} // namespace

TEST_F(AgrupamentoView, TheCededColumnsShowFrom201901)
{
    // One quarter on each side of the change: the ceded columns raise the number of value columns
    // from four to six.
    const struct {
        const char *trimestre;
        int colunasDeValor;
    } casos[] = {{"201804", 4}, {"201904", 6}};
    for (const auto &c : casos) {
        // Adds the quarter to failure messages, since both cases run through the same assertions.
        SCOPED_TRACE(c.trimestre);
        auto w = abrir(QString::fromLatin1(c.trimestre));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), u"Agrupamento de Contrato"_s);
        const QStringList visiveis = colunas(Child<TKVGridView>(*w, u"cxGrid"_s));
        // The extra one is the description column: 201804 shows 5 columns in all and 201904 shows
        // 7.
        EXPECT_EQ(visiveis.size(), c.colunasDeValor + 1) << visiveis.join(u',').toStdString();
        EXPECT_EQ(visiveis.contains(u"VLADESAOCCEDIDA"_s), c.colunasDeValor == 6);
        EXPECT_EQ(Child<TKVGridView>(*w, u"cxGrid"_s)->model()->rowCount(), 3);
    }
}

// Fills two rows of one column and checks that the third adds them up and can't be edited.
TEST_F(AgrupamentoView, TypedAmountsMakeTheStoredTotalWhichTakesNoInput)
{
    auto w = abrir(u"201904"_s);
    ASSERT_NE(w, nullptr);
    QAbstractItemModel *m = Child<TKVGridView>(*w, u"cxGrid"_s)->model();
    // Stays -1 if no column has the field, and the assertion after the loop then stops the test
    // before the index is used.
    int col = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole).toString().toUpper() ==
            u"VLADESAOCONTRAPRESTACAO"_s)
            col = c;
    ASSERT_GE(col, 0);
    // 100,00 and 50,00 go into rows 0 and 1; row 2 must then hold 150.00 without a separate save.
    ASSERT_TRUE(m->setData(m->index(0, col), u"100,00"_s, Qt::EditRole));
    ASSERT_TRUE(m->setData(m->index(1, col), u"50,00"_s, Qt::EditRole));
    EXPECT_EQ(w->Quadro().Linhas()[2].Valores[0].ToDecimalText(2), u"150.00"_s);
    EXPECT_EQ(m->index(2, 0).data().toString(), u"Total"_s);
    // The total is stored as a row of its own, under codigo -1.
    EXPECT_EQ(db.scalar(u"select vladesaocontraprestacao || '' from quadroanalitico where codigo = -1"_s), u"150.00"_s);
    // Only amounts outside the total line take input: the total cell and the description in column
    // 0 are both read-only.
    EXPECT_FALSE(m->flags(m->index(2, col)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, col)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->index(2, col).data(Qt::FontRole).value<QFont>().bold());

    ReportsServices::Register();
    std::vector<QString> arquivos;
    // Collects the file name in place of a preview, and is removed before arquivos goes out of
    // scope.
    KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                [&](const TKVReportDocument &, const QString &nome) { arquivos.push_back(nome); });
    Child<QAction>(*w, u"alImprimir"_s)->trigger();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    EXPECT_EQ(arquivos, std::vector<QString>{u"agrupamento_contrato_123456_2019T4"_s})
        << m_ui->LastText().toStdString();
}

} // namespace frm_agrupamento_contrato_test
