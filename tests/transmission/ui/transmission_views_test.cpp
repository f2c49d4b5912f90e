// Every shared send window opens by its name with its caption.
#include "transmission/ui/transmission_views.h"

#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "transmission/ui/progress/frm_circular_progress.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace transmission_views_test {

namespace {

TEST(TransmissionViews, EachWindowOpensByNameWithItsCaption)
{
    // Has to come before the first CreateDialog, which finds a window through the name registered
    // for it.
    TransmissionViews::Register();
    const struct {
        QLatin1StringView name;
        QString caption;
    } cases[] = {
        {DiopsViews::TFrmSenhaANS, QStringLiteral("Senha junto a ANS")},
        {DiopsViews::TFrmProxy, QStringLiteral("Proxy")},
        {DiopsViews::TFrmCircularProgress, QStringLiteral("Enviando XML...")},
        {DiopsViews::TFrmVisualizaRecibo, QStringLiteral("Visualizar Recibo de Entrega")},
        {DiopsViews::TFrmInformacaoEnvioXML, QStringLiteral("Configurações de Firewall")},
        {DiopsViews::TFrmEnvioRelObrigatorio, QStringLiteral("Quais relatórios devo entregar antes do envio ?")},
    };
    for (const auto &c : cases) {
        std::unique_ptr<QDialog> dialog = TKVViewRouter::CreateDialog(c.name);
        // Stops the test at the first name that opens nothing, since the next line dereferences
        // the dialog. Each dialog is destroyed at the end of its round, before the next is
        // created.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), c.caption);
    }
}

TEST(TransmissionViews, TheBusyWindowIsPaintedWhenShown)
{
    TFrmCircularProgress busy;
    // No event loop is run by the test, so the window has to be visible as soon as Mostrar
    // returns. Equal minimum and maximum sizes mean the user cannot resize it.
    busy.Mostrar();
    EXPECT_TRUE(busy.isVisible());
    EXPECT_EQ(busy.minimumSize(), busy.maximumSize());
    busy.close();
    EXPECT_FALSE(busy.isVisible());
}

} // namespace

} // namespace transmission_views_test
