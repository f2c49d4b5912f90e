/*
 * Drives the monthly validation window through its named actions and radio buttons and compares
 * what it shows with what the run stored. A run writes one header with the counts to valida and
 * its findings to valida_item; the grid, the labels and the memo are then checked against those
 * rows. Opening the window discards the findings of an earlier run, so each test shows it first
 * and triggers actValidar afterwards. The filter buttons act on the grid and on the printed list
 * alike, and printing is caught by a preview handler that the fixture registers.
 */
#include "entities/model/entities_services.h"
#include "framework/report/kv_report_layout.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_grid_view.h"
#include "monthly/ui/validation/valida_competencia_mensal_view.h"
#include "monthly/validation/valida_competencia_mensal_service.h"
#include "monthly/validation/valida_dao.h"
#include "tests/support/test_mensal.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolBar>

namespace valida_competencia_mensal_view_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

class ValidaCompetenciaMensalView : public MensalTest {
protected:
    void SetUp() override
    {
        // The base setup comes first, since the period and its accounts are created on top of it.
        MensalTest::SetUp();
        // Every account at 0: warnings BLC002, BLC008 and BLC015, errors BLC010.
        CriarPeriodoComPlano();
        // Printing looks the preview up in the registry, so this handler receives the document and
        // its name, and tests can read them without a preview window.
        KVServiceRegistry::Register(
            EntitiesServices::ReportPreview,
            [this](const TKVReportDocument &d, const QString &f) { previas.emplace_back(d, f); });
    }
    // The handler holds a pointer to this fixture, while the registry goes on after the test; left
    // registered, it would point to a destroyed object.
    void TearDown() override { KVServiceRegistry::Unregister(EntitiesServices::ReportPreview); }

    // The code column of the rows the grid shows.
    static QStringList codigos(const TValidaCompetenciaMensalView &w)
    {
        QStringList out;
        // A row's text begins with its code, so the part before the first space is enough: "BLC010
        // ..." gives "BLC010".
        for (const QString &l : w.LinhasMostradas())
            out << l.section(u' ', 0, 0);
        return out;
    }
    // The row is counted among those shown under the current filter, and is -1 when the code is
    // not listed, so callers check it before using it as an index.
    int linhaDoCodigo(const TValidaCompetenciaMensalView &w, const QString &codigo) const
    {
        return int(codigos(w).indexOf(codigo));
    }

    // One entry for each print, in order: the document and the suggested file name.
    std::vector<std::pair<TKVReportDocument, QString>> previas;
};

TEST_F(ValidaCompetenciaMensalView, OpensEmptyEvenWhenThePeriodWasValidatedBefore)
{
    TValidaCompetenciaMensalService().Validar(kId);
    // Without stored findings to begin with, the zero counts below would prove nothing.
    ASSERT_GT(db.count(u"select count(*) from valida_item"_s), 0);
    TValidaCompetenciaMensalView w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"Validar Competência Mensal"_s);
    EXPECT_TRUE(w.IsReady());
    EXPECT_EQ(Child<TKVGridView>(w, u"cxGridValida"_s)->model()->rowCount(), 0);
    EXPECT_EQ(Child<QLabel>(w, u"pnErros"_s)->text(), u"Erros: 0"_s);
    EXPECT_EQ(Child<QLabel>(w, u"pnAvisos"_s)->text(), u"Avisos: 0"_s);
    EXPECT_EQ(Child<QLabel>(w, u"pnUltimaValidacao"_s)->text(), u"Última Validação: "_s);
    // The old run is deleted from the database and not just left out of the grid.
    EXPECT_EQ(db.count(u"select count(*) from valida"_s), 0);
    EXPECT_EQ(db.count(u"select count(*) from valida_item"_s), 0);
    EXPECT_TRUE(Child<QRadioButton>(w, u"rbTudo"_s)->isChecked());
    EXPECT_TRUE(Child<QPlainTextEdit>(w, u"mmDetalhe"_s)->toPlainText().isEmpty());
    EXPECT_FALSE(Child<QAction>(w, u"actLimpar"_s)->isVisible());
    EXPECT_FALSE(Child<QAction>(w, u"actExportar"_s)->isVisible());
    EXPECT_TRUE(Child<QAction>(w, u"actValidar"_s)->isVisible());
    EXPECT_FALSE(Child<QToolBar>(w, u"Main"_s)->isMovable());
}

TEST_F(ValidaCompetenciaMensalView, ARunListsItsFindingsTheFiltersAndTheStoredCounts)
{
    TValidaCompetenciaMensalView w;
    w.show();
    Child<QAction>(w, u"actValidar"_s)->trigger();
    const TValidaEntity v = TValidaDAO().Get(kId);
    // Both kinds must be present, otherwise the filter checks below would compare empty lists.
    ASSERT_GT(v.Fquantidade_erro, 0);
    ASSERT_GT(v.Fquantidade_aviso, 0);
    const QStringList todos = codigos(w);
    // One row for each finding: 5 errors and 3 warnings would have to give 8 rows.
    EXPECT_EQ(todos.size(), v.Fquantidade_erro + v.Fquantidade_aviso);
    // The list opens and closes with a warning while the BLC010 errors lie in between, so the rows
    // are not grouped by kind.
    EXPECT_EQ(todos.first(), u"BLC002"_s);
    EXPECT_EQ(todos.last(), u"BLC015"_s);
    // The expected numbers come from the stored header and not from counting rows, because the
    // labels must not change with the filter.
    EXPECT_EQ(Child<QLabel>(w, u"pnErros"_s)->text(), u"Erros: "_s + QString::number(v.Fquantidade_erro));
    EXPECT_EQ(Child<QLabel>(w, u"pnAvisos"_s)->text(), u"Avisos: "_s + QString::number(v.Fquantidade_aviso));
    EXPECT_EQ(Child<QLabel>(w, u"pnUltimaValidacao"_s)->text(),
              u"Última Validação: "_s + v.Fdata_hora.toString(u"dd/MM/yyyy HH:mm:ss"_s));
    // The first row's picture is a warning's.
    EXPECT_FALSE(Child<TKVGridView>(w, u"cxGridValida"_s)
                     ->model()
                     ->index(0, 0)
                     .data(Qt::DecorationRole)
                     .value<QIcon>()
                     .isNull());

    Child<QRadioButton>(w, u"rbSomenteErros"_s)->setChecked(true);
    const QStringList erros = codigos(w);
    EXPECT_EQ(erros.size(), v.Fquantidade_erro);
    for (const QString &c : erros)
        EXPECT_EQ(c, u"BLC010"_s);
    // The counts stay those of the stored row.
    EXPECT_EQ(Child<QLabel>(w, u"pnAvisos"_s)->text(), u"Avisos: "_s + QString::number(v.Fquantidade_aviso));

    Child<QRadioButton>(w, u"rbSomenteAvisos"_s)->setChecked(true);
    const QStringList avisos = codigos(w);
    EXPECT_EQ(avisos.size(), v.Fquantidade_aviso);
    for (const QString &c : avisos)
        EXPECT_TRUE(c == u"BLC002"_s || c == u"BLC008"_s || c == u"BLC015"_s) << c.toStdString();

    // The same codes in the same order must come back, so filtering hides rows without losing or
    // reordering them.
    Child<QRadioButton>(w, u"rbTudo"_s)->setChecked(true);
    EXPECT_EQ(codigos(w), todos);
}

TEST_F(ValidaCompetenciaMensalView, TheMemoShowsTheSelectedDetailWithItsLineBreaks)
{
    TValidaCompetenciaMensalView w;
    w.show();
    Child<QAction>(w, u"actValidar"_s)->trigger();
    // The row is looked up by code, since its position depends on how many warnings come before
    // it.
    const int linha = linhaDoCodigo(w, u"BLC010"_s);
    ASSERT_GE(linha, 0);
    // Moving the current cell to the row is what makes the memo show that finding.
    Child<TKVGridView>(w, u"cxGridValida"_s)
        ->setCurrentIndex(Child<TKVGridView>(w, u"cxGridValida"_s)->model()->index(linha, 3));
    EXPECT_EQ(Child<QPlainTextEdit>(w, u"mmDetalhe"_s)->toPlainText(),
              u"O saldo final da conta 3 - CONTA DE TESTE 3 está igual a 0.\nSaldo Final = 0,00"_s);
    // A line break starts a new block in the document, so one break gives two blocks; a break lost
    // on the way would leave one.
    EXPECT_EQ(Child<QPlainTextEdit>(w, u"mmDetalhe"_s)->document()->blockCount(), 2);
}

TEST_F(ValidaCompetenciaMensalView, ThePrintedListFollowsTheFilterWithItsPictures)
{
    TValidaCompetenciaMensalView w;
    w.show();
    Child<QAction>(w, u"actValidar"_s)->trigger();
    Child<QRadioButton>(w, u"rbSomenteErros"_s)->setChecked(true);
    Child<QAction>(w, u"actImprimir"_s)->trigger();
    Child<QRadioButton>(w, u"rbTudo"_s)->setChecked(true);
    Child<QAction>(w, u"actImprimir"_s)->trigger();
    // Must hold before the two entries are indexed below.
    ASSERT_EQ(previas.size(), 2u);
    EXPECT_EQ(previas[0].second, u"Valida_Mensal_123456_202402"_s);
    // Lays the document out and reads it back page by page. The code is the second field of a row
    // band, so "x | BLC010 | y" gives "BLC010". Pictures are counted over the boxes of all pages,
    // and the counter is reset on entry.
    const auto linhas = [](const TKVReportDocument &d, int &figuras) {
        QStringList out;
        figuras = 0;
        for (const TKVReportPageContent &p : KVReportPrepare(d).Pages) {
            for (const QString &b : p.BandsOf(u"row"_s))
                out << b.section(u" | "_s, 1, 1);
            for (const TKVReportBox &b : p.Boxes)
                figuras += b.Picture.isNull() ? 0 : 1;
        }
        return out;
    };
    int figurasErros = 0, figurasTodos = 0;
    const QStringList erros = linhas(previas[0].first, figurasErros);
    const QStringList todos = linhas(previas[1].first, figurasTodos);
    // codigos reads the grid as it is now, so the filter used for each print is set again before
    // comparing.
    Child<QRadioButton>(w, u"rbSomenteErros"_s)->setChecked(true);
    EXPECT_EQ(erros, codigos(w));
    Child<QRadioButton>(w, u"rbTudo"_s)->setChecked(true);
    EXPECT_EQ(todos, codigos(w));
    // As many pictures as rows, so each filter prints the icons of its own rows and no extra ones.
    EXPECT_EQ(figurasErros, erros.size());
    EXPECT_EQ(figurasTodos, todos.size());
}

TEST_F(ValidaCompetenciaMensalView, AFailureIsShownAndKeepsTheFindingsWrittenWithZeroCounts)
{
    // Makes the database refuse BLC015, the last code of the list, so other findings have already
    // been stored when the run fails.
    RecusarAchado(db, u"BLC015"_s);
    TValidaCompetenciaMensalView w;
    w.show();
    Child<QAction>(w, u"actValidar"_s)->trigger();
    ASSERT_EQ(door.ui().History().size(), 1u);
    EXPECT_EQ(door.ui().History()[0].kind, u"error"_s);
    EXPECT_TRUE(door.ui().History()[0].text.contains(u"achado recusado pelo teste"_s));
    // If painting stayed switched off after the error, the grid would look frozen.
    EXPECT_TRUE(Child<TKVGridView>(w, u"cxGridValida"_s)->updatesEnabled());
    EXPECT_GT(db.count(u"select count(*) from valida_item"_s), 0);
    // The findings stay beside a header that says 0/0, so after a failure the counts do not tell
    // how many items are stored.
    EXPECT_EQ(db.scalar(u"select quantidade_erro || '/' || quantidade_aviso from valida"_s), u"0/0"_s);
    // The grid shows the stored findings at its next refresh.
    w.Refresh();
    EXPECT_EQ(Child<TKVGridView>(w, u"cxGridValida"_s)->model()->rowCount(),
              db.count(u"select count(*) from valida_item"_s));
    // The label repeats the stored count, even though the grid now has rows.
    EXPECT_EQ(Child<QLabel>(w, u"pnErros"_s)->text(), u"Erros: 0"_s);
}

TEST_F(ValidaCompetenciaMensalView, WithoutTheQuadroColumnAndClosing)
{
    TValidaCompetenciaMensalView w;
    // Set before the window is shown, so the column is hidden from the start.
    w.SetMostraQuadro(false);
    w.show();
    Child<QAction>(w, u"actValidar"_s)->trigger();
    // The column is hidden and not removed, so the others keep their index numbers.
    EXPECT_TRUE(Child<TKVGridView>(w, u"cxGridValida"_s)->isColumnHidden(1));
    Child<QAction>(w, u"actFechar"_s)->trigger();
    EXPECT_FALSE(w.isVisible());
}

} // namespace valida_competencia_mensal_view_test
