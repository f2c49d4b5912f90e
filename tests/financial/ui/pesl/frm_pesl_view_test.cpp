// The PESL segregation window and its dialog offscreen on a new database.
#include "financial/ui/pesl/frm_pesl.h"
#include "financial/ui/pesl/frm_pesl_view.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/ui/test_section_view.h"
#include "tests/support/ui/test_widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace frm_pesl_view_test {

using namespace diops::test;

namespace {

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
    EXPECT_EQ(w->lblColunaPropria->text(), QStringLiteral("Valor R$"));
    EXPECT_FALSE(w->edtAteCA->isVisible());
    EXPECT_EQ(w->lblQtd->text(), QStringLiteral("Quantidade de Beneficiários em 31/12/2016:"));
    EXPECT_EQ(w->lblMais->text(), QStringLiteral("Eventos/Sinistros conhecidos ou avisados a mais de 60(*) dias:"));
    EXPECT_EQ(w->lblRodape->text(), QStringLiteral("(*) considerar os 60 dias que antecedem a data-base do fechamento do "
                                                   "trimestre, inclusive o último dia."));
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from segregacao")), 1);

    auto w2 = abrir(QStringLiteral("201804"));
    EXPECT_EQ(w2->lblColunaPropria->text(), QStringLiteral("Carteira Própria"));
    EXPECT_TRUE(w2->edtAteCA->isVisible());
    EXPECT_TRUE(w2->edtAteCA->isReadOnly());
}

TEST_F(PESLView, EditarStoresWhatTheDialogTakesAndCancelChangesNothing)
{
    auto w = abrir(QStringLiteral("201804"));
    ASSERT_NE(w, nullptr);
    WhenModal([](QWidget *m) {
        auto *d = qobject_cast<TfrmPESL *>(m);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("PESL"));
        EXPECT_EQ(d->lblQtd->text(), QStringLiteral("Quantidade de Beneficiários em 31/12/2017"));
        d->edtQtd->setText(QStringLiteral("100.000"));
        EXPECT_EQ(d->lblAte->text(), QStringLiteral("Eventos/Sinistros conhecidos ou avisados nos últimos 30(*) dias:"));
        d->edtAte->setText(QStringLiteral("1.000,10"));
        d->edtMais->setText(QStringLiteral("2.000,20"));
        d->edtAteCA->setText(QStringLiteral("300,03"));
        d->edtMaisCA->setText(QStringLiteral("400,04"));
        EXPECT_EQ(d->lblTotalPropria->text(), QStringLiteral("3.000,30"));
        EXPECT_EQ(d->lblTotalCA->text(), QStringLiteral("700,07"));
        d->btnOK->click();
    });
    w->alEditar->trigger();
    EXPECT_EQ(w->edtTotal->text(), QStringLiteral("3.700,37"));
    EXPECT_EQ(w->edtTotalAte->text(), QStringLiteral("1.300,13"));
    EXPECT_EQ(w->edtQtd->text(), QStringLiteral("100.000"));
    EXPECT_EQ(w->lblAte->text(), QStringLiteral("Eventos/Sinistros conhecidos ou avisados nos últimos 30(*) dias:"));

    WhenModal([](QWidget *m) {
        auto *d = qobject_cast<TfrmPESL *>(m);
        ASSERT_NE(d, nullptr);
        d->edtQtd->setText(QStringLiteral("5"));
        d->edtAte->setText(QStringLiteral("9"));
        d->btnCancel->click();
    });
    w->alEditar->trigger();
    EXPECT_EQ(w->edtAte->text(), QStringLiteral("1.000,10"));
    EXPECT_EQ(db.scalar(QStringLiteral("select qtd_beneficiario from segregacao_beneficiario")), QStringLiteral("100000"));
}

TEST_F(PESLView, BadCountIsRefusedAndTheDialogStaysOpen)
{
    auto w = abrir(QStringLiteral("201704"));
    ASSERT_NE(w, nullptr);
    WhenModal([this](QWidget *m) {
        auto *d = qobject_cast<TfrmPESL *>(m);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->pnCorresp->isVisible());
        d->edtQtd->setText(QStringLiteral("-3"));
        d->btnOK->click();
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(m_ui->History().size(), 1u);
        EXPECT_EQ(m_ui->LastText(), QStringLiteral("Quantidade de beneficiários inválida: -3"));
        d->btnCancel->click();
    });
    w->alEditar->trigger();
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from segregacao_beneficiario")), 0);
}

} // namespace

} // namespace frm_pesl_view_test
