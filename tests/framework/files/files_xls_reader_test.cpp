/*
 * Builds old-format Excel workbooks byte by byte in memory and checks what
 * KVSpreadsheet::ReadFirstSheet makes of them. The small helpers encode numbers and records,
 * Workbook joins the records into one stream, and CompoundFile wraps that stream in a sector
 * container whose parts a test may alter before Bytes joins them. Write puts the result on disk,
 * since the reader takes a path; Texts then flattens the rows it returns, and ErrorOf gives the
 * message of a refusal.
 */
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using diops::test::TempFolder;

QByteArray Le16(quint16 v)
{
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    return QByteArray(bytes, 2);
}

QByteArray Le32(quint32 v)
{
    return Le16(static_cast<quint16>(v & 0xFFFF)) + Le16(static_cast<quint16>(v >> 16));
}

// Copies the double in the host's own byte order, so the bytes match the format's little-endian
// numbers only on a little-endian host.
QByteArray F64(double v)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &v, 8);
    return b;
}

// The size field has 16 bits and counts the data without the four header bytes; data above 65535
// bytes would get a wrapped size.
QByteArray Record(quint16 type, const QByteArray &data)
{
    return Le16(type) + Le16(static_cast<quint16>(data.size())) + data;
}

// Row and column count from zero. The third number is the index of a cell format record, which
// decides whether a number is shown as a date.
QByteArray Cell(quint16 row, quint16 column, quint16 xf = 0)
{
    return Le16(row) + Le16(column) + Le16(xf);
}

// A BIFF8 workbook stream: the globals, one worksheet with the cell records,
// and filler so that the stream is stored in regular sectors.
QByteArray Workbook(const QByteArray &globals, const QByteArray &cells)
{
    // The second number of this opening record tells the parts apart: 0x0005 opens the globals,
    // 0x0010 in the next one opens a worksheet.
    const QByteArray bof = Record(0x0809, Le16(0x0600) + Le16(0x0005) + QByteArray(12, '\0'))
                           + Record(0x0042, Le16(1200)); // texts in UTF-16
    const QByteArray sheetBof = Record(0x0809, Le16(0x0600) + Le16(0x0010) + QByteArray(12, '\0'));
    const QByteArray eof = Record(0x000A, {});
    // Record header, then offset and flags with the name's length and encoding bytes, then the
    // one-letter name: 13 bytes. It must match the record built below, as the sheet's offset is
    // computed before that record exists.
    const qsizetype boundSheetSize = 4 + 8 + 1;
    // Offset of the worksheet's opening record from the start of the stream. With empty globals it
    // is 26 + 0 + 13 + 4 = 43.
    const quint32 sheetAt = static_cast<quint32>(bof.size() + globals.size() + boundSheetSize + eof.size());
    QByteArray stream = bof + globals + Record(0x0085, Le32(sheetAt) + Le16(0) + QByteArray("\x01\x00" "A", 3)) + eof
                        + sheetBof + cells + eof;
    // 4096 is the cutoff written in the container's header: a shorter stream would be looked for
    // in the small-sector area, which this container doesn't have. Each filler record adds 1004
    // bytes, after the sheet's end record.
    while (stream.size() < 4096)
        stream += Record(0x0000, QByteArray(1000, '\0'));
    return stream;
}

constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEnd = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;

// A compound file of 512-byte sectors: sector 0 the allocation table, 1 the
// directory, then the stream's sectors chained in order. The hook may damage
// the header, the table or the directory before they are written out.
struct CompoundFile {
    QByteArray header;
    // 128 entries of four bytes fill exactly one 512-byte sector, so the table has room for
    // streams of up to 126 sectors.
    QList<quint32> fat;
    QByteArray directory;
    QByteArray sectors; // from sector 2 on

    explicit CompoundFile(const QByteArray &stream)
    {
        // Rounds up to whole sectors: 4101 bytes take (4101 + 511) / 512 = 9 sectors, numbered 2
        // to 10.
        const int streamSectors = static_cast<int>((stream.size() + 511) / 512);
        fat = QList<quint32>(128, kFree);
        fat[0] = kFatSector;
        fat[1] = kEnd;
        for (int i = 0; i < streamSectors; ++i)
            fat[2 + i] = i + 1 < streamSectors ? 2 + i + 1 : kEnd;
        // The order of the fields fixes the offsets the tests alter: the count of table sectors
        // falls at 0x2C, the directory's first sector at 0x30 and the first continuation sector at
        // 0x44. The 9 is the sector size as a power of two, 512.
        header = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(16, '\0') + Le16(0x3E) + Le16(3)
                 + Le16(0xFFFE) + Le16(9) + Le16(6) + QByteArray(6, '\0') + Le32(0) + Le32(1) /* FAT sectors */
                 + Le32(1) /* directory */ + Le32(0) + Le32(4096) + Le32(kEnd) + Le32(0) + Le32(kEnd) + Le32(0);
        // First entry of the header's list of table sectors, at 0x4C: the table is in sector 0.
        // The other 108 entries are marked free.
        header += Le32(0);
        while (header.size() < 512)
            header += Le32(kFree);
        // Each entry takes 128 bytes, so the workbook's starts at byte 128 of the directory, which
        // is where the tests patch it.
        directory = Entry(QStringLiteral("Root Entry"), 5, kEnd, 0) + Entry(QStringLiteral("Workbook"), 2, 2,
                                                                             static_cast<quint32>(stream.size()));
        directory = directory.leftJustified(512, '\0');
        sectors = stream.leftJustified(streamSectors * 512, '\0');
    }

    static QByteArray Entry(const QString &name, quint8 type, quint32 start, quint32 size)
    {
        QByteArray e;
        for (QChar c : name)
            e += Le16(c.unicode());
        // The name's length is in bytes and includes the terminating zero: "Workbook" gives (8 +
        // 1) * 2 = 18.
        e = e.leftJustified(64, '\0') + Le16(static_cast<quint16>((name.size() + 1) * 2)) + QByteArray(1, char(type));
        // Padding to 0x74 puts the start sector there and the size at 0x78.
        e = e.leftJustified(0x74, '\0') + Le32(start) + Le32(size);
        return e.leftJustified(128, '\0');
    }

    void SetHeader32(int at, quint32 value) { header.replace(at, 4, Le32(value)); }

    QByteArray Bytes() const
    {
        QByteArray table;
        for (quint32 v : fat)
            table += Le32(v);
        // The header takes the first 512 bytes, so sector n starts at byte (n + 1) * 512. The
        // parts must keep their sizes, or the sectors after them shift.
        return header + table + directory + sectors;
    }
};

// Every call on the same folder overwrites the same file, so a test must finish with one workbook
// before it writes the next. The file is closed on return, which flushes it before the reader
// opens the path.
QString Write(const TempFolder &dir, const QByteArray &bytes)
{
    const QString path = dir.file(QStringLiteral("montada.xls"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

// A null string means that the sheet was read. Exceptions of other types pass through and fail the
// test.
QString ErrorOf(const QString &path)
{
    try {
        KVSpreadsheet::ReadFirstSheet(path);
    } catch (const EKVError &e) {
        return e.message();
    }
    return QString();
}

// One string per row with the cells joined by bars, so a skipped column shows as two bars in a
// row.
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

TEST(XlsReader, CellRecordsAndSharedTextsAcrossContinueRecords)
{
    // The second shared text starts in 8-bit characters and goes on, in a
    // CONTINUE record, in 16-bit ones; the third has formatting runs.
    const QByteArray sst = Record(0x00FC, Le32(3) + Le32(3) + Le16(5) + QByteArray(1, '\0') + "Conta" + Le16(7)
                                              + QByteArray(1, '\0') + "Sa")
                           + Record(0x003C, QByteArray(1, '\1') + Le16(u'ú') + Le16(u'd') + Le16(u'e') + Le16(0x20AC)
                                                + Le16(u'!') + Le16(2) + QByteArray(1, '\x08') + Le16(1) + "ok"
                                                + QByteArray(4, 'r'));
    // In the packed numbers, bit 1 marks an integer and bit 0 a division by 100, so (12345 << 2) |
    // 3 is 123.45. Without bit 1 the value is the high half of a double: 0x3FF00000 is 1. The
    // 0x00BD record holds columns 2 to 3, its last column at the end.
    const QByteArray cells = Record(0x00FD, Cell(0, 0) + Le32(0)) + Record(0x00FD, Cell(0, 1) + Le32(1))
                             + Record(0x00FD, Cell(0, 3) + Le32(2))
                             + Record(0x0203, Cell(1, 0) + F64(-1234.5))
                             + Record(0x027E, Cell(1, 1) + Le32((12345u << 2) | 0x03)) // 123,45 as an integer RK
                             + Record(0x00BD, Cell(1, 2) + Le32(0x3FF00000) + Le16(0) + Le32((7u << 2) | 0x02)
                                                  + Le16(3))
                             + Record(0x0205, Cell(2, 0) + QByteArray("\x01\x00", 2))
                             + Record(0x0205, Cell(2, 1) + QByteArray("\x07\x01", 2))
                             + Record(0x0204, Cell(2, 2) + Le16(3) + QByteArray(1, '\0') + "lbl")
                             + Record(0x0203, Cell(4, 0) + F64(9)); // after the empty row 4: not read
    TempFolder dir;
    const QString path = Write(dir, CompoundFile(Workbook(sst, cells)).Bytes());
    EXPECT_EQ(Texts(KVSpreadsheet::ReadFirstSheet(path)),
              QStringList({"Conta|Saúde€!||ok", "-1234,5|123,45|1|7", "VERDADEIRO|#DIV/0!|lbl"}))
        << ErrorOf(path).toStdString();
}

TEST(XlsReader, DatesOfThe1904SystemComeAsDaysFrom1899)
{
    // Cell format 1 shows a built-in date, 2 a format of the workbook's own,
    // 0 a plain number.
    const QByteArray xf = QByteArray(16, '\0');
    const QByteArray globals = Record(0x0022, Le16(1)) + Record(0x041E, Le16(164) + Le16(10) + QByteArray(1, '\0') + "dd/mm/yyyy")
                               + Record(0x00E0, Le16(0) + Le16(0) + xf) + Record(0x00E0, Le16(0) + Le16(14) + xf)
                               + Record(0x00E0, Le16(0) + Le16(164) + xf);
    // Day 0 of the 1904 system is day 1462 of the other, so 0 becomes 1462 and 1.5 becomes 1463.5.
    // The 10 has a plain format and stays as it is.
    const QByteArray cells = Record(0x0203, Cell(0, 0, 1) + F64(0)) + Record(0x0203, Cell(0, 1, 2) + F64(1.5))
                             + Record(0x0203, Cell(0, 2, 0) + F64(10));
    TempFolder dir;
    const QString path = Write(dir, CompoundFile(Workbook(globals, cells)).Bytes());
    EXPECT_EQ(Texts(KVSpreadsheet::ReadFirstSheet(path)), QStringList({"1462|1463,5|10"})) << ErrorOf(path).toStdString();
}

TEST(XlsReader, PasswordAndMissingWorkbookStream)
{
    TempFolder dir;
    const QString locked = Write(dir, CompoundFile(Workbook(Record(0x002F, Le16(1) + QByteArray(52, '\0')), {})).Bytes());
    EXPECT_TRUE(ErrorOf(locked).startsWith(QStringLiteral("A planilha está protegida por senha e não pode ser lida: ")))
        << ErrorOf(locked).toStdString();

    CompoundFile other(Workbook({}, {}));
    // Replaces the workbook's directory entry with one of another name: the container is still
    // well formed, so the refusal is that it is no spreadsheet, not that it is damaged.
    other.directory.replace(128, 128, CompoundFile::Entry(QStringLiteral("Documento"), 2, 2, 4096));
    const QString document = Write(dir, other.Bytes());
    EXPECT_EQ(ErrorOf(document), QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx): ") + document);
}

// Damage that once made the reader loop, claim gigabytes or read out of bounds.
TEST(XlsReader, DamagedContainersAndRecordsAreRefused)
{
    // 85 bytes of records and four fillers make 4101 bytes, in sectors 2 to 10. The cases below
    // rely on this layout.
    const QByteArray stream = Workbook({}, Record(0x0203, Cell(0, 0) + F64(1)));
    struct Case {
        const char *what;
        std::function<void(CompoundFile &)> damage;
        const char *detail;
    };
    // Each damage is paired with the exact detail expected, so a case refused for another reason
    // fails. In the first, sector 3 leads to 4 and 4 back to 3.
    const std::vector<Case> cases = {
        {"sector chain in a loop", [](CompoundFile &f) { f.fat[4] = 3; }, "Cadeia de setores em laço."},
        {"chain into a free sector", [](CompoundFile &f) { f.fat[3] = 100; }, "Cadeia de setores inválida."},
        {"allocation table larger than the file", [](CompoundFile &f) { f.SetHeader32(0x2C, 0x7FFFFFFF); },
         "Número de setores da tabela de alocação inválido: 2147483647."},
        // Continuation sectors that list sector 0 over and over and point to
        // themselves: followed blindly, they make a table of gigabytes.
        {"continuation sectors in a loop",
         [](CompoundFile &f) {
             // Eight table sectors fit in a file of eleven, so the count alone does not give the
             // damage away. Sector 2, the first of the stream, becomes the continuation sector:
             // 127 entries and then the number of the next one, itself.
             f.SetHeader32(0x2C, 8);
             f.SetHeader32(0x44, 2);
             QByteArray difat;
             for (int i = 0; i < 127; ++i)
                 difat += Le32(0);
             f.sectors.replace(0, 512, QByteArray(difat + Le32(2)));
         },
         "Tabela de alocação inválida."},
        {"continuation sector pointing to itself",
         [](CompoundFile &f) {
             // Here the entries are all free, so going round adds no table sector and the promised
             // second one is not found.
             f.SetHeader32(0x2C, 2);
             f.SetHeader32(0x44, 2);
             QByteArray difat;
             for (int i = 0; i < 127; ++i)
                 difat += Le32(kFree);
             f.sectors.replace(0, 512, QByteArray(difat + Le32(2)));
         },
         "Cadeia da tabela de alocação inválida."},
        {"stream larger than the file", [](CompoundFile &f) { f.directory.replace(128 + 0x78, 4, Le32(0x7FFFFFF0)); },
         "Fluxo maior que o arquivo."},
        {"directory outside the file", [](CompoundFile &f) { f.SetHeader32(0x30, 5000); }, "Cadeia de setores inválida."},
        {"record beyond the stream", [](CompoundFile &f) { f.sectors.replace(2, 2, Le16(0xFFF0)); },
         "Registro além do fim do fluxo."},
        {"shared text that does not exist",
         [](CompoundFile &f) {
             // The replacement must also take 18 bytes, so that nothing after it moves: 14 for the
             // text cell and 4 for an empty record. The workbook has no shared texts, so index 9
             // does not exist.
             const qsizetype at = f.sectors.indexOf(Record(0x0203, Cell(0, 0) + F64(1)));
             f.sectors.replace(at, 18, QByteArray(Record(0x00FD, Cell(0, 0) + Le32(9)) + Record(0x0000, {})));
         },
         "Texto compartilhado inexistente: 9."},
    };
    TempFolder dir;
    for (const Case &c : cases) {
        // A fresh container for each case, so that damages don't add up.
        CompoundFile file(stream);
        c.damage(file);
        const QString path = Write(dir, file.Bytes());
        const QString expected = QStringLiteral("A planilha está danificada e não pode ser lida: ") + path
                                 + QStringLiteral("\r\n") + QString::fromUtf8(c.detail);
        EXPECT_EQ(ErrorOf(path).toStdString(), expected.toStdString()) << c.what;
    }
    // The undamaged file reads.
    EXPECT_EQ(Texts(KVSpreadsheet::ReadFirstSheet(Write(dir, CompoundFile(stream).Bytes()))), QStringList({"1"}));
}

} // namespace
