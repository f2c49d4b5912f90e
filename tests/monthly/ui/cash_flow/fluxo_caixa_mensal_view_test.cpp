// The monthly cash-flow window: a typed value takes the sign of its description and
// two decimals, the totals follow at once and take no input; the import dialog with a
// text file and a workbook, a bad line leaving the values, cancelling leaving the grid.
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_grid_view.h"
#include "monthly/cash_flow/fluxo_caixa_mensal_dao.h"
#include "monthly/period/competencia_service.h"
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_analise_view.h"
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_importa_view.h"
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_valores_model.h"
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_view.h"
#include "tests/support/test_files.h"
#include "tests/support/test_mensal.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_modal_wait.h"

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

namespace fluxo_caixa_mensal_view_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

// Opens the cash-flow window on a period that already has its lines. Tests edit through the model
// or the import dialog, then compare the stored values from Fluxo with the text in the grid.
class FluxoCaixaMensalJanela : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        // The last six characters of the id are the year and month of the period.
        InserirPeriodo(kReg, kId.right(6));
        // The lines are created before the window is built, so that the grid has rows to show.
        TCompetenciaService().CriarFluxoCaixa(kId);
        janela = std::make_unique<TFluxoCaixaMensalView>();
        janela->show();
    }
    // Column 0 is the code, 1 the description and 2 the value, which is the default because most
    // checks look at it.
    QModelIndex celula(const QString &codigo, int coluna = 2)
    {
        return janela->Modelo()->index(janela->Modelo()->LinhaDoCodigo(codigo), coluna);
    }
    QString mostrado(const QString &codigo)
    {
        return janela->Modelo()->data(celula(codigo), Qt::DisplayRole).toString();
    }
    QStringList caixas()
    {
        QStringList out;
        for (const auto &s : door.ui().History())
            out << s.kind + u" "_s + s.caption + u": "_s + s.text;
        return out;
    }
    std::unique_ptr<TFluxoCaixaMensalView> janela;
    TempFolder pasta;
};

TEST_F(FluxoCaixaMensalJanela, ATypedValueTakesTheSignOfItsLineAndTwoDecimals)
{
    ASSERT_GE(janela->Modelo()->LinhaDoCodigo(u"105"_s), 0);
    struct Caso {
        const char *codigo, *digitado, *gravado;
    };
    // Input uses a dot for thousands and a comma for decimals. The line decides the sign: 105
    // turns 250 into -250, and 101 turns -1.000,50 into 1000.5. Rounding to two decimals makes
    // 12,346 into 12.35 and -3,004 into -3.
    for (const Caso &c : {Caso{"105", "250", "-250"},
                          Caso{"101", "-1.000,50", "1000.5"},
                          Caso{"102", "0", "0"},
                          Caso{"103", "12,346", "12.35"},
                          Caso{"106", "-3,004", "-3"}}) {
        SCOPED_TRACE(c.codigo);
        EXPECT_TRUE(janela->Modelo()->setData(
            celula(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.digitado), Qt::EditRole));
        // Read from the database after each entry, so the value must be stored without a separate
        // save.
        EXPECT_EQ(Fluxo(kId).value(QString::fromLatin1(c.codigo)), V(c.gravado));
    }
    // The totals are stored and shown at once.
    const auto f = Fluxo(kId);
    TKVCurrency operacional;
    // The codes have three digits, so comparing them as text follows their numeric order. The
    // strict bounds leave out the total 100 itself. If the lines not typed are zero, the sum is
    // 1000.50 + 12.35 - 250 - 3 = 759.85.
    for (auto it = f.begin(); it != f.end(); ++it)
        if (it.key() > u"100"_s && it.key() < u"200"_s)
            operacional += it.value();
    EXPECT_EQ(f.value(u"100"_s), operacional);
    EXPECT_EQ(f.value(u"400"_s), f.value(u"100"_s) + f.value(u"200"_s) + f.value(u"300"_s));
    // Compares the grid with the stored total, which shows that the model was refreshed and not
    // just the table.
    EXPECT_EQ(mostrado(u"100"_s), f.value(u"100"_s).ToDecimalText(2));
    EXPECT_EQ(mostrado(u"400"_s), f.value(u"400"_s).ToDecimalText(2));
}

TEST_F(FluxoCaixaMensalJanela, OnlyTheValuesOfLinesThatAreNoTotalsTakeInput)
{
    for (const char *total : {"100", "200", "300", "400"}) {
        const QString codigo = QString::fromLatin1(total);
        // A code without a row would give an invalid index, and the refusals below could then pass
        // without testing a total.
        ASSERT_GE(janela->Modelo()->LinhaDoCodigo(codigo), 0) << total;
        EXPECT_FALSE(janela->Modelo()->flags(celula(codigo)) & Qt::ItemIsEditable) << total;
        // Refusal is checked in setData as well as in the flags, since code can call setData
        // without asking for the flags.
        EXPECT_FALSE(janela->Modelo()->setData(celula(codigo), u"10"_s, Qt::EditRole));
        EXPECT_TRUE(janela->Modelo()->data(celula(codigo, 1), Qt::FontRole).value<QFont>().bold()) << total;
    }
    EXPECT_TRUE(janela->Modelo()->flags(celula(u"101"_s)) & Qt::ItemIsEditable);
    EXPECT_FALSE(janela->Modelo()->data(celula(u"101"_s, 1), Qt::FontRole).value<QFont>().bold());
    for (int coluna : {0, 1})
        EXPECT_FALSE(janela->Modelo()->flags(celula(u"101"_s, coluna)) & Qt::ItemIsEditable);
    EXPECT_EQ(janela->Modelo()->Colunas()[2].caption, u"Valor"_s);
    // The tool bar offers Importar and Imprimir; Analisar has no visible control.
    EXPECT_EQ(Child<QToolBar>(*janela, u"barTools"_s)->actions(),
              (QList<QAction *>{Child<QAction>(*janela, u"actImportar"_s), Child<QAction>(*janela, u"actImprimir"_s)}));
}

TEST_F(FluxoCaixaMensalJanela, ImportOfATextFileAndOfAWorkbookReloadsTheGrid)
{
    const QString texto = WriteFile(pasta.file(u"fluxo.csv"_s), "101;Recebimentos;10,00\r\n105;Pagamentos;4\r\n");
    struct Caso {
        QString arquivo;
        bool excel, cabecalho;
        const char *valor101;
    };
    // The text file has no header line and the workbook has one. Each pass expects its own value
    // for 101, so the second shows that the import replaces the 10 left by the first.
    for (const Caso &c : {Caso{texto, false, false, "10"},
                          Caso{DataPath(u"fluxo_caixa_mensal_tres_colunas.xlsx"_s), true, true, "1234.56"}}) {
        SCOPED_TRACE(c.arquivo.toStdString());
        // Drops the boxes of the previous pass, because the comparison below expects exactly one
        // message.
        door.ui().ClearHistory();
        // Registered before Importar, which does not return until its modal dialog closes. The
        // case is captured by value, so the handler keeps its own copy.
        WhenModalOfClass<TFluxoCaixaMensalImportaView>([c](TFluxoCaixaMensalImportaView *d) {
            EXPECT_TRUE(Child<QRadioButton>(d, u"rbCSV"_s)->isChecked());
            EXPECT_FALSE(Child<QCheckBox>(d, u"chkPrimeiraLinhaCabecalho"_s)->isChecked());
            (c.excel ? Child<QRadioButton>(d, u"rbExcel"_s) : Child<QRadioButton>(d, u"rbCSV"_s))->setChecked(true);
            Child<QCheckBox>(d, u"chkPrimeiraLinhaCabecalho"_s)->setChecked(c.cabecalho);
            Child<QLineEdit>(d, u"edtNomeArquivo"_s)->setText(c.arquivo);
            Child<QPushButton>(d, u"btnOK"_s)->click();
        });
        janela->Importar();
        EXPECT_EQ(caixas(), QStringList{u"message Concluído: Importação Concluída com sucesso"_s});
        EXPECT_EQ(mostrado(u"101"_s), V(c.valor101).ToDecimalText(2));
    }
    // The value from the workbook has replaced the one the text file gave for 105.
    EXPECT_EQ(Fluxo(kId).value(u"105"_s), V("-300.5"));
}

TEST_F(FluxoCaixaMensalJanela, ABadLineOrACancelLeavesTheValues)
{
    // Written straight to the database, so the window has to be reloaded to show the 99.
    TFluxoCaixaMensalDAO().UpdateValor(kId, u"101"_s, V("99"));
    janela->Carregar();
    // The first line is valid and would set 101 to 10; the second has an amount that is no number.
    // Finding 99 afterwards shows that the good line was not kept either.
    const QString ruim = WriteFile(pasta.file(u"ruim.csv"_s), "101;Recebimentos;10\r\n102;X;abc\r\n");
    bool abertaAposErro = false;
    // Capturing by reference works here because the handler runs while Importar is still waiting
    // inside this test.
    WhenModalOfClass<TFluxoCaixaMensalImportaView>([&](TFluxoCaixaMensalImportaView *d) {
        Child<QLineEdit>(d, u"edtNomeArquivo"_s)->setText(ruim);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        // Noted before the cancel, which closes the dialog and lets Importar return.
        abertaAposErro = d->isVisible();
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    janela->Importar();
    // The flag starts as false, so this also fails if the handler never ran.
    EXPECT_TRUE(abertaAposErro);
    // The error is the only box; cancelling adds none.
    ASSERT_EQ(door.ui().History().size(), 1u);
    EXPECT_EQ(door.ui().History()[0].kind, u"error"_s);
    EXPECT_EQ(Fluxo(kId).value(u"101"_s), V("99"));
    EXPECT_EQ(mostrado(u"101"_s), u"99.00"_s);
}

TEST_F(FluxoCaixaMensalJanela, TheAnalysisWindowShowsAnEmptyGrid)
{
    TFluxoCaixaMensalAnaliseView analise;
    EXPECT_EQ(analise.windowTitle(), u"Análise Fluxo de Caixa"_s);
    const TKVGridView *grade = Child<TKVGridView>(analise, u"cxGridAnalise"_s);
    // A grid with no model at all counts as empty too.
    EXPECT_EQ(grade->model() ? grade->model()->rowCount() : 0, 0);
}

} // namespace fluxo_caixa_mensal_view_test
