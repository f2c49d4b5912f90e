#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

using diops::test::DataPath;

// Rows as "text|text|..." for compact comparison; an empty cell is "".
QStringList Texts(const QList<TKVSheetRow> &rows)
{
    QStringList result;
    for (const TKVSheetRow &row : rows) {
        QStringList cells;
        for (const TKVSheetCell &cell : row)
            cells << cell.Text();
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

QString ErrorOf(const QString &path)
{
    try {
        KVSpreadsheet::ReadFirstSheet(path);
    } catch (const EKVError &e) {
        return e.message();
    }
    return QString();
}

class BothFormats : public ::testing::TestWithParam<const char *> {
protected:
    QString Fixture(const char *name) const { return DataPath(QString::fromUtf8(name) + QString::fromUtf8(GetParam())); }
};

TEST_P(BothFormats, TrialBalanceEndsAtTheFirstEmptyRow)
{
    const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(Fixture("planilha_balancete_com_linha_vazia"));
    EXPECT_EQ(Texts(rows), QStringList({
                               "Conta|Descrição|Saldo Anterior|Débito|Crédito|Saldo Final",
                               "1|ATIVO|1000,5|200|100,25|1100,25",
                               "11|Ativo Circulante|-50,75||10|-60,75",
                               "1211|Aplicações \"garantidoras\"|0|0,1|0|0,1",
                           }));
    // The empty debit keeps its place, so the credit stays in column 5.
    ASSERT_EQ(rows.at(2).size(), 6);
    EXPECT_TRUE(rows.at(2).at(3).IsEmpty());
    EXPECT_EQ(rows.at(2).at(2).Kind, TKVCellKind::ckNumber);
    EXPECT_DOUBLE_EQ(rows.at(2).at(2).Number, -50.75);
    EXPECT_EQ(rows.at(1).at(1).Kind, TKVCellKind::ckText);
    EXPECT_EQ(KVSpreadsheet::CellText(rows.at(2), 3), QString());
    EXPECT_EQ(KVSpreadsheet::CellText(rows.at(2), 40), QString());
}

TEST_P(BothFormats, CellKinds)
{
    const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(Fixture("planilha_tipos_de_celula"));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(Texts(rows), QStringList({
                               "Texto|Número|Data|Vazio|Fim",
                               "0123|1234567,891|45337||fim",
                               "Texto; com ponto e vírgula|-0,5|2",
                               "  espaços  |12345678901234|45351||x",
                               "||||só no fim",
                           }));
    // Dates come as serial day counts: 15/02/2024 and 29/02/2024.
    EXPECT_EQ(rows.at(1).at(2).Kind, TKVCellKind::ckNumber);
    EXPECT_DOUBLE_EQ(rows.at(1).at(2).Number, 45337);
    EXPECT_DOUBLE_EQ(rows.at(3).at(2).Number, 45351);
    EXPECT_EQ(rows.at(1).at(0).Kind, TKVCellKind::ckText); // a code kept as text keeps its zero
}

TEST_P(BothFormats, OnlyTheFirstSheetAndFormulaResults)
{
    const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(Fixture("planilha_duas_abas_com_formulas"));
    EXPECT_EQ(Texts(rows), QStringList({"primeira aba|1", "2|texto|#DIV/0!|0,3|VERDADEIRO"}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).at(2).Kind, TKVCellKind::ckError);
    EXPECT_EQ(rows.at(1).at(4).Kind, TKVCellKind::ckBoolean);
}

TEST_P(BothFormats, TrialBalanceWithFormulaColumns)
{
    // Description and final balance are formulas on every row.
    const QList<TKVSheetRow> rows =
        KVSpreadsheet::ReadFirstSheet(Fixture("planilha_balancete_400_linhas_com_formulas"));
    ASSERT_EQ(rows.size(), 401);
    for (int r = 1; r <= 400; ++r) {
        const TKVSheetRow &row = rows.at(r);
        ASSERT_EQ(row.size(), 6) << r;
        EXPECT_EQ(row.at(0).Text(), QString::number(100000000 + r)) << r;
        EXPECT_EQ(row.at(1).Text(), QStringLiteral("Conta %1").arg(100000000 + r)) << r;
        EXPECT_EQ(row.at(5).Text(), KVSpreadsheet::NumberToText(r * 1.25 + r - r / 2.0)) << r;
    }
    EXPECT_EQ(rows.at(400).at(5).Text(), QStringLiteral("700"));
}

TEST_P(BothFormats, DamagedFile)
{
    const QString path = Fixture("planilha_danificada");
    EXPECT_TRUE(ErrorOf(path).startsWith(QStringLiteral("A planilha está danificada e não pode ser lida: ") + path))
        << ErrorOf(path).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Spreadsheet, BothFormats, ::testing::Values(".xls", ".xlsx"));

TEST(Spreadsheet, RefusesWhatIsNotAReadableWorkbook)
{
    diops::test::TempFolder dir;
    const QString text = DataPath(QStringLiteral("texto_com_extensao_de_planilha.xlsx"));
    EXPECT_EQ(ErrorOf(text), QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx): ") + text);
    const QString csv = DataPath(QStringLiteral("planilha_tipos_de_celula.csv"));
    EXPECT_EQ(ErrorOf(csv), QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx): ") + csv);
    const QString missing = dir.file(QStringLiteral("nada.xlsx"));
    EXPECT_EQ(ErrorOf(missing), QStringLiteral("O arquivo não existe ") + missing);
    EXPECT_EQ(ErrorOf(dir.path()), QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx): ") + dir.path());
    const QString locked = DataPath(QStringLiteral("planilha_protegida_por_senha.xls"));
    EXPECT_TRUE(ErrorOf(locked).startsWith(QStringLiteral("A planilha está protegida por senha e não pode ser lida: ")
                                           + locked));

    // A zip archive that holds no workbook.
    const QString zipPath = dir.file(QStringLiteral("outro.xlsx"));
    {
        QuaZip zip(zipPath);
        ASSERT_TRUE(zip.open(QuaZip::mdCreate));
        QuaZipFile f(&zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("leia.txt"))));
        f.write("nada");
        f.close();
        zip.close();
    }
    EXPECT_EQ(ErrorOf(zipPath), QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx): ") + zipPath);
}

// A workbook written by hand with the parts other programs produce: inline
// strings, rich text with phonetic runs, cells without references, formula
// strings, ISO dates, a workbook in another folder.
void WriteEntry(QuaZip &zip, const QString &name, const QByteArray &content)
{
    QuaZipFile f(&zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    f.write(content);
    f.close();
}

QString WriteWorkbook(const diops::test::TempFolder &dir, const QByteArray &sheetData, const QByteArray &shared)
{
    const QString path = dir.file(QStringLiteral("manual.xlsx"));
    QFile::remove(path);
    QuaZip zip(path);
    EXPECT_TRUE(zip.open(QuaZip::mdCreate));
    WriteEntry(zip, QStringLiteral("_rels/.rels"),
               "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
               "relationships\"><Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
               "2006/relationships/officeDocument\" Target=\"/pasta/livro.xml\"/></Relationships>");
    WriteEntry(zip, QStringLiteral("pasta/livro.xml"),
               "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
               "<sheet name=\"A\" sheetId=\"2\" r:id=\"rB\"/><sheet name=\"B\" sheetId=\"1\" r:id=\"rA\"/>"
               "</sheets></workbook>");
    WriteEntry(zip, QStringLiteral("pasta/_rels/livro.xml.rels"),
               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rA\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "worksheet\" Target=\"folhas/a.xml\"/>"
               "<Relationship Id=\"rB\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "worksheet\" Target=\"../outra/b.xml\"/>"
               "<Relationship Id=\"rS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "sharedStrings\" Target=\"textos.xml\"/></Relationships>");
    WriteEntry(zip, QStringLiteral("pasta/textos.xml"),
               "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + shared + "</sst>");
    WriteEntry(zip, QStringLiteral("pasta/folhas/a.xml"), "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>errada</t></is></c></row></sheetData></worksheet>");
    WriteEntry(zip, QStringLiteral("outra/b.xml"),
               "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
               + sheetData + "</sheetData></worksheet>");
    zip.close();
    return path;
}

TEST(Spreadsheet, PartsWrittenByOtherPrograms)
{
    diops::test::TempFolder dir;
    const QString path = WriteWorkbook(
        dir,
        "<row r=\"1\"><c t=\"inlineStr\"><is><t>Conta</t></is></c><c t=\"s\"><v>0</v></c>"
        "<c r=\"D1\" t=\"str\"><f>A1</f><v>fórmula</v></c></row>"
        "<row><c><v>1.5E3</v></c><c r=\"C2\" t=\"d\"><v>2024-02-15T12:00:00</v></c>"
        "<c r=\"E2\" t=\"b\"><v>0</v></c><c r=\"F2\" s=\"3\"/></row>"
        "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>1</v></c></row>"
        "<row r=\"5\"><c r=\"A5\"><v>9</v></c></row>",
        "<si><r><t>Des</t></r><r><t xml:space=\"preserve\">crição </t></r><rPh><t>XX</t></rPh></si><si><t/></si>");
    const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(path);
    // Row 3 holds only an empty text: the data ends there; row 5 is never reached.
    EXPECT_EQ(Texts(rows), QStringList({"Conta|Descrição ||fórmula", "1500||45337,5||FALSO"}));
}

TEST(Spreadsheet, BrokenPartsAreReportedAsDamage)
{
    diops::test::TempFolder dir;
    const char *broken[] = {
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>",      // no such shared text
        "<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>",             // a number that is no number
        "<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>",               // a reference without column
        "<row r=\"x\"><c r=\"A1\"><v>1</v></c></row>",              // a row number that is no number
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c>",                     // cut XML
    };
    for (const char *sheet : broken) {
        const QString path = WriteWorkbook(dir, sheet, "<si><t>a</t></si>");
        EXPECT_TRUE(ErrorOf(path).startsWith(QStringLiteral("A planilha está danificada e não pode ser lida: ")))
            << sheet << " -> " << ErrorOf(path).toStdString();
    }
}

TEST(Spreadsheet, DamagedPackagesAreRefusedWithTheirCause)
{
    const struct {
        const char *fixture;
        const char *detail;
    } cases[] = {
        // Once a crash: the target climbs above the package's root.
        {"planilha_relacao_fora_do_pacote.xlsx", "A primeira aba não foi encontrada no arquivo."},
        // Once endless: the sheet's deflated data is corrupt.
        {"planilha_dados_compactados_corrompidos.xlsx",
         "Dados compactados corrompidos em xl/worksheets/sheet1.xml (erro -3)."},
        // Once read as if sound: the data inflates but its checksum differs.
        {"planilha_soma_de_verificacao_divergente.xlsx",
         "Dados compactados corrompidos em xl/worksheets/sheet1.xml (erro -105)."},
    };
    for (const auto &c : cases) {
        const QString path = DataPath(QString::fromUtf8(c.fixture));
        EXPECT_EQ(ErrorOf(path).toStdString(),
                  QString(QStringLiteral("A planilha está danificada e não pode ser lida: ") + path
                          + QStringLiteral("\r\n") + QString::fromUtf8(c.detail))
                      .toStdString());
    }
}

TEST(Spreadsheet, FarOffCellsOfASmallFileAreRefusedAsTooLarge)
{
    // Each row's one value in the last column claims 16384 cells.
    diops::test::TempFolder dir;
    QByteArray sheet;
    for (int r = 1; r <= 300; ++r)
        sheet += "<row><c r=\"XFD" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    const QString path = WriteWorkbook(dir, sheet, "");
    EXPECT_EQ(ErrorOf(path).toStdString(), QString(QStringLiteral("A planilha é grande demais para ser lida: ") + path
                                                   + QStringLiteral("\r\nMais de 4194304 células."))
                                               .toStdString());
}

TEST(Spreadsheet, NumbersAsPlainDecimalText)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {1234.5, "1234,5"},        {-0.5, "-0,5"},   {0.1 + 0.2, "0,3"}, {1e20, "100000000000000000000"},
        {12345678901234, "12345678901234"}, {-0.0, "0"}, {0.000001, "0,000001"}, {100, "100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KVSpreadsheet::NumberToText(c.value), QString::fromUtf8(c.text)) << c.value;
}

} // namespace
