/*
 * Reads the first sheet of a zipped XML workbook into rows of cells. ReadFirstSheet follows the
 * package's links: the root relationships name the workbook part, the workbook names its first
 * sheet by relationship id, and the workbook's own relationships turn that id into a part. Shared
 * texts and styles are loaded before the sheet, since its cells refer to both by index. Each part
 * goes through Entry, which unpacks it whole, and Parse, which hands a reader to a lambda; the
 * parsing code reports bad content with raiseError, and Parse turns that into a
 * TKVSpreadsheetFault.
 */
#include "framework/files/kv_xlsx_reader.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <QXmlStreamReader>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <cmath>

namespace {

constexpr int kMaxColumns = 16384; // XFD
constexpr int kMaxRows = 1048576;
// No part of a workbook this program reads comes near this; a larger one is a
// compression bomb, not a sheet.
constexpr qint64 kMaxEntrySize = 1024LL * 1024 * 1024;
const QDate kSerialEpoch(1899, 12, 30);

// The next token; false at the end of the part or on a reader error.
bool Next(QXmlStreamReader &xml)
{
    xml.readNext();
    return !xml.atEnd() && !xml.hasError();
}

QString Folder(const QString &entry)
{
    const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : entry.left(slash + 1);
}

// A relationship target relative to the folder of the part that names it;
// empty when it climbs above the package's root.
QString Resolve(const QString &baseFolder, const QString &target)
{
    // A leading slash means the package root, so the base folder is left out. From xl/,
    // worksheets/a.xml becomes xl/worksheets/a.xml and ../a.xml becomes a.xml. The dots must be
    // worked out here because the result is looked up as an entry name.
    const QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : baseFolder + target;
    QStringList parts;
    for (const QString &p : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QStringLiteral("..")) {
            if (parts.isEmpty())
                return QString();
            parts.removeLast();
        } else if (p != QStringLiteral(".")) {
            parts.append(p);
        }
    }
    return parts.join(QLatin1Char('/'));
}

// Text of a string item (<si> or <is>): its <t> runs, phonetic runs left out.
QString ReadStringItem(QXmlStreamReader &xml)
{
    QString text;
    // The caller has just read the item's start tag, which this 1 stands for, and gets the reader
    // back on its end tag. A text split into runs Ab and c comes back as Abc.
    int depth = 1;
    bool inPhonetic = false;
    while (depth > 0 && Next(xml)) {
        if (xml.isStartElement()) {
            if (xml.name() == QStringLiteral("t") && !inPhonetic) {
                // Reads up to and including </t>, so the depth stays.
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                continue;
            }
            ++depth;
            if (xml.name() == QStringLiteral("rPh"))
                inPhonetic = true;
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == QStringLiteral("rPh"))
                inPhonetic = false;
        }
    }
    return text;
}

// "B12" -> column 1; -1 when the reference has no valid column.
int ColumnOf(QStringView ref)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size(); ++i) {
        const char16_t c = QChar::toUpper(ref.at(i).unicode());
        if (c < u'A' || c > u'Z')
            break;
        // Base 26 with A as 1: AA10 gives 1 * 26 + 1 = 27, so column 26 counted from 0, and XFD
        // gives 16384, so 16383. Checking the limit at each letter keeps a long run of letters
        // from overflowing the int.
        column = column * 26 + (c - u'A' + 1);
        if (column > kMaxColumns)
            return -1;
    }
    return i == 0 ? -1 : column - 1;
}

bool ToDouble(QStringView text, double &value)
{
    bool ok = false;
    // The file writes numbers with a decimal point whatever the user's language, hence the C
    // locale; infinities and NaN are refused below.
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DDTHH:MM:SS" or "HH:MM:SS" as a serial.
bool DateTextToSerial(const QString &text, double &serial)
{
    QString datePart = text.trimmed();
    QString timePart;
    qsizetype sep = datePart.indexOf(QLatin1Char(' '));
    if (sep < 0)
        sep = datePart.indexOf(QLatin1Char('T'));
    if (sep >= 0) {
        timePart = datePart.mid(sep + 1);
        datePart = datePart.left(sep);
    } else if (datePart.contains(QLatin1Char(':'))) {
        timePart = datePart;
        datePart.clear();
    }
    double result = 0;
    if (!datePart.isEmpty()) {
        const QDate date = QDate::fromString(datePart, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return false;
        // Serials count 29/02/1900 as a day (as the spreadsheet programs do),
        // so dates before March 1900 are one day nearer the epoch.
        const QDate epoch = date < QDate(1900, 3, 1) ? kSerialEpoch.addDays(1) : kSerialEpoch;
        // 28/02/1900 gives 59 and 01/03/1900 gives 61, which leaves 60 for the day that never
        // existed.
        result = static_cast<double>(epoch.daysTo(date));
    }
    if (!timePart.isEmpty()) {
        if (timePart.endsWith(QLatin1Char('Z')))
            timePart.chop(1);
        const qsizetype dot = timePart.indexOf(QLatin1Char('.'));
        double fraction = 0;
        if (dot >= 0) {
            fraction = QString(QStringLiteral("0") + timePart.mid(dot)).toDouble();
            timePart = timePart.left(dot);
        }
        QTime time = QTime::fromString(timePart, QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(timePart, QStringLiteral("HH:mm"));
        if (!time.isValid())
            return false;
        // Seconds over the 86400 of a day: 12:00:00 adds 0.5, so 2024-01-01 12:00:00 becomes
        // 45292.5, and a time alone stays below 1.
        result += (time.msecsSinceStartOfDay() / 1000.0 + fraction) / 86400.0;
    }
    serial = result;
    return true;
}

} // namespace

TKVXlsxReader::TKVXlsxReader(const QString &fileName) : m_zip(fileName)
{
    if (!m_zip.open(QuaZip::mdUnzip))
        TKVSpreadsheetFault::Damaged(
            QStringLiteral("Estrutura compactada inválida (erro %1).").arg(m_zip.getZipError()));
}

QList<TKVSheetRow> TKVXlsxReader::ReadFirstSheet()
{
    const QString workbook = WorkbookEntry();
    const QString firstSheetId = FirstSheetId(workbook);
    const QString folder = Folder(workbook);
    // The relationships of a part lie in a _rels folder beside it: xl/workbook.xml has
    // xl/_rels/workbook.xml.rels. Targets resolve against the workbook's folder, not against
    // _rels.
    const Relationships rels = ReadRelationships(
        folder + QStringLiteral("_rels/") + workbook.mid(folder.size()) + QStringLiteral(".rels"), folder);
    const QString sheetEntry = rels.value(firstSheetId).target;
    // An unknown id yields a default entry with an empty target, so it ends in the same fault as a
    // missing part.
    if (sheetEntry.isEmpty() || !Has(sheetEntry))
        TKVSpreadsheetFault::Damaged(QStringLiteral("A primeira aba não foi encontrada no arquivo."));
    // Both fill members that ReadCell looks up by index, so they have to precede ReadSheet;
    // m_date1904 is already set by FirstSheetId.
    ReadSharedStrings(rels);
    ReadStyles(rels);
    return ReadSheet(sheetEntry);
}

bool TKVXlsxReader::Has(const QString &entry)
{
    // A hit also makes the entry the archive's current file, which Entry relies on when it asks
    // for the size and opens it. Names match without regard to case.
    return !entry.isEmpty() && m_zip.setCurrentFile(entry, QuaZip::csInsensitive);
}

QByteArray TKVXlsxReader::Entry(const QString &entry)
{
    if (!Has(entry))
        return QByteArray();
    QuaZipFileInfo64 info;
    if (!m_zip.getCurrentFileInfo(&info))
        TKVSpreadsheetFault::Damaged(
            QStringLiteral("Não foi possível ler %1 (erro %2).").arg(entry).arg(m_zip.getZipError()));
    if (info.uncompressedSize > static_cast<quint64>(kMaxEntrySize))
        TKVSpreadsheetFault::Raise(TKVSpreadsheetFault::TKind::TooLarge,
                                   QStringLiteral("%1 tem %2 bytes.").arg(entry).arg(info.uncompressedSize));
    QuaZipFile file(&m_zip);
    if (!file.open(QIODevice::ReadOnly))
        TKVSpreadsheetFault::Damaged(
            QStringLiteral("Não foi possível ler %1 (erro %2).").arg(entry).arg(file.getZipError()));
    QByteArray content;
    // The declared size is only a claim at this point, so at most 1 MiB is set aside up front and
    // the rest grows with the data.
    content.reserve(static_cast<qsizetype>(qMin<quint64>(info.uncompressedSize, 1024 * 1024)));
    char chunk[65536];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0 || file.getZipError() != UNZ_OK)
            TKVSpreadsheetFault::Damaged(
                QStringLiteral("Dados compactados corrompidos em %1 (erro %2).").arg(entry).arg(file.getZipError()));
        if (n == 0)
            break;
        content.append(chunk, n);
        // Stops once the data outgrows the declared size, so a false size costs at most one more
        // chunk of 64 KiB; the comparison after the loop then raises the fault.
        if (static_cast<quint64>(content.size()) > info.uncompressedSize)
            break;
    }
    // The checksum is compared when the file is closed, so the error code has to be read after
    // close, not before.
    file.close();
    if (file.getZipError() != UNZ_OK || static_cast<quint64>(content.size()) != info.uncompressedSize)
        TKVSpreadsheetFault::Damaged(
            QStringLiteral("Dados compactados corrompidos em %1 (erro %2).").arg(entry).arg(file.getZipError()));
    return content;
}

template <typename Handler>
void TKVXlsxReader::Parse(const QString &entry, Handler handler)
{
    QXmlStreamReader xml(Entry(entry));
    // The handler may stop early, as ReadSheet does at the end of its data; the rest of the part
    // is then not parsed. The error check comes after it, so raiseError inside a handler and a
    // syntax error end in the same fault, with the part's name.
    handler(xml);
    if (xml.hasError())
        TKVSpreadsheetFault::Damaged(QStringLiteral("%1: %2").arg(entry, xml.errorString()));
}

TKVXlsxReader::Relationships TKVXlsxReader::ReadRelationships(const QString &relsEntry, const QString &baseFolder)
{
    Relationships result;
    // A missing relationships part means no relationships, which lets WorkbookEntry fall back to
    // the usual name.
    if (!Has(relsEntry))
        return result;
    Parse(relsEntry, [&](QXmlStreamReader &xml) {
        while (Next(xml)) {
            if (!xml.isStartElement() || xml.name() != QStringLiteral("Relationship"))
                continue;
            const auto attrs = xml.attributes();
            if (attrs.value(QStringLiteral("TargetMode")) == QStringLiteral("External"))
                continue;
            result.insert(attrs.value(QStringLiteral("Id")).toString(),
                          {attrs.value(QStringLiteral("Type")).toString(),
                           Resolve(baseFolder, attrs.value(QStringLiteral("Target")).toString())});
        }
    });
    return result;
}

QString TKVXlsxReader::WorkbookEntry()
{
    QString workbook;
    for (const Relationship &rel : ReadRelationships(QStringLiteral("_rels/.rels"), QString())) {
        // Only the end of the type is compared, because the transitional and strict forms of the
        // format put different prefixes before it.
        if (rel.type.endsWith(QStringLiteral("/officeDocument")))
            workbook = rel.target;
    }
    if (workbook.isEmpty())
        workbook = QStringLiteral("xl/workbook.xml");
    if (!Has(workbook))
        TKVSpreadsheetFault::Raise(TKVSpreadsheetFault::TKind::NotAWorkbook);
    return workbook;
}

QString TKVXlsxReader::FirstSheetId(const QString &workbook)
{
    QString firstSheetId;
    bool sawWorkbook = false;
    Parse(workbook, [&](QXmlStreamReader &xml) {
        while (Next(xml)) {
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QStringLiteral("workbook"))
                sawWorkbook = true;
            if (xml.name() == QStringLiteral("workbookPr")) {
                const QStringView system = xml.attributes().value(QStringLiteral("date1904"));
                m_date1904 = system == QStringLiteral("1") || system == QStringLiteral("true");
            }
            if (xml.name() == QStringLiteral("sheet")) {
                // The relationship id is the id attribute that has a namespace. Testing for the
                // namespace, not for a prefix, works whatever prefix the file chose.
                for (const QXmlStreamAttribute &a : xml.attributes()) {
                    if (a.name() == QStringLiteral("id") && !a.namespaceUri().isEmpty())
                        firstSheetId = a.value().toString();
                }
                // The first sheet in document order is enough. Leaving here does not lose the date
                // system, since workbookPr stands before the sheets.
                return;
            }
        }
    });
    // Another kind of package, such as a text document, also has a main part and gets this far;
    // the missing workbook element tells it apart.
    if (!sawWorkbook)
        TKVSpreadsheetFault::Raise(TKVSpreadsheetFault::TKind::NotAWorkbook);
    if (firstSheetId.isEmpty())
        TKVSpreadsheetFault::Raise(TKVSpreadsheetFault::TKind::NoSheet);
    return firstSheetId;
}

void TKVXlsxReader::ReadSharedStrings(const Relationships &rels)
{
    for (const Relationship &rel : rels) {
        if (!rel.type.endsWith(QStringLiteral("/sharedStrings")) || !Has(rel.target))
            continue;
        Parse(rel.target, [&](QXmlStreamReader &xml) {
            while (Next(xml)) {
                // Even an empty item is appended, because cells refer to a text by its position.
                if (xml.isStartElement() && xml.name() == QStringLiteral("si"))
                    m_shared.append(ReadStringItem(xml));
            }
        });
    }
}

void TKVXlsxReader::ReadStyles(const Relationships &rels)
{
    for (const Relationship &rel : rels) {
        if (!rel.type.endsWith(QStringLiteral("/styles")) || !Has(rel.target))
            continue;
        QHash<int, QString> custom;
        Parse(rel.target, [&](QXmlStreamReader &xml) {
            bool inCellFormats = false;
            while (Next(xml)) {
                if (xml.isEndElement() && xml.name() == QStringLiteral("cellXfs"))
                    inCellFormats = false;
                if (!xml.isStartElement())
                    continue;
                const auto attrs = xml.attributes();
                if (xml.name() == QStringLiteral("numFmt")) {
                    custom.insert(attrs.value(QStringLiteral("numFmtId")).toInt(),
                                  attrs.value(QStringLiteral("formatCode")).toString());
                } else if (xml.name() == QStringLiteral("cellXfs")) {
                    // A cell's s attribute counts only the xf elements in cellXfs; the like-named
                    // ones in cellStyleXfs must stay out, or the indexes would shift.
                    inCellFormats = true;
                } else if (inCellFormats && xml.name() == QStringLiteral("xf")) {
                    const int id = attrs.value(QStringLiteral("numFmtId")).toInt();
                    const auto code = custom.constFind(id);
                    // Number formats come before cellXfs in the part, so custom is complete by
                    // now. The answer is stored per style, which spares ReadCell a look at the
                    // format code for each cell.
                    m_dateFormats.append(code != custom.cend() ? KVSheetCells::FormatShowsDate(*code)
                                                               : KVSheetCells::BuiltInDateFormat(id));
                    xml.skipCurrentElement();
                }
            }
        });
        return;
    }
}

QList<TKVSheetRow> TKVXlsxReader::ReadSheet(const QString &sheetEntry)
{
    TKVSheetRows rows;
    Parse(sheetEntry, [&](QXmlStreamReader &xml) {
        int expectedRow = 1;
        bool inData = false;
        while (Next(xml)) {
            if (xml.isEndElement() && xml.name() == QStringLiteral("sheetData"))
                return;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QStringLiteral("sheetData")) {
                inData = true;
                continue;
            }
            if (!inData || xml.name() != QStringLiteral("row"))
                continue;
            const QStringView rowRef = xml.attributes().value(QStringLiteral("r"));
            int rowNumber = expectedRow;
            if (!rowRef.isEmpty()) {
                bool ok = false;
                rowNumber = rowRef.toInt(&ok);
                // Marked rows must ascend: after row 5, a row with no reference is 6, one marked 9
                // leaves 6 to 8 out, and one marked 5 again is an error.
                if (!ok || rowNumber < expectedRow || rowNumber > kMaxRows) {
                    xml.raiseError(QStringLiteral("Linha com referência inválida: %1").arg(rowRef));
                    return;
                }
            }
            // Rows left out in between are empty; the rows below them are read.
            expectedRow = rowNumber + 1;
            // Row references count from 1, positions in rows from 0. ReadRow returns at the row's
            // end tag, which keeps this loop in step.
            ReadRow(xml, rowNumber - 1, rows);
            if (xml.hasError())
                return;
        }
    });
    return rows.Rows();
}

void TKVXlsxReader::ReadRow(QXmlStreamReader &xml, int row, TKVSheetRows &rows)
{
    int nextColumn = 0;
    // This gives false at the row's end tag, but only if each child is consumed whole: ReadCell
    // does that for c, skipCurrentElement for the rest.
    while (xml.readNextStartElement()) {
        if (xml.name() != QStringLiteral("c")) {
            xml.skipCurrentElement();
            continue;
        }
        int column = nextColumn;
        const QStringView ref = xml.attributes().value(QStringLiteral("r"));
        if (!ref.isEmpty()) {
            column = ColumnOf(ref);
            if (column < 0) {
                xml.raiseError(QStringLiteral("Célula com referência inválida: %1").arg(ref));
                return;
            }
        }
        // A cell without a reference goes right of the one before: after C5 (column 2) it gets
        // column 3.
        nextColumn = column + 1;
        TKVSheetCell cell = ReadCell(xml);
        if (xml.hasError())
            return;
        rows.Set(row, column, std::move(cell));
    }
}

TKVSheetCell TKVXlsxReader::ReadCell(QXmlStreamReader &xml)
{
    const QString type = xml.attributes().value(QStringLiteral("t")).toString();
    bool styled = false;
    const int style = xml.attributes().value(QStringLiteral("s")).toInt(&styled);
    // A missing, negative or too large style index means no date format, so the value stays a
    // plain number.
    const bool showsDate = styled && style >= 0 && style < m_dateFormats.size() && m_dateFormats.at(style);
    QString value;
    QString inlineText;
    bool hasValue = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("v")) {
            value = xml.readElementText();
            hasValue = true;
        } else if (xml.name() == QStringLiteral("is")) {
            inlineText = ReadStringItem(xml);
            hasValue = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    // A cell that has only a style comes out as a default cell. After a reader error the value may
    // be cut short, so it is not used; ReadRow sees the error and stops.
    if (!hasValue || xml.hasError())
        return TKVSheetCell();
    if (type == QStringLiteral("s")) {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= m_shared.size()) {
            xml.raiseError(QStringLiteral("Texto compartilhado inexistente: %1").arg(value));
            return TKVSheetCell();
        }
        return KVSheetCells::Text(m_shared.at(index));
    }
    if (type == QStringLiteral("inlineStr"))
        return KVSheetCells::Text(inlineText.isEmpty() ? value : inlineText);
    if (type == QStringLiteral("str"))
        return KVSheetCells::Text(value);
    if (type == QStringLiteral("e"))
        return KVSheetCells::Error(value);
    if (type == QStringLiteral("b"))
        return KVSheetCells::Boolean(value.trimmed() == QStringLiteral("1"));
    if (type == QStringLiteral("d")) {
        double serial = 0;
        // This serial already counts from 1899, so no 1904 offset is added. A date text in another
        // form is kept as text, not refused.
        return DateTextToSerial(value, serial) ? KVSheetCells::Date(serial) : KVSheetCells::Text(value);
    }
    // A blank value gives a default cell, while other text that is no number makes the whole read
    // fail.
    if (value.trimmed().isEmpty())
        return TKVSheetCell();
    double number = 0;
    if (!ToDouble(value, number)) {
        xml.raiseError(QStringLiteral("Número inválido: %1").arg(value));
        return TKVSheetCell();
    }
    if (!showsDate)
        return KVSheetCells::Number(number);
    // Cells report dates as days from 30/12/1899 whatever the workbook's system.
    return KVSheetCells::Date(m_date1904 ? number + KVSheetCells::k1904Offset : number);
}
