/*
 * Opens a compound file held in memory and returns the content of its streams by name. The
 * constructor parses in a fixed order: header, list of allocation table sectors, the table m_fat
 * itself, then the directory, which is read through m_fat. Stream looks up a directory entry and
 * follows its sectors with Chain, through m_fat for large streams and through the mini tables,
 * loaded on first need, for small ones.
 */
#include "framework/files/kv_compound_file.h"

#include "framework/files/kv_spreadsheet_format.h"

#include <vector>

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kMaxRegularSector = 0xFFFFFFFA;
constexpr int kHeaderFatEntries = 109;
constexpr int kDirectoryEntrySize = 128;
constexpr int kMiniSectorSize = 64;

// Reads little-endian: bytes 34 12 give 0x1234. The bounds check here also covers U32, which is
// built from two calls.
quint16 U16(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        TKVSpreadsheetFault::Damaged(QStringLiteral("Cabeçalho do arquivo composto incompleto."));
    return static_cast<quint16>(static_cast<uchar>(b[at]) | (static_cast<uchar>(b[at + 1]) << 8));
}

quint32 U32(const QByteArray &b, qsizetype at) { return U16(b, at) | (static_cast<quint32>(U16(b, at + 2)) << 16); }

} // namespace

// Keeps a reference to data, not a copy, so the caller's array must outlive this object.
TKVCompoundFile::TKVCompoundFile(const QByteArray &data) : m_data(data)
{
    if (data.size() < 512 || !data.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        TKVSpreadsheetFault::Damaged(QStringLiteral("Cabeçalho do arquivo composto incompleto."));
    const quint16 shift = U16(data, 0x1E);
    if ((shift != 9 && shift != 12) || U16(data, 0x20) != 6)
        TKVSpreadsheetFault::Damaged(QStringLiteral("Cabeçalho do arquivo composto inválido."));
    // Shift 9 gives 512 bytes, 12 gives 4096. A file of 1537 bytes with 512-byte sectors counts
    // (1537 - 1) / 512 = 3 sectors, the last holding one byte.
    m_sectorSize = 1 << shift;
    // The header fills the first sector; a last sector cut short still counts.
    m_sectorCount = static_cast<quint32>(qMax<qint64>(0, (data.size() - 1) / m_sectorSize));
    m_miniCutoff = U32(data, 0x38);
    m_miniFatStart = U32(data, 0x3C);

    // The allocation table is made of the sectors the header and its
    // continuation (DIFAT) sectors list, as many as the header counts.
    const quint32 fatCount = U32(data, 0x2C);
    if (fatCount == 0 || fatCount > m_sectorCount)
        TKVSpreadsheetFault::Damaged(
            QStringLiteral("Número de setores da tabela de alocação inválido: %1.").arg(fatCount));
    QList<quint32> fatSectors;
    std::vector<bool> listed(m_sectorCount, false);
    auto list = [&](quint32 s) {
        // Marker values are skipped without being counted, so the loops go on until fatCount real
        // sectors are found.
        if (s >= kMaxRegularSector)
            return;
        if (s >= m_sectorCount || listed[s])
            TKVSpreadsheetFault::Damaged(QStringLiteral("Tabela de alocação inválida."));
        listed[s] = true;
        fatSectors << s;
    };
    for (int i = 0; i < kHeaderFatEntries && static_cast<quint32>(fatSectors.size()) < fatCount; ++i)
        list(U32(data, 0x4C + i * 4));
    // The last entry of a continuation sector is the number of the next one, so 512 bytes leave
    // 512 / 4 - 1 = 127 for table sectors.
    const int perDifat = m_sectorSize / 4 - 1;
    std::vector<bool> seenDifat(m_sectorCount, false);
    for (quint32 difat = U32(data, 0x44);
         difat < kMaxRegularSector && static_cast<quint32>(fatSectors.size()) < fatCount;) {
        if (difat >= m_sectorCount || seenDifat[difat])
            TKVSpreadsheetFault::Damaged(QStringLiteral("Cadeia da tabela de alocação inválida."));
        seenDifat[difat] = true;
        const QByteArray sector = Sector(difat);
        for (int i = 0; i < perDifat && static_cast<quint32>(fatSectors.size()) < fatCount; ++i)
            list(U32(sector, i * 4));
        difat = U32(sector, perDifat * 4);
    }
    if (static_cast<quint32>(fatSectors.size()) < fatCount)
        TKVSpreadsheetFault::Damaged(QStringLiteral("Tabela de alocação incompleta."));
    m_fat.reserve(static_cast<qsizetype>(fatCount) * (m_sectorSize / 4));
    for (quint32 s : std::as_const(fatSectors))
        m_fat += Table(Sector(s));

    const QByteArray dir = Chain(m_fat, U32(data, 0x30), -1, false);
    for (qsizetype at = 0; at + kDirectoryEntrySize <= dir.size(); at += kDirectoryEntrySize) {
        Entry e;
        const int nameBytes = qMin<int>(U16(dir, at + 0x40), 64);
        // The length counts the two-byte terminator, which the loop leaves out: 18 bytes give 8
        // characters.
        for (int i = 0; i + 2 < nameBytes; i += 2)
            e.name += QChar(U16(dir, at + i));
        e.type = static_cast<uchar>(dir[at + 0x42]);
        e.start = U32(dir, at + 0x74);
        e.size = U32(dir, at + 0x78);
        m_entries << e;
    }
    // Stream takes the first entry as the root that holds the mini stream, so its type is checked
    // here.
    if (m_entries.isEmpty() || m_entries.first().type != 5)
        TKVSpreadsheetFault::Damaged(QStringLiteral("Diretório do arquivo composto inválido."));
}

bool TKVCompoundFile::HasStream(const QStringList &names) const { return Find(names) != nullptr; }

QByteArray TKVCompoundFile::Stream(const QStringList &names) const
{
    const Entry *e = Find(names);
    if (!e)
        return QByteArray();
    if (e->size >= m_miniCutoff)
        return Chain(m_fat, e->start, e->size, false);
    // Small streams live in the mini stream, itself kept in the root entry's chain.
    if (!m_miniRead) {
        const Entry &root = m_entries.first();
        // The mini stream must be filled before a mini chain is followed, as Chain measures its
        // limits by it. The flag is set last, so a load that raised is tried again.
        m_miniStream = Chain(m_fat, root.start, root.size, false);
        m_miniFat = Table(Chain(m_fat, m_miniFatStart, -1, false));
        m_miniRead = true;
    }
    return Chain(m_miniFat, e->start, e->size, true);
}

const TKVCompoundFile::Entry *TKVCompoundFile::Find(const QStringList &names) const
{
    // Scans in directory order without regard to an entry's place in the folder tree; the first
    // match wins.
    for (const Entry &e : m_entries) {
        if (e.type == 2 && names.contains(e.name, Qt::CaseInsensitive))
            return &e;
    }
    return nullptr;
}

QByteArray TKVCompoundFile::Sector(quint32 index) const
{
    if (index >= m_sectorCount)
        TKVSpreadsheetFault::Damaged(QStringLiteral("Setor %1 fora do arquivo.").arg(index));
    // The added 1 skips the header: with 512-byte sectors, sector 0 starts at byte 512.
    const qint64 offset = (static_cast<qint64>(index) + 1) * m_sectorSize;
    return m_data.mid(offset, m_sectorSize).leftJustified(m_sectorSize, '\0');
}

QByteArray TKVCompoundFile::Chain(const QList<quint32> &table, quint32 start, qint64 size, bool mini) const
{
    const qint64 unit = mini ? kMiniSectorSize : m_sectorSize;
    // A chain of distinct sectors can hold no more than the file (or the mini stream) does.
    const qint64 available = mini ? m_miniStream.size() : static_cast<qint64>(m_sectorCount) * unit;
    if (size > available)
        TKVSpreadsheetFault::Damaged(QStringLiteral("Fluxo maior que o arquivo."));
    // Taking the smaller of the two limits keeps s valid both as an index into table and as a
    // position in the data.
    const quint32 units = static_cast<quint32>(qMin<qint64>(table.size(), available / unit));
    QByteArray out;
    if (size > 0)
        out.reserve(size);
    std::vector<bool> seen(units, false);
    for (quint32 s = start; s != kEndOfChain;) {
        if (s >= units)
            TKVSpreadsheetFault::Damaged(QStringLiteral("Cadeia de setores inválida."));
        if (seen[s])
            TKVSpreadsheetFault::Damaged(QStringLiteral("Cadeia de setores em laço."));
        seen[s] = true;
        out += mini ? m_miniStream.mid(static_cast<qint64>(s) * unit, unit) : Sector(s);
        // Stops before the next link is read, so with a known size the chain need not end in
        // kEndOfChain. A size of 1000 takes two 512-byte sectors and is cut back from 1024.
        if (size >= 0 && out.size() >= size)
            break;
        s = table.at(s);
    }
    if (size >= 0) {
        if (out.size() < size)
            TKVSpreadsheetFault::Damaged(QStringLiteral("Fluxo menor que o declarado."));
        out.truncate(size);
    }
    return out;
}

QList<quint32> TKVCompoundFile::Table(const QByteArray &bytes) const
{
    QList<quint32> table;
    table.reserve(bytes.size() / 4);
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4)
        table << U32(bytes, i);
    return table;
}
