#pragma once
// What the fuzz targets do with one input, shared with the replay of their seed
// corpus in the ordinary tests: the input becomes a file that the reader under
// test reads whole. A refusal (EKVError with its message) is a sound outcome;
// anything else that escapes, a crash or a hang is a fault.
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/files/kv_text_file.h"
#include "framework/system/kv_exception.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace diops::fuzz {

inline void WriteInput(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fuzz input to %s", qPrintable(path));
}

// The first byte chooses the reader's settings (blank lines, header line,
// splitting, the definitions' count, the delimiter); the rest is the file.
// Every line read is checked against definitions of each kind.
inline void ReadDelimitedText(const QByteArray &input, const QString &path)
{
    const quint8 settings = input.isEmpty() ? 0 : static_cast<quint8>(input.at(0));
    WriteInput(path, input.mid(1));
    static const char delimiters[] = {';', '|', '\t', ','};
    try {
        TKVDelimitedTextFile file(path, TModeFile::tmfOpenRead);
        file.SkipBlankLines = settings & 0x01;
        file.FirstLineIsHeader = settings & 0x02;
        file.AutomaticFillFields = !(settings & 0x04);
        file.FieldsCount = (settings >> 3) & 0x03;
        file.Delimiter = QLatin1Char(delimiters[(settings >> 5) & 0x03]);
        TTextFieldDef defs;
        defs.Add(QStringLiteral("Conta"), TTextFieldType::ftString, 20, true).IsRequired = true;
        defs.Add(QStringLiteral("Data"), TTextFieldType::ftDate, 10);
        defs.Add(QStringLiteral("Valor"), TTextFieldType::ftDecimal, 18).IsRequired = true;
        defs.Add(QStringLiteral("Qtd"), TTextFieldType::ftInteger, 9);
        defs.Add(QStringLiteral("Nome"), TTextFieldType::ftString, 5).TruncateIfExceedLength = true;
        if (!file.Open())
            return;
        while (!file.Eof()) {
            file.ReadLine();
            file.Validate(file.values, defs);
            file.GetReadParcent();
            file.GetAlertList().Count();
        }
        file.Close();
    } catch (const EKVError &) {
    }
}

// Reads the workbook file at path (.xls or .xlsx by its content).
inline void ReadWorkbookFile(const QString &path)
{
    try {
        const QList<TKVSheetRow> rows = KVSpreadsheet::ReadFirstSheet(path);
        // Empty rows stay between rows with values, never after the last one,
        // and no row ends with an empty cell.
        if (!rows.isEmpty() && rows.last().isEmpty())
            qFatal("an empty row came out of the reader after the last value");
        for (const TKVSheetRow &row : rows) {
            if (!row.isEmpty() && row.last().IsEmpty())
                qFatal("a trailing empty cell came out of the reader");
            for (const TKVSheetCell &cell : row)
                cell.Text();
        }
    } catch (const EKVError &) {
    }
}

// The input as a workbook file.
inline void ReadSpreadsheet(const QByteArray &input, const QString &path)
{
    WriteInput(path, input);
    ReadWorkbookFile(path);
}

// An .xlsx package built from the input's parts, so that the fuzzer works on
// the XML instead of compressed bytes. The parts, separated by a line "--":
// the first sheet, the shared texts, the workbook, the workbook's
// relationships and the package's; a part left out takes a sound default.
inline void ReadXlsxParts(const QByteArray &input, const QString &path)
{
    const QByteArray separator("\n--\n");
    QList<QByteArray> parts;
    for (qsizetype at = 0;;) {
        const qsizetype next = input.indexOf(separator, at);
        parts << input.mid(at, next < 0 ? -1 : next - at);
        if (next < 0)
            break;
        at = next + separator.size();
    }
    const char *ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray rel("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    const QByteArray defaults[] = {
        QByteArray("<worksheet ") + ns +
            "><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
            "</sheetData></worksheet>",
        QByteArray("<sst ") + ns + "><si><t>a</t></si></sst>",
        QByteArray("<workbook ") + ns + "><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>",
        "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
            "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"" +
            rel + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>",
        "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel +
            "officeDocument\" Target=\"xl/workbook.xml\"/>"
            "</Relationships>",
    };
    const char *names[] = {"xl/worksheets/sheet1.xml",
                           "xl/sharedStrings.xml",
                           "xl/workbook.xml",
                           "xl/_rels/workbook.xml.rels",
                           "_rels/.rels"};
    QFile::remove(path);
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        qFatal("cannot create the fuzz package %s", qPrintable(path));
    for (int i = 0; i < 5; ++i) {
        QuaZipFile entry(&zip);
        // Stored, not deflated: the bytes go in as they are.
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(names[i])), nullptr, 0, 0, 0))
            qFatal("cannot write the fuzz package %s", qPrintable(path));
        entry.write(i < parts.size() ? parts.at(i) : defaults[i]);
        entry.close();
    }
    zip.close();
    ReadWorkbookFile(path);
}

// An .xlsx input: a whole package when it starts as a zip file, otherwise parts.
inline void ReadXlsxInput(const QByteArray &input, const QString &path)
{
    if (input.startsWith("PK"))
        ReadSpreadsheet(input, path);
    else
        ReadXlsxParts(input, path);
}

} // namespace diops::fuzz
