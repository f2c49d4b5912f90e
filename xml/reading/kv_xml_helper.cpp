/*
 * Answers single questions about an XML file, builds single elements of a document being written,
 * and maps node texts onto object properties. The reading methods each start a new scan, so every
 * call loads the file again, but parsing stops as soon as the answer is known. The writing methods
 * append one child to the given node and leave out empty values unless GerarVazio is set.
 * SetValueObj goes the other way, searching an object and the objects nested in it for the
 * property that takes the text.
 */
#include "xml/reading/kv_xml_helper.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "xml/reading/kv_xml_node.h"
#include "xml/reading/kv_xml_properties.h"
#include "xml/reading/kv_xml_source.h"
#include "xml/writer/xml_document.h"

#include <QCryptographicHash>
#include <QXmlStreamReader>
#include <vector>

namespace {

// Callers pass the qualified name, so the prefix takes part in the comparison: a tag "valor" does
// not match an element "x:valor", while "VALOR" does.
bool mesmoNome(QStringView nome, const QString &tag)
{
    return nome.trimmed().compare(QStringView(tag).trimmed(), Qt::CaseInsensitive) == 0;
}

// One scan of a file: the reader over its decoded text, given to the reader a piece
// at a time, so that a scan that stops at the head of a large file costs no more
// than the head.
struct TVarredura {
    explicit TVarredura(const QString &arquivo) : Arquivo(arquivo), Texto(KVXMLSource::LerUtf8Conferido(arquivo))
    {
        // The reader is prepared with no bytes first, then given the first piece; later pieces
        // follow only when Proximo runs out of input.
        KVXMLSource::PrepararUtf8(Leitor, QByteArray());
        Acrescentar();
    }
    // A file that ends early (none of its elements, or cut after the head the scan
    // looks at) ends the scan; any other fault raises.
    QXmlStreamReader::TokenType Proximo(bool fimAceito = true)
    {
        // Running out of bytes is reported as a premature end even when only the current piece is
        // used up. While Posicao is short of the text's size, the next piece is added and the same
        // token is tried again. A text of 150000 bytes goes in as pieces ending at 65536, 131072
        // and 150000; a premature end after that is the file's own and goes to Classificar.
        for (;;) {
            const QXmlStreamReader::TokenType token = Leitor.readNext();
            if (token == QXmlStreamReader::Invalid && Leitor.error() == QXmlStreamReader::PrematureEndOfDocumentError &&
                Posicao < Texto.size()) {
                Acrescentar();
                continue;
            }
            return KVXMLSource::Classificar(Leitor, token, Arquivo, fimAceito);
        }
    }
    QString Arquivo;
    QByteArray Texto;
    qsizetype Posicao = 0;
    QXmlStreamReader Leitor;

private:
    void Acrescentar()
    {
        // The reader decodes the UTF-8 bytes itself and keeps a character cut between
        // two pieces for the next one.
        constexpr qsizetype pedaco = 64 * 1024;
        const qsizetype fim = qMin(Texto.size(), Posicao + pedaco);
        Leitor.addData(Texto.mid(Posicao, fim - Posicao));
        Posicao = fim;
    }
};

} // namespace

// Looks at the first start tag only and keeps the colon, so "x:raiz" gives "x:" ready to be put
// before a name. The result is empty for a root without prefix or a file without elements.
QString TKVXMLHelper::GetPrefix(const QString &Filename)
{
    TVarredura v(Filename);
    while (!v.Leitor.atEnd()) {
        if (v.Proximo() == QXmlStreamReader::StartElement) {
            const QString nome = v.Leitor.qualifiedName().toString();
            const qsizetype doisPontos = nome.indexOf(QLatin1Char(':'));
            return doisPontos >= 0 ? nome.left(doisPontos + 1) : QString();
        }
    }
    return QString();
}

// Count limits the start tags compared, at whatever depth and with the root as the first. With
// Count 3, a tag that first stands as the fourth element is not found, and with Count 0 nothing is
// read past the first piece.
bool TKVXMLHelper::TagExists(const QString &Filename, const QString &Tag, int Count)
{
    TVarredura v(Filename);
    int vistos = 0;
    while (!v.Leitor.atEnd() && vistos < Count) {
        if (v.Proximo() != QXmlStreamReader::StartElement)
            continue;
        ++vistos;
        if (mesmoNome(v.Leitor.qualifiedName(), Tag))
            return true;
    }
    return false;
}

// Returns the first run of text directly after a matching start tag. An end tag clears dentro, so
// a matching element without text is passed over and a later one may still answer, and text
// standing after a child's end tag is not taken.
QString TKVXMLHelper::GetTagValue(const QString &Filename, const QString &Tag, int Count)
{
    TVarredura v(Filename);
    int vistos = 0;
    bool dentro = false;
    bool procurado = false;
    // The reader may give one text in pieces where the file is handed over in pieces.
    QString texto;
    bool lendoTexto = false;
    while (!v.Leitor.atEnd()) {
        const QXmlStreamReader::TokenType token = v.Proximo();
        // The text is complete only when another kind of token arrives; returning at the first
        // Characters token could cut a value that crosses two pieces.
        if (lendoTexto && token != QXmlStreamReader::Characters)
            return texto;
        switch (token) {
        case QXmlStreamReader::StartElement:
            // Past the limit no element is compared any more; the one open may still
            // give its text.
            if (vistos >= Count)
                return QString();
            ++vistos;
            dentro = true;
            procurado = mesmoNome(v.Leitor.qualifiedName(), Tag);
            break;
        case QXmlStreamReader::EndElement:
            dentro = false;
            break;
        case QXmlStreamReader::Characters:
            if (dentro && procurado) {
                texto += v.Leitor.text();
                lendoTexto = true;
            }
            break;
        default:
            break;
        }
    }
    return texto;
}

// Builds the tree of the first matching element only. Elements before it are skipped, and once it
// is open everything below it is kept, whatever its name.
std::unique_ptr<TKVXMLNode> TKVXMLHelper::GetElement(const QString &Filename, const QString &Tag)
{
    TVarredura v(Filename);
    std::unique_ptr<TKVXMLNode> raiz;
    std::vector<TKVXMLNode *> abertos;
    while (!v.Leitor.atEnd()) {
        // An element cut before its end tag is a fault, not an answer.
        const QXmlStreamReader::TokenType token = v.Proximo(abertos.empty());
        if (token == QXmlStreamReader::StartElement) {
            const QString nome = v.Leitor.qualifiedName().toString();
            if (!raiz && !mesmoNome(nome, Tag))
                continue;
            auto no = std::make_unique<TKVXMLNode>(nome);
            for (const QXmlStreamAttribute &a : v.Leitor.attributes())
                no->DefinirAtributo(a.qualifiedName().toString(), a.value().toString());
            // The raw pointer is taken before ownership moves to the root or to the parent; the
            // nodes stay on the heap, so the pointers in abertos remain good.
            TKVXMLNode *atual = no.get();
            if (!raiz)
                raiz = std::move(no);
            else
                abertos.back()->AcrescentarFilho(std::move(no));
            abertos.push_back(atual);
        } else if (token == QXmlStreamReader::EndElement && raiz) {
            abertos.pop_back();
            // The match itself has closed: the rest of the file is not parsed, so a fault further
            // on goes unnoticed here.
            if (abertos.empty())
                return raiz;
        } else if (token == QXmlStreamReader::Characters && !abertos.empty()) {
            abertos.back()->AcrescentarTexto(v.Leitor.text());
        }
    }
    // Reached when no element matched, with raiz still null.
    return raiz;
}

// The digest is taken over the ANSI bytes, not UTF-8, so accented letters depend on that encoding.
// The result is 32 upper-case hexadecimal digits.
QString TKVXMLHelper::CalculateHash(const QString &Content)
{
    return QString::fromLatin1(QCryptographicHash::hash(KVAnsi::Encode(Content), QCryptographicHash::Md5).toHex())
        .toUpper();
}

namespace {

void acrescentar(TXMLElement *node, const QString &nome, const QString &texto)
{
    auto filho = std::make_unique<TXMLElement>(nome);
    filho->SetText(texto);
    node->AppendChild(std::move(filho));
}

} // namespace

void TKVXMLHelper::GerarNode(TXMLElement *node, const QString &NodeName, const QString &Value, bool GerarVazio)
{
    const QString valor = Value.trimmed();
    if (!valor.isEmpty() || GerarVazio)
        acrescentar(node, NodeName, valor);
}

void TKVXMLHelper::GerarNode(TXMLElement *node, const QString &NodeName, int Value, bool GerarVazio)
{
    if (Value != 0 || GerarVazio)
        acrescentar(node, NodeName, QString::number(Value));
}

// Cuts to two decimals without rounding and drops them when both are zero: 12.3456 gives "12.34",
// 12.5 gives "12.50" and 12 gives "12". Only an exact zero gives "0.00"; a small amount such as
// -0.004 is cut to "-0", which is written as "0".
QString TKVXMLHelper::TextoMontante(const TKVCurrency &Value)
{
    if (Value == TKVCurrency())
        return QStringLiteral("0.00");
    const QString texto = Value.ToDecimalText(4);
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    const QString inteiro = texto.left(ponto);
    const QString decimais = texto.mid(ponto + 1, 2);
    if (decimais == u"00")
        return inteiro == u"-0" ? QStringLiteral("0") : inteiro;
    return inteiro + QLatin1Char('.') + decimais;
}

void TKVXMLHelper::GerarNode(TXMLElement *node, const QString &NodeName, const TKVCurrency &Value, bool GerarVazio)
{
    // The test is on the full value, before the cut: 0.004 is not zero, so its element is written,
    // with the text "0".
    if (Value != TKVCurrency() || GerarVazio)
        acrescentar(node, NodeName, TextoMontante(Value));
}

void TKVXMLHelper::GerarNodeDate(TXMLElement *node, const QString &NodeName, TDateTime Value, bool GerarVazio)
{
    if (!KVDate::Empty(Value) || GerarVazio)
        acrescentar(node, NodeName, KVDate::ToXMLDate(Value));
}

namespace {

enum class TResultado { Definido, Seguir, Parar };

// Searches depth first in the order of Propriedades, entering a nested object where it stands, so
// a match inside it wins over a property listed after it. Seguir means keep looking; the other two
// results end the whole search.
TResultado definirEm(TKVPublicado &obj, const QString &nome, const QString &valor)
{
    for (TKVPropriedade &p : obj.Propriedades()) {
        if (auto *filho = std::get_if<TKVPublicado *>(&p.Valor)) {
            if (*filho) {
                const TResultado r = definirEm(**filho, nome, valor);
                if (r != TResultado::Seguir)
                    return r;
            }
            continue;
        }
        // Only the property's name is lowered here, so nome has to arrive in lower case to match.
        if (p.Nome.trimmed().toLower() != nome)
            continue;
        const TResultado r = std::visit(
            [&](auto &&alvo) {
                using T = std::decay_t<decltype(alvo)>;
                if constexpr (std::is_same_v<T, QString *>) {
                    *alvo = valor;
                } else if constexpr (std::is_same_v<T, int *>) {
                    *alvo = KVString::ToInteger(valor);
                } else if constexpr (std::is_same_v<T, TKVMontante>) {
                    *alvo.Valor = KVString::ToAmount(KVString::CorrigirDecimal(valor));
                } else if constexpr (std::is_same_v<T, TKVDouble>) {
                    *alvo.Valor = KVString::ToFloat(KVString::CorrigirDecimal(valor));
                } else if constexpr (std::is_same_v<T, TKVData>) {
                    // An empty text leaves the date as it was and lets the search go on to a later
                    // property of the same name.
                    if (valor.isEmpty())
                        return TResultado::Seguir;
                    *alvo.Valor = KVString::ToDate(valor);
                } else if constexpr (std::is_same_v<T, bool *>) {
                    *alvo = KVString::ToBoolean(valor);
                } else {
                    // A matching property of another type ends the search with nothing set, and
                    // SetValueObj then returns false.
                    return TResultado::Parar;
                }
                return TResultado::Definido;
            },
            p.Valor);
        if (r != TResultado::Seguir)
            return r;
    }
    return TResultado::Seguir;
}

} // namespace

// Compares the name after the first colon, so "x:valor" is looked up as "valor". A conversion that
// raises EKVError gives false with the property unchanged, since the value is converted before it
// is assigned; other exceptions reach the caller.
bool TKVXMLHelper::SetValueObj(TKVPublicado *Obj, const QString &NodeName, const QString &NodeValueStr)
{
    if (!Obj)
        return false;
    const qsizetype doisPontos = NodeName.indexOf(QLatin1Char(':'));
    const QString nome = doisPontos >= 0 ? NodeName.mid(doisPontos + 1) : NodeName;
    try {
        return definirEm(*Obj, nome, NodeValueStr.trimmed()) == TResultado::Definido;
    } catch (const EKVError &) {
        return false;
    }
}
