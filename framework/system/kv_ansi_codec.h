#pragma once
// The program's one Windows-1252 ("ANSI") codec. Every place that reads or writes
// ANSI text goes through these functions, so all files agree byte for byte.
#include <QByteArray>
#include <QString>

namespace KVAnsi {

// Character written for anything Windows-1252 cannot hold (one per character,
// surrogate pairs included), the same as the Windows converter's default.
inline constexpr char ReplacementByte = '?';

// Every byte maps to one character. 0x80-0x9F follow the Windows-1252 table; the
// five unassigned bytes there (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
// characters of the same number, so decoding then encoding gives the same bytes.
QString Decode(const QByteArray &bytes);
QString Decode(const char *data, qsizetype size);

// Characters with no Windows-1252 byte become ReplacementByte.
QByteArray Encode(const QString &text);

// True when Encode(text) loses nothing.
bool CanEncode(const QString &text);

} // namespace KVAnsi
