// The 2018 co-responsibility window offscreen, opened from its navigation node.
#include "entities/model/entities_services.h"
#include "financial/ui/coresponsibility/frm_contrap_eventos2018_view.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/report/kv_report_layout.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_view_router.h"
#include "tests/support/ui/test_grid.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"

#include <QAction>
#include <QBrush>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace frm_contrap_eventos2018_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;
using namespace diops::test::grade;

namespace {

// Exercises the 2018 co-responsibility window, which has one grid for contraprestações and one for
// events, each on its own table. The window is reached through the navigation label held here,
// offered in quarter 201904, and that quarter must be current before it is opened. Opening it
// fills the two tables with template lines, and typed amounts then pass through the grid's sign,
// rounding and locking rules before the totals are read back. Lines are found by their
// description, so the texts in the tests have to match the template exactly.
const QString kNo2018 = QStringLiteral("Contrap-Eventos de Corresp 2018");

class ContrapEventos2018View : public SecaoViewTest {
protected:
    std::unique_ptr<TFrmContrapEventos2018View> abrir()
    {
        // The class is always looked up for 201904, whatever the current quarter, so each test
        // calls TornarAtual with that quarter first.
        return Mostrar<TFrmContrapEventos2018View>(
            KVViewRegistry::Create(ClasseDoNo(QStringLiteral("201904"), kNo2018)));
    }
    int linhas(const char *tabela) const
    {
        // The table name is placed straight into the SQL, so callers pass fixed names.
        auto q = KVData::CreateQuery(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela)));
        q->Open(QStringLiteral("contar"));
        return q->FieldValue(0).toInt();
    }
};

TEST_F(ContrapEventos2018View, TheNodeIsOfferedOnlyIn201904AndOpeningCreatesTheTemplatesOnce)
{
    // The quarters just before and just after 201904 have no such node, and an empty class name
    // says so.
    EXPECT_TRUE(ClasseDoNo(QStringLiteral("201903"), kNo2018).isEmpty());
    EXPECT_TRUE(ClasseDoNo(QStringLiteral("202001"), kNo2018).isEmpty());
    TornarAtual(QStringLiteral("201904"));
    // The second pass opens the window on lines that already exist. Creating them again would
    // double the counts to 52 and 76.
    for (int vez = 0; vez < 2; ++vez) {
        auto w = abrir();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Child<QTabWidget>(*w, u"pgcContrapEventos"_s)->currentIndex(), 0);
        EXPECT_EQ(Child<TKVGridView>(*w, u"cxGridContraprestacoes"_s)->model()->rowCount(), 26);
        EXPECT_EQ(Child<TKVGridView>(*w, u"cxGridEventos"_s)->model()->rowCount(), 38);
        // Row 25 is the last of the 26 lines, so this also checks that the template keeps its
        // order to the end.
        EXPECT_EQ(Child<TKVGridView>(*w, u"cxGridContraprestacoes"_s)->model()->index(25, 0).data().toString(),
                  QStringLiteral("Valor Contabilizado (31/12/2018)"));
    }
    EXPECT_EQ(linhas("CONTRAPCORRESP2018"), 26);
    EXPECT_EQ(linhas("CONTRAPEVENTO2018"), 38);
}

TEST_F(ContrapEventos2018View, AmountsTakeTheirLinesSignAndTheTotalsFollow)
{
    TornarAtual(QStringLiteral("201904"));
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    TKVGridView *c = Child<TKVGridView>(*w, u"cxGridContraprestacoes"_s);
    // The amount is typed without a sign and turns negative because the description begins with
    // "(-)".
    ASSERT_TRUE(
        Digitar(c, QStringLiteral("(-)Contraprestação Cedida"), QStringLiteral("VLPRECCPRE"), QStringLiteral("100")));
    EXPECT_EQ(Mostrado(c, QStringLiteral("(-)Contraprestação Cedida"), QStringLiteral("VLPRECCPRE")),
              QStringLiteral("-100,00"));
    // 2,346 on a "(+)" line is rounded to 2,35, which the booked total below depends on.
    ASSERT_TRUE(Digitar(c,
                        QStringLiteral("(+) Recuperação por Coparticipação"),
                        QStringLiteral("VLPRECCPOS"),
                        QStringLiteral("2,346")));
    EXPECT_EQ(Mostrado(c, QStringLiteral("Total Líquido"), QStringLiteral("VLPRECCPRE")), QStringLiteral("-100,00"));
    // The booked line adds the two columns: -100,00 + 2,35 = -97,65. The net total above it stays
    // within its own column.
    EXPECT_EQ(Mostrado(c, QStringLiteral("Valor Contabilizado (31/12/2018)"), QStringLiteral("VLPRECCPOS")),
              QStringLiteral("-97,65"));
    // On this line the first column holds the account number as text, while the second holds the
    // amount.
    EXPECT_EQ(Mostrado(c, QStringLiteral("Valor Contabilizado (31/12/2018)"), QStringLiteral("VLPRECCPRE")),
              QStringLiteral("Conta 3.1.1.7.1.1"));
    EXPECT_EQ(
        Celula(c, QStringLiteral("(-)Contraprestação Cedida"), QStringLiteral("VLPRECCPRE")).data(Qt::ForegroundRole),
        QVariant(QBrush(Qt::red)));

    // Headers, totals and the glosa lines' pre-established cells take no input.
    EXPECT_FALSE(Digitar(c,
                         QStringLiteral("Planos Individuais/Familiares antes da Lei"),
                         QStringLiteral("VLPRECCPOS"),
                         QStringLiteral("1")));
    EXPECT_FALSE(Digitar(c, QStringLiteral("Total Líquido"), QStringLiteral("VLPRECCPOS"), QStringLiteral("1")));
    EXPECT_FALSE(Digitar(c, QStringLiteral("(+) Glosas"), QStringLiteral("VLPRECCPRE"), QStringLiteral("1")));
    // The locked cell is painted like a total, so the user can see that it takes no input.
    EXPECT_EQ(Celula(c, QStringLiteral("(+) Glosas"), QStringLiteral("VLPRECCPRE")).data(Qt::BackgroundRole),
              QVariant(QBrush(TKVColors::Total())));
    // The same line accepts an amount in the other column, and the "(+)" in its description turns
    // -3 into 3,00.
    EXPECT_TRUE(Digitar(c, QStringLiteral("(+) Glosas"), QStringLiteral("VLPRECCPOS"), QStringLiteral("-3")));
    EXPECT_EQ(Mostrado(c, QStringLiteral("(+) Glosas"), QStringLiteral("VLPRECCPOS")), QStringLiteral("3,00"));

    TKVGridView *e = Child<TKVGridView>(*w, u"cxGridEventos"_s);
    ASSERT_TRUE(
        Digitar(e, QStringLiteral("(-) Outras Recuperações"), QStringLiteral("VLPOSCRASS"), QStringLiteral("7")));
    EXPECT_EQ(Mostrado(e, QStringLiteral("(-) Outras Recuperações"), QStringLiteral("VLPOSCRASS")),
              QStringLiteral("-7,00"));
    EXPECT_EQ(Mostrado(e, QStringLiteral("Valor Contabilizado (31/12/2018)"), QStringLiteral("VLPOSCRPRO")),
              QStringLiteral("Conta 4.1.1.1.1.2"));
    // The 7 typed above is the only amount in this grid, so the booked line shows it alone, with
    // the sign the "(-)" line gave it.
    EXPECT_EQ(Mostrado(e, QStringLiteral("Valor Contabilizado (31/12/2018)"), QStringLiteral("VLPOSCRASS")),
              QStringLiteral("-7,00"));
}

TEST_F(ContrapEventos2018View, ReleasingEnterMovesToTheNextLine)
{
    TornarAtual(QStringLiteral("201904"));
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    TKVGridView *e = Child<TKVGridView>(*w, u"cxGridEventos"_s);
    ASSERT_TRUE(Digitar(e, QStringLiteral("(-) Glosas"), QStringLiteral("VLPRECRASS"), QStringLiteral("5")));
    // Typing leaves the edited cell current, and its row is noted before the key event moves it.
    const int linha = e->currentIndex().row();
    // Only the release of Enter is sent, with no press before it, so the move must come from the
    // release. sendEvent delivers it at once, which lets the event live on the stack.
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(e, &solta);
    EXPECT_EQ(e->currentIndex().row(), linha + 1);
    // The move goes down within the same column, ready for the next amount.
    EXPECT_EQ(e->currentIndex().column(), Coluna(e, QStringLiteral("VLPRECRASS")));
}

TEST_F(ContrapEventos2018View, PrintingShowsThe2018Report)
{
    TornarAtual(QStringLiteral("201904"));
    // The main window keeps the operator's name and CNPJ for the report headers.
    TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, QStringLiteral("OPERADORA DE TESTE S.A."));
    TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, QStringLiteral("12345678000195"));
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    std::vector<QString> arquivos;
    // Captures the file name in place of the preview. The function refers to the local arquivos
    // and is unregistered as soon as the action returns.
    KVServiceRegistry::Register(
        EntitiesServices::ReportPreview,
        [&](const TKVReportDocument &, const QString &arquivo) { arquivos.push_back(arquivo); });
    Child<QAction>(*w, u"alImprimir"_s)->trigger();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    // If no report comes out, the last message shown is printed, as it may tell why.
    ASSERT_EQ(arquivos.size(), 1u) << m_ui->LastText().toStdString();
    EXPECT_TRUE(arquivos.front().startsWith(QStringLiteral("ContrapEvento2018"))) << arquivos.front().toStdString();
}

} // namespace

} // namespace frm_contrap_eventos2018_view_test
