#pragma once
// The container of an .xls workbook: a compound file, a small file system of
// fixed-size sectors whose allocation table chains each stream's sectors.
// Every chain is bounded by the file's size and the header's counts and
// checked for loops, so damaged or hostile bytes end in TKVSpreadsheetFault
// instead of unbounded reading.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TKVCompoundFile {
public:
    // Reads the header, the allocation table and the directory of data.
    explicit TKVCompoundFile(const QByteArray &data);

    // True when a stream has one of the names (compared without case).
    bool HasStream(const QStringList &names) const;
    // The content of the first stream with one of the names; empty when there is none.
    QByteArray Stream(const QStringList &names) const;

private:
    struct Entry {
        QString name;
        int type = 0;
        quint32 start = 0;
        quint32 size = 0;
    };

    const Entry *Find(const QStringList &names) const;
    QByteArray Sector(quint32 index) const;
    // The bytes of the chain that starts at start in table, mini sectors of the
    // mini stream when mini is set. With size >= 0 exactly size bytes (raising
    // when the chain is shorter); otherwise the whole chain.
    QByteArray Chain(const QList<quint32> &table, quint32 start, qint64 size, bool mini) const;
    QList<quint32> Table(const QByteArray &bytes) const;

    const QByteArray &m_data;
    int m_sectorSize = 512;
    quint32 m_sectorCount = 0; // sectors the file holds after its header
    quint32 m_miniCutoff = 4096;
    quint32 m_miniFatStart = 0;
    QList<quint32> m_fat;
    QList<Entry> m_entries;
    mutable QByteArray m_miniStream;
    mutable QList<quint32> m_miniFat;
    mutable bool m_miniRead = false;
};
