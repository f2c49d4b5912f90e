/*
 * Converts between bytes and UTF-16 text through one 32-entry table for 0x80-0x9F; the other 224
 * byte values equal their character number. Decode indexes the table directly, while Encode and
 * CanEncode share ByteOf, which searches it backwards, so the two directions cannot drift apart.
 */
#include "framework/system/kv_ansi_codec.h"

#include <array>

namespace {

// Characters of bytes 0x80-0x9F. Unassigned bytes keep their own number.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// Returns the byte for a UTF-16 unit, or -1 when there is none.
int ByteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (size_t i = 0; i < kHighTable.size(); ++i) {
        // The index gives the byte back: the euro sign 0x20AC is entry 0, so 0x80; 0x0153 is entry
        // 28, so 0x9C.
        if (kHighTable[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

} // namespace

namespace KVAnsi {

QString Decode(const char *data, qsizetype size)
{
    QString result(size, Qt::Uninitialized);
    QChar *out = result.data();
    for (qsizetype i = 0; i < size; ++i) {
        // Where char is signed, byte 0xE9 would be negative and become the wrong character without
        // this cast.
        const auto b = static_cast<unsigned char>(data[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHighTable[b - 0x80]) : QChar(char16_t(b));
    }
    return result;
}

QString Decode(const QByteArray &bytes) { return Decode(bytes.constData(), bytes.size()); }

QByteArray Encode(const QString &text)
{
    QByteArray result;
    result.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        // A complete pair yields one '?' and skips its second half; a lone surrogate falls through
        // to ByteOf, which finds no byte for it.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            result.append(ReplacementByte);
            ++i;
            continue;
        }
        const int b = ByteOf(c);
        result.append(b < 0 ? ReplacementByte : static_cast<char>(b));
    }
    return result;
}

bool CanEncode(const QString &text)
{
    for (QChar ch : text) {
        // A '?' already in the text passes, so this tells it apart from a replacement, which
        // Encode's result cannot.
        if (ByteOf(ch.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace KVAnsi
