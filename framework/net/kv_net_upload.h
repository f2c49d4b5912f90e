#pragma once
// A body that a transfer uploads while reading it (KVNetCurl::TTransfer::SetPostBody).
#include <QByteArray>
#include <QtGlobal>
#include <cstring>
#include <utility>

namespace KVNetCurl {

// A body that is read while it is sent, a part at a time and from any position (the
// library goes back when it must send it again), so that no copy of it is made.
class IUploadSource {
public:
    virtual ~IUploadSource() = default;
    virtual qint64 Size() const = 0;
    // Copies up to max bytes from position on into data; how many it copied (0 at the end).
    virtual qint64 Read(qint64 position, char *data, qint64 max) const = 0;
};

// Bytes in memory as a body, shared with the caller's array, never copied.
class TUploadBytes : public IUploadSource {
public:
    explicit TUploadBytes(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    qint64 Size() const override { return m_bytes.size(); }
    qint64 Read(qint64 position, char *data, qint64 max) const override
    {
        const qint64 n = qBound<qint64>(0, m_bytes.size() - position, max);
        if (n > 0)
            std::memcpy(data, m_bytes.constData() + position, size_t(n));
        return n;
    }

private:
    QByteArray m_bytes;
};

} // namespace KVNetCurl
