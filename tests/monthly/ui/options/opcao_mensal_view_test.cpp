// The monthly options window: one page for every node, its choices unticked.
#include "monthly/ui/options/opcao_mensal_view.h"

#include "monthly/ui/options/opcao_mensal_importacao_view.h"
#include "tests/support/test_mensal.h"
#include "tests/support/ui/test_widgets.h"

#include <QCheckBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace opcao_mensal_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

TEST(OpcaoMensalView, EveryNodeShowsTheSamePageWithItsChoicesUnticked)
{
    for (int no = 0; no < 3; ++no) {
        SCOPED_TRACE(no);
        TOpcaoMensalView w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(w.windowTitle(), u"Opções DIOPS Mensal"_s);
        ASSERT_EQ(w.tvOpcoes->topLevelItemCount(), 3);
        EXPECT_EQ(w.tvOpcoes->topLevelItem(0)->text(0), u"Importação"_s);
        EXPECT_EQ(w.tvOpcoes->topLevelItem(1)->text(0), u"Validação"_s);
        EXPECT_EQ(w.tvOpcoes->topLevelItem(2)->text(0), u"Relatório"_s);
        if (no > 0)
            w.tvOpcoes->setCurrentItem(w.tvOpcoes->topLevelItem(no));
        w.show();
        const auto paginas = w.pnlPagina->findChildren<TOpcaoMensalImportacaoView *>();
        ASSERT_EQ(paginas.size(), 1);
        auto *pagina = paginas.first();
        EXPECT_TRUE(pagina->isVisible());
        EXPECT_EQ(pagina->windowTitle(), u"Opção Mensal - Importação"_s);
        const auto caixas = pagina->findChildren<QCheckBox *>();
        ASSERT_EQ(caixas.size(), 3);
        for (QCheckBox *c : caixas)
            EXPECT_FALSE(c->isChecked()) << c->text().toStdString();
        EXPECT_EQ(pagina->chkImportarSemValidarSinais->text(), u"Importar Balancete sem validar sinais das Contas "_s);
        EXPECT_EQ(pagina->chkNaoValidarNoEnvio->text(), u"Não validar informações durante geração e envio do XML"_s);
        EXPECT_EQ(pagina->chkValidarSaldosIniciais->text(),
                  u"Validar saldos iniciais com respectiva competência trimestral"_s);
        // Another node leaves the page as it is.
        w.tvOpcoes->setCurrentItem(w.tvOpcoes->topLevelItem((no + 1) % 3));
        Q_EMIT w.tvOpcoes->itemClicked(w.tvOpcoes->currentItem(), 0);
        EXPECT_EQ(w.pnlPagina->findChildren<TOpcaoMensalImportacaoView *>(), paginas);
    }
}

} // namespace opcao_mensal_view_test
