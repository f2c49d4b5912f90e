#pragma once
// How every reader of a filed XML gets at a file: the size is checked before anything
// is read, the bytes are decoded by byte-order mark and declaration (Windows-1252
// when they are not valid UTF-8, since the program's own files carry those bytes),
// and the stream reader refuses any document type declaration, so no DTD, external
// entity or entity expansion is ever processed and nothing is fetched.
#include <QString>
#include <QXmlStreamReader>

namespace KVXMLSource {

// Files above this size are refused before they are read.
inline constexpr qint64 TamanhoMaximo = 64LL * 1024 * 1024;

// The decoded text of the file. Raises EKVError (Portuguese message naming the
// file) when it cannot be opened, is too large, or declares an encoding the
// program cannot read.
QString LerTexto(const QString &arquivo);

// The text decoded from the bytes by the rules above.
QString Decodificar(const QByteArray &bytes, const QString &arquivo);

// A reader over the text: namespace processing off (names keep their prefix and an
// undeclared prefix is no error), entity expansion bounded.
void Preparar(QXmlStreamReader &leitor, const QString &texto);

// The next token; raises EKVError on a document type declaration, an entity
// reference the reader could not resolve, or a malformed document. With
// fimAceito, a text that simply ends early (no element at all, or cut) gives
// EndDocument instead of the error.
QXmlStreamReader::TokenType Proximo(QXmlStreamReader &leitor, const QString &arquivo, bool fimAceito = false);

} // namespace KVXMLSource
