/*
 * Turns the bytes of a binary workbook into rows of cells. ReadFirstSheet takes the workbook
 * stream out of the compound file, ReadGlobals collects the tables that cells refer to by index
 * and the offset of the first worksheet, and ReadSheet then walks that sheet's records. Both walks
 * share NextRecord, which moves m_at through m_stream, and BiffCursor, which takes one record's
 * fields in order. The globals have to come first, because cells carry only indexes into them and
 * m_biff8 decides how their text is read.
 */
#include "framework/files/kv_xls_reader.h"

#include "framework/files/kv_compound_file.h"
#include "framework/system/kv_ansi_codec.h"

#include <cmath>
#include <cstring>

namespace {

// Record types of the workbook stream.
enum : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

// Reads the fields of one record and of the CONTINUE records that follow it.
// A run of characters that goes on in a CONTINUE record starts there with a
// new flags byte saying whether its characters take one byte or two.
class BiffCursor {
public:
    BiffCursor(const QByteArray &data, const QList<qsizetype> &continuations, qsizetype at = 0)
        : m_data(data), m_continuations(continuations), m_at(at)
    {
    }

    qsizetype Remaining() const { return m_data.size() - m_at; }

    quint8 U8()
    {
        Need(1);
        return static_cast<uchar>(m_data[m_at++]);
    }
    quint16 U16()
    {
        // The low byte has its own statement because the operands of | have no fixed order of
        // evaluation: bytes 34 12 must give 0x1234.
        const quint16 low = U8();
        return static_cast<quint16>(low | (U8() << 8));
    }
    quint32 U32()
    {
        const quint32 low = U16();
        return low | (static_cast<quint32>(U16()) << 16);
    }
    double F64()
    {
        Need(8);
        double value = 0;
        std::memcpy(&value, m_data.constData() + m_at, sizeof value); // little-endian IEEE
        m_at += 8;
        return value;
    }
    void Skip(qint64 bytes)
    {
        if (bytes < 0 || bytes > Remaining())
            TKVSpreadsheetFault::Damaged(QStringLiteral("Registro incompleto."));
        m_at += bytes;
    }

    // count characters of a text (BIFF8) whose flags byte said wide or not.
    QString Chars(int count, bool wide)
    {
        QString text;
        // The count comes from the file, so the reservation is capped by the bytes that are left.
        text.reserve(qMin<qsizetype>(count, Remaining()));
        while (text.size() < count) {
            // A boundary matters only while characters are still due. A text that ends exactly at
            // one leaves the next byte alone, since it belongs to what follows and is no flags
            // byte. With 2 of 4 characters read at the boundary, flags 1 makes the last 2 take two
            // bytes each, even if the first took one.
            if (AtContinuation()) {
                wide = U8() & 1;
                continue;
            }
            text += wide ? QChar(U16()) : QChar(U8());
        }
        return text;
    }

    // An 8-bit text of count bytes in the ANSI code page (BIFF5).
    QString AnsiChars(int count)
    {
        Need(count);
        const QString text = KVAnsi::Decode(m_data.mid(m_at, count));
        m_at += count;
        return text;
    }

    // A BIFF8 text with its header: a length of lengthBytes (1 or 2), flags,
    // then the counts of its formatting runs and phonetic data, which are skipped.
    QString UnicodeString(int lengthBytes)
    {
        const int count = lengthBytes == 1 ? U8() : U16();
        const quint8 flags = U8();
        // The sizes come before the characters but the data they announce comes after, so both are
        // kept until the text is read. Each formatting run takes 4 bytes.
        const int runs = (flags & 0x08) ? U16() : 0;
        const qint64 phonetic = (flags & 0x04) ? U32() : 0;
        const QString text = Chars(count, flags & 0x01);
        Skip(4LL * runs);
        Skip(phonetic);
        return text;
    }

private:
    void Need(qsizetype bytes) const
    {
        if (bytes > Remaining())
            TKVSpreadsheetFault::Damaged(QStringLiteral("Registro incompleto."));
    }

    bool AtContinuation()
    {
        // Offsets already passed are dropped, so the head of the list is the next boundary. This
        // uses up the cursor's own copy of the list, not the record's.
        while (!m_continuations.isEmpty() && m_continuations.first() < m_at)
            m_continuations.removeFirst();
        return !m_continuations.isEmpty() && m_continuations.first() == m_at;
    }

    // Kept by reference: the record must outlive the cursor and not be refilled while it is in
    // use.
    const QByteArray &m_data;
    QList<qsizetype> m_continuations;
    qsizetype m_at = 0;
};

// Unpacks the 4-byte number form: bit 1 picks a signed 30-bit integer over the top 30 bits of a
// double, and bit 0 asks for division by 100. 0x134B has both bits set, so 4939 >> 2 = 1234 gives
// 12.34; 0x3FF00000 has neither and becomes the high half of the double 1.0.
double RkValue(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = static_cast<qint32>(rk) >> 2;
    } else {
        const quint64 bits = static_cast<quint64>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

QString ErrorCode(int code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    default:
        return QStringLiteral("#ERRO");
    }
}

} // namespace

QList<TKVSheetRow> TKVXlsReader::ReadFirstSheet()
{
    const TKVCompoundFile container(m_content);
    m_stream = container.Stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (m_stream.isEmpty()) {
        // A compound file without a workbook: an encrypted .xlsx, or another document.
        if (container.HasStream({QStringLiteral("EncryptedPackage")}))
            TKVSpreadsheetFault::Raise(TKVSpreadsheetFault::TKind::Encrypted);
        TKVSpreadsheetFault::Raise(TKVSpreadsheetFault::TKind::NotAWorkbook);
    }
    ReadGlobals();
    if (m_firstSheet < 0)
        TKVSpreadsheetFault::Raise(TKVSpreadsheetFault::TKind::NoSheet);
    ReadSheet(m_firstSheet);
    return m_rows.Rows();
}

bool TKVXlsReader::NextRecord(Record &record)
{
    if (m_at + 4 > m_stream.size())
        return false;
    auto u16 = [this](qsizetype at) {
        return static_cast<quint16>(static_cast<uchar>(m_stream[at]) | (static_cast<uchar>(m_stream[at + 1]) << 8));
    };
    record.type = u16(m_at);
    qsizetype length = u16(m_at + 2);
    if (m_at + 4 + length > m_stream.size())
        TKVSpreadsheetFault::Damaged(QStringLiteral("Registro além do fim do fluxo."));
    record.data = m_stream.mid(m_at + 4, length);
    record.continuations.clear();
    m_at += 4 + length;
    while (m_at + 4 <= m_stream.size() && u16(m_at) == kContinue) {
        length = u16(m_at + 2);
        if (m_at + 4 + length > m_stream.size())
            TKVSpreadsheetFault::Damaged(QStringLiteral("Registro além do fim do fluxo."));
        // The size before appending is where this piece begins in the joined data; BiffCursor
        // needs it to find the new flags byte.
        record.continuations << record.data.size();
        record.data += m_stream.mid(m_at + 4, length);
        m_at += 4 + length;
    }
    return true;
}

void TKVXlsReader::ReadGlobals()
{
    Record record;
    m_at = 0;
    if (!NextRecord(record) || record.type != kBof || record.data.size() < 4)
        TKVSpreadsheetFault::Raise(TKVSpreadsheetFault::TKind::NotAWorkbook);
    BiffCursor bof(record.data, record.continuations);
    const quint16 version = bof.U16();
    if (version != 0x0600 && version != 0x0500)
        TKVSpreadsheetFault::Damaged(
            QStringLiteral("Versão %1 do formato .xls desconhecida.").arg(version, 4, 16, QLatin1Char('0')));
    m_biff8 = version == 0x0600;

    while (NextRecord(record) && record.type != kEof) {
        BiffCursor in(record.data, record.continuations);
        switch (record.type) {
        case kFilePass:
            TKVSpreadsheetFault::Raise(TKVSpreadsheetFault::TKind::Encrypted);
        case kDateMode:
            m_date1904 = in.U16() == 1;
            break;
        case kBoundSheet: {
            const quint32 offset = in.U32();
            in.U8(); // visibility
            // The byte read here is the sheet type, 0 for a worksheet, so chart sheets are passed
            // over, while a hidden worksheet still counts. The 32-bit offset goes into a qint64,
            // which leaves -1 free to mean none found.
            if (in.U8() == 0 && m_firstSheet < 0)
                m_firstSheet = offset;
            break;
        }
        case kXf:
            in.U16(); // font
            // Appended without gaps because a cell names its format by position in this list.
            m_xfFormats << in.U16();
            break;
        case kFormat: {
            const int id = in.U16();
            m_formats.insert(id, m_biff8 ? in.UnicodeString(2) : in.AnsiChars(in.U8()));
            break;
        }
        case kSst:
            if (m_biff8)
                ReadSharedStrings(record);
            break;
        default:
            break;
        }
    }
}

void TKVXlsReader::ReadSharedStrings(const Record &sst)
{
    BiffCursor in(sst.data, sst.continuations);
    in.U32(); // references in the workbook
    const quint32 unique = in.U32();
    // The declared number is not relied on alone: the loop also ends when the bytes run out, and a
    // cell that points past the list raises a fault in ReadCellRecord.
    for (quint32 i = 0; i < unique && in.Remaining() > 0; ++i)
        m_shared << in.UnicodeString(2);
}

void TKVXlsReader::ReadSheet(qint64 offset)
{
    if (offset >= m_stream.size())
        TKVSpreadsheetFault::Damaged(QStringLiteral("A primeira aba está fora do fluxo da pasta de trabalho."));
    m_at = offset;
    Record record;
    if (!NextRecord(record) || record.type != kBof)
        TKVSpreadsheetFault::Damaged(QStringLiteral("A primeira aba não começa por um registro inicial."));
    // Embedded charts bring substreams of their own, each from BOF to EOF.
    int depth = 1;
    // Cells count only at depth 1. A chart inside the sheet takes depth to 2 at its BOF and back
    // to 1 at its EOF; the sheet's own EOF brings 0 and ends the loop.
    while (depth > 0 && NextRecord(record)) {
        if (record.type == kBof)
            ++depth;
        else if (record.type == kEof)
            --depth;
        else if (depth == 1)
            ReadCellRecord(record);
    }
}

void TKVXlsReader::ReadCellRecord(const Record &record)
{
    // Records that do not begin with row and column must be sorted out before those are read
    // below. A STRING record has no position of its own and takes the one its formula left in
    // m_pendingString; other records in between leave that waiting.
    switch (record.type) {
    case kNumber:
    case kRk:
    case kLabelSst:
    case kLabel:
    case kRString:
    case kBoolErr:
    case kFormula:
    case kMulRk:
        break;
    case kString:
        if (m_pendingString.first >= 0) {
            BiffCursor in(record.data, record.continuations);
            const QString text = m_biff8 ? in.UnicodeString(2) : in.AnsiChars(in.U16());
            m_rows.Set(m_pendingString.first, m_pendingString.second, KVSheetCells::Text(text));
            m_pendingString = {-1, -1};
        }
        return;
    default:
        return;
    }

    BiffCursor in(record.data, record.continuations);
    const int row = in.U16();
    const int column = in.U16();
    if (record.type == kMulRk) {
        // Pairs of format and value, then the last column.
        const qsizetype count = (in.Remaining() - 2) / 6;
        // The count leaves out the 2 bytes of the last column: for three cells 20 bytes remain,
        // and (20 - 2) / 6 = 3.
        for (qsizetype i = 0; i < count; ++i) {
            const int xf = in.U16();
            m_rows.Set(row, column + static_cast<int>(i), NumberCell(xf, RkValue(in.U32())));
        }
        return;
    }
    const int xf = in.U16();
    TKVSheetCell cell;
    switch (record.type) {
    case kNumber:
        cell = NumberCell(xf, in.F64());
        break;
    case kRk:
        cell = NumberCell(xf, RkValue(in.U32()));
        break;
    case kLabelSst: {
        const quint32 index = in.U32();
        if (index >= static_cast<quint32>(m_shared.size()))
            TKVSpreadsheetFault::Damaged(QStringLiteral("Texto compartilhado inexistente: %1.").arg(index));
        cell = KVSheetCells::Text(m_shared.at(index));
        break;
    }
    case kLabel:
    case kRString:
        cell = KVSheetCells::Text(m_biff8 ? in.UnicodeString(2) : in.AnsiChars(in.U16()));
        break;
    case kBoolErr: {
        const quint8 value = in.U8();
        cell = in.U8() ? KVSheetCells::Error(ErrorCode(value)) : KVSheetCells::Boolean(value != 0);
        break;
    }
    case kFormula: {
        // The cached result: a number, or a marker 0xFFFF in its last two bytes
        // with the kind of result in its first byte and a value in its third.
        const QByteArray result = record.data.mid(6, 8);
        if (result.size() < 8)
            TKVSpreadsheetFault::Damaged(QStringLiteral("Fórmula incompleta."));
        const quint8 value = static_cast<uchar>(result[2]);
        // Two 0xFF bytes at the top of a double make it a NaN, so no finite number can be mistaken
        // for the marker. The cursor stands at offset 6, after row, column and format, so F64
        // reads the same 8 bytes as result.
        if (static_cast<uchar>(result[6]) != 0xFF || static_cast<uchar>(result[7]) != 0xFF) {
            const double number = in.F64();
            if (std::isfinite(number))
                cell = NumberCell(xf, number);
        } else if (result[0] == 0) {
            m_pendingString = {row, column}; // the text follows in a STRING record
        } else if (result[0] == 1) {
            cell = KVSheetCells::Boolean(value != 0);
        } else if (result[0] == 2) {
            cell = KVSheetCells::Error(ErrorCode(value));
        }
        break;
    }
    default:
        break;
    }
    // A text formula stores a default cell here first and is set again when its STRING record
    // arrives. A non-finite number or another kind of result also leaves the default cell.
    m_rows.Set(row, column, std::move(cell));
}

TKVSheetCell TKVXlsReader::NumberCell(int xf, double value) const
{
    // Cells report dates as days from 30/12/1899 whatever the workbook's system.
    if (!IsDateFormat(xf))
        return KVSheetCells::Number(value);
    return KVSheetCells::Date(m_date1904 ? value + KVSheetCells::k1904Offset : value);
}

// Goes from cell format to number format id, then asks the workbook's own definition before the
// built-in table. An index out of range means a plain number, not a fault.
bool TKVXlsReader::IsDateFormat(int xf) const
{
    if (xf < 0 || xf >= m_xfFormats.size())
        return false;
    const int format = m_xfFormats.at(xf);
    const auto custom = m_formats.constFind(format);
    return custom != m_formats.cend() ? KVSheetCells::FormatShowsDate(*custom)
                                      : KVSheetCells::BuiltInDateFormat(format);
}
