// The default-rate window offscreen from its navigation node in 202204: the row created
// with "Não" and 0,00, the checks of every close request, and its print.
#include "entities/model/entities_services.h"
#include "financial/ui/default_rate/frm_inadimplencia_admbn_view.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_view_router.h"
#include "reports/reports_services.h"
#include "tests/support/ui/test_section_view.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace frm_inadimplencia_admbn_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Opens the default-rate window for 202204 and compares its fields with the single stored row. The
// choice in cbxMetodologia governs the percentage: index 0 locks it at zero, index 1 opens it for
// typing. Closing validates and stores, and printing stores too, so each test acts on the widgets,
// closes or prints, and then reads the row back through banco().
class InadimplenciaView : public SecaoViewTest {
protected:
    std::unique_ptr<TFrmInadimplenciaAdmbnView> abrir()
    {
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE S.A."_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"12345678000195"_s);
        TornarAtual(u"202204"_s);
        return Mostrar<TFrmInadimplenciaAdmbnView>(
            KVViewRegistry::Create(ClasseDoNo(u"202204"_s, u"Percentual Inadimplência - ADMBN"_s)));
    }
    // Packs row count, choice and percentage into one text such as 1|0|0.00. The count shows that
    // saving updates the row instead of adding another.
    QString banco() const
    {
        return db.scalar(
            u"select count(*) || '|' || max(possui_metodologia) || '|' || max(percentual_apurado) from inadimplencia_admbn"_s);
    }
};

} // namespace

TEST_F(InadimplenciaView, ANewQuarterGetsNoAndZero)
{
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    // Read before anything is typed: opening the window is enough to create the row.
    EXPECT_EQ(banco(), u"1|0|0.00"_s);
    EXPECT_EQ(Child<QComboBox>(*w, u"cbxMetodologia"_s)->currentText(), u"Não"_s);
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtPercentual"_s)->text(), u"0,00"_s);
    EXPECT_FALSE(Child<QLineEdit>(*w, u"edtPercentual"_s)->isEnabled());
    // Zero is accepted here because the choice is "Não"; the next test sees the same 0,00 refused
    // under the other choice.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(banco(), u"1|0|0.00"_s);
}

// Tries the values at the edges of the allowed range: 0,00 and 100,01 are refused, 100,00 passes.
TEST_F(InadimplenciaView, EveryCloseRequestChecksThePercentage)
{
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    Child<QComboBox>(*w, u"cbxMetodologia"_s)->setCurrentIndex(1);
    EXPECT_TRUE(Child<QLineEdit>(*w, u"edtPercentual"_s)->isEnabled());
    const struct {
        const char *percentual;
        const char *mensagem;
    } casos[] = {{"0,00", "O percentual apurado deve ser maior que 0 (zero)."},
                 {"100,01", "O percentual apurado deve ser menor ou igual a 100 (cem)."}};
    for (const auto &c : casos) {
        // Cleared for each case so that the count of one below covers this close request only.
        m_ui->ClearHistory();
        Child<QLineEdit>(*w, u"edtPercentual"_s)->setText(QString::fromUtf8(c.percentual));
        // A refused close leaves the window open, so the same window can serve the next case.
        EXPECT_FALSE(w->close()) << c.percentual;
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(m_ui->History().size(), 1u);
        EXPECT_EQ(m_ui->LastText(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(m_ui->History().back().caption, u"Atenção"_s);
    }
    // Neither the refused percentages nor the changed choice may have reached the database.
    EXPECT_EQ(banco(), u"1|0|0.00"_s);
    Child<QLineEdit>(*w, u"edtPercentual"_s)->setText(u"100,00"_s);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(banco(), u"1|1|100.00"_s);
}

// Switches the choice back and forth, then prints without closing.
TEST_F(InadimplenciaView, NoClearsThePercentageAndPrintingStoresFirst)
{
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    Child<QComboBox>(*w, u"cbxMetodologia"_s)->setCurrentIndex(1);
    Child<QLineEdit>(*w, u"edtPercentual"_s)->setText(u"12,5"_s);
    // Going back to index 0 discards the typed 12,5 at once.
    Child<QComboBox>(*w, u"cbxMetodologia"_s)->setCurrentIndex(0);
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtPercentual"_s)->text(), u"0,00"_s);
    EXPECT_FALSE(Child<QLineEdit>(*w, u"edtPercentual"_s)->isEnabled());
    // The amount was cleared, so it has to be typed again after the field is reopened.
    Child<QComboBox>(*w, u"cbxMetodologia"_s)->setCurrentIndex(1);
    Child<QLineEdit>(*w, u"edtPercentual"_s)->setText(u"12,5"_s);

    ReportsServices::Register();
    std::vector<QString> arquivos;
    // The lambda refers to the local vector, so the registration is removed right after the print.
    KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                [&](const TKVReportDocument &, const QString &nome) { arquivos.push_back(nome); });
    Child<QAction>(*w, u"alImprimir"_s)->trigger();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    EXPECT_EQ(arquivos, std::vector<QString>{u"Inadimplencia_admbn_123456_2022T4"_s}) << m_ui->LastText().toStdString();
    // The window was never closed, so only the print can have stored 12,5, now held as 12.50.
    EXPECT_EQ(banco(), u"1|1|12.50"_s);
}

} // namespace frm_inadimplencia_admbn_view_test
