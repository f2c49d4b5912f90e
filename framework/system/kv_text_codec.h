#pragma once
// How the text imports tell the encoding of a file they read: a byte-order mark
// says it; otherwise bytes that are valid UTF-8 and hold some non-ASCII text are
// UTF-8 (what most spreadsheet programs write today without a mark); anything
// else is Windows-1252, the program's ANSI code page.
#include <QByteArray>
#include <QString>

namespace KVTextCodec {

enum class TEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The encoding of a whole file's bytes, and the length of its byte-order mark.
struct TDetected {
    TEncoding Encoding = TEncoding::Ansi;
    qsizetype MarkSize = 0;
};
TDetected Detect(const QByteArray &bytes);

// Checks bytes fed in pieces (a file read in chunks) for valid UTF-8: no
// overlong forms, no surrogates, nothing above U+10FFFF, no sequence cut short.
class TUtf8Check {
public:
    void Feed(const char *data, qsizetype size);
    // Every byte so far is valid UTF-8 and no sequence is left open.
    bool Valid() const { return !m_error && m_pending == 0; }
    // Some byte above 0x7F was seen.
    bool NonAscii() const { return m_nonAscii; }

private:
    bool m_error = false;
    bool m_nonAscii = false;
    int m_pending = 0;  // continuation bytes still expected
    uchar m_low = 0x80; // bounds of the next continuation byte
    uchar m_high = 0xBF;
};

// True when the bytes hold at least one byte above 0x7F and are valid UTF-8 throughout.
bool IsUtf8WithNonAscii(const QByteArray &bytes);

// The text of a whole file, decoded as Detect says, without its byte-order mark.
QString Decode(const QByteArray &bytes);

} // namespace KVTextCodec
