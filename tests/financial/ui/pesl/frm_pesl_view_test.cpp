// The PESL segregation window and its dialog offscreen on a new database.
#include "financial/ui/pesl/frm_pesl.h"
#include "financial/ui/pesl/frm_pesl_view.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/ui/test_section_view.h"
#include "tests/support/ui/test_widgets.h"
#include "tests/support/ui/test_child.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace frm_pesl_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Opens the segregation window for a quarter and edits it through its modal dialog, comparing
// labels, totals and stored rows. abrir makes the quarter current before the window is created,
// since texts and the co-responsibility column depend on it. The window's fields show results
// while input goes through the dialog that the edit action opens. That action blocks until the
// dialog ends, so each test hands its dialog steps to WhenModal first and has them end with a
// button that closes it.
class PESLView : public SecaoViewTest {
protected:
    std::unique_ptr<TFrmPESLView> abrir(const QString &trimestre)
    {
        TornarAtual(trimestre);
        return Mostrar<TFrmPESLView>(KVViewRegistry::Create(DiopsViews::TFrmPESLView));
    }
};

TEST_F(PESLView, CoresponsibilityPanelFrom201801)
{
    auto w = abrir(QStringLiteral("201704"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Segregação PESL"));
    EXPECT_EQ(Child<QLabel>(*w, u"lblColunaPropria"_s)->text(), QStringLiteral("Valor R$"));
    EXPECT_FALSE(Child<QLineEdit>(*w, u"edtAteCA"_s)->isVisible());
    // The count refers to the end of the year before the quarter: 2016 for 2017/04, and 2017 for
    // 2018/04 in the next test.
    EXPECT_EQ(Child<QLabel>(*w, u"lblQtd"_s)->text(), QStringLiteral("Quantidade de Beneficiários em 31/12/2016:"));
    // The limit is 60 days in this quarter; in 2018/04 the labels speak of 30.
    EXPECT_EQ(Child<QLabel>(*w, u"lblMais"_s)->text(),
              QStringLiteral("Eventos/Sinistros conhecidos ou avisados a mais de 60(*) dias:"));
    EXPECT_EQ(Child<QLabel>(*w, u"lblRodape"_s)->text(),
              QStringLiteral("(*) considerar os 60 dias que antecedem a data-base do fechamento do "
                             "trimestre, inclusive o último dia."));
    // Opening the window is enough to create the quarter's segregation row, before anything is
    // edited.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from segregacao")), 1);

    auto w2 = abrir(QStringLiteral("201804"));
    EXPECT_EQ(Child<QLabel>(*w2, u"lblColunaPropria"_s)->text(), QStringLiteral("Carteira Própria"));
    EXPECT_TRUE(Child<QLineEdit>(*w2, u"edtAteCA"_s)->isVisible());
    // The field is visible but takes no typing, as changes are made in the dialog.
    EXPECT_TRUE(Child<QLineEdit>(*w2, u"edtAteCA"_s)->isReadOnly());
}

TEST_F(PESLView, EditarStoresWhatTheDialogTakesAndCancelChangesNothing)
{
    auto w = abrir(QStringLiteral("201804"));
    ASSERT_NE(w, nullptr);
    // Set up before the action is triggered; once the dialog is running, the test's own next line
    // is not reached until it closes.
    WhenModal([](QWidget *m) {
        auto *d = qobject_cast<TfrmPESL *>(m);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("PESL"));
        EXPECT_EQ(Child<QLabel>(*d, u"lblQtd"_s)->text(), QStringLiteral("Quantidade de Beneficiários em 31/12/2017"));
        Child<QLineEdit>(*d, u"edtQtd"_s)->setText(QStringLiteral("100.000"));
        EXPECT_EQ(Child<QLabel>(*d, u"lblAte"_s)->text(),
                  QStringLiteral("Eventos/Sinistros conhecidos ou avisados nos últimos 30(*) dias:"));
        Child<QLineEdit>(*d, u"edtAte"_s)->setText(QStringLiteral("1.000,10"));
        Child<QLineEdit>(*d, u"edtMais"_s)->setText(QStringLiteral("2.000,20"));
        Child<QLineEdit>(*d, u"edtAteCA"_s)->setText(QStringLiteral("300,03"));
        Child<QLineEdit>(*d, u"edtMaisCA"_s)->setText(QStringLiteral("400,04"));
        // The totals follow the typing, before OK is pressed: 1.000,10 + 2.000,20 = 3.000,30 and
        // 300,03 + 400,04 = 700,07.
        EXPECT_EQ(Child<QLabel>(*d, u"lblTotalPropria"_s)->text(), QStringLiteral("3.000,30"));
        EXPECT_EQ(Child<QLabel>(*d, u"lblTotalCA"_s)->text(), QStringLiteral("700,07"));
        Child<QPushButton>(d, u"btnOK"_s)->click();
    });
    Child<QAction>(*w, u"alEditar"_s)->trigger();
    // The window adds both portfolios: 3.000,30 + 700,07 = 3.700,37. The row total goes across
    // them: 1.000,10 + 300,03 = 1.300,13.
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtTotal"_s)->text(), QStringLiteral("3.700,37"));
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtTotalAte"_s)->text(), QStringLiteral("1.300,13"));
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtQtd"_s)->text(), QStringLiteral("100.000"));
    EXPECT_EQ(Child<QLabel>(*w, u"lblAte"_s)->text(),
              QStringLiteral("Eventos/Sinistros conhecidos ou avisados nos últimos 30(*) dias:"));

    // Types other values and cancels, so a dialog that wrote while typing would be caught.
    WhenModal([](QWidget *m) {
        auto *d = qobject_cast<TfrmPESL *>(m);
        ASSERT_NE(d, nullptr);
        Child<QLineEdit>(*d, u"edtQtd"_s)->setText(QStringLiteral("5"));
        Child<QLineEdit>(*d, u"edtAte"_s)->setText(QStringLiteral("9"));
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    Child<QAction>(*w, u"alEditar"_s)->trigger();
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtAte"_s)->text(), QStringLiteral("1.000,10"));
    // The count is stored as a plain number, without the thousands point of "100.000", and the
    // cancelled 5 has not replaced it.
    EXPECT_EQ(db.scalar(QStringLiteral("select qtd_beneficiario from segregacao_beneficiario")),
              QStringLiteral("100000"));
}

TEST_F(PESLView, BadCountIsRefusedAndTheDialogStaysOpen)
{
    auto w = abrir(QStringLiteral("201704"));
    ASSERT_NE(w, nullptr);
    // Captures the fixture to reach m_ui, because the message has to be checked while the dialog
    // is still open.
    WhenModal([this](QWidget *m) {
        auto *d = qobject_cast<TfrmPESL *>(m);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(Child<QWidget>(*d, u"pnCorresp"_s)->isVisible());
        Child<QLineEdit>(*d, u"edtQtd"_s)->setText(QStringLiteral("-3"));
        Child<QPushButton>(d, u"btnOK"_s)->click();
        // A refused count must not close the dialog, so the user can correct it.
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(m_ui->History().size(), 1u);
        EXPECT_EQ(m_ui->LastText(), QStringLiteral("Quantidade de beneficiários inválida: -3"));
        // Needed to end the dialog after the refusal; otherwise the triggered action would not
        // return.
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    Child<QAction>(*w, u"alEditar"_s)->trigger();
    // Neither the refused OK nor the cancel leaves a beneficiary row behind.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from segregacao_beneficiario")), 0);
}

} // namespace

} // namespace frm_pesl_view_test
