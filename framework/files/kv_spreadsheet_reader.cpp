#include "framework/files/kv_spreadsheet_reader.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <freexl.h>

#include <cmath>

namespace {

const QString kNewLine = QStringLiteral("\r\n");
constexpr int kMaxColumns = 16384;    // XFD
constexpr int kMaxRows = 1048576;
const QDate kSerialEpoch(1899, 12, 30);

[[noreturn]] void NotAWorkbook(const QString &fileName)
{
    throw EKVError(QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx): ") + fileName);
}

[[noreturn]] void Encrypted(const QString &fileName)
{
    throw EKVError(QStringLiteral("A planilha está protegida por senha e não pode ser lida: ") + fileName + kNewLine
                   + QStringLiteral("Remova a senha da planilha e tente novamente."));
}

[[noreturn]] void Damaged(const QString &fileName, const QString &detail)
{
    throw EKVError(QStringLiteral("A planilha está danificada e não pode ser lida: ") + fileName + kNewLine + detail);
}

// Drops trailing empty cells, so that rows compare by their values only.
void TrimRow(TKVSheetRow &row)
{
    while (!row.isEmpty() && row.last().IsEmpty())
        row.removeLast();
}

void SetCell(TKVSheetRow &row, int column, TKVSheetCell cell)
{
    if (row.size() <= column)
        row.resize(column + 1);
    row[column] = std::move(cell);
}

TKVSheetCell TextCell(const QString &text)
{
    TKVSheetCell cell;
    if (!text.isEmpty()) {
        cell.Kind = TKVCellKind::ckText;
        cell.Value = text;
    }
    return cell;
}

TKVSheetCell NumberCell(double value)
{
    TKVSheetCell cell;
    cell.Kind = TKVCellKind::ckNumber;
    cell.Number = value;
    return cell;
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
        result += (time.msecsSinceStartOfDay() / 1000.0 + fraction) / 86400.0;
    }
    serial = result;
    return true;
}

// ------------------------------------------------------------------- .xls

// The cell library used for .xls leaves out the results of formula cells, so
// those are read here from the workbook stream itself: the compound file is
// walked to the "Workbook" stream and the FORMULA records of the first sheet
// give their cached results. Anything inconsistent throws BiffError.
struct BiffError {
    QString detail;
};

quint16 U16(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        throw BiffError{QStringLiteral("registro incompleto")};
    return static_cast<quint16>(static_cast<uchar>(b[at]) | (static_cast<uchar>(b[at + 1]) << 8));
}

quint32 U32(const QByteArray &b, qsizetype at)
{
    return U16(b, at) | (static_cast<quint32>(U16(b, at + 2)) << 16);
}

class CompoundFile {
public:
    explicit CompoundFile(const QByteArray &data) : m_data(data)
    {
        const quint16 shift = U16(data, 0x1E);
        m_miniShift = U16(data, 0x20);
        if ((shift != 9 && shift != 12) || m_miniShift != 6)
            throw BiffError{QStringLiteral("cabeçalho do arquivo composto inválido")};
        m_sectorSize = 1 << shift;
        m_miniCutoff = U32(data, 0x38);

        // The sector allocation table, from the header's list and its continuation sectors.
        QList<quint32> fatSectors;
        for (int i = 0; i < 109; ++i) {
            const quint32 s = U32(data, 0x4C + i * 4);
            if (s < kSpecial)
                fatSectors << s;
        }
        quint32 difat = U32(data, 0x44);
        for (int guard = 0; difat < kSpecial && guard < 100000; ++guard) {
            const QByteArray sector = Sector(difat);
            const int perSector = m_sectorSize / 4 - 1;
            for (int i = 0; i < perSector; ++i) {
                const quint32 s = U32(sector, i * 4);
                if (s < kSpecial)
                    fatSectors << s;
            }
            difat = U32(sector, perSector * 4);
        }
        for (quint32 s : fatSectors) {
            const QByteArray sector = Sector(s);
            for (int i = 0; i < m_sectorSize / 4; ++i)
                m_fat << U32(sector, i * 4);
        }

        const QByteArray dir = Chain(m_fat, U32(data, 0x30), -1, false);
        for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
            Entry e;
            const int nameBytes = qMin<int>(U16(dir, at + 0x40), 64);
            e.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(dir.constData() + at),
                                        qMax(0, nameBytes / 2 - 1));
            e.type = static_cast<uchar>(dir[at + 0x42]);
            e.start = U32(dir, at + 0x74);
            e.size = U32(dir, at + 0x78);
            m_entries << e;
        }
        if (m_entries.isEmpty())
            throw BiffError{QStringLiteral("diretório vazio")};
    }

    // The content of the stream with one of the names, or empty when there is none.
    QByteArray Stream(const QStringList &names)
    {
        for (const Entry &e : std::as_const(m_entries)) {
            if (e.type != 2 || !names.contains(e.name, Qt::CaseInsensitive))
                continue;
            if (e.size >= m_miniCutoff)
                return Chain(m_fat, e.start, e.size, false);
            // Small streams live in the mini stream, kept in the root entry's chain.
            QList<quint32> miniFat;
            const QByteArray miniFatBytes = Chain(m_fat, U32(m_data, 0x3C), -1, false);
            for (qsizetype i = 0; i + 4 <= miniFatBytes.size(); i += 4)
                miniFat << U32(miniFatBytes, i);
            m_miniStream = Chain(m_fat, m_entries.first().start, m_entries.first().size, false);
            return Chain(miniFat, e.start, e.size, true);
        }
        return QByteArray();
    }

private:
    static constexpr quint32 kSpecial = 0xFFFFFFFA;
    struct Entry {
        QString name;
        int type = 0;
        quint32 start = 0;
        quint32 size = 0;
    };

    QByteArray Sector(quint32 index) const
    {
        const qint64 offset = (static_cast<qint64>(index) + 1) * m_sectorSize;
        if (offset + m_sectorSize > m_data.size()) {
            // The last sector of a file may be cut short.
            if (offset < m_data.size())
                return m_data.mid(offset).leftJustified(m_sectorSize, '\0');
            throw BiffError{QStringLiteral("setor %1 fora do arquivo").arg(index)};
        }
        return m_data.mid(offset, m_sectorSize);
    }

    QByteArray Chain(const QList<quint32> &table, quint32 start, qint64 size, bool mini) const
    {
        QByteArray out;
        const int unit = mini ? (1 << m_miniShift) : m_sectorSize;
        quint32 s = start;
        for (qsizetype guard = 0; s < kSpecial; ++guard) {
            if (guard > table.size() || s >= static_cast<quint32>(table.size()))
                throw BiffError{QStringLiteral("cadeia de setores inválida")};
            if (mini) {
                const qint64 at = static_cast<qint64>(s) * unit;
                if (at + unit > m_miniStream.size())
                    throw BiffError{QStringLiteral("setor reduzido fora do fluxo")};
                out += m_miniStream.mid(at, unit);
            } else {
                out += Sector(s);
            }
            if (size >= 0 && out.size() >= size)
                break;
            s = table.at(s);
        }
        if (size >= 0) {
            if (out.size() < size)
                throw BiffError{QStringLiteral("fluxo menor que o declarado")};
            out.truncate(size);
        }
        return out;
    }

    const QByteArray &m_data;
    int m_sectorSize = 512;
    int m_miniShift = 6;
    quint32 m_miniCutoff = 4096;
    QList<quint32> m_fat;
    QList<Entry> m_entries;
    QByteArray m_miniStream;
};

QString BiffErrorCode(int code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERRO");
    }
}

using CellKey = QPair<int, int>;

// Cached results of the formula cells of the first worksheet, by (row, column).
QHash<CellKey, TKVSheetCell> FormulaResults(const QByteArray &file)
{
    CompoundFile cfb(file);
    const QByteArray wb = cfb.Stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (wb.isEmpty())
        throw BiffError{QStringLiteral("fluxo da pasta de trabalho ausente")};

    auto records = [&](qsizetype from, auto visit) {
        qsizetype at = from;
        while (at + 4 <= wb.size()) {
            const quint16 type = U16(wb, at);
            const quint16 len = U16(wb, at + 2);
            if (at + 4 + len > wb.size())
                throw BiffError{QStringLiteral("registro além do fim do fluxo")};
            if (!visit(type, wb.mid(at + 4, len), at + 4 + len))
                return;
            at += 4 + len;
        }
    };

    bool biff8 = false;
    qint64 sheetAt = -1;
    records(0, [&](quint16 type, const QByteArray &data, qsizetype) {
        if (type == 0x0809) {
            biff8 = U16(data, 0) == 0x0600;
        } else if (type == 0x0085 && sheetAt < 0 && data.size() >= 6 && static_cast<uchar>(data[5]) == 0) {
            sheetAt = U32(data, 0);
        } else if (type == 0x000A) {
            return false; // end of the workbook globals
        }
        return true;
    });
    QHash<CellKey, TKVSheetCell> result;
    if (sheetAt < 0)
        return result;

    CellKey pendingString(-1, -1);
    records(sheetAt, [&](quint16 type, const QByteArray &data, qsizetype next) {
        if (type == 0x000A)
            return false;
        if (type == 0x0006) {
            if (data.size() < 14)
                throw BiffError{QStringLiteral("fórmula incompleta")};
            const CellKey key(U16(data, 0), U16(data, 2));
            const bool special = U16(data, 12) == 0xFFFF;
            TKVSheetCell cell;
            if (!special) {
                double value = 0;
                memcpy(&value, data.constData() + 6, sizeof value); // little-endian IEEE
                if (std::isfinite(value))
                    cell = NumberCell(value);
            } else {
                switch (static_cast<uchar>(data[6])) {
                case 0:
                    pendingString = key; // the text follows in a STRING record
                    break;
                case 1:
                    cell.Kind = TKVCellKind::ckBoolean;
                    cell.Number = static_cast<uchar>(data[8]) ? 1 : 0;
                    break;
                case 2:
                    cell.Kind = TKVCellKind::ckError;
                    cell.Value = BiffErrorCode(static_cast<uchar>(data[8]));
                    break;
                default:
                    break;
                }
            }
            if (!cell.IsEmpty())
                result.insert(key, cell);
        } else if (type == 0x0207 && pendingString.first >= 0) {
            QByteArray bytes = data;
            // Long texts go on in CONTINUE records, each starting with its own flags byte.
            qsizetype at = next;
            QList<qsizetype> continuations;
            while (at + 4 <= wb.size() && U16(wb, at) == 0x003C) {
                const quint16 len = U16(wb, at + 2);
                continuations << bytes.size();
                bytes += wb.mid(at + 4, len);
                at += 4 + len;
            }
            const int count = U16(bytes, 0);
            QString text;
            if (!biff8) {
                text = KVAnsi::Decode(bytes.mid(2, count));
            } else {
                qsizetype pos = 2;
                bool wide = static_cast<uchar>(bytes.at(pos++)) & 1;
                while (text.size() < count) {
                    if (!continuations.isEmpty() && pos == continuations.first()) {
                        continuations.removeFirst();
                        wide = static_cast<uchar>(bytes.at(pos++)) & 1;
                        continue;
                    }
                    if (wide) {
                        text += QChar(U16(bytes, pos));
                        pos += 2;
                    } else {
                        if (pos >= bytes.size())
                            throw BiffError{QStringLiteral("texto incompleto")};
                        text += QChar(static_cast<uchar>(bytes.at(pos++)));
                    }
                }
            }
            result.insert(pendingString, TextCell(text));
            pendingString = CellKey(-1, -1);
        }
        return true;
    });
    return result;
}

class XlsHandle {
public:
    ~XlsHandle()
    {
        if (handle)
            freexl_close(handle);
    }
    const void *handle = nullptr;
};

QString FreexlError(int code)
{
    return QStringLiteral("Erro %1 ao ler o formato .xls.").arg(code);
}

QList<TKVSheetRow> ReadXls(const QString &fileName, const QByteArray &content)
{
    const QByteArray path = QFile::encodeName(fileName);
    {
        XlsHandle info;
        const int rc = freexl_open_info(path.constData(), &info.handle);
        if (rc == FREEXL_BIFF_WORKBOOK_NOT_FOUND || rc == FREEXL_BIFF_INVALID_BOF) {
            // A compound file without a workbook: an encrypted .xlsx, or another document.
            if (content.contains(QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e", 31)))
                Encrypted(fileName);
            NotAWorkbook(fileName);
        }
        if (rc != FREEXL_OK)
            Damaged(fileName, FreexlError(rc));
        unsigned int password = 0;
        if (freexl_get_info(info.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK
            && password == FREEXL_BIFF_OBFUSCATED)
            Encrypted(fileName);
    }

    XlsHandle xls;
    int rc = freexl_open(path.constData(), &xls.handle);
    if (rc != FREEXL_OK)
        Damaged(fileName, FreexlError(rc));
    unsigned int sheets = 0;
    rc = freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (rc != FREEXL_OK || sheets == 0)
        throw EKVError(QStringLiteral("A planilha não contém nenhuma aba: ") + fileName);
    rc = freexl_select_active_worksheet(xls.handle, 0);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(xls.handle, &rows, &columns);
    if (rc != FREEXL_OK)
        Damaged(fileName, FreexlError(rc));

    QHash<CellKey, TKVSheetCell> formulas;
    try {
        formulas = FormulaResults(content);
    } catch (const BiffError &e) {
        Damaged(fileName, e.detail);
    }
    unsigned int rowCount = rows;
    QHash<int, QList<QPair<int, TKVSheetCell>>> formulasByRow;
    for (auto it = formulas.cbegin(); it != formulas.cend(); ++it) {
        rowCount = qMax(rowCount, static_cast<unsigned int>(it.key().first + 1));
        formulasByRow[it.key().first].append({it.key().second, it.value()});
    }

    QList<TKVSheetRow> result;
    for (unsigned int r = 0; r < rowCount; ++r) {
        TKVSheetRow row;
        for (unsigned short c = 0; r < rows && c < columns; ++c) {
            FreeXL_CellValue value;
            rc = freexl_get_cell_value(xls.handle, r, c, &value);
            if (rc != FREEXL_OK)
                Damaged(fileName, QStringLiteral("Linha:%1").arg(r) + kNewLine + FreexlError(rc));
            TKVSheetCell cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell = NumberCell(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell = NumberCell(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell = TextCell(QString::fromUtf8(value.value.text_value));
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                const QString text = QString::fromUtf8(value.value.text_value);
                double serial = 0;
                cell = DateTextToSerial(text, serial) ? NumberCell(serial) : TextCell(text);
                break;
            }
            default:
                break;
            }
            if (!cell.IsEmpty())
                SetCell(row, c, std::move(cell));
        }
        for (const auto &[column, cell] : formulasByRow.value(static_cast<int>(r)))
            SetCell(row, column, cell);
        if (row.isEmpty())
            break;
        result.append(row);
    }
    return result;
}

// ------------------------------------------------------------------ .xlsx

class XlsxPackage {
public:
    XlsxPackage(const QString &fileName) : m_fileName(fileName), m_zip(fileName)
    {
        if (!m_zip.open(QuaZip::mdUnzip))
            Damaged(fileName, QStringLiteral("Estrutura compactada inválida (erro %1).").arg(m_zip.getZipError()));
    }

    bool Has(const QString &entry) { return m_zip.setCurrentFile(entry, QuaZip::csInsensitive); }

    // Parses one entry with handler(reader); a missing entry returns false.
    template <typename Handler> bool Parse(const QString &entry, Handler handler)
    {
        if (!Has(entry))
            return false;
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly))
            Damaged(m_fileName, QStringLiteral("Não foi possível ler %1 (erro %2).").arg(entry).arg(file.getZipError()));
        QXmlStreamReader xml(&file);
        handler(xml);
        if (xml.hasError())
            Damaged(m_fileName, QStringLiteral("%1: %2").arg(entry, xml.errorString()));
        return true;
    }

private:
    QString m_fileName;
    QuaZip m_zip;
};

QString Folder(const QString &entry)
{
    const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : entry.left(slash + 1);
}

// A relationship target relative to the folder of the part that names it.
QString Resolve(const QString &baseFolder, const QString &target)
{
    QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : baseFolder + target;
    QStringList parts;
    for (const QString &p : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QStringLiteral(".."))
            parts.removeLast();
        else if (p != QStringLiteral("."))
            parts.append(p);
    }
    return parts.join(QLatin1Char('/'));
}

struct Relationship {
    QString type;
    QString target;
};

QHash<QString, Relationship> ReadRelationships(XlsxPackage &package, const QString &relsEntry,
                                               const QString &baseFolder)
{
    QHash<QString, Relationship> result;
    package.Parse(relsEntry, [&](QXmlStreamReader &xml) {
        while (!xml.atEnd()) {
            xml.readNext();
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

// Text of a string item (<si> or <is>): its <t> runs, phonetic runs left out.
QString ReadStringItem(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    bool inPhonetic = false;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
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
        column = column * 26 + (c - u'A' + 1);
        if (column > kMaxColumns)
            return -1;
    }
    return i == 0 ? -1 : column - 1;
}

bool ToDouble(QStringView text, double &value)
{
    bool ok = false;
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

QList<TKVSheetRow> ReadXlsx(const QString &fileName)
{
    XlsxPackage package(fileName);

    QString workbook;
    for (const Relationship &rel : ReadRelationships(package, QStringLiteral("_rels/.rels"), QString())) {
        if (rel.type.endsWith(QStringLiteral("/officeDocument")))
            workbook = rel.target;
    }
    if (workbook.isEmpty())
        workbook = QStringLiteral("xl/workbook.xml");
    if (!package.Has(workbook))
        NotAWorkbook(fileName);

    QString firstSheetId;
    bool sawWorkbook = false;
    package.Parse(workbook, [&](QXmlStreamReader &xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QStringLiteral("workbook"))
                sawWorkbook = true;
            if (xml.name() == QStringLiteral("sheet")) {
                for (const QXmlStreamAttribute &a : xml.attributes()) {
                    if (a.name() == QStringLiteral("id") && !a.namespaceUri().isEmpty())
                        firstSheetId = a.value().toString();
                }
                return;
            }
        }
    });
    if (!sawWorkbook)
        NotAWorkbook(fileName);
    if (firstSheetId.isEmpty())
        throw EKVError(QStringLiteral("A planilha não contém nenhuma aba: ") + fileName);

    const QString folder = Folder(workbook);
    const QString wbName = workbook.mid(folder.size());
    const auto rels = ReadRelationships(package, folder + QStringLiteral("_rels/") + wbName + QStringLiteral(".rels"),
                                        folder);
    const QString sheetEntry = rels.value(firstSheetId).target;
    if (sheetEntry.isEmpty() || !package.Has(sheetEntry))
        Damaged(fileName, QStringLiteral("A primeira aba não foi encontrada no arquivo."));

    QStringList shared;
    for (const Relationship &rel : rels) {
        if (!rel.type.endsWith(QStringLiteral("/sharedStrings")))
            continue;
        package.Parse(rel.target, [&](QXmlStreamReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QStringLiteral("si"))
                    shared.append(ReadStringItem(xml));
            }
        });
    }

    QList<TKVSheetRow> result;
    package.Parse(sheetEntry, [&](QXmlStreamReader &xml) {
        int expectedRow = 1;
        bool inData = false;
        while (!xml.atEnd()) {
            xml.readNext();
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
                if (!ok || rowNumber < expectedRow || rowNumber > kMaxRows) {
                    xml.raiseError(QStringLiteral("Linha com referência inválida: %1").arg(rowRef));
                    return;
                }
            }
            if (rowNumber != expectedRow)
                return; // the rows in between are empty: the data ends here
            ++expectedRow;

            TKVSheetRow row;
            int nextColumn = 0;
            while (xml.readNextStartElement()) {
                if (xml.name() != QStringLiteral("c")) {
                    xml.skipCurrentElement();
                    continue;
                }
                const auto attrs = xml.attributes();
                int column = nextColumn;
                const QStringView ref = attrs.value(QStringLiteral("r"));
                if (!ref.isEmpty()) {
                    column = ColumnOf(ref);
                    if (column < 0) {
                        xml.raiseError(QStringLiteral("Célula com referência inválida: %1").arg(ref));
                        return;
                    }
                }
                nextColumn = column + 1;
                const QString type = attrs.value(QStringLiteral("t")).toString();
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
                if (!hasValue)
                    continue;
                TKVSheetCell cell;
                if (type == QStringLiteral("s")) {
                    bool ok = false;
                    const int index = value.trimmed().toInt(&ok);
                    if (!ok || index < 0 || index >= shared.size()) {
                        xml.raiseError(QStringLiteral("Texto compartilhado inexistente: %1").arg(value));
                        return;
                    }
                    cell = TextCell(shared.at(index));
                } else if (type == QStringLiteral("inlineStr")) {
                    cell = TextCell(inlineText.isEmpty() ? value : inlineText);
                } else if (type == QStringLiteral("str")) {
                    cell = TextCell(value);
                } else if (type == QStringLiteral("e")) {
                    cell.Kind = TKVCellKind::ckError;
                    cell.Value = value;
                } else if (type == QStringLiteral("b")) {
                    cell.Kind = TKVCellKind::ckBoolean;
                    cell.Number = value.trimmed() == QStringLiteral("1") ? 1 : 0;
                } else if (type == QStringLiteral("d")) {
                    double serial = 0;
                    cell = DateTextToSerial(value, serial) ? NumberCell(serial) : TextCell(value);
                } else if (!value.trimmed().isEmpty()) {
                    double number = 0;
                    if (!ToDouble(value, number)) {
                        xml.raiseError(QStringLiteral("Número inválido: %1").arg(value));
                        return;
                    }
                    cell = NumberCell(number);
                }
                if (!cell.IsEmpty())
                    SetCell(row, column, std::move(cell));
            }
            TrimRow(row);
            if (row.isEmpty())
                return;
            result.append(row);
        }
    });
    return result;
}

} // namespace

QString TKVSheetCell::Text() const
{
    switch (Kind) {
    case TKVCellKind::ckText:
    case TKVCellKind::ckError:
        return Value;
    case TKVCellKind::ckNumber:
        return KVSpreadsheet::NumberToText(Number);
    case TKVCellKind::ckBoolean:
        return Number != 0 ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    case TKVCellKind::ckEmpty:
        break;
    }
    return QString();
}

namespace KVSpreadsheet {

QList<TKVSheetRow> ReadFirstSheet(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        throw EKVError(QStringLiteral("O arquivo não existe ") + fileName);
    if (!info.isFile())
        NotAWorkbook(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Não foi possível abrir a planilha: ") + fileName + kNewLine
                       + file.errorString());
    const QByteArray head = file.peek(8);
    if (head.startsWith("PK\x03\x04"))
        return ReadXlsx(fileName);
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return ReadXls(fileName, file.readAll());
    NotAWorkbook(fileName);
}

QString CellText(const TKVSheetRow &row, int column)
{
    return column >= 0 && column < row.size() ? row.at(column).Text() : QString();
}

QString NumberToText(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Round to the 15 significant digits a spreadsheet keeps, then write
    // without exponent.
    const double rounded = QString::number(value, 'g', 15).toDouble();
    QString text = QString::number(rounded, 'f', QLocale::FloatingPointShortest);
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace KVSpreadsheet
