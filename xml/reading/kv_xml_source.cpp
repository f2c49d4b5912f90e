#include "xml/reading/kv_xml_source.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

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

bool utf8Valido(const QByteArray &bytes, QString &texto)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    texto = decoder.decode(bytes);
    return !decoder.hasError();
}

QString decodificarCom(QStringDecoder::Encoding encoding, const QByteArray &bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

QString Decodificar(const QByteArray &bytes, const QString &arquivo)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodificarCom(QStringDecoder::Utf8, bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodificarCom(QStringDecoder::Utf16LE, bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodificarCom(QStringDecoder::Utf16BE, bytes.mid(2));

    const QString encoding = encodingDeclarado(bytes);
    // Latin-1 as declared by the program's own files holds Windows-1252 bytes; the
    // two agree outside 0x80-0x9F, where Latin-1 has only control characters.
    if (encoding == u"ISO-8859-1" || encoding == u"LATIN1" || encoding == u"ISO_8859-1"
        || encoding == u"WINDOWS-1252" || encoding == u"CP1252")
        return KVAnsi::Decode(bytes);
    if (encoding.isEmpty() || encoding == u"UTF-8" || encoding == u"UTF8" || encoding == u"US-ASCII"
        || encoding == u"ASCII") {
        QString texto;
        if (utf8Valido(bytes, texto))
            return texto;
        return KVAnsi::Decode(bytes);
    }
    throw EKVError(QStringLiteral("O arquivo XML \"%1\" declara a codificação \"%2\", que o programa não lê.")
                       .arg(arquivo, encoding));
}

namespace {

thread_local TTextoCompartilhado *compartilhadoAtual = nullptr;

QString caminhoAbsoluto(const QString &arquivo) { return QFileInfo(arquivo).absoluteFilePath(); }

QString lerDoDisco(const QString &arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo, file.errorString()));
    const qint64 tamanho = file.size();
    if (tamanho > TamanhoMaximo)
        throw EKVError(QStringLiteral("O arquivo XML \"%1\" tem %2 bytes, acima do limite de %3 bytes, e não foi lido.")
                           .arg(arquivo)
                           .arg(tamanho)
                           .arg(TamanhoMaximo));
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
    QString texto = Decodificar(bytes, arquivo);
    bytes = QByteArray();
    ConferirLimites(texto, arquivo);
    return texto;
}

bool nomeChar(QChar c)
{
    return !c.isSpace() && c != QLatin1Char('/') && c != QLatin1Char('>') && c != QLatin1Char('=');
}

} // namespace

// The scan reads the characters directly: it runs over every byte of a large file
// before the reader does, so it keeps to one look at each character.
std::optional<TExcesso> ProcurarExcesso(QStringView texto)
{
    const char16_t *t = texto.utf16();
    const qsizetype n = texto.size();
    qint64 linha = 1;
    int profundidade = 0;
    qsizetype i = 0;
    // Moves i to the first occurrence of the character fim, counting lines; to the end
    // if none.
    const auto avancarAteChar = [&](char16_t fim) {
        while (i < n && t[i] != fim) {
            if (t[i] == u'\n')
                ++linha;
            ++i;
        }
    };
    // The same, then past it.
    const auto pularAteChar = [&](char16_t fim) {
        avancarAteChar(fim);
        if (i < n)
            ++i;
    };
    // The same for a terminator of several characters (comments, sections,
    // instructions: rare in a filing).
    const auto pularAte = [&](QStringView fim) {
        const qsizetype achado = texto.indexOf(fim, i);
        const qsizetype ate = achado < 0 ? n : achado + fim.size();
        linha += texto.mid(i, ate - i).count(QLatin1Char('\n'));
        i = ate;
    };
    while (i < n) {
        avancarAteChar(u'<');
        if (i >= n)
            break;
        const char16_t seguinte = i + 1 < n ? t[i + 1] : u'\0';
        if (seguinte == u'!') {
            const QStringView resto = texto.sliced(i);
            if (resto.startsWith(u"<!--")) {
                i += 4;
                pularAte(u"-->");
            } else if (resto.startsWith(u"<![CDATA[")) {
                i += 9;
                pularAte(u"]]>");
            } else {
                return std::nullopt;
            }
        } else if (seguinte == u'?') {
            i += 2;
            pularAte(u"?>");
        } else if (seguinte == u'/') {
            i += 2;
            pularAteChar(u'>');
            --profundidade;
        } else {
            ++i;
            const qsizetype inicioNome = i;
            while (i < n && nomeChar(QChar(t[i])))
                ++i;
            const qsizetype fimNome = i;
            const qint64 linhaElemento = linha;
            int atributos = 0;
            bool vazio = false;
            while (i < n) {
                const char16_t c = t[i];
                if (c == u'>')
                    break;
                if (c == u'/' && i + 1 < n && t[i + 1] == u'>') {
                    vazio = true;
                    break;
                }
                if (c == u'"' || c == u'\'') {
                    ++i;
                    pularAteChar(c);
                    continue;
                }
                if (c == u'\n')
                    ++linha;
                else if (c == u'=' && ++atributos > MaximoAtributos)
                    return TExcesso{true, linhaElemento, texto.sliced(inicioNome, fimNome - inicioNome).toString()};
                ++i;
            }
            i += vazio ? 2 : 1;
            if (!vazio && ++profundidade > ProfundidadeMaxima)
                return TExcesso{false, linhaElemento, texto.sliced(inicioNome, fimNome - inicioNome).toString()};
        }
    }
    return std::nullopt;
}

void ConferirLimites(QStringView texto, const QString &arquivo)
{
    const std::optional<TExcesso> excesso = ProcurarExcesso(texto);
    if (!excesso)
        return;
    if (excesso->Atributos)
        throw EKVError(QStringLiteral("O arquivo XML \"%1\" tem, na linha %2, o elemento \"%3\" com mais de %4 atributos, "
                                      "e não foi lido.")
                           .arg(arquivo)
                           .arg(excesso->Linha)
                           .arg(excesso->Elemento)
                           .arg(MaximoAtributos));
    throw EKVError(QStringLiteral("O arquivo XML \"%1\" tem, na linha %2, o elemento \"%3\" aninhado em mais de %4 níveis, "
                                  "e não foi lido.")
                       .arg(arquivo)
                       .arg(excesso->Linha)
                       .arg(excesso->Elemento)
                       .arg(ProfundidadeMaxima));
}

TTextoCompartilhado::TTextoCompartilhado(const QString &arquivo)
    : m_caminho(caminhoAbsoluto(arquivo)), m_anterior(compartilhadoAtual)
{
    compartilhadoAtual = this;
}

TTextoCompartilhado::~TTextoCompartilhado() { compartilhadoAtual = m_anterior; }

QString LerTexto(const QString &arquivo)
{
    TTextoCompartilhado *compartilhado = nullptr;
    if (compartilhadoAtual) {
        const QString caminho = caminhoAbsoluto(arquivo);
        for (TTextoCompartilhado *c = compartilhadoAtual; c; c = c->m_anterior)
            if (c->m_caminho == caminho) {
                compartilhado = c;
                break;
            }
    }
    if (!compartilhado)
        return lerDoDisco(arquivo);
    if (!compartilhado->m_lido) {
        compartilhado->m_texto = lerDoDisco(arquivo);
        compartilhado->m_lido = true;
    }
    return compartilhado->m_texto;
}

void Preparar(QXmlStreamReader &leitor, const QString &texto)
{
    leitor.setNamespaceProcessing(false);
    leitor.setEntityExpansionLimit(1024);
    // A text reader ignores the declared encoding: the text is already decoded.
    leitor.addData(texto);
}

QXmlStreamReader::TokenType Proximo(QXmlStreamReader &leitor, const QString &arquivo, bool fimAceito)
{
    return Classificar(leitor, leitor.readNext(), arquivo, fimAceito);
}

QXmlStreamReader::TokenType Classificar(QXmlStreamReader &leitor, QXmlStreamReader::TokenType token, const QString &arquivo,
                                        bool fimAceito)
{
    if (token == QXmlStreamReader::Invalid && fimAceito && leitor.error() == QXmlStreamReader::PrematureEndOfDocumentError)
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
