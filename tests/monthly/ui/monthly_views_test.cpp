// The windows of the monthly edition opened by name: registered under the names the
// main window and the trial-balance controller use, the cash flow docked by its node.
#include "framework/ui/kv_view_router.h"
#include "monthly/period/competencia_service.h"
#include "monthly/period/opcao_mensal_dao.h"
#include "monthly/ui/balance/balancete_mensal_exporta_view.h"
#include "monthly/ui/balance/balancete_mensal_importa_view.h"
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_valores_model.h"
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_view.h"
#include "monthly/ui/main/main_mensal_view.h"
#include "monthly/ui/monthly_views.h"
#include "monthly/ui/report/demonstrativo_mensal_relatorio_view.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/test_mensal.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace monthly_views_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

// Registers the views by name and prepares a period with its plan of accounts and its cash flow.
// The cash flow is created last, for kId, the period the docking test opens.
class JanelasMensaisPorNome : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        MonthlyViews::Register();
        TOpcaoMensalDAO().InsertDefault();
        CriarPeriodoComPlano();
        TCompetenciaService().CriarFluxoCaixa(kId);
    }
    template <class T>
    static bool nomeAbre(QLatin1StringView nome)
    {
        std::unique_ptr<QWidget> w(TKVViewRouter::CreateView(nome));
        return qobject_cast<T *>(w.get()) != nullptr;
    }
};

TEST_F(JanelasMensaisPorNome, EachNameCreatesItsWindow)
{
    namespace V = DiopsViews;
    EXPECT_TRUE(nomeAbre<TFluxoCaixaMensalView>(V::TFluxoCaixaMensalView));
    EXPECT_TRUE(nomeAbre<TBalanceteMensalImportaView>(V::TBalanceteMensalImportaView));
    EXPECT_TRUE(nomeAbre<TBalanceteMensalExportaView>(V::TBalanceteMensalExportaView));
    EXPECT_TRUE(nomeAbre<TDemonstrativoMensalRelatorioView>(V::TDemonstrativoMensalRelatorioView));
}

TEST_F(JanelasMensaisPorNome, TheCashFlowNodeDocksTheCashFlowWithItsLines)
{
    TOpcaoMensalDAO().SetUltimaCompetencia(kId);
    TMainMensalView w;
    w.show();
    w.FormActivate();
    ASSERT_TRUE(w.CompetenciaAberta());
    // The node is taken by position, so its caption is asserted first; a reordered tree then fails
    // here and not in the later checks.
    QTreeWidgetItem *no = w.Arvore()->topLevelItem(1);
    ASSERT_EQ(no->text(0), u"Fluxo de Caixa Mensal"_s);
    w.Arvore()->setCurrentItem(no);
    Q_EMIT w.Arvore()->itemClicked(no, 0);
    // Delivers pending deletions, so the panel is searched after the view docked before has really
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *fluxo = w.Painel()->findChild<TFluxoCaixaMensalView *>();
    ASSERT_NE(fluxo, nullptr);
    // More than four rows shows that the model holds the lines of the prepared cash flow and is
    // not just an empty docked view.
    EXPECT_GT(fluxo->Modelo()->rowCount(), 4);
    EXPECT_TRUE(door.ui().History().empty());
}

} // namespace monthly_views_test
