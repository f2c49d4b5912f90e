/*
 * Tests the spreadsheet reader on both Excel formats and on damaged or foreign files. Fixtures
 * from the data folder run through the same expectations as .xls and .xlsx. For cases that no
 * fixture covers, helpers build the files byte by byte: a zip package with XML parts, or a
 * compound file that wraps a stream of binary records. Each file then goes through ReadFirstSheet,
 * and either the cell texts or the error message is compared.
 */
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cstring>
#include <functional>

namespace files_spreadsheet_reader_test {

namespace {

using diops::test::DataPath;

// Rows as "text|text|..." for compact comparison; an empty cell is "".
QStringList Texts(const QList<TKVSheetRow> &rows)
{
    // A row without cells and a row with one empty cell both give an empty text here, so a test
    // that cares about the difference has to look at the row itself.
    QStringList result;
    for (const TKVSheetRow &row : rows) {
        QStringList cells;
        for (const TKVSheetCell &cell : row)
            cells << cell.Text();
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

// Gives the message of the refusal, or an empty text when the sheet could be read.
QString ErrorOf(const QString &path)
{
    try {
        KVSpreadsheet::ReadFirstSheet(path);
    } catch (const EKVError &e) {
        return e.message();
    }
    return QString();
}

// The parameter is the file extension. It is appended to the fixture's base name, so each workbook
// must exist in the data folder in both formats with the same content.
class BothFormats : public ::testing::TestWithParam<const char *> {
protected:
    QString Fixture(const char *name) const
    {
        return DataPath(QString::fromUtf8(name) + QString::fromUtf8(GetParam()));
    }
};

TEST_P(BothFormats, TrialBalanceGoesOnAfterAnEmptyRow)
{
    const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(Fixture("planilha_balancete_com_linha_vazia"));
    // The empty row stays in its place and the row below it is read.
    EXPECT_EQ(Texts(rows),
              QStringList({
                  "Conta|Descrição|Saldo Anterior|Débito|Crédito|Saldo Final",
                  "1|ATIVO|1000,5|200|100,25|1100,25",
                  "11|Ativo Circulante|-50,75||10|-60,75",
                  "1211|Aplicações \"garantidoras\"|0|0,1|0|0,1",
                  "",
                  "2|Depois da linha vazia|1|2|3|4",
              }));
    // The joined text alone would not tell an empty row from a row with one empty cell.
    EXPECT_TRUE(rows.at(4).isEmpty());
    // The empty debit keeps its place, so the credit stays in column 5.
    ASSERT_EQ(rows.at(2).size(), 6);
    EXPECT_TRUE(rows.at(2).at(3).IsEmpty());
    EXPECT_EQ(rows.at(2).at(2).Kind, TKVCellKind::ckNumber);
    EXPECT_DOUBLE_EQ(rows.at(2).at(2).Number, -50.75);
    EXPECT_EQ(rows.at(1).at(1).Kind, TKVCellKind::ckText);
    EXPECT_EQ(KVSpreadsheet::CellText(rows.at(2), 3), QString());
    // Column 40 lies beyond the six cells of this row. CellText answers with an empty text there,
    // so callers need no length check, whereas at() requires a valid index.
    EXPECT_EQ(KVSpreadsheet::CellText(rows.at(2), 40), QString());
}

TEST_P(BothFormats, CellKinds)
{
    const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(Fixture("planilha_tipos_de_celula"));
    ASSERT_EQ(rows.size(), 5);
    // Empty cells after the last filled one are left out, so row 3 has three cells while the
    // header has five; gaps before a filled cell are kept. Blanks around a text stay, and the
    // 14-digit number is shown without an exponent.
    EXPECT_EQ(Texts(rows),
              QStringList({
                  "Texto|Número|Data|Vazio|Fim",
                  "0123|1234567,891|15/02/2024||fim",
                  "Texto; com ponto e vírgula|-0,5|02/01/1900",
                  "  espaços  |12345678901234|29/02/2024||x",
                  "||||só no fim",
              }))
        << Texts(rows).join(QLatin1Char('\n')).toStdString();
    // Date cells read as the date they show (the column's date format makes
    // the 2 of row 3 a date too); their number is the serial day count.
    EXPECT_EQ(rows.at(1).at(2).Kind, TKVCellKind::ckNumber);
    EXPECT_TRUE(rows.at(1).at(2).IsDate);
    EXPECT_FALSE(rows.at(1).at(1).IsDate);
    // 45337 days after 30/12/1899 is 15/02/2024, and 14 days more give 45351, the leap day
    // 29/02/2024.
    EXPECT_DOUBLE_EQ(rows.at(1).at(2).Number, 45337);
    EXPECT_DOUBLE_EQ(rows.at(3).at(2).Number, 45351);
    EXPECT_EQ(rows.at(1).at(0).Kind, TKVCellKind::ckText); // a code kept as text keeps its zero
}

TEST_P(BothFormats, OnlyTheFirstSheetAndFormulaResults)
{
    const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(Fixture("planilha_duas_abas_com_formulas"));
    // The formulas appear as their stored results, among them a text, an error and a boolean. The
    // boolean is shown as the Portuguese word, and nothing from the second sheet is appended.
    EXPECT_EQ(Texts(rows), QStringList({"primeira aba|1", "2|texto|#DIV/0!|0,3|VERDADEIRO"}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).at(2).Kind, TKVCellKind::ckError);
    EXPECT_EQ(rows.at(1).at(4).Kind, TKVCellKind::ckBoolean);
}

TEST_P(BothFormats, TrialBalanceWithFormulaColumns)
{
    // Description and final balance are formulas on every row.
    const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(
        Fixture("planilha_balancete_400_linhas_com_formulas"));
    ASSERT_EQ(rows.size(), 401);
    // Row 0 is the header, so index r is also the number of the data row. The expected balance is
    // r * 1.25 + r - r / 2: row 1 gives 1,75 and row 400 gives 500 + 400 - 200 = 700.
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
    // What follows the path is left open, since the same test covers both formats and their causes
    // may differ.
    EXPECT_TRUE(ErrorOf(path).startsWith(QStringLiteral("A planilha está danificada e não pode ser lida: ") + path))
        << ErrorOf(path).toStdString();
}

// Runs each of the five tests above once per extension.
INSTANTIATE_TEST_SUITE_P(Spreadsheet, BothFormats, ::testing::Values(".xls", ".xlsx"));

TEST(Spreadsheet, RefusesWhatIsNotAReadableWorkbook)
{
    diops::test::TempFolder dir;
    const QString text = DataPath(QStringLiteral("texto_com_extensao_de_planilha.xlsx"));
    // The content decides and not the extension: this text file is named .xlsx and is still
    // refused. A folder gets the same message, while a missing file has one of its own.
    EXPECT_EQ(ErrorOf(text), QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx): ") + text);
    const QString csv = DataPath(QStringLiteral("planilha_tipos_de_celula.csv"));
    EXPECT_EQ(ErrorOf(csv), QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx): ") + csv);
    const QString missing = dir.file(QStringLiteral("nada.xlsx"));
    EXPECT_EQ(ErrorOf(missing), QStringLiteral("O arquivo não existe ") + missing);
    EXPECT_EQ(ErrorOf(dir.path()),
              QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx): ") + dir.path());
    const QString locked = DataPath(QStringLiteral("planilha_protegida_por_senha.xls"));
    EXPECT_TRUE(ErrorOf(locked).startsWith(QStringLiteral("A planilha está protegida por senha e não pode ser lida: ") +
                                           locked));

    // A zip archive that holds no workbook.
    const QString zipPath = dir.file(QStringLiteral("outro.xlsx"));
    {
        // The archive has to be complete before it is read. The entry is closed first, then the
        // zip, because closing the zip writes the central directory by which readers find the
        // entries.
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
    // ASSERT leaves this function alone and not the calling test, and it can be used here because
    // the function returns void. WriteWorkbook returns a path and so has to use EXPECT.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    f.write(content);
    f.close();
}

// Builds a package whose first listed sheet holds the given rows. The shared argument goes in as
// the raw items of the shared text table.
QString WriteWorkbook(const diops::test::TempFolder &dir, const QByteArray &sheetData, const QByteArray &shared)
{
    const QString path = dir.file(QStringLiteral("manual.xlsx"));
    // The name is the same on each call, so a workbook from an earlier call in this folder is
    // removed first.
    QFile::remove(path);
    QuaZip zip(path);
    EXPECT_TRUE(zip.open(QuaZip::mdCreate));
    // The leading slash makes this target absolute: it counts from the root of the package.
    WriteEntry(zip,
               QStringLiteral("_rels/.rels"),
               "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
               "relationships\"><Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
               "2006/relationships/officeDocument\" Target=\"/pasta/livro.xml\"/></Relationships>");
    // Sheet A is first in the list although its id is 2, and its relation is rB. The order in this
    // list has to decide, not the sheet ids.
    WriteEntry(zip,
               QStringLiteral("pasta/livro.xml"),
               "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
               "<sheet name=\"A\" sheetId=\"2\" r:id=\"rB\"/><sheet name=\"B\" sheetId=\"1\" r:id=\"rA\"/>"
               "</sheets></workbook>");
    // Relative targets start at the folder of the workbook part: ../outra/b.xml seen from pasta
    // becomes outra/b.xml.
    WriteEntry(zip,
               QStringLiteral("pasta/_rels/livro.xml.rels"),
               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rA\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "worksheet\" Target=\"folhas/a.xml\"/>"
               "<Relationship Id=\"rB\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "worksheet\" Target=\"../outra/b.xml\"/>"
               "<Relationship Id=\"rS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "sharedStrings\" Target=\"textos.xml\"/></Relationships>");
    WriteEntry(zip,
               QStringLiteral("pasta/textos.xml"),
               "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + shared + "</sst>");
    // A decoy: if the text errada turns up in a result, the reader picked the sheet by id or by
    // file order.
    WriteEntry(zip,
               QStringLiteral("pasta/folhas/a.xml"),
               "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" "
               "t=\"inlineStr\"><is><t>errada</t></is></c></row></sheetData></worksheet>");
    WriteEntry(zip,
               QStringLiteral("outra/b.xml"),
               "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                   sheetData + "</sheetData></worksheet>");
    zip.close();
    return path;
}

TEST(Spreadsheet, PartsWrittenByOtherPrograms)
{
    diops::test::TempFolder dir;
    // A cell without a reference takes the next column and a row without a number the next row, so
    // the first two cells are A1 and B1, and 1.5E3 lands in A2. C1 is a gap before D1. F2 has a
    // style but no value, so row 2 ends at E2. The phonetic text XX must not show up in the shared
    // text.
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
    // Row 3 holds only an empty text and row 4 is left out: both are empty
    // rows, and row 5 is read.
    EXPECT_EQ(Texts(rows), QStringList({"Conta|Descrição ||fórmula", "1500||15/02/2024 12:00:00||FALSO", "", "", "9"}));
}

TEST(Spreadsheet, BrokenPartsAreReportedAsDamage)
{
    diops::test::TempFolder dir;
    // The workbook built for these sheets has a single shared text, at index 0, so index 7 points
    // to nothing.
    const char *broken[] = {
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>", // no such shared text
        "<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>",       // a number that is no number
        "<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>",         // a reference without column
        "<row r=\"x\"><c r=\"A1\"><v>1</v></c></row>",         // a row number that is no number
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c>",               // cut XML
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
        // clang-format off
        // Once a crash: the target climbs above the package's root.
        {"planilha_relacao_fora_do_pacote.xlsx", "A primeira aba não foi encontrada no arquivo."},
        // Once endless: the sheet's deflated data is corrupt.
        {"planilha_dados_compactados_corrompidos.xlsx",
         "Dados compactados corrompidos em xl/worksheets/sheet1.xml (erro -3)."},
        // Once read as if sound: the data inflates but its checksum differs.
        {"planilha_soma_de_verificacao_divergente.xlsx",
         "Dados compactados corrompidos em xl/worksheets/sheet1.xml (erro -105)."},
        // clang-format on
    };
    for (const auto &c : cases) {
        const QString path = DataPath(QString::fromUtf8(c.fixture));
        // The whole message is compared, cause included, so a change of wording in the reader has
        // to be made here too.
        EXPECT_EQ(ErrorOf(path).toStdString(),
                  QString(QStringLiteral("A planilha está danificada e não pode ser lida: ") + path +
                          QStringLiteral("\r\n") + QString::fromUtf8(c.detail))
                      .toStdString());
    }
}

TEST(Spreadsheet, FarOffCellsOfASmallFileAreRefusedAsTooLarge)
{
    // Each row's one value in the last column claims 16384 cells.
    diops::test::TempFolder dir;
    QByteArray sheet;
    // XFD is column 16384, so 256 such rows make exactly 4194304 cells and the 257th goes over the
    // limit. 300 rows would be 4915200 cells, claimed by a few kilobytes of XML.
    for (int r = 1; r <= 300; ++r)
        sheet += "<row><c r=\"XFD" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    const QString path = WriteWorkbook(dir, sheet, "");
    EXPECT_EQ(ErrorOf(path).toStdString(),
              QString(QStringLiteral("A planilha é grande demais para ser lida: ") + path +
                      QStringLiteral("\r\nMais de 4194304 células."))
                  .toStdString());
}

TEST(Spreadsheet, NumbersAsPlainDecimalText)
{
    // The text uses a decimal comma, no exponent and no grouping. 0.1 + 0.2 is slightly more than
    // 0.3 in binary and must still read 0,3, while all 14 digits of 12345678901234 have to
    // survive. Negative zero loses its sign.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {1234.5, "1234,5"},
        {-0.5, "-0,5"},
        {0.1 + 0.2, "0,3"},
        {1e20, "100000000000000000000"},
        {12345678901234, "12345678901234"},
        {-0.0, "0"},
        {0.000001, "0,000001"},
        {100, "100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KVSpreadsheet::NumberToText(c.value), QString::fromUtf8(c.text)) << c.value;
}

// ------------------------------------------------------------ .xls written here

QByteArray Le16(quint16 v)
{
    // The low byte goes first whatever the machine's own order: 0x0809 becomes 09 08. The length
    // is passed explicitly because a zero byte would otherwise end the text.
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    return QByteArray(bytes, 2);
}

QByteArray Le32(quint32 v) { return Le16(static_cast<quint16>(v & 0xFFFF)) + Le16(static_cast<quint16>(v >> 16)); }

QByteArray F64(double v)
{
    QByteArray b(8, '\0');
    // Copies the double in the machine's own byte order, which matches the file's order on a
    // little-endian machine.
    std::memcpy(b.data(), &v, 8);
    return b;
}

// Puts the four-byte record header, type and data length, before the data. The length has 16 bits,
// so the data must stay below 65536 bytes.
QByteArray Record(quint16 type, const QByteArray &data)
{
    return Le16(type) + Le16(static_cast<quint16>(data.size())) + data;
}

// The six bytes that start a cell record: row and column, both counted from zero, and the index of
// the cell format.
QByteArray Cell(quint16 row, quint16 column, quint16 xf = 0) { return Le16(row) + Le16(column) + Le16(xf); }

// A BIFF8 workbook stream: the globals, one worksheet with the cell records,
// and filler so that the stream is stored in regular sectors.
QByteArray Workbook(const QByteArray &globals, const QByteArray &cells)
{
    const QByteArray bof = Record(0x0809, Le16(0x0600) + Le16(0x0005) + QByteArray(12, '\0')) +
                           Record(0x0042, Le16(1200)); // texts in UTF-16
    const QByteArray sheetBof = Record(0x0809, Le16(0x0600) + Le16(0x0010) + QByteArray(12, '\0'));
    const QByteArray eof = Record(0x000A, {});
    // Header of 4 bytes, 8 fixed bytes and the one-letter name A: the size of the sheet record
    // appended below. It has to be known beforehand, because that record contains an offset that
    // lies behind itself.
    const qsizetype boundSheetSize = 4 + 8 + 1;
    // Offset of the worksheet's first record from the start of the stream. With no extra globals
    // it is 26 + 0 + 13 + 4 = 43.
    const quint32 sheetAt = static_cast<quint32>(bof.size() + globals.size() + boundSheetSize + eof.size());
    // The order must match the sum above, or the offset misses the worksheet. The name literal is
    // split in two because the hex escape would otherwise swallow the letter A as another digit.
    QByteArray stream = bof + globals +
                        Record(0x0085,
                               Le32(sheetAt) + Le16(0) +
                                   QByteArray("\x01\x00"
                                              "A",
                                              3)) +
                        eof + sheetBof + cells + eof;
    // The filler comes after the sheet's end record, so it adds no cells. Each round adds 1004
    // bytes: a stream of 85 bytes grows to 4101 in four rounds.
    while (stream.size() < 4096)
        stream += Record(0x0000, QByteArray(1000, '\0'));
    return stream;
}

// Marks in the allocation table: an unused sector, the last sector of a chain, and a sector taken
// by the table itself.
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEnd = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;

// A compound file of 512-byte sectors: sector 0 the allocation table, 1 the
// directory, then the stream's sectors chained in order. The hook may damage
// the header, the table or the directory before they are written out.
struct CompoundFile {
    // Kept as separate parts so that a test can damage one of them; Bytes joins them. The header
    // takes 512 bytes, so sector n starts at file offset 512 * (n + 1).
    QByteArray header;
    QList<quint32> fat;
    QByteArray directory;
    QByteArray sectors; // from sector 2 on

    explicit CompoundFile(const QByteArray &stream)
    {
        // Rounds up to whole sectors: 4101 bytes need 9 of them.
        const int streamSectors = static_cast<int>((stream.size() + 511) / 512);
        // 128 entries of four bytes fill exactly one sector. Two are taken by the table and the
        // directory, so the stream may have at most 126 sectors, or 64512 bytes.
        fat = QList<quint32>(128, kFree);
        fat[0] = kFatSector;
        fat[1] = kEnd;
        // Each entry names the next sector of the chain. With 9 stream sectors, entry 2 holds 3,
        // entry 9 holds 10, and entry 10 holds the end mark.
        for (int i = 0; i < streamSectors; ++i)
            fat[2 + i] = i + 1 < streamSectors ? 2 + i + 1 : kEnd;
        // The field order fixes the offsets that the tests overwrite later: the count of table
        // sectors at 0x2C, the directory's first sector at 0x30 and the first continuation sector
        // at 0x44. The 9 is the sector size as a power of two, 512.
        header = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(16, '\0') + Le16(0x3E) + Le16(3) +
                 Le16(0xFFFE) + Le16(9) + Le16(6) + QByteArray(6, '\0') + Le32(0) + Le32(1) /* FAT sectors */
                 + Le32(1) /* directory */ + Le32(0) + Le32(4096) + Le32(kEnd) + Le32(0) + Le32(kEnd) + Le32(0);
        // The list of table sectors begins here, at offset 76. Its first entry names sector 0, and
        // the free marks fill the other 108 places up to 512 bytes.
        header += Le32(0);
        while (header.size() < 512)
            header += Le32(kFree);
        // Two entries of 128 bytes: the root, and the stream that starts at sector 2 with its true
        // size, not the padded one. Zeros fill the rest of the sector.
        directory = Entry(QStringLiteral("Root Entry"), 5, kEnd, 0) +
                    Entry(QStringLiteral("Workbook"), 2, 2, static_cast<quint32>(stream.size()));
        directory = directory.leftJustified(512, '\0');
        sectors = stream.leftJustified(streamSectors * 512, '\0');
    }

    // Builds one directory entry of 128 bytes. The name may have at most 31 characters, because
    // its field is 64 bytes long with the terminator; a longer one would push the later fields out
    // of place. The length field counts bytes and the terminator: Workbook gives (8 + 1) * 2 = 18.
    static QByteArray Entry(const QString &name, quint8 type, quint32 start, quint32 size)
    {
        QByteArray e;
        for (QChar c : name)
            e += Le16(c.unicode());
        e = e.leftJustified(64, '\0') + Le16(static_cast<quint16>((name.size() + 1) * 2)) + QByteArray(1, char(type));
        // The first sector goes to offset 0x74 and the size to 0x78, where a test below overwrites
        // it.
        e = e.leftJustified(0x74, '\0') + Le32(start) + Le32(size);
        return e.leftJustified(128, '\0');
    }

    // Replaces four bytes by four, so the header keeps its length and the sectors stay in place.
    void SetHeader32(int at, quint32 value) { header.replace(at, 4, Le32(value)); }

    // Makes the first stream sector a continuation of the allocation table's
    // list that names the sector listed over and over and then itself: followed
    // blindly, with sector 0 listed, it makes a table of gigabytes.
    void LoopContinuationSector(quint32 fatCount, quint32 listed)
    {
        SetHeader32(0x2C, fatCount);
        SetHeader32(0x44, 2);
        QByteArray difat;
        // 127 entries of four bytes make 508. The last four bytes link to the next continuation
        // sector, here sector 2, which is this one.
        for (int i = 0; i < 127; ++i)
            difat += Le32(listed);
        sectors.replace(0, 512, QByteArray(difat + Le32(2)));
    }

    QByteArray Bytes() const
    {
        QByteArray table;
        for (quint32 v : fat)
            table += Le32(v);
        // This order is what gives the sectors their numbers: the table becomes sector 0, the
        // directory 1, and the stream starts at 2.
        return header + table + directory + sectors;
    }
};

QString WriteXls(const diops::test::TempFolder &dir, const QByteArray &bytes)
{
    const QString path = dir.file(QStringLiteral("montada.xls"));
    // The file is closed when the function returns, so its content is complete before the caller
    // reads it. A later call in the same folder replaces the file under the same path.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

TEST(XlsReader, CellRecordsAndSharedTextsAcrossContinueRecords)
{
    // The second shared text starts in 8-bit characters and goes on, in a
    // CONTINUE record, in 16-bit ones; the third has formatting runs.
    const QByteArray sst = Record(0x00FC,
                                  Le32(3) + Le32(3) + Le16(5) + QByteArray(1, '\0') + "Conta" + Le16(7) +
                                      QByteArray(1, '\0') + "Sa") +
                           Record(0x003C,
                                  QByteArray(1, '\1') + Le16(u'ú') + Le16(u'd') + Le16(u'e') + Le16(0x20AC) +
                                      Le16(u'!') + Le16(2) + QByteArray(1, '\x08') + Le16(1) + "ok" +
                                      QByteArray(4, 'r'));
    // In the packed numbers the lowest bit means divided by 100 and the next one an integer, so
    // 12345 with both bits set is 123,45. The 0x00BD record holds two of them for columns 2 to 3:
    // 0x3FF00000 is the upper half of the double 1.0, and the other is the integer 7. In the
    // 0x0205 records the second byte tells an error code from a boolean.
    const QByteArray cells = Record(0x00FD, Cell(0, 0) + Le32(0)) + Record(0x00FD, Cell(0, 1) + Le32(1)) +
                             Record(0x00FD, Cell(0, 3) + Le32(2)) + Record(0x0203, Cell(1, 0) + F64(-1234.5)) +
                             Record(0x027E, Cell(1, 1) + Le32((12345u << 2) | 0x03)) // 123,45 as an integer RK
                             + Record(0x00BD,
                                      Cell(1, 2) + Le32(0x3FF00000) + Le16(0) + Le32((7u << 2) | 0x02) + Le16(3)) +
                             Record(0x0205, Cell(2, 0) + QByteArray("\x01\x00", 2)) +
                             Record(0x0205, Cell(2, 1) + QByteArray("\x07\x01", 2)) +
                             Record(0x0204, Cell(2, 2) + Le16(3) + QByteArray(1, '\0') + "lbl") +
                             Record(0x0203, Cell(4, 0) + F64(9)); // after the empty row 4
    diops::test::TempFolder dir;
    const QString path = WriteXls(dir, CompoundFile(Workbook(sst, cells)).Bytes());
    EXPECT_EQ(Texts(KVSpreadsheet::ReadFirstSheet(path)),
              QStringList({"Conta|Saúde€!||ok", "-1234,5|123,45|1|7", "VERDADEIRO|#DIV/0!|lbl", "", "9"}))
        << ErrorOf(path).toStdString();
}

TEST(XlsReader, DatesOfThe1904SystemReadAsTheDateShown)
{
    // Cell format 1 shows a built-in date, 2 a format of the workbook's own,
    // 0 a plain number.
    const QByteArray xf = QByteArray(16, '\0');
    // The first record switches the workbook to the 1904 date system. The three format records are
    // counted from 0 in the order written, and the cells below refer to them by that index.
    const QByteArray globals = Record(0x0022, Le16(1)) +
                               Record(0x041E, Le16(164) + Le16(10) + QByteArray(1, '\0') + "dd/mm/yyyy") +
                               Record(0x00E0, Le16(0) + Le16(0) + xf) + Record(0x00E0, Le16(0) + Le16(14) + xf) +
                               Record(0x00E0, Le16(0) + Le16(164) + xf);
    const QByteArray cells = Record(0x0203, Cell(0, 0, 1) + F64(0)) + Record(0x0203, Cell(0, 1, 2) + F64(1.5)) +
                             Record(0x0203, Cell(0, 2, 0) + F64(10));
    diops::test::TempFolder dir;
    const QString path = WriteXls(dir, CompoundFile(Workbook(globals, cells)).Bytes());
    const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(path);
    // Day 0 is 01/01/1904 in this system, and the half day in 1.5 becomes 12:00:00. The cell with
    // the plain format stays the number 10.
    EXPECT_EQ(Texts(rows), QStringList({"01/01/1904|02/01/1904 12:00:00|10"})) << ErrorOf(path).toStdString();
    // The serial counts from 30/12/1899 whatever the workbook's system.
    ASSERT_EQ(rows.size(), 1);
    // The two systems are 1462 days apart, so the stored 1.5 comes out as 1463.5.
    EXPECT_DOUBLE_EQ(rows.at(0).at(1).Number, 1463.5);
}

TEST(XlsReader, PasswordAndMissingWorkbookStream)
{
    diops::test::TempFolder dir;
    // The workbook is otherwise complete: the extra record among the globals is enough for the
    // refusal.
    const QString locked = WriteXls(dir,
                                    CompoundFile(Workbook(Record(0x002F, Le16(1) + QByteArray(52, '\0')), {})).Bytes());
    EXPECT_TRUE(ErrorOf(locked).startsWith(QStringLiteral("A planilha está protegida por senha e não pode ser lida: ")))
        << ErrorOf(locked).toStdString();

    CompoundFile other(Workbook({}, {}));
    // Replaces the second directory entry, the one named Workbook. The container and its chains
    // stay sound, so this is reported as not being a workbook and not as damage.
    other.directory.replace(128, 128, CompoundFile::Entry(QStringLiteral("Documento"), 2, 2, 4096));
    const QString document = WriteXls(dir, other.Bytes());
    EXPECT_EQ(ErrorOf(document), QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx): ") + document);
}

// Damage that once made the reader loop, claim gigabytes or read out of bounds.
TEST(XlsReader, DamagedContainersAndRecordsAreRefused)
{
    // 4101 bytes, stored in sectors 2 to 10. The sector numbers and offsets in the cases below
    // rely on this layout.
    const QByteArray stream = Workbook({}, Record(0x0203, Cell(0, 0) + F64(1)));
    // Each case changes one spot in an otherwise sound file and names the exact cause that the
    // message must end with.
    struct Case {
        const char *what;
        std::function<void(CompoundFile &)> damage;
        const char *detail;
    };
    // With entry 4 set to 3 the chain runs 2, 3, 4, 3 and never ends. Entry 100 carries the free
    // mark, so a chain that leads there is invalid. Offset 2 of the stream is the length of its
    // first record; 0xFFF0 claims 65520 bytes where 4101 exist.
    const std::vector<Case> cases = {
        // clang-format off
        {"sector chain in a loop", [](CompoundFile &f) { f.fat[4] = 3; }, "Cadeia de setores em laço."},
        {"chain into a free sector", [](CompoundFile &f) { f.fat[3] = 100; }, "Cadeia de setores inválida."},
        {"allocation table larger than the file", [](CompoundFile &f) { f.SetHeader32(0x2C, 0x7FFFFFFF); },
         "Número de setores da tabela de alocação inválido: 2147483647."},
        {"continuation sectors in a loop", [](CompoundFile &f) { f.LoopContinuationSector(8, 0); },
         "Tabela de alocação inválida."},
        {"continuation sector pointing to itself", [](CompoundFile &f) { f.LoopContinuationSector(2, kFree); },
         "Cadeia da tabela de alocação inválida."},
        {"stream larger than the file", [](CompoundFile &f) { f.directory.replace(128 + 0x78, 4, Le32(0x7FFFFFF0)); },
         "Fluxo maior que o arquivo."},
        {"directory outside the file", [](CompoundFile &f) { f.SetHeader32(0x30, 5000); },
         "Cadeia de setores inválida."},
        {"record beyond the stream", [](CompoundFile &f) { f.sectors.replace(2, 2, Le16(0xFFF0)); },
         "Registro além do fim do fluxo."},
        {"shared text that does not exist",
         [](CompoundFile &f) {
             const qsizetype at = f.sectors.indexOf(Record(0x0203, Cell(0, 0) + F64(1)));
             // The number record is 18 bytes long. A shared text record of 14 bytes and an empty
             // one of 4 take exactly its place, so the records after it do not move. Index 9 has
             // no text, as the workbook has no shared texts.
             f.sectors.replace(at, 18, QByteArray(Record(0x00FD, Cell(0, 0) + Le32(9)) + Record(0x0000, {})));
         },
         "Texto compartilhado inexistente: 9."},
        // clang-format on
    };
    diops::test::TempFolder dir;
    for (const Case &c : cases) {
        // A new container for each case, so that the damage does not add up.
        CompoundFile file(stream);
        c.damage(file);
        const QString path = WriteXls(dir, file.Bytes());
        const QString expected = QStringLiteral("A planilha está danificada e não pode ser lida: ") + path +
                                 QStringLiteral("\r\n") + QString::fromUtf8(c.detail);
        EXPECT_EQ(ErrorOf(path).toStdString(), expected.toStdString()) << c.what;
    }
    // The undamaged file reads.
    EXPECT_EQ(Texts(KVSpreadsheet::ReadFirstSheet(WriteXls(dir, CompoundFile(stream).Bytes()))), QStringList({"1"}));
}

} // namespace

} // namespace files_spreadsheet_reader_test
