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

QString LerTexto(const QString &arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo, file.errorString()));
    if (file.size() > TamanhoMaximo)
        throw EKVError(QStringLiteral("O arquivo XML \"%1\" tem %2 bytes, acima do limite de %3 bytes, e não foi lido.")
                           .arg(arquivo)
                           .arg(file.size())
                           .arg(TamanhoMaximo));
    // Read no further than the limit, in case the file grows while it is read.
    const QByteArray bytes = file.read(TamanhoMaximo + 1);
    if (bytes.size() > TamanhoMaximo)
        throw EKVError(QStringLiteral("O arquivo XML \"%1\" passa do limite de %2 bytes e não foi lido.")
                           .arg(arquivo)
                           .arg(TamanhoMaximo));
    return Decodificar(bytes, arquivo);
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
    const QXmlStreamReader::TokenType token = leitor.readNext();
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
