/*
 * Tells the encoding of a text's bytes and decodes them to a QString. Detect looks for a
 * byte-order mark and then asks TUtf8Check about the content; Decode skips the mark and picks the
 * decoder from that answer.
 */
#include "framework/system/kv_text_codec.h"

#include "framework/system/kv_ansi_codec.h"

#include <QStringDecoder>

namespace KVTextCodec {

// The state lives in the members, so a sequence may be split between two calls. E2 82 AC sets
// m_pending to 2 and counts it down to 0. After an error further bytes are ignored, so one object
// checks one text.
void TUtf8Check::Feed(const char *data, qsizetype size)
{
    for (qsizetype i = 0; i < size && !m_error; ++i) {
        const auto b = static_cast<uchar>(data[i]);
        if (m_pending > 0) {
            if (b < m_low || b > m_high) {
                m_error = true;
                break;
            }
            // Only the first continuation byte can have narrowed bounds; the rest use the full
            // range again.
            --m_pending;
            m_low = 0x80;
            m_high = 0xBF;
            continue;
        }
        if (b < 0x80)
            continue;
        m_nonAscii = true;
        // C0 and C1 are left out because they could only start overlong forms.
        if (b >= 0xC2 && b <= 0xDF) {
            m_pending = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_pending = 2;
            if (b == 0xE0)
                m_low = 0xA0; // no overlong forms
            else if (b == 0xED)
                m_high = 0x9F; // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_pending = 3;
            if (b == 0xF0)
                m_low = 0x90;
            else if (b == 0xF4)
                m_high = 0x8F; // nothing above U+10FFFF
        } else {
            m_error = true;
        }
    }
}

bool IsUtf8WithNonAscii(const QByteArray &bytes)
{
    TUtf8Check check;
    check.Feed(bytes.constData(), bytes.size());
    return check.NonAscii() && check.Valid();
}

TDetected Detect(const QByteArray &bytes)
{
    // Marks are tested first: the UTF-16 ones are not valid UTF-8 and would otherwise end up as
    // ANSI.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {TEncoding::Utf8, 3};
    if (bytes.startsWith("\xFF\xFE"))
        return {TEncoding::Utf16LE, 2};
    if (bytes.startsWith("\xFE\xFF"))
        return {TEncoding::Utf16BE, 2};
    if (IsUtf8WithNonAscii(bytes))
        return {TEncoding::Utf8, 0};
    // Pure ASCII also lands here, as does an empty text.
    return {TEncoding::Ansi, 0};
}

QString Decode(const QByteArray &bytes)
{
    const TDetected found = Detect(bytes);
    // Removes the mark so it does not become a character of the text.
    const QByteArrayView body = QByteArrayView(bytes).sliced(found.MarkSize);
    switch (found.Encoding) {
    case TEncoding::Utf8:
        return QString::fromUtf8(body);
    case TEncoding::Utf16LE: {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(body);
    }
    case TEncoding::Utf16BE: {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder.decode(body);
    }
    case TEncoding::Ansi:
        break;
    }
    return KVAnsi::Decode(body.data(), body.size());
}

} // namespace KVTextCodec
