#include "xml/reading/kv_xml_source.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace KVXMLSource {

namespace {

// The encoding named by the XML declaration at the start of the bytes, or empty.
QString encodingDeclarado(const QByteArray &bytes)
{
    static const QRegularExpression declaracao(
        QStringLiteral(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([A-Za-z0-9._\-]+)["'])"));
    const QRegularExpressionMatch m = declaracao.match(QString::fromLatin1(bytes.left(256)));
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

} // namespace

namespace {

// Nearly every filing is plain ASCII: eight bytes at a time until the first that is not.
qsizetype prefixoAscii(const char *p, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 oito;
        std::memcpy(&oito, p + i, 8);
        if (oito & 0x8080808080808080ULL)
            break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80)
        ++i;
    return i;
}

// The length of the valid UTF-8 sequence at p (RFC 3629: no overlong form, no
// surrogate, nothing above U+10FFFF), 0 for an invalid one, -1 for one cut by the end.
int sequenciaUtf8(const unsigned char *p, qsizetype resta)
{
    // The well-formed sequences of the Unicode standard: the lead bytes of each length
    // and the range of the byte after them.
    static constexpr struct {
        unsigned char de, ate;
        int n;
        unsigned char min, max;
    } inicios[] = {{0xC2, 0xDF, 2, 0x80, 0xBF},
                   {0xE0, 0xE0, 3, 0xA0, 0xBF},
                   {0xE1, 0xEC, 3, 0x80, 0xBF},
                   {0xED, 0xED, 3, 0x80, 0x9F},
                   {0xEE, 0xEF, 3, 0x80, 0xBF},
                   {0xF0, 0xF0, 4, 0x90, 0xBF},
                   {0xF1, 0xF3, 4, 0x80, 0xBF},
                   {0xF4, 0xF4, 4, 0x80, 0x8F}};
    const auto *inicio = std::find_if(
        std::begin(inicios), std::end(inicios), [c = p[0]](const auto &i) { return c >= i.de && c <= i.ate; });
    if (inicio == std::end(inicios))
        return 0;
    for (int k = 1; k < inicio->n; ++k) {
        if (k >= resta)
            return -1;
        const unsigned char b = p[k];
        if (b < (k == 1 ? inicio->min : 0x80) || b > (k == 1 ? inicio->max : 0xBF))
            return 0;
    }
    return inicio->n;
}

// The bytes are valid UTF-8; with cortePermitido a last sequence cut by the end counts
// as valid too, and *valido (when given) gets the length without it.
bool utf8Valido(const QByteArray &bytes, bool cortePermitido = false, qsizetype *valido = nullptr)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        i += prefixoAscii(reinterpret_cast<const char *>(p) + i, n - i);
        if (i >= n)
            break;
        const int k = sequenciaUtf8(p + i, n - i);
        if (k == 0 || (k < 0 && !cortePermitido))
            return false;
        if (k < 0)
            break;
        i += k;
    }
    if (valido)
        *valido = i;
    return true;
}

QString decodificarCom(QStringDecoder::Encoding encoding, const QByteArray &bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

// Windows-1252 bytes as UTF-8, a piece at a time so that the text is never held twice
// as UTF-16.
QByteArray windows1252Utf8(const QByteArray &bytes)
{
    if (prefixoAscii(bytes.constData(), bytes.size()) == bytes.size())
        return bytes;
    QByteArray utf8;
    utf8.reserve(bytes.size() + bytes.size() / 8);
    constexpr qsizetype pedaco = 1 << 16;
    for (qsizetype i = 0; i < bytes.size(); i += pedaco)
        utf8 += KVAnsi::Decode(bytes.constData() + i, qMin(pedaco, bytes.size() - i)).toUtf8();
    return utf8;
}

enum class TCodificacao { Utf8Bom, Utf16LE, Utf16BE, Windows1252, Utf8OuWindows1252 };

TCodificacao codificacao(const QByteArray &bytes, const QString &arquivo)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TCodificacao::Utf8Bom;
    if (bytes.startsWith("\xFF\xFE"))
        return TCodificacao::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TCodificacao::Utf16BE;
    const QString encoding = encodingDeclarado(bytes);
    // Latin-1 as declared by the program's own files holds Windows-1252 bytes; the
    // two agree outside 0x80-0x9F, where Latin-1 has only control characters.
    if (encoding == u"ISO-8859-1" || encoding == u"LATIN1" || encoding == u"ISO_8859-1" ||
        encoding == u"WINDOWS-1252" || encoding == u"CP1252")
        return TCodificacao::Windows1252;
    if (encoding.isEmpty() || encoding == u"UTF-8" || encoding == u"UTF8" || encoding == u"US-ASCII" ||
        encoding == u"ASCII")
        return TCodificacao::Utf8OuWindows1252;
    throw EKVError(QStringLiteral("O arquivo XML \"%1\" declara a codificação \"%2\", que o programa não lê.")
                       .arg(arquivo, encoding));
}

} // namespace

QString Decodificar(const QByteArray &bytes, const QString &arquivo)
{
    switch (codificacao(bytes, arquivo)) {
    case TCodificacao::Utf8Bom:
        return decodificarCom(QStringDecoder::Utf8, bytes.mid(3));
    case TCodificacao::Utf16LE:
        return decodificarCom(QStringDecoder::Utf16LE, bytes.mid(2));
    case TCodificacao::Utf16BE:
        return decodificarCom(QStringDecoder::Utf16BE, bytes.mid(2));
    case TCodificacao::Windows1252:
        return KVAnsi::Decode(bytes);
    case TCodificacao::Utf8OuWindows1252:
        break;
    }
    return utf8Valido(bytes) ? QString::fromUtf8(bytes) : KVAnsi::Decode(bytes);
}

QByteArray DecodificarUtf8(const QByteArray &bytes, const QString &arquivo)
{
    switch (codificacao(bytes, arquivo)) {
    case TCodificacao::Utf8Bom: {
        const QByteArray resto = bytes.mid(3);
        return utf8Valido(resto) ? resto : decodificarCom(QStringDecoder::Utf8, resto).toUtf8();
    }
    case TCodificacao::Utf16LE:
        return decodificarCom(QStringDecoder::Utf16LE, bytes.mid(2)).toUtf8();
    case TCodificacao::Utf16BE:
        return decodificarCom(QStringDecoder::Utf16BE, bytes.mid(2)).toUtf8();
    case TCodificacao::Windows1252:
        return windows1252Utf8(bytes);
    case TCodificacao::Utf8OuWindows1252:
        break;
    }
    return utf8Valido(bytes) ? bytes : windows1252Utf8(bytes);
}

namespace {

thread_local TTextoCompartilhado *compartilhadoAtual = nullptr;

QString caminhoAbsoluto(const QString &arquivo) { return QFileInfo(arquivo).absoluteFilePath(); }

void abrirArquivo(QFile &file, const QString &arquivo)
{
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo, file.errorString()));
    const qint64 tamanho = file.size();
    if (tamanho > TamanhoMaximo)
        throw EKVError(QStringLiteral("O arquivo XML \"%1\" tem %2 bytes, acima do limite de %3 bytes, e não foi lido.")
                           .arg(arquivo)
                           .arg(tamanho)
                           .arg(TamanhoMaximo));
}

// The file's bytes, refused past the size limit.
QByteArray lerBytes(const QString &arquivo)
{
    QFile file(arquivo);
    abrirArquivo(file, arquivo);
    const qint64 tamanho = file.size();
    // What the file holds, and one byte more to see it grow past the limit while
    // it is read; a file whose size the system does not tell is read in pieces.
    QByteArray bytes;
    if (tamanho > 0) {
        bytes = file.read(tamanho + 1);
    }
    while (!file.atEnd() && bytes.size() <= TamanhoMaximo) {
        const QByteArray parte = file.read(qMin<qint64>(1 << 20, TamanhoMaximo + 1 - bytes.size()));
        if (parte.isEmpty())
            break;
        bytes += parte;
    }
    if (bytes.size() > TamanhoMaximo)
        throw EKVError(QStringLiteral("O arquivo XML \"%1\" passa do limite de %2 bytes e não foi lido.")
                           .arg(arquivo)
                           .arg(TamanhoMaximo));
    return bytes;
}

QByteArray lerUtf8DoDisco(const QString &arquivo) { return DecodificarUtf8(lerBytes(arquivo), arquivo); }

bool nomeChar(char16_t c) { return !QChar(c).isSpace() && c != u'/' && c != u'>' && c != u'='; }
bool nomeChar(char c)
{
    // In UTF-8 a blank outside ASCII is a sequence of several bytes; a name holds none.
    return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != '/' && c != '>' &&
           c != '=';
}

QString nomeDe(std::u16string_view nome)
{
    return QString(reinterpret_cast<const QChar *>(nome.data()), qsizetype(nome.size()));
}
QString nomeDe(std::string_view nome) { return QString::fromUtf8(nome.data(), qsizetype(nome.size())); }

// The scan reads the characters directly: it runs over every byte of a large file
// before the reader does, so it keeps to one look at each character.
// aoElemento(name, offset of "<") for every start tag; aoFechar(depth left, offset
// after ">") after every end tag and empty-element tag, false to end the scan there.
template <class C, class AoElemento, class AoFechar>
std::optional<TExcesso> procurarExcesso(std::basic_string_view<C> texto, AoElemento &&aoElemento, AoFechar &&aoFechar)
{
    const C *t = texto.data();
    const qsizetype n = qsizetype(texto.size());
    qint64 linha = 1;
    int profundidade = 0;
    qsizetype i = 0;
    // Moves i to the first occurrence of the character fim, counting lines; to the end
    // if none.
    const auto avancarAteChar = [&](C fim) {
        while (i < n && t[i] != fim) {
            if (t[i] == C('\n'))
                ++linha;
            ++i;
        }
    };
    // The same, then past it.
    const auto pularAteChar = [&](C fim) {
        avancarAteChar(fim);
        if (i < n)
            ++i;
    };
    // The same for a terminator of several characters (comments, sections,
    // instructions: rare in a filing).
    const auto pularAte = [&](std::basic_string_view<C> fim) {
        const size_t achado = texto.find(fim, size_t(i));
        const qsizetype ate = achado == std::basic_string_view<C>::npos ? n : qsizetype(achado + fim.size());
        for (qsizetype k = i; k < ate; ++k)
            if (t[k] == C('\n'))
                ++linha;
        i = ate;
    };
    const auto de = [](const char *ascii) { return std::basic_string<C>(ascii, ascii + std::strlen(ascii)); };
    const std::basic_string<C> abreComentario = de("<!--"), fechaComentario = de("-->"), abreCdata = de("<![CDATA["),
                               fechaCdata = de("]]>"), fechaInstrucao = de("?>");
    while (i < n) {
        avancarAteChar(C('<'));
        if (i >= n)
            break;
        const C seguinte = i + 1 < n ? t[i + 1] : C(0);
        if (seguinte == C('!')) {
            const std::basic_string_view<C> resto = texto.substr(size_t(i));
            if (resto.substr(0, 4) == abreComentario) {
                i += 4;
                pularAte(fechaComentario);
            } else if (resto.substr(0, 9) == abreCdata) {
                i += 9;
                pularAte(fechaCdata);
            } else {
                return std::nullopt;
            }
        } else if (seguinte == C('?')) {
            i += 2;
            pularAte(fechaInstrucao);
        } else if (seguinte == C('/')) {
            i += 2;
            pularAteChar(C('>'));
            --profundidade;
            if (!aoFechar(profundidade, i))
                return std::nullopt;
        } else {
            const qsizetype inicioTag = i;
            ++i;
            const qsizetype inicioNome = i;
            while (i < n && nomeChar(t[i]))
                ++i;
            const qsizetype fimNome = i;
            const std::basic_string_view<C> nome = texto.substr(size_t(inicioNome), size_t(fimNome - inicioNome));
            const qint64 linhaElemento = linha;
            int atributos = 0;
            bool vazio = false;
            while (i < n) {
                const C c = t[i];
                if (c == C('>'))
                    break;
                if (c == C('/') && i + 1 < n && t[i + 1] == C('>')) {
                    vazio = true;
                    break;
                }
                if (c == C('"') || c == C('\'')) {
                    ++i;
                    pularAteChar(c);
                    continue;
                }
                if (c == C('\n'))
                    ++linha;
                else if (c == C('=') && ++atributos > MaximoAtributos)
                    return TExcesso{true, linhaElemento, nomeDe(nome)};
                ++i;
            }
            i += vazio ? 2 : 1;
            if (!vazio && ++profundidade > ProfundidadeMaxima)
                return TExcesso{false, linhaElemento, nomeDe(nome)};
            aoElemento(nome, inicioTag);
            if (vazio && !aoFechar(profundidade, qMin(i, n)))
                return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string_view vista(QByteArrayView utf8) { return std::string_view(utf8.data(), size_t(utf8.size())); }

} // namespace

namespace {
const auto semElemento = [](auto, qsizetype) {};
const auto semFim = [](int, qsizetype) { return true; };
} // namespace

std::optional<TExcesso> ProcurarExcesso(QStringView texto)
{
    return procurarExcesso(std::u16string_view(texto.utf16(), size_t(texto.size())), semElemento, semFim);
}

std::optional<TExcesso> ProcurarExcesso(QByteArrayView utf8)
{
    return procurarExcesso(vista(utf8), semElemento, semFim);
}

std::optional<TExcesso> ProcurarExcesso(QByteArrayView utf8,
                                        const std::function<void(QByteArrayView nome, qsizetype inicio)> &aoElemento)
{
    return procurarExcesso(
        vista(utf8),
        [&](std::string_view nome, qsizetype inicio) {
            aoElemento(QByteArrayView(nome.data(), qsizetype(nome.size())), inicio);
        },
        semFim);
}

qsizetype FimDoPrimeiroFilho(QByteArrayView utf8, const QString &arquivo)
{
    qsizetype fim = utf8.size();
    bool raizAberta = false;
    const std::optional<TExcesso> excesso = procurarExcesso(
        vista(utf8),
        [&](std::string_view, qsizetype) { raizAberta = true; },
        [&](int profundidade, qsizetype depois) {
            // Back at the root's level: its first child (or the root itself) has ended.
            if (raizAberta && profundidade <= 1) {
                fim = depois;
                return false;
            }
            return true;
        });
    if (excesso)
        throw EKVError(MensagemExcesso(*excesso, arquivo));
    return fim;
}

QString MensagemExcesso(const TExcesso &excesso, const QString &arquivo)
{
    if (excesso.Atributos)
        return QStringLiteral("O arquivo XML \"%1\" tem, na linha %2, o elemento \"%3\" com mais de %4 atributos, "
                              "e não foi lido.")
            .arg(arquivo)
            .arg(excesso.Linha)
            .arg(excesso.Elemento)
            .arg(MaximoAtributos);
    return QStringLiteral("O arquivo XML \"%1\" tem, na linha %2, o elemento \"%3\" aninhado em mais de %4 níveis, "
                          "e não foi lido.")
        .arg(arquivo)
        .arg(excesso.Linha)
        .arg(excesso.Elemento)
        .arg(ProfundidadeMaxima);
}

void ConferirLimites(QStringView texto, const QString &arquivo)
{
    if (const std::optional<TExcesso> excesso = ProcurarExcesso(texto))
        throw EKVError(MensagemExcesso(*excesso, arquivo));
}

void ConferirLimites(QByteArrayView utf8, const QString &arquivo)
{
    if (const std::optional<TExcesso> excesso = ProcurarExcesso(utf8))
        throw EKVError(MensagemExcesso(*excesso, arquivo));
}

TTextoCompartilhado::TTextoCompartilhado(const QString &arquivo)
    : m_caminho(caminhoAbsoluto(arquivo)), m_anterior(compartilhadoAtual)
{
    compartilhadoAtual = this;
}

TTextoCompartilhado::~TTextoCompartilhado() { compartilhadoAtual = m_anterior; }

TTextoCompartilhado *TTextoCompartilhado::Procurar(const QString &arquivo)
{
    if (!compartilhadoAtual)
        return nullptr;
    const QString caminho = caminhoAbsoluto(arquivo);
    for (TTextoCompartilhado *c = compartilhadoAtual; c; c = c->m_anterior)
        if (c->m_caminho == caminho)
            return c;
    return nullptr;
}

QByteArray LerUtf8(const QString &arquivo)
{
    TTextoCompartilhado *compartilhado = TTextoCompartilhado::Procurar(arquivo);
    if (!compartilhado)
        return lerUtf8DoDisco(arquivo);
    if (!compartilhado->m_lido) {
        compartilhado->m_utf8 = lerUtf8DoDisco(arquivo);
        compartilhado->m_lido = true;
    }
    return compartilhado->m_utf8;
}

QByteArray LerUtf8Conferido(const QString &arquivo)
{
    const QByteArray utf8 = LerUtf8(arquivo);
    TTextoCompartilhado *compartilhado = TTextoCompartilhado::Procurar(arquivo);
    if (!compartilhado || !compartilhado->m_limitesConferidos) {
        ConferirLimites(utf8, arquivo);
        if (compartilhado)
            compartilhado->m_limitesConferidos = true;
    }
    return utf8;
}

QString LerTexto(const QString &arquivo) { return QString::fromUtf8(LerUtf8Conferido(arquivo)); }

QByteArray LerCabecaUtf8(const QString &arquivo, qsizetype maximo)
{
    if (TTextoCompartilhado *compartilhado = TTextoCompartilhado::Procurar(arquivo);
        compartilhado && compartilhado->m_lido) {
        QByteArray cabeca = compartilhado->m_utf8.left(maximo);
        qsizetype valido = cabeca.size();
        utf8Valido(cabeca, true, &valido);
        cabeca.truncate(valido);
        return cabeca;
    }
    QFile file(arquivo);
    abrirArquivo(file, arquivo);
    const QByteArray bytes = file.read(maximo);
    if (bytes.size() < maximo && file.atEnd())
        return DecodificarUtf8(bytes, arquivo);
    switch (codificacao(bytes, arquivo)) {
    case TCodificacao::Utf16LE:
    case TCodificacao::Utf16BE: {
        // A character cut at the end of the head is left out.
        QByteArray par = bytes;
        par.truncate(par.size() & ~qsizetype(1));
        QString texto = Decodificar(par, arquivo);
        if (!texto.isEmpty() && texto.back().isHighSurrogate())
            texto.chop(1);
        return texto.toUtf8();
    }
    case TCodificacao::Windows1252:
        return windows1252Utf8(bytes);
    case TCodificacao::Utf8Bom:
    case TCodificacao::Utf8OuWindows1252:
        break;
    }
    const QByteArray resto = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    qsizetype valido = 0;
    if (utf8Valido(resto, true, &valido))
        return resto.left(valido);
    // The head shows bytes that are not UTF-8: the whole file is read as Windows-1252
    // then, unless it carries the UTF-8 mark.
    return bytes.startsWith("\xEF\xBB\xBF") ? decodificarCom(QStringDecoder::Utf8, resto).toUtf8()
                                            : windows1252Utf8(bytes);
}

void Preparar(QXmlStreamReader &leitor, const QString &texto)
{
    leitor.setNamespaceProcessing(false);
    leitor.setEntityExpansionLimit(1024);
    // A text reader ignores the declared encoding: the text is already decoded.
    leitor.addData(texto);
}

void PrepararUtf8(QXmlStreamReader &leitor, const QByteArray &utf8)
{
    // An empty text locks the reader to UTF-8; the bytes follow.
    Preparar(leitor, QString());
    leitor.addData(utf8);
}

QXmlStreamReader::TokenType Proximo(QXmlStreamReader &leitor, const QString &arquivo, bool fimAceito)
{
    return Classificar(leitor, leitor.readNext(), arquivo, fimAceito);
}

QXmlStreamReader::TokenType
Classificar(QXmlStreamReader &leitor, QXmlStreamReader::TokenType token, const QString &arquivo, bool fimAceito)
{
    if (token == QXmlStreamReader::Invalid && fimAceito &&
        leitor.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QXmlStreamReader::EndDocument;
    if (token == QXmlStreamReader::DTD)
        throw EKVError(QStringLiteral("O arquivo XML \"%1\" traz uma declaração de tipo de documento (DOCTYPE), "
                                      "que os arquivos do DIOPS não usam, e não foi lido.")
                           .arg(arquivo));
    if (token == QXmlStreamReader::EntityReference)
        throw EKVError(QStringLiteral("O arquivo XML \"%1\" usa a entidade \"%2\", que não é aceita, e não foi lido.")
                           .arg(arquivo, leitor.name().toString()));
    if (token == QXmlStreamReader::Invalid)
        throw EKVError(QStringLiteral("Erro ao ler o arquivo XML \"%1\": %2 (linha %3, coluna %4).")
                           .arg(arquivo, leitor.errorString())
                           .arg(leitor.lineNumber())
                           .arg(leitor.columnNumber()));
    return token;
}

} // namespace KVXMLSource
