// The monthly options window: one page for every node, its choices unticked.
#include "monthly/ui/options/opcao_mensal_view.h"

#include "monthly/ui/options/opcao_mensal_importacao_view.h"
#include "tests/support/test_mensal.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"

#include <QCheckBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace opcao_mensal_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

TEST(OpcaoMensalView, EveryNodeShowsTheSamePageWithItsChoicesUnticked)
{
    // Each pass builds a new window, so the page is checked as first shown for that node and not
    // as left by the previous one.
    for (int no = 0; no < 3; ++no) {
        SCOPED_TRACE(no);
        TOpcaoMensalView w;
        EXPECT_EQ(w.windowTitle(), u"Opções DIOPS Mensal"_s);
        QTreeWidget *opcoes = Child<QTreeWidget>(w, u"tvOpcoes"_s);
        ASSERT_EQ(opcoes->topLevelItemCount(), 3);
        EXPECT_EQ(opcoes->topLevelItem(0)->text(0), u"Importação"_s);
        EXPECT_EQ(opcoes->topLevelItem(1)->text(0), u"Validação"_s);
        EXPECT_EQ(opcoes->topLevelItem(2)->text(0), u"Relatório"_s);
        // Node 0 is not selected by hand; that pass checks what the window shows on its own
        // default.
        if (no > 0)
            opcoes->setCurrentItem(opcoes->topLevelItem(no));
        w.show();
        const auto paginas = Child<QWidget>(w, u"pnlPagina"_s)->findChildren<TOpcaoMensalImportacaoView *>();
        // Exactly one page must exist inside the panel. A second, hidden copy would make the count
        // 2 and fail.
        ASSERT_EQ(paginas.size(), 1);
        auto *pagina = paginas.first();
        EXPECT_TRUE(pagina->isVisible());
        EXPECT_EQ(pagina->windowTitle(), u"Opção Mensal - Importação"_s);
        const auto caixas = pagina->findChildren<QCheckBox *>();
        ASSERT_EQ(caixas.size(), 3);
        for (QCheckBox *c : caixas)
            EXPECT_FALSE(c->isChecked()) << c->text().toStdString();
        EXPECT_EQ(Child<QCheckBox>(pagina, u"chkImportarSemValidarSinais"_s)->text(),
                  u"Importar Balancete sem validar sinais das Contas "_s);
        EXPECT_EQ(Child<QCheckBox>(pagina, u"chkNaoValidarNoEnvio"_s)->text(),
                  u"Não validar informações durante geração e envio do XML"_s);
        EXPECT_EQ(Child<QCheckBox>(pagina, u"chkValidarSaldosIniciais"_s)->text(),
                  u"Validar saldos iniciais com respectiva competência trimestral"_s);
        // Another node leaves the page as it is.
        opcoes->setCurrentItem(opcoes->topLevelItem((no + 1) % 3));
        Q_EMIT opcoes->itemClicked(opcoes->currentItem(), 0);
        // The lists hold pointers, so equality means the same page object is still there; a page
        // rebuilt with identical content would fail.
        EXPECT_EQ(Child<QWidget>(w, u"pnlPagina"_s)->findChildren<TOpcaoMensalImportacaoView *>(), paginas);
    }
}

} // namespace opcao_mensal_view_test
