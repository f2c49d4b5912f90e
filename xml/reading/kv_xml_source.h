#pragma once
// How every reader of a filed XML gets at a file: the size is checked before anything
// is read, the bytes are decoded by byte-order mark and declaration (Windows-1252
// when they are not valid UTF-8, since the program's own files carry those bytes),
// and the stream reader refuses any document type declaration, so no DTD, external
// entity or entity expansion is ever processed and nothing is fetched.
#include <QString>
#include <QXmlStreamReader>
#include <optional>

namespace KVXMLSource {

// Files above this size are refused before they are read.
inline constexpr qint64 TamanhoMaximo = 64LL * 1024 * 1024;
// A filing's elements carry a handful of attributes and nest a few levels; past
// these limits a text is refused before any parser works on it (the stream
// reader's cost grows with the square of an element's attributes).
inline constexpr int MaximoAtributos = 64;
inline constexpr int ProfundidadeMaxima = 256;

// What a text breaks of the limits above: the element, its line (from 1), and
// whether it is the attribute count (else the depth).
struct TExcesso {
    bool Atributos = false;
    qint64 Linha = 0;
    QString Elemento;
};

// One linear pass over the tags of the text (comments, CDATA sections and
// processing instructions skipped, quoted values honoured); the first element
// past a limit, or nothing. A document type declaration ends the pass: the
// reader refuses it anyway.
std::optional<TExcesso> ProcurarExcesso(QStringView texto);
// Raises EKVError naming the file, line and element when ProcurarExcesso finds one.
void ConferirLimites(QStringView texto, const QString &arquivo);

// The decoded text of the file, checked by ConferirLimites. Raises EKVError
// (Portuguese message naming the file) when it cannot be opened, is too large,
// declares an encoding the program cannot read, or breaks a limit. While a
// TTextoCompartilhado of the same file lives on this thread, its text is given
// without reading the file again.
QString LerTexto(const QString &arquivo);

// Keeps the decoded text of one file for every LerTexto of that file on this
// thread while it lives, so that the layout detection and the reader that
// follows it read and decode the file once. Nested scopes of other files stack.
class TTextoCompartilhado {
public:
    explicit TTextoCompartilhado(const QString &arquivo);
    ~TTextoCompartilhado();
    TTextoCompartilhado(const TTextoCompartilhado &) = delete;
    TTextoCompartilhado &operator=(const TTextoCompartilhado &) = delete;

private:
    friend QString LerTexto(const QString &arquivo);
    QString m_caminho;
    QString m_texto;
    bool m_lido = false;
    TTextoCompartilhado *m_anterior = nullptr;
};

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
// The same rules applied to a token already read.
QXmlStreamReader::TokenType Classificar(QXmlStreamReader &leitor, QXmlStreamReader::TokenType token, const QString &arquivo,
                                        bool fimAceito = false);

} // namespace KVXMLSource
