#pragma once
// How every reader of a filed XML gets at a file: the size is checked before anything
// is read, the bytes are decoded by byte-order mark and declaration (Windows-1252
// when they are not valid UTF-8, since the program's own files carry those bytes),
// and the stream reader refuses any document type declaration, so no DTD, external
// entity or entity expansion is ever processed and nothing is fetched.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QXmlStreamReader>
#include <functional>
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
// reader refuses it anyway. The same for the text as UTF-8 bytes.
std::optional<TExcesso> ProcurarExcesso(QStringView texto);
std::optional<TExcesso> ProcurarExcesso(QByteArrayView utf8);
// The same pass that also gives every start tag seen before the first excess (or the
// end) to aoElemento: its name's bytes and the offset of its "<". Once the pass has
// stopped at a document type declaration, no further tag is given.
std::optional<TExcesso> ProcurarExcesso(QByteArrayView utf8,
                                        const std::function<void(QByteArrayView nome, qsizetype inicio)> &aoElemento);
// Where the first child of the root element ends in the text (just after it; the
// root's own end when it has none; the end of the text when it ends first): the head
// of a filing, its identification. Raises as ConferirLimites for an excess before it,
// and looks no further.
qsizetype FimDoPrimeiroFilho(QByteArrayView utf8, const QString &arquivo);
// Raises EKVError naming the file, line and element when ProcurarExcesso finds one.
void ConferirLimites(QStringView texto, const QString &arquivo);
void ConferirLimites(QByteArrayView utf8, const QString &arquivo);
// The message of ConferirLimites for an excess.
QString MensagemExcesso(const TExcesso &excesso, const QString &arquivo);

// The decoded text of the file, checked by ConferirLimites. Raises EKVError
// (Portuguese message naming the file) when it cannot be opened, is too large,
// declares an encoding the program cannot read, or breaks a limit. While a
// TTextoCompartilhado of the same file lives on this thread, its text is given
// without reading the file again.
QString LerTexto(const QString &arquivo);
// The same text as UTF-8 bytes, not yet checked against the limits (the caller
// checks them, in the pass it makes over the text anyway).
QByteArray LerUtf8(const QString &arquivo);
// LerUtf8 checked by ConferirLimites (once per shared text).
QByteArray LerUtf8Conferido(const QString &arquivo);
// The text of the head of the file, as UTF-8 bytes: at most about maximo bytes of
// it, decoded by the same rules from what the head shows (a head that ends inside a
// character loses that character). A file read whole by a TTextoCompartilhado is not
// read again. Raises as LerTexto for a file that cannot be opened or read.
QByteArray LerCabecaUtf8(const QString &arquivo, qsizetype maximo = 64 * 1024);

// Keeps the text of one file for every LerTexto and LerUtf8 of that file on this
// thread while it lives, so that the layout detection and the reader that follows it
// read and decode the file once. Nested scopes of other files stack.
class TTextoCompartilhado {
public:
    explicit TTextoCompartilhado(const QString &arquivo);
    ~TTextoCompartilhado();
    TTextoCompartilhado(const TTextoCompartilhado &) = delete;
    TTextoCompartilhado &operator=(const TTextoCompartilhado &) = delete;

private:
    friend QByteArray LerUtf8(const QString &arquivo);
    // LerUtf8 checked by ConferirLimites (once per shared text).
    QByteArray LerUtf8Conferido(const QString &arquivo);
    friend QByteArray LerUtf8Conferido(const QString &arquivo);
    friend QByteArray LerCabecaUtf8(const QString &arquivo, qsizetype maximo);
    static TTextoCompartilhado *Procurar(const QString &arquivo);
    QString m_caminho;
    QByteArray m_utf8;
    bool m_lido = false;
    bool m_limitesConferidos = false;
    TTextoCompartilhado *m_anterior = nullptr;
};

// The text decoded from the bytes by the rules above.
QString Decodificar(const QByteArray &bytes, const QString &arquivo);
// The same as UTF-8 bytes; bytes that are valid UTF-8 already come back as they are.
QByteArray DecodificarUtf8(const QByteArray &bytes, const QString &arquivo);

// A reader over the text: namespace processing off (names keep their prefix and an
// undeclared prefix is no error), entity expansion bounded.
void Preparar(QXmlStreamReader &leitor, const QString &texto);
// The same over UTF-8 bytes: the reader takes them as UTF-8, whatever the text declares.
void PrepararUtf8(QXmlStreamReader &leitor, const QByteArray &utf8);

// The next token; raises EKVError on a document type declaration, an entity
// reference the reader could not resolve, or a malformed document. With
// fimAceito, a text that simply ends early (no element at all, or cut) gives
// EndDocument instead of the error.
QXmlStreamReader::TokenType Proximo(QXmlStreamReader &leitor, const QString &arquivo, bool fimAceito = false);
// The same rules applied to a token already read.
QXmlStreamReader::TokenType Classificar(QXmlStreamReader &leitor,
                                        QXmlStreamReader::TokenType token,
                                        const QString &arquivo,
                                        bool fimAceito = false);

} // namespace KVXMLSource
