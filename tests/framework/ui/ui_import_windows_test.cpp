/*
 * Tests the windows a user meets while importing a file: the preview of a delimited file or
 * workbook, the list of import errors, and the text editor that opens a file at a given line.
 * Preview tests set the public fields first, then call Carregar() or show(), and read the result
 * from the inner model through Child(). Line numbers are those of the file itself, which lets an
 * entry of the error window lead to the right line in the editor. ScriptedScope records messages
 * and supplies queued file names, so the tests can check both without a user.
 */
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/report/kv_report_layout.h"
#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "framework/ui/kv_frm_preview.h"
#include "framework/ui/kv_frm_text_editor.h"
#include "framework/ui/kv_frm_text_editor_go_to_line.h"
#include "framework/ui/kv_text_editor.h"
#include "framework/ui/zq_frm_importa_erro.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_widgets.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace ui_import_windows_test {

using namespace diops::test;

namespace {

// horizontalHeaderItem() returns null for a section without an item, which is listed as an empty
// string.
QStringList Headers(const QStandardItemModel *m)
{
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        out << (m->horizontalHeaderItem(c) ? m->horizontalHeaderItem(c)->text() : QString());
    return out;
}

// Joins the cells of a row with bars for short comparisons. item() is dereferenced without a
// check, so the preview must put an item in each cell, including those it adds to rows already
// shown.
QStringList Rows(const QStandardItemModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->item(r, c)->text();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The "#" column holds the line number, so this layout has four grid columns but expects three
// values per line.
const QString kLayout = QStringLiteral("#;Conta;Descrição;Valor");

} // namespace

// ---------------------------------------------------------------------------
// Delimited-file preview

// The numbers are the file's own, the blank line counted, as the import and its error list count.
TEST(ImportPreview, QuotedDelimiterStaysOneValueAndHeaderShiftsTheNumbers)
{
    ScriptedScope scope;
    TempFolder dir;
    const QString csv = dir.file(QStringLiteral("balancete.csv"));
    // The file is written in the ANSI code page. Its four lines are the header, a record with a
    // quoted delimiter, a blank line and a record with a quoted decimal comma.
    WriteFile(csv,
              KVAnsi::Encode(QStringLiteral("Conta;Descrição;Valor\r\n"
                                            "1;\"Ativo; circulante\";10,50\r\n"
                                            "\r\n"
                                            "2;Passivo;\"3,25\"\r\n")));
    TKVFrmPreview preview;
    preview.Layout = kLayout;
    preview.NomeArquivo = csv;
    preview.Carregar();
    EXPECT_EQ(Headers(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))), kLayout.split(QLatin1Char(';')));
    // The header is shown as data while the box is not ticked. The blank third line gives no row
    // but is still counted, so Passivo is number 4.
    EXPECT_EQ(Rows(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))),
              QStringList({"1|Conta|Descrição|Valor", "2|1|Ativo; circulante|10,50", "4|2|Passivo|3,25"}));
    EXPECT_FALSE(preview.HasError);
    EXPECT_TRUE(Child<QLabel>(preview, QStringLiteral("lblLayoutIncorreto"))->isHidden());
    EXPECT_EQ(Child<QLabel>(preview, QStringLiteral("lblHeader"))->text(),
              QStringLiteral("Pré-Visualização (10 primeiras linhas do arquivo a ser importado)"));
    // Amounts in the last layout column are aligned to the right, the first row included.
    EXPECT_EQ(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))->item(0, 3)->textAlignment(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(Child<QTableView>(preview, QStringLiteral("cxGrid"))->columnWidth(0), 30);
    EXPECT_EQ(Child<QTableView>(preview, QStringLiteral("cxGrid"))->columnWidth(2), 90);

    // Ticking the header box reloads without the first line, numbered from 2.
    Child<QCheckBox>(preview, QStringLiteral("chkPrimeiraLinhaCabecalho"))->click();
    // Clicking the box also updates the public field, so a caller reading it afterwards gets the
    // user's choice.
    EXPECT_TRUE(preview.PrimeiraLinhaCabecalho);
    EXPECT_EQ(Rows(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))),
              QStringList({"2|1|Ativo; circulante|10,50", "4|2|Passivo|3,25"}));
    EXPECT_TRUE(scope.ui().History().empty());
}

// Covers the size limits of the preview: ten rows at most, lines with too many values, lines with
// too few, and a file with nothing in it.
TEST(ImportPreview, RowLimitExtraValuesAndColumnCountCheck)
{
    ScriptedScope scope;
    TempFolder dir;
    QByteArray fifty;
    // Each line's number is repeated in its account and description, so the first and last rows
    // show at once which lines were read.
    for (int i = 1; i <= 50; ++i)
        fifty += QByteArray::number(i) + ";Conta " + QByteArray::number(i) + ";1,00\r\n";
    const QString many = dir.file(QStringLiteral("cinquenta.csv"));
    WriteFile(many, fifty);

    struct Case {
        bool header;
        QString first;
        QString last;
    };
    for (const Case &c : {Case{false, "1|1|Conta 1|1,00", "10|10|Conta 10|1,00"},
                          Case{true, "2|2|Conta 2|1,00", "11|11|Conta 11|1,00"}}) {
        SCOPED_TRACE(c.header);
        TKVFrmPreview preview;
        preview.Layout = kLayout;
        preview.NomeArquivo = many;
        preview.PrimeiraLinhaCabecalho = c.header;
        preview.Carregar();
        const QStringList rows = Rows(Child<QStandardItemModel>(preview, QStringLiteral("tbDados")));
        ASSERT_EQ(rows.size(), 10);
        EXPECT_EQ(rows.first(), c.first);
        EXPECT_EQ(rows.last(), c.last);
    }

    // One value more than the layout: a red "#ERRO#" column on every row.
    const QString wide = dir.file(QStringLiteral("largo.csv"));
    // Four values per line against three in the layout. The surplus x and y must be shown, not cut
    // off, so the user sees what does not fit.
    WriteFile(wide, "1;A;1,00;x\r\n2;B;2,00;y\r\n");
    TKVFrmPreview extra;
    extra.Layout = kLayout;
    extra.NomeArquivo = wide;
    extra.Carregar();
    EXPECT_TRUE(extra.HasError);
    EXPECT_FALSE(Child<QLabel>(extra, QStringLiteral("lblLayoutIncorreto"))->isHidden());
    EXPECT_EQ(Headers(Child<QStandardItemModel>(extra, QStringLiteral("tbDados"))),
              QStringList({"#", "Conta", "Descrição", "Valor", "#ERRO#"}));
    EXPECT_EQ(Rows(Child<QStandardItemModel>(extra, QStringLiteral("tbDados"))),
              QStringList({"1|1|A|1,00|x", "2|2|B|2,00|y"}));
    // Column 4 is the first one past the layout, which has indexes 0 to 3.
    EXPECT_EQ(Child<QStandardItemModel>(extra, QStringLiteral("tbDados"))->item(1, 4)->foreground().color(),
              QColor(Qt::red));

    // The second line has fewer values: reading stops there even though later lines fit.
    const QString shortLine = dir.file(QStringLiteral("curto.csv"));
    WriteFile(shortLine, "1;A;1,00\r\n2;B\r\n3;C;3,00\r\n");
    TKVFrmPreview check;
    check.Layout = kLayout;
    check.NomeArquivo = shortLine;
    // The check for lines with too few values is switched on by this flag.
    check.ValidarQtdColunaDiferente = true;
    check.Carregar();
    EXPECT_TRUE(check.HasError);
    // The short line itself is not shown either, and the row read before it stays.
    EXPECT_EQ(Rows(Child<QStandardItemModel>(check, QStringLiteral("tbDados"))), QStringList({"1|1|A|1,00"}));

    // An empty file: the layout columns only.
    const QString empty = dir.file(QStringLiteral("vazio.csv"));
    WriteFile(empty, "");
    TKVFrmPreview none;
    none.Layout = kLayout;
    none.NomeArquivo = empty;
    none.Carregar();
    // Having nothing to import counts as an error, but it is told by HasError alone: no message is
    // recorded.
    EXPECT_TRUE(none.HasError);
    EXPECT_EQ(Child<QStandardItemModel>(none, QStringLiteral("tbDados"))->columnCount(), 4);
    EXPECT_EQ(Child<QStandardItemModel>(none, QStringLiteral("tbDados"))->rowCount(), 0);
    EXPECT_TRUE(scope.ui().History().empty());
}

// Error columns have to be added while rows already exist. The earlier row must be filled up to
// the new width, or code that reads its cells would meet missing items.
TEST(ImportPreview, WiderLinesAfterAFittingOneAreShownAndMarked)
{
    ScriptedScope scope;
    TempFolder dir;
    // The first line fits; later lines carry two values beyond the layout, so
    // the error columns appear only after a row was already in the grid.
    const QString csv = dir.file(QStringLiteral("largo_depois.csv"));
    // Lines of three, five and four values: the widest one decides that two error columns are
    // needed.
    WriteFile(csv, "1;A;1,00\r\n2;B;2,00;extra;9\r\n3;C;3,00;extra\r\n");
    TKVFrmPreview preview;
    preview.Layout = kLayout;
    preview.NomeArquivo = csv;
    preview.Carregar();
    EXPECT_TRUE(preview.HasError);
    EXPECT_FALSE(Child<QLabel>(preview, QStringLiteral("lblLayoutIncorreto"))->isHidden());
    EXPECT_EQ(Headers(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))),
              QStringList({"#", "Conta", "Descrição", "Valor", "#ERRO#", "#ERRO#"}));
    // The first row gets two empty cells and the third row one, so the rows all have six cells.
    EXPECT_EQ(Rows(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))),
              QStringList({"1|1|A|1,00||", "2|2|B|2,00|extra|9", "3|3|C|3,00|extra|"}));
    // The row that fits keeps its normal colour. Rows 1 and 2 are red from their first cell on,
    // since the whole line is wrong.
    EXPECT_NE(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))->item(0, 0)->foreground().color(),
              QColor(Qt::red));
    EXPECT_EQ(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))->item(1, 0)->foreground().color(),
              QColor(Qt::red));
    EXPECT_EQ(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))->item(2, 0)->foreground().color(),
              QColor(Qt::red));
    // Cells under an error column are red even in a row that fits, where the cell was added later
    // and is empty.
    EXPECT_EQ(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))->item(0, 5)->foreground().color(),
              QColor(Qt::red));
    // Painting every cell (what the window does when shown) must not fail either.
    Child<QTableView>(preview, QStringLiteral("cxGrid"))->resize(600, 300);
    // grab() renders the widget into a pixmap, which runs the painting code without a window on
    // the screen.
    Child<QTableView>(preview, QStringLiteral("cxGrid"))->grab();
    EXPECT_TRUE(scope.ui().History().empty());
}

// Loads the same workbook three times with different settings, which also shows that Carregar()
// starts afresh: rows and columns of the previous load do not remain.
TEST(ImportPreview, WorkbookFixtureShowsItsColumns)
{
    ScriptedScope scope;
    TKVFrmPreview preview;
    preview.TipoArquivo = TTipoArquivo::tpArqExcel;
    // Six values and the number column, matching the sheet's width.
    preview.Layout = QStringLiteral("#;Conta;Descrição;Saldo Anterior;Débito;Crédito;Saldo Final");
    preview.NomeArquivo = DataPath(QStringLiteral("planilha_balancete_com_linha_vazia.xlsx"));
    preview.PrimeiraLinhaCabecalho = true;
    preview.Carregar();
    EXPECT_FALSE(preview.HasError);
    EXPECT_EQ(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))->columnCount(), 7);
    // Numbers appear as the import reads them, with a decimal comma and no thousands points:
    // 1000,5. An empty cell stays empty and does not become 0. The quotes inside the third
    // description are part of its text.
    EXPECT_EQ(Rows(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))),
              QStringList({"2|1|ATIVO|1000,5|200|100,25|1100,25",
                           "3|11|Ativo Circulante|-50,75||10|-60,75",
                           "4|1211|Aplicações \"garantidoras\"|0|0,1|0|0,1",
                           "6|2|Depois da linha vazia|1|2|3|4"}));
    // The rows keep the sheet's numbers: the empty row 5 is passed over, not renumbered.

    // From the first amount column on, the number cells as amounts are written.
    preview.PrimeiraColunaValor = 2;
    // The value columns are counted from 0 without the "#" column, so 2 is Saldo Anterior, and
    // Conta and Descrição are left as they were.
    preview.Carregar();
    // The account 1211 keeps its plain form while 1000,5 in the first amount column becomes
    // 1.000,50. The blank cell is still blank, not 0,00.
    EXPECT_EQ(Rows(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))),
              QStringList({"2|1|ATIVO|1.000,50|200,00|100,25|1.100,25",
                           "3|11|Ativo Circulante|-50,75||10,00|-60,75",
                           "4|1211|Aplicações \"garantidoras\"|0,00|0,10|0,00|0,10",
                           "6|2|Depois da linha vazia|1,00|2,00|3,00|4,00"}));
    // -1 switches the amount format off again for the next load.
    preview.PrimeiraColunaValor = -1;

    // A layout one column short: the sheet's last column is a value too many.
    preview.Layout = QStringLiteral("#;Conta;Descrição;Saldo Anterior;Débito;Crédito");
    preview.Carregar();
    EXPECT_TRUE(preview.HasError);
    // The surplus column is the last one and carries the error caption in place of a layout name.
    EXPECT_EQ(Headers(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))).last(), QStringLiteral("#ERRO#"));
    EXPECT_TRUE(scope.ui().History().empty());
    // Clear goes back to every cell as the import reads it and to no text column.
    preview.PrimeiraColunaValor = 2;
    // Both settings are moved off their defaults first, so the -1 checked after Clear() must come
    // from Clear() itself.
    preview.ColunaTexto = 1;
    preview.Clear();
    EXPECT_EQ(preview.PrimeiraColunaValor, -1);
    EXPECT_EQ(preview.ColunaTexto, -1);
}

// A number cell from the first amount column on shows as amounts are written; the
// account column, texts and dates stay as the import reads them.
TEST(ImportPreview, WorkbookNumberCellsInAmountColumnsShowAsAmounts)
{
    // Makes a plain number cell; tests that need a date or a text change the kind afterwards.
    const auto numero = [](double v) {
        TKVSheetCell c;
        c.Kind = TKVCellKind::ckNumber;
        c.Number = v;
        return c;
    };
    // The arguments are the cell, its value column and the first amount column. Column 2 is not
    // before 2, so the amount format applies.
    EXPECT_EQ(TKVFrmPreview::TextoCelula(numero(290000.5), 2, 2), QStringLiteral("290.000,50"));
    // Two decimals are the minimum, not a limit: the four decimals of -0.1234 are kept, so the
    // preview does not hide digits.
    EXPECT_EQ(TKVFrmPreview::TextoCelula(numero(-0.1234), 3, 2), QStringLiteral("-0,1234"));
    // Column 0 lies before the first amount column, so a long account code gets no thousands
    // points.
    EXPECT_EQ(TKVFrmPreview::TextoCelula(numero(121111011), 0, 2), QStringLiteral("121111011"));
    // With -1 there is no amount column and the value is written as the import reads it, 290000,5.
    EXPECT_EQ(TKVFrmPreview::TextoCelula(numero(290000.5), 2, -1), QStringLiteral("290000,5"));
    // A number too large for the amount format falls back to the plain text form.
    EXPECT_EQ(TKVFrmPreview::TextoCelula(numero(1e300), 2, 2), KVSpreadsheet::NumberToText(1e300));
    // Spreadsheets store dates as day counts, and 45337 is 15 February 2024. The date flag must be
    // tested before the amount format, or the cell would read 45.337,00.
    TKVSheetCell data = numero(45337);
    data.IsDate = true;
    EXPECT_EQ(TKVFrmPreview::TextoCelula(data, 2, 2), QStringLiteral("15/02/2024"));
    // A cell that holds text is passed through even in an amount column, although its content
    // looks like a number.
    TKVSheetCell texto;
    texto.Kind = TKVCellKind::ckText;
    texto.Value = QStringLiteral("1234,5");
    EXPECT_EQ(TKVFrmPreview::TextoCelula(texto, 2, 2), QStringLiteral("1234,5"));
}

// The text column takes the room the others leave, its long texts wrap and show
// whole in their tooltips; a narrow window keeps it readable and scrolls.
TEST(ImportPreview, TheTextColumnTakesTheRoomLeftAndWraps)
{
    ScriptedScope scope;
    TempFolder folder;
    // The trailing blank is trimmed so that the text equals the tooltip exactly when compared
    // below.
    const QString longa = QStringLiteral("UMA DESCRICAO LONGA ").repeated(6).trimmed();
    const QString file = WriteFile(
        folder.file(QStringLiteral("t.csv")),
        (QStringLiteral("1;CURTA;1,00\r\n2;") + longa + QStringLiteral(";2,00\r\n")).toUtf8());
    TKVFrmPreview preview;
    preview.TipoArquivo = TTipoArquivo::tpArqCSV;
    preview.Layout = kLayout;
    preview.NomeArquivo = file;
    // Value column 1 is grid column 2, because the line number takes column 0; the widths below
    // are therefore read from 2.
    preview.ColunaTexto = 1;
    preview.resize(700, 300);
    preview.show();
    // Column widths and row heights depend on the final size of the viewport, so pending layout
    // events are handled before measuring.
    QApplication::processEvents();
    auto *grid = Child<QTableView>(preview, QStringLiteral("cxGrid"));
    const auto *model = Child<QStandardItemModel>(preview, QStringLiteral("tbDados"));
    ASSERT_EQ(model->rowCount(), 2);
    // A function and not a stored number, because the sum is taken again after the window has been
    // resized.
    const auto others = [grid] { return grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(3); };
    EXPECT_EQ(grid->columnWidth(2), grid->viewport()->width() - others());
    // The long description wraps over several lines and makes its row taller than the one with the
    // short text.
    EXPECT_GT(grid->rowHeight(1), grid->rowHeight(0));
    EXPECT_EQ(model->item(1, 2)->toolTip(), longa);

    preview.resize(300, 300);
    QApplication::processEvents();
    // At 300 pixels the remaining room may be less than a readable width, so the text column stops
    // shrinking at 180 and the grid scrolls.
    EXPECT_GE(grid->columnWidth(2), 180);
    preview.resize(900, 300);
    QApplication::processEvents();
    // The minimum width must not stick: once there is room again the column fills it exactly.
    EXPECT_EQ(grid->columnWidth(2), grid->viewport()->width() - others());
}

// A delimited file that cannot be opened is reported by the preview itself, while a damaged
// workbook makes Carregar() throw. Callers have to be ready for both.
TEST(ImportPreview, FileThatCannotBeOpenedGivesOneMessage)
{
    TempFolder dir;
    struct Case {
        QString name;
        QString path;
    };
    // A folder where the file should be, and a missing file.
    for (const Case &c : {Case{"pasta", dir.path()}, Case{"ausente", dir.file(QStringLiteral("nada.csv"))}}) {
        SCOPED_TRACE(c.name.toStdString());
        // A fresh scope per round starts with an empty history, so one message means one from this
        // load.
        ScriptedScope scope;
        TKVFrmPreview preview;
        preview.Layout = kLayout;
        preview.NomeArquivo = c.path;
        EXPECT_NO_THROW(preview.Carregar());
        EXPECT_TRUE(preview.HasError);
        // The layout's columns are set up even when nothing can be read, so the user sees an empty
        // grid with its captions.
        EXPECT_EQ(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))->columnCount(), 4);
        EXPECT_EQ(Child<QStandardItemModel>(preview, QStringLiteral("tbDados"))->rowCount(), 0);
        ASSERT_EQ(scope.ui().History().size(), 1u);
        // The message must name the path, since the user may have picked the wrong one.
        EXPECT_TRUE(scope.ui().LastText().contains(c.path));
    }

    // A damaged workbook: the caller gets "Linha:..."; shown, it is one message.
    ScriptedScope scope;
    TKVFrmPreview workbook;
    workbook.TipoArquivo = TTipoArquivo::tpArqExcel;
    workbook.Layout = kLayout;
    workbook.NomeArquivo = DataPath(QStringLiteral("planilha_danificada.xlsx"));
    // ADD_FAILURE records the missing exception without leaving the test, so the checks after the
    // block still run.
    try {
        workbook.Carregar();
        ADD_FAILURE() << "no error";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Linha:0\r\n\r\n")));
    }
    EXPECT_EQ(Child<QStandardItemModel>(workbook, QStringLiteral("tbDados"))->columnCount(), 4);
    // Clear() drops the settings of the failed load, so the kind of file, layout and name are
    // given again before the second attempt.
    workbook.Clear();
    workbook.TipoArquivo = TTipoArquivo::tpArqExcel;
    workbook.Layout = kLayout;
    workbook.NomeArquivo = DataPath(QStringLiteral("planilha_danificada.xlsx"));
    // show() loads the file by itself, with no call to Carregar(). The error thrown there becomes
    // a message here, as an exception must not travel through Qt's event handling.
    workbook.show();
    EXPECT_TRUE(workbook.HasError);
    // One message in total: the direct call above threw without showing anything, and showing the
    // window reported it once.
    ASSERT_EQ(scope.ui().History().size(), 1u);
    EXPECT_TRUE(scope.ui().LastText().startsWith(QStringLiteral("Linha:")));
    workbook.hide();
}

// ---------------------------------------------------------------------------
// Import error window

TEST(ImportErrorWindow, ShowsTheEntriesInOrderAndPrintsThemAll)
{
    ScriptedScope scope;
    TZQImportaErro list;
    list.AddError(7, QStringLiteral("1;ATIVO;x"), QStringLiteral("Valor inválido"));
    list.AddAlert(3, QStringLiteral("2;PASSIVO"), QStringLiteral("Conta sem saldo"));
    list.AddError(QStringLiteral("Arquivo sem totais"));

    TZQFrmImportaErro window;
    // The window keeps a pointer to the list, so the list is declared first and outlives it.
    window.ImportaErro = &list;
    window.TituloRelatorio = QStringLiteral("Erros de Importação da Cobertura Assistencial");
    std::vector<TKVReportDocument> printed;
    // Replaces the report window by a function that keeps a copy of the document, so it can be
    // examined after the action returns.
    window.ShowReport = [&](const TKVReportDocument &doc) { printed.push_back(doc); };
    window.show();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Erros de Importação"));
    ASSERT_EQ(Child<QStandardItemModel>(window, QStringLiteral("tbErros"))->rowCount(), 3);
    QStringList rows;
    for (int r = 0; r < 3; ++r)
        rows << Child<QStandardItemModel>(window, QStringLiteral("tbErros"))
                        ->item(r, TZQFrmImportaErro::colLinha)
                        ->text() +
                    QLatin1Char('|') +
                    Child<QStandardItemModel>(window, QStringLiteral("tbErros"))
                        ->item(r, TZQFrmImportaErro::colConteudo)
                        ->text();
    EXPECT_EQ(rows, QStringList({"7|1;ATIVO;x", "3|2;PASSIVO", "0|"}));
    // Errors and alerts are counted apart, though they share one list and one grid.
    EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblTotalErros"))->text(), QStringLiteral("2"));
    EXPECT_EQ(Child<QLabel>(window, QStringLiteral("lblTotalAvisos"))->text(), QStringLiteral("1"));
    // No FileName was given, so there is no file to open and the action is disabled.
    EXPECT_FALSE(Child<QAction>(window, QStringLiteral("acAbrirArquivo"))->isEnabled());
    EXPECT_EQ(window.CurrentRow(), 0);
    EXPECT_EQ(Child<QPlainTextEdit>(window, QStringLiteral("mmMensagem"))->toPlainText(),
              QStringLiteral("Valor inválido"));
    // Moving to another row refreshes both the message and the content field.
    window.SetCurrentRow(1);
    EXPECT_EQ(Child<QPlainTextEdit>(window, QStringLiteral("mmMensagem"))->toPlainText(),
              QStringLiteral("Conta sem saldo"));
    EXPECT_EQ(Child<QPlainTextEdit>(window, QStringLiteral("mmConteudo"))->toPlainText(), QStringLiteral("2;PASSIVO"));

    Child<QAction>(window, QStringLiteral("acImprimir"))->trigger();
    ASSERT_EQ(printed.size(), 1u);
    // The report lists all entries, and producing it must not disturb the row the user is on.
    EXPECT_EQ(window.CurrentRow(), 1); // printing keeps the selected entry
    const TKVReportDocument &doc = printed.front();
    EXPECT_EQ(doc.Header.Lines.front().Center, window.TituloRelatorio);
    // The marks in brackets are still unresolved here, because the number of pages is not known
    // until the document is laid out.
    EXPECT_EQ(doc.Header.Lines.back().Right, QStringLiteral("Páginas [Page#] de [TotalPages#]"));
    // std::get throws if the first item is not a table, which would fail the test at this point.
    const auto &table = std::get<TKVReportTable>(doc.Parts.front().Items.front());
    ASSERT_EQ(table.Rows.size(), 3u);
    // The report has a column for the kind, which tells errors from alerts on paper.
    EXPECT_EQ(table.Rows[0].Values, QVariantList({"7", "Erro", "Valor inválido", "1;ATIVO;x"}));
    EXPECT_EQ(table.Rows[1].Values, QVariantList({"3", "Aviso", "Conta sem saldo", "2;PASSIVO"}));
    EXPECT_EQ(table.Rows[2].Values, QVariantList({"0", "Erro", "Arquivo sem totais", ""}));
    // The document lays out.
    EXPECT_GE(KVReportPrepare(doc).Count(), 1);

    Child<QAction>(window, QStringLiteral("acFechar"))->trigger();
    EXPECT_EQ(window.result(), KVModalResult::mrCancel);
}

// The link between the error list and the editor: the line of the selected entry, not its row
// number, must reach OpenEditor.
TEST(ImportErrorWindow, OpensTheFileAtTheSelectedLine)
{
    ScriptedScope scope;
    TZQImportaErro list;
    list.AddError(4, QStringLiteral("a"), QStringLiteral("m1"));
    list.AddError(7, QStringLiteral("b"), QStringLiteral("m2"));
    TZQFrmImportaErro window;
    window.ImportaErro = &list;
    // The test does not create this file, as the OpenEditor function below takes the place of the
    // editor.
    window.FileName = QStringLiteral("/tmp/balancete.csv");
    QString openedName;
    // -1 is no valid line, so a callback that never runs cannot be mistaken for one that passed a
    // line.
    int openedLine = -1;
    window.OpenEditor = [&](const QString &name, int line) {
        openedName = name;
        openedLine = line;
    };
    window.show();
    EXPECT_TRUE(Child<QAction>(window, QStringLiteral("acAbrirArquivo"))->isEnabled());
    window.SetCurrentRow(1);
    Child<QAction>(window, QStringLiteral("acAbrirArquivo"))->trigger();
    EXPECT_EQ(openedName, window.FileName);
    EXPECT_EQ(openedLine, 7);
    window.hide();
}

// ---------------------------------------------------------------------------
// Text editor

TEST(TextEditor, EditsAWindows1252FileKeepingEveryOtherByte)
{
    // Opening, editing and saving must change just what was typed. The file has bytes that a
    // careless conversion would lose, and the check compares the complete content.
    ScriptedScope scope;
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("balancete.txt"));
    QByteArray original;
    // The bytes include 0x80, which is € in this code page, 0xA0, a no-break space, and 0x81,
    // which has no character assigned and must still survive as U+0081.
    for (int i = 1; i <= 10; ++i)
        original += "Linha " + QByteArray::number(i) + " a\xE7\xE3o \xE9 \x80 \xA0|\x81\t;fim\r\n";
    WriteFile(path, original);

    // Shown without owner, as the view router shows it: freed when it closes.
    auto *editor = new TKVFrmTextEditor();
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // The editor frees itself on closing, so the test holds it in a QPointer that turns null
    // instead of dangling.
    QPointer<TKVFrmTextEditor> guard = editor;
    editor->fileName = path;
    editor->StartLine = 7;
    editor->show();
    EXPECT_TRUE(editor->Editing());
    EXPECT_EQ(editor->Encoding(), TKVTextEncoding::teAnsi);
    // The panel shows line and column counted from 1.
    EXPECT_EQ(editor->CursorPanelText(), QStringLiteral("7 : 1"));
    EXPECT_EQ(editor->FilePanelText(), path);
    // The start line is used once and reset, so opening another file in the same window does not
    // jump to it.
    EXPECT_EQ(editor->StartLine, 0);
    EXPECT_EQ(Child<QPlainTextEdit>(*editor, QStringLiteral("memo"))->document()->findBlockByNumber(6).text(),
              QStringLiteral("Linha 7 ação é € \u00A0|\u0081\t;fim"));

    Child<QPlainTextEdit>(*editor, QStringLiteral("memo"))->textCursor().insertText(QStringLiteral("Ç"));
    // Salvar on an opened file writes without asking.
    scope.ui().QueueFileName(dir.file(QStringLiteral("outro.txt")));
    // If Salvar asked for a name it would take the queued one and create outro.txt; the next check
    // shows that it did not.
    ASSERT_TRUE(editor->Salvar());
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("outro.txt"))));
    QByteArray expected = original;
    // Ç is the single byte 0xC7 in this code page. The expected file is built from the original
    // bytes, independently of the editor's own conversion.
    expected.insert(expected.indexOf("Linha 7"), "\xC7");
    EXPECT_EQ(ReadFile(path), expected);

    // A character the code page lacks is refused and the file stays as it was.
    Child<QPlainTextEdit>(*editor, QStringLiteral("memo"))->textCursor().insertText(QStringLiteral("✓"));
    // Saving must fail before the file is touched; writing a question mark for the unknown
    // character would lose it without notice.
    EXPECT_FALSE(editor->Salvar());
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(scope.ui().History().size(), 1u);
    editor->close();
    // Closing schedules the deletion; sending the deferred deletes carries it out without an event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// Loads and saves files without editing them. Encoding, byte order mark and line ends are
// properties of the file that the editor has to remember, since a text widget holds none of them.
TEST(TextEditor, Utf8FilesAndLineEndsComeBackUnchanged)
{
    ScriptedScope scope;
    TempFolder dir;
    // The first has a byte order mark and CRLF, the second UTF-8 without a mark and LF alone. The
    // third ends without a line break, and its lone 0xE9 is not valid UTF-8, so it has to be read
    // as ANSI.
    const std::vector<QByteArray> files = {
        QByteArray("\xEF\xBB\xBFPrimeira a\xC3\xA7\xC3\xA3o\r\nSegunda\r\n"),
        QByteArray("<?xml version=\"1.0\"?>\n<a>\xC3\xA9</a>\n"),
        QByteArray("sem quebra no fim \xE9"),
    };
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const QString path = dir.file(QStringLiteral("f%1.xml").arg(i));
        WriteFile(path, files[i]);
        TKVFrmTextEditor editor;
        ASSERT_TRUE(editor.OpenFile(path));
        // The highlighting follows the file's extension, so all three are XML although just the
        // second one contains any.
        EXPECT_EQ(editor.Styler(), TKVEditorStyler::esXML);
        ASSERT_TRUE(editor.SaveToFile(path));
        EXPECT_EQ(ReadFile(path), files[i]);
    }
    EXPECT_TRUE(scope.ui().History().empty());
}

TEST(TextEditor, StylerFollowsTheExtension)
{
    struct Case {
        const char *extension;
        TKVEditorStyler styler;
    };
    // Extensions match in any letter case, with or without a leading dot. php shares the SQL
    // colours, and unknown ones such as csv stay plain.
    for (const Case &c : {Case{"html", TKVEditorStyler::esHTML},
                          Case{"Xml", TKVEditorStyler::esXML},
                          Case{"SQL", TKVEditorStyler::esSQL},
                          Case{"php", TKVEditorStyler::esSQL},
                          Case{".pas", TKVEditorStyler::esPascal},
                          Case{"js", TKVEditorStyler::esJavaScript},
                          Case{"css", TKVEditorStyler::esCSS},
                          Case{"cs", TKVEditorStyler::esCSharp},
                          Case{"txt", TKVEditorStyler::esPlain},
                          Case{"csv", TKVEditorStyler::esPlain}}) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(EditorStylerOfExtension(QLatin1String(c.extension)), c.styler);
    }
    EXPECT_EQ(TKVTextEditor::StylerToExtension(TMemoStyler::msPAS), QStringLiteral(".pas"));

    // Keywords are coloured in a SQL text, nothing in a plain one.
    TKVFrmTextEditor editor;
    // A new text is started first, so there is an open document before the memo is filled
    // directly.
    editor.Novo();
    Child<QPlainTextEdit>(editor, QStringLiteral("memo"))->setPlainText(QStringLiteral("SELECT 1 FROM tabela -- nota"));
    Child<TKVSyntaxHighlighter>(editor, QStringLiteral("highlighter"))
        ->SetStyler(EditorStylerOfExtension(QStringLiteral("php")));
    // The highlighter puts its colours in the block's layout formats and leaves the document's
    // text and character formats alone, so they are read from there.
    const auto formats =
        Child<QPlainTextEdit>(editor, QStringLiteral("memo"))->document()->firstBlock().layout()->formats();
    EXPECT_FALSE(formats.isEmpty());
    Child<TKVSyntaxHighlighter>(editor, QStringLiteral("highlighter"))
        ->SetStyler(EditorStylerOfExtension(QStringLiteral("txt")));
    // Switching to plain must also clear the colours already applied, not just stop adding new
    // ones.
    EXPECT_TRUE(
        Child<QPlainTextEdit>(editor, QStringLiteral("memo"))->document()->firstBlock().layout()->formats().isEmpty());
}

// Takes one editor through a new text, saving it under a name, closing it, and failing to open
// files that are missing or too large.
TEST(TextEditor, NewTextSaveAsMissingFileAndSizeLimit)
{
    ScriptedScope scope;
    TempFolder dir;
    TKVFrmTextEditor editor;
    const QStringList content{QStringLiteral("primeira"), QStringLiteral("segunda")};
    // The editor receives a pointer to the list, which has to be set before show() starts the text
    // from it.
    editor.Content = &content;
    editor.Extensao = QStringLiteral("SQL");
    editor.show();
    // The suggested name does not follow Extensao, which decides the highlighting alone.
    EXPECT_EQ(editor.fileName, QStringLiteral("new.txt"));
    EXPECT_EQ(editor.Styler(), TKVEditorStyler::esSQL);
    EXPECT_EQ(editor.LineCount(), 2);

    // Salvar on a new text asks for a name.
    const QString saved = dir.file(QStringLiteral("novo.sql"));
    scope.ui().QueueFileName(saved);
    ASSERT_TRUE(editor.Salvar());
    EXPECT_EQ(editor.fileName, saved);
    EXPECT_EQ(editor.FilePanelText(), saved);
    // The lines are joined with CRLF and nothing follows the last one.
    EXPECT_EQ(ReadFile(saved), QByteArray("primeira\r\nsegunda"));

    // Fechar: no text, commands that need one disabled.
    editor.Fechar();
    EXPECT_FALSE(editor.Editing());
    EXPECT_FALSE(editor.Action(QStringLiteral("acSalvar"))->isEnabled());
    EXPECT_TRUE(editor.CursorPanelText().isEmpty());

    const QString missing = dir.file(QStringLiteral("nada.txt"));
    EXPECT_FALSE(editor.OpenFile(missing));
    EXPECT_EQ(scope.ui().LastText(), QStringLiteral("O arquivo ") + missing + QStringLiteral(" não foi encontrado"));
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Erro"));
    // A failed opening leaves neither a name nor a text behind, so a later Salvar cannot write to
    // the missing path.
    EXPECT_TRUE(editor.fileName.isEmpty());
    EXPECT_FALSE(editor.Editing());

    // Exactly 5 MiB opens; one byte more is refused.
    const QString limit = dir.file(QStringLiteral("limite.txt"));
    QByteArray lines;
    // Lines of 64 bytes divide 5 MiB evenly (81920 lines), so the loop ends exactly at the limit
    // and truncate() guards that size should the line length change.
    while (lines.size() < 5 * 1024 * 1024)
        lines += QByteArray(63, 'a') + '\n';
    lines.truncate(5 * 1024 * 1024);
    WriteFile(limit, lines);
    // The message about the missing file is cleared, so that an empty history below proves this
    // opening raised none.
    scope.ui().ClearHistory();
    scope.ui().QueueFileName(limit);
    editor.Abrir();
    EXPECT_TRUE(editor.Editing());
    EXPECT_EQ(editor.fileName, limit);
    EXPECT_TRUE(scope.ui().History().empty());
    const QString big = dir.file(QStringLiteral("grande.txt"));
    WriteFile(big, lines + 'a');
    scope.ui().QueueFileName(big);
    editor.Abrir();
    // A refused file leaves the one already open in place.
    EXPECT_EQ(editor.fileName, limit);
    ASSERT_EQ(scope.ui().History().size(), 1u);
    EXPECT_EQ(scope.ui().LastText(), QStringLiteral("O tamanho do arquivo é muito grande para ser aberto no Editor."));
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("O Arquivo não pode ser aberto"));
    editor.hide();
}

// Follows the search position through a four-line text, then checks replacing, going to a line and
// printing.
TEST(TextEditor, FindReplaceGoToLineAndPrint)
{
    ScriptedScope scope;
    TempFolder dir;
    TKVFrmTextEditor editor;
    editor.Novo();
    Child<QPlainTextEdit>(editor, QStringLiteral("memo"))
        ->setPlainText(QStringLiteral("conta um\nConta dois\nconta três\nfim"));
    // Searches start at the cursor, so it is moved to the top before counting on the first match.
    Child<QPlainTextEdit>(editor, QStringLiteral("memo"))->moveCursor(QTextCursor::Start);
    ASSERT_TRUE(editor.FindNext(QStringLiteral("conta")));
    ASSERT_TRUE(editor.FindNext(QStringLiteral("conta")));
    EXPECT_EQ(Child<QPlainTextEdit>(editor, QStringLiteral("memo"))->textCursor().blockNumber(), 1);
    ASSERT_TRUE(editor.FindNext(QStringLiteral("conta"), QTextDocument::FindCaseSensitively));
    EXPECT_EQ(Child<QPlainTextEdit>(editor, QStringLiteral("memo"))->textCursor().blockNumber(), 2);
    // Downwards only: nothing after the last match.
    EXPECT_FALSE(editor.FindNext(QStringLiteral("conta")));

    Child<QPlainTextEdit>(editor, QStringLiteral("memo"))->moveCursor(QTextCursor::Start);
    // Ignoring case, it replaces all three matches, "Conta" included, and returns how many there
    // were.
    EXPECT_EQ(editor.ReplaceAll(QStringLiteral("conta"), QStringLiteral("item")), 3);
    EXPECT_EQ(Child<QPlainTextEdit>(editor, QStringLiteral("memo"))->toPlainText(),
              QStringLiteral("item um\nitem dois\nitem três\nfim"));
    Child<QPlainTextEdit>(editor, QStringLiteral("memo"))->moveCursor(QTextCursor::Start);
    // One replacement from the cursor on: the first line changes and the others keep "item".
    EXPECT_TRUE(editor.ReplaceNext(QStringLiteral("item"), QStringLiteral("x")));
    EXPECT_EQ(Child<QPlainTextEdit>(editor, QStringLiteral("memo"))->document()->firstBlock().text(),
              QStringLiteral("x um"));

    editor.GoToLine(4);
    EXPECT_EQ(editor.CursorPanelText(), QStringLiteral("4 : 1"));

    TKVFrmTextEditorGoToLine dialog;
    // The limit is set before show(), which writes the permitted range into the label.
    dialog.QuantLinha = editor.LineCount();
    dialog.show();
    EXPECT_EQ(Child<QLabel>(dialog, QStringLiteral("lblIntervalo"))->text(), QStringLiteral("1 - 4"));
    Child<QLineEdit>(dialog, QStringLiteral("edtLinha"))->setText(QStringLiteral("5"));
    // Five is one past the last line: the dialog refuses it, explains why and stays open for
    // another try.
    EXPECT_FALSE(dialog.Confirm());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(scope.ui().History().back().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(scope.ui().LastText(),
              QStringLiteral("O numero de linha informado é inválido.\r\n o numero máximo de "
                             "linha permitido para esse arquivo é: 4"));
    Child<QLineEdit>(dialog, QStringLiteral("edtLinha"))->setText(QStringLiteral("0"));
    // Lines count from 1, so 0 is refused just like a number that is too high.
    EXPECT_FALSE(dialog.Confirm());
    Child<QLineEdit>(dialog, QStringLiteral("edtLinha"))->setText(QStringLiteral("3"));
    EXPECT_TRUE(dialog.Confirm());
    // LineNumber is read after a successful Confirm(), which also closes the dialog with mrOk.
    EXPECT_EQ(dialog.LineNumber, 3);
    EXPECT_EQ(dialog.result(), KVModalResult::mrOk);

    const QString pdf = dir.file(QStringLiteral("texto.pdf"));
    // Writing to a PDF needs no printer on the machine, and the file shows that pages were really
    // produced.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    editor.Print(printer);
    EXPECT_TRUE(ReadFile(pdf).startsWith("%PDF"));
}

// Showmodal blocks until the window closes, so what the test wants to see has to be collected
// while it is open.
TEST(TextEditor, WrapperOpensTheWindowModallyAndFreesIt)
{
    ScriptedScope scope;
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("dez.txt"));
    QByteArray text;
    for (int i = 1; i <= 10; ++i)
        text += "linha " + QByteArray::number(i) + "\r\n";
    WriteFile(path, text);
    QString seen;
    // This must be registered before Showmodal is called. The function notes the cursor and title
    // and closes the editor; another modal window is closed too, or the test would wait without
    // end.
    WhenModal([&](QWidget *w) {
        auto *editor = qobject_cast<TKVFrmTextEditor *>(w);
        if (editor) {
            seen = editor->CursorPanelText() + QLatin1Char('|') + editor->windowTitle();
            editor->close();
        } else if (w) {
            w->close();
        }
    });
    TKVTextEditor wrapper;
    wrapper.StartLine = 7;
    wrapper.Showmodal(path);
    EXPECT_EQ(seen, QStringLiteral("7 : 1|Editor de Texto"));
    // A widget that had merely been hidden would still be listed here, so finding no editor shows
    // that the wrapper freed it.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TKVFrmTextEditor *>(w), nullptr);
}

} // namespace ui_import_windows_test
