/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions. The
 * special range is compared with a table, then come a full round trip, real Portuguese text,
 * characters with no byte and empty input. Bytes without an assigned character map to the code
 * point of the same number, which is what lets any byte string survive decoding and encoding.
 */
#include "framework/system/kv_ansi_codec.h"

#include <gtest/gtest.h>

namespace system_ansi_codec_test {

namespace {

struct HighByte {
    // Stored unsigned so that it compares and prints as 128 to 159; it is cast to char only to
    // build the QByteArray.
    unsigned char byte;
    char16_t unicode;
};

// The whole 0x80-0x9F range, unassigned bytes included.
constexpr HighByte kHigh[] = {
    {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
    {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8D, 0x008D},
    {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D},
    {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
    {0x9C, 0x0153}, {0x9D, 0x009D}, {0x9E, 0x017E}, {0x9F, 0x0178},
};

TEST(AnsiCodec, HighRangeFollowsTheTableBothWays)
{
    for (const HighByte &h : kHigh) {
        const QByteArray bytes(1, static_cast<char>(h.byte));
        const QString text = KVAnsi::Decode(bytes);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text.at(0).unicode(), h.unicode) << int(h.byte);
        EXPECT_EQ(KVAnsi::Encode(text), bytes) << int(h.byte);
    }
}

TEST(AnsiCodec, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Byte 0 is among the 256, so neither direction may treat it as the end of the text.
    const QString text = KVAnsi::Decode(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(KVAnsi::Encode(text), all);
    EXPECT_TRUE(KVAnsi::CanEncode(text));
}

TEST(AnsiCodec, PortugueseAccents)
{
    const QString text = QStringLiteral("Operação Saúde — açúcar ÁÉÍÓÚ ãõ ç €");
    const QByteArray bytes = KVAnsi::Encode(text);
    // The literal is split after \xFA because a hexadecimal escape takes every hex digit that
    // follows: the d and e of "de", or the c and a of "car", would become part of it.
    EXPECT_EQ(bytes,
              QByteArray("Opera\xE7\xE3o Sa\xFA"
                         "de \x97 a\xE7\xFA"
                         "car \xC1\xC9\xCD\xD3\xDA \xE3\xF5 \xE7 \x80"));
    EXPECT_EQ(KVAnsi::Decode(bytes), text);
}

TEST(AnsiCodec, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    // Cyrillic, a CJK character and an emoji (a surrogate pair) have no byte.
    const QString text = QStringLiteral("a\u0416b\u4E2Dc") + QString::fromUtf8("\xF0\x9F\x98\x80") +
                         QStringLiteral("d");
    // The emoji takes two QChars but gives a single question mark, so the encoded size can be
    // smaller than the size of the text.
    EXPECT_EQ(KVAnsi::Encode(text), QByteArray("a?b?c?d"));
    EXPECT_FALSE(KVAnsi::CanEncode(text));
    // A lone surrogate is replaced too.
    EXPECT_EQ(KVAnsi::Encode(QString(QChar(0xD800))), QByteArray("?"));
}

TEST(AnsiCodec, EmptyInput)
{
    EXPECT_TRUE(KVAnsi::Decode(QByteArray()).isEmpty());
    EXPECT_TRUE(KVAnsi::Encode(QString()).isEmpty());
}

} // namespace

} // namespace system_ansi_codec_test
