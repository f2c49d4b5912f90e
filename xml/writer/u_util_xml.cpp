/*
 * Builds an XML document element by element, in one of two forms behind the same calls. The tree
 * form keeps the nodes and serialises them on request. The streaming form holds back just the
 * newest element, because its attributes, its text and the choice between "/>" and ">" are open
 * until a later call settles them; written text gathers in m_pedaco, is encoded into m_pedacos and
 * is shown to m_aoPedaco. Leaf values are checked and limited before they enter either form or the
 * hash. When streaming, Fim must come before the bytes are taken, or the end of the document is
 * missing.
 */
#include "xml/writer/u_util_xml.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_system_strings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Plain forms of the characters Windows-1252 keeps in 0x80-0x9F.
QString plainForm(char32_t c)
{
    switch (c) {
    case 0x20AC:
        return u"EUR"_s; // €
    case 0x201A:
        return u","_s; // ‚
    case 0x0192:
        return u"f"_s; // ƒ
    case 0x201E:
        return u"\""_s; // „
    case 0x2026:
        return u"..."_s; // …
    case 0x2020:
        return u"+"_s; // †
    case 0x2021:
        return u"+"_s; // ‡
    case 0x02C6:
        return u"^"_s; // ˆ
    case 0x2030:
        return u"%o"_s; // ‰
    case 0x0160:
        return u"S"_s; // Š
    case 0x2039:
        return u"<"_s; // ‹
    case 0x0152:
        return u"OE"_s; // Œ
    case 0x017D:
        return u"Z"_s; // Ž
    case 0x2018:
        return u"'"_s; // ‘
    case 0x2019:
        return u"'"_s; // ’
    case 0x201C:
        return u"\""_s; // “
    case 0x201D:
        return u"\""_s; // ”
    case 0x2022:
        return u"-"_s; // •
    case 0x2013:
        return u"-"_s; // –
    case 0x2014:
        return u"-"_s; // —
    case 0x02DC:
        return u"~"_s; // ˜
    case 0x2122:
        return u"TM"_s; // ™
    case 0x0161:
        return u"s"_s; // š
    case 0x203A:
        return u">"_s; // ›
    case 0x0153:
        return u"oe"_s; // œ
    case 0x017E:
        return u"z"_s; // ž
    case 0x0178:
        return u"Y"_s; // Ÿ
    default:
        return QString();
    }
}

// Characters Windows-1252 and ISO-8859-1 write as the same byte and XML 1.0 accepts.
bool declarable(char32_t c)
{
    // 0x80 to 0x9F is left out because the two encodings differ there. Surrogate halves lie above
    // 0xFF, so a text holding one fails this test as well.
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c <= 0x7F) || (c >= 0xA0 && c <= 0xFF);
}

QString hexMd5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// An optional sign, digits and at most one point, with a digit somewhere.
const QRegularExpression &numberPattern()
{
    static const QRegularExpression pattern(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"_s);
    return pattern;
}

// The pattern's test for plain ASCII text, which nearly every value is; anything else
// goes to the pattern.
bool isNumber(const QString &value)
{
    const char16_t *c = reinterpret_cast<const char16_t *>(value.utf16());
    const char16_t *end = c + value.size();
    // The pattern's "$" also matches before a last line feed.
    if (std::any_of(c, end, [](char16_t x) { return x > 0x7F; }) || value.endsWith(u'\n'))
        return numberPattern().match(value).hasMatch();
    if (c != end && (*c == u'+' || *c == u'-'))
        ++c;
    // Moves c past a run of digits and returns its length, so that two calls read the parts on
    // either side of the point.
    const auto digits = [&] {
        const char16_t *start = c;
        while (c != end && *c >= u'0' && *c <= u'9')
            ++c;
        return c - start;
    };
    const auto whole = digits();
    bool point = false;
    if (c != end && *c == u'.') {
        point = true;
        ++c;
    }
    const auto decimals = point ? digits() : 0;
    // "12." has two whole digits and passes, "." has none on either side and fails, and "1.2.3"
    // stops at the second point, short of the end.
    return c == end && (whole > 0 || decimals > 0);
}

QString numberText(const QString &value)
{
    if (value.isEmpty())
        return u"0.0"_s;
    if (!isNumber(value))
        throw EGenerica(u"O valor \"%1\" não é um número válido, verifique na planilha."_s.arg(value));
    const qsizetype point = value.indexOf(u'.');
    if (point < 0)
        return value + u".0"_s;
    // Keeps the point and at most two places: "12.349" gives "12.34". "12.50" then loses its zero
    // and ends as "12.5", "12.00" loses just one and ends as "12.0", and "12.0" is cut to "12."
    // and gets the zero back.
    QString text = value.left(point + 3);
    if (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text += u'0';
    return text;
}

} // namespace

// The cursor is taken from m_document, which must therefore stay declared before m_currentNode:
// members are initialised in the order of their declaration.
TXMLGenerator::TXMLGenerator(const QString &ARoot, const QString &docType, const QString &Schema)
    : m_document(ARoot), m_currentNode(m_document.DocumentElement()), m_docType(docType), m_schema(Schema)
{
}

std::unique_ptr<TXMLGenerator>
TXMLGenerator::Fluxo(const QString &ARoot, const QString &Abertura, TFiltroValor filtro, bool Resumo)
{
    std::unique_ptr<TXMLGenerator> xml(new TXMLGenerator(ARoot, QString(), QString()));
    xml->m_fluxo = true;
    xml->m_resumo = Resumo;
    xml->m_filtro = std::move(filtro);
    // Below the piece size Abertura just waits in m_pedaco, so a reader set with AoPedaco
    // afterwards still receives it. It goes through neither the filter nor the escaping.
    xml->escrever(Abertura);
    return xml;
}

// The size is tested after a whole text was appended, so a piece can be longer than the limit but
// does not end inside a tag.
void TXMLGenerator::escrever(const QString &texto)
{
    m_pedaco += texto;
    // Pieces of this size keep the text in memory small and the encoding calls few.
    if (m_pedaco.size() >= 65536)
        encodarPedaco();
}

// Moves m_pedaco into m_pedacos. An element still waiting in m_pendente is not in the buffer, so
// Despejar does not send it either.
void TXMLGenerator::encodarPedaco()
{
    // A piece of plain ASCII, which nearly every one is, has the same bytes in Latin-1.
    const auto *c = reinterpret_cast<const char16_t *>(m_pedaco.utf16());
    if (std::all_of(c, c + m_pedaco.size(), [](char16_t x) { return x < 0x80; })) {
        if (!m_pedaco.isEmpty())
            acrescentarPedaco(m_pedaco.toLatin1());
        // The room stays for the next piece.
        m_pedaco.resize(0);
        return;
    }
    // Leaf values were made declarable earlier, but attributes, values changed by the filter and
    // the opening and closing texts were not; this is where they are tested.
    if (!KVAnsi::CanEncode(m_pedaco))
        throw EGenerica(u"O texto do XML tem caracteres que a página de código Windows-1252 não representa."_s);
    if (!m_pedaco.isEmpty())
        acrescentarPedaco(KVAnsi::Encode(m_pedaco));
    m_pedaco.clear();
}

void TXMLGenerator::acrescentarPedaco(QByteArray pedaco)
{
    // The piece is stored before the reader is called and stays stored, so TakePedacos and Bytes
    // still deliver what the reader has seen.
    m_pedacos.append(std::move(pedaco));
    if (m_aoPedaco)
        m_aoPedaco(m_pedacos.back());
}

void TXMLGenerator::escreverPendente(bool fechando)
{
    if (!m_pendente)
        return;
    TXMLElement *e = m_pendente;
    // Cleared before the filter runs: if the filter raises, the next call does not try this
    // element again.
    m_pendente = nullptr;
    const auto filtrado = [&](const QString &valor) { return m_filtro ? m_filtro(e->NodeName(), valor) : valor; };
    // The text is filtered before the attributes: the order in which a refused value is found.
    const QString texto = filtrado(e->Text());
    m_pedaco += QLatin1Char('<');
    m_pedaco += e->NodeName();
    for (const auto &attribute : e->Attributes()) {
        m_pedaco += QLatin1Char(' ');
        m_pedaco += attribute.first;
        m_pedaco += QLatin1String("=\"");
        m_pedaco += TXMLEscape::Attribute(filtrado(attribute.second));
        m_pedaco += QLatin1Char('"');
    }
    // A leaf is written whole, end tag included, since nothing goes below it. Another element gets
    // just its start tag here and its end tag from fecharAte, unless it closes empty as "<x/>".
    if (e == m_folha.get()) {
        if (texto.isEmpty()) {
            m_pedaco += QLatin1String("/>");
        } else {
            m_pedaco += QLatin1Char('>');
            m_pedaco += TXMLEscape::Text(texto);
            m_pedaco += QLatin1String("</");
            m_pedaco += e->NodeName();
            m_pedaco += QLatin1Char('>');
        }
    } else {
        m_pedaco += fechando ? QLatin1String("/>") : QLatin1String(">");
    }
    // Adds no text: it runs the size test now that the whole tag is in the buffer.
    escrever(QString());
}

void TXMLGenerator::fecharAte(std::size_t profundidade)
{
    // A waiting leaf lies inside the innermost open element, so it must go out before that
    // element's end tag.
    if (m_pendente && m_pendente == m_folha.get())
        escreverPendente(false);
    while (m_abertos.size() > profundidade) {
        // An element still waiting when it is closed had nothing added below it, so one empty tag
        // stands for both its start and its end.
        if (m_pendente == m_abertos.back().get())
            escreverPendente(true);
        else
            escrever(QLatin1String("</") + m_abertos.back()->NodeName() + QLatin1Char('>'));
        // Kept for AddNode to use again instead of allocating; a pointer handed out for this
        // element may later stand for another one.
        m_fechados.push_back(std::move(m_abertos.back()));
        m_abertos.pop_back();
    }
    m_currentNode = m_abertos.empty() ? Root() : m_abertos.back().get();
}

void TXMLGenerator::Fim(const QString &Fecho)
{
    if (!m_fluxo)
        throw EGenerica(u"O documento XML não está sendo escrito em fluxo."_s);
    if (m_fim)
        return;
    fecharAte(0);
    // When no element was ever added, the root's end tag is left out and Fecho follows Abertura
    // directly.
    if (m_raizComConteudo)
        escrever(QLatin1String("</") + RootName() + QLatin1Char('>'));
    escrever(Fecho);
    // Sends the last, short piece, which would otherwise stay in m_pedaco and be missing from the
    // bytes.
    encodarPedaco();
    m_fim = true;
}

TXMLElement *TXMLGenerator::AddNode(const QString &NodeName, bool AddingText, const QString &NodeRootName)
{
    if (m_fluxo) {
        if (m_fim)
            throw EGenerica(
                u"O documento XML já foi fechado; o elemento \"%1\" não pode ser incluído."_s.arg(NodeName));
        if (!NodeRootName.isEmpty())
            throw EGenerica(u"O elemento \"%1\" não pode ser procurado: o documento XML é escrito em sequência."_s.arg(
                NodeRootName));
        // A new element settles the one before it: a leaf is written complete, and an opened
        // element gets ">" because it now has content.
        escreverPendente(false);
        m_raizComConteudo = true;
        if (AddingText) {
            // One leaf is written before the next is added: its element serves them all.
            if (m_folha)
                m_folha->Reuse(NodeName);
            else
                m_folha = std::make_unique<TXMLElement>(NodeName);
            // It waits so that text and attributes can still be set. Once a later AddNode,
            // LevelUpNode or Fim has written it, changes to it have no effect.
            m_pendente = m_folha.get();
        } else {
            if (m_fechados.empty()) {
                m_abertos.push_back(std::make_unique<TXMLElement>(NodeName));
            } else {
                m_abertos.push_back(std::move(m_fechados.back()));
                m_fechados.pop_back();
                m_abertos.back()->Reuse(NodeName);
            }
            m_pendente = m_abertos.back().get();
            m_currentNode = m_pendente;
        }
        return m_pendente;
    }
    TXMLElement *parent = m_currentNode;
    if (!NodeRootName.isEmpty()) {
        parent = FindNode(NodeRootName);
        if (!parent)
            throw EGenerica(u"O elemento \"%1\" não foi encontrado no documento XML."_s.arg(NodeRootName));
    }
    TXMLElement *node = parent->AppendChild(std::make_unique<TXMLElement>(NodeName));
    if (!AddingText)
        m_currentNode = node;
    return node;
}

TXMLElement *TXMLGenerator::addLeaf(const QString &NodeName, const QString &text, const QString &NodeRootName)
{
    TXMLElement *leaf = AddNode(NodeName, true, NodeRootName);
    leaf->SetText(text);
    if (m_fluxo) {
        // Hashed before m_filtro sees the text, so what the filter changes on writing does not
        // alter the hash. Feeding value by value gives the same digest as the joined text of the
        // tree form: "12.5" then "7.0" hashes as "12.57.0".
        if (m_resumo)
            m_hash.addData(KVAnsi::Encode(text));
    } else
        m_conteudoHash += text;
    return leaf;
}

void TXMLGenerator::AddText(const QString &NodeName, const QString &AText, const QString &NodeRootName)
{
    // Replacement comes before the length limit because it can lengthen the text: "…" becomes
    // three characters and "€" becomes "EUR". In the other order a value could end up over the
    // schema's maximum.
    const QString value = m_parser.ExecuteParse(NodeName, TextoDeclaravel(NodeName, KVString::Trim(AText)));
    addLeaf(NodeName, value, NodeRootName);
}

void TXMLGenerator::AddNumber(const QString &NodeName, const QString &AText, const QString &NodeRootName)
{
    // The limit sees the text as given, so a ".0" that numberText adds later is not counted. No
    // character needs replacing, as numberText refuses anything but a number.
    const QString value = m_parser.ExecuteParse(NodeName, KVString::Trim(AText));
    addLeaf(NodeName, numberText(value), NodeRootName);
}

void TXMLGenerator::AddAttributes(TXMLElement *NodeBase, const QString &name, const QString &Value)
{
    // Once another element was added, this one's start tag is already in the buffer and the
    // attribute would be lost.
    if (m_fluxo && NodeBase != m_pendente)
        throw EGenerica(u"O atributo \"%1\" só pode ser dado ao elemento recém-incluído: o documento XML é escrito em "
                        u"sequência."_s.arg(name));
    NodeBase->SetAttribute(name, Value);
}

void TXMLGenerator::LevelUpNode(const QString &NodeName)
{
    if (m_fluxo) {
        // Searches from the innermost element outwards, and fecharAte(i) keeps the match open:
        // with a, b and c open, "b" is found at i = 2, so c alone is closed.
        for (std::size_t i = m_abertos.size(); i > 0; --i)
            if (m_abertos[i - 1]->NodeName() == NodeName) {
                fecharAte(i);
                return;
            }
        // The root is not in m_abertos, so it is tested apart; depth 0 closes everything below it.
        if (RootName() == NodeName) {
            fecharAte(0);
            return;
        }
        throw EGenerica(u"O elemento \"%1\" não envolve o elemento atual \"%2\" do documento XML."_s.arg(
            NodeName, m_currentNode->NodeName()));
    }
    for (TXMLElement *node = m_currentNode; node; node = node->ParentNode()) {
        if (node->NodeName() == NodeName) {
            m_currentNode = node;
            return;
        }
    }
    throw EGenerica(u"O elemento \"%1\" não envolve o elemento atual \"%2\" do documento XML."_s.arg(
        NodeName, m_currentNode->NodeName()));
}

TXMLElement *TXMLGenerator::FindNode(const QString &NodeName) const
{
    TXMLElement *node = Root();
    for (const QString &step : NodeName.split(u'/')) {
        // Takes the first child of each name and never turns back: with two "a" elements, "a/b"
        // fails when "b" lies only in the second. When streaming, AddNode attaches nothing to the
        // root, so there is nothing to find.
        node = node->FirstChild(step);
        if (!node)
            return nullptr;
    }
    return node;
}

QString TXMLGenerator::CriaHashXML() const
{
    // Every value was made declarable before it entered, so the bytes are exact.
    if (m_fluxo)
        return m_resumo ? QString::fromLatin1(m_hash.result().toHex()) : QString();
    return hexMd5(KVAnsi::Encode(m_conteudoHash));
}

QString TXMLGenerator::CriaHashXML(const QString &Value)
{
    if (!KVAnsi::CanEncode(Value))
        throw EGenerica(u"O texto a resumir tem caracteres que a página de código Windows-1252 não representa."_s);
    return hexMd5(KVAnsi::Encode(Value));
}

QString TXMLGenerator::XMLSemTagRaiz() const
{
    const QString xml = XML();
    // "<a><b/></a>" gives "<b/></a>": the root's end tag stays, to match the start tag in the
    // header placed before it.
    return xml.mid(xml.indexOf(u'>') + 1);
}

QString TXMLGenerator::Declaracao() { return u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_s; }

void TXMLGenerator::SaveToFile(const QString &FileName) const
{
    const QString crlf = u"\r\n"_s;
    QString text = Declaracao() + crlf + m_docType + crlf;
    if (KVString::Trim(m_schema).isEmpty())
        text += XML() + crlf;
    else
        text += m_schema + crlf + XMLSemTagRaiz() + crlf;
    GravarArquivo(FileName, text);
}

void TXMLGenerator::GravarArquivo(const QString &FileName, const QString &Texto)
{
    GravarArquivo(FileName, Texto, {}, QString());
}

void TXMLGenerator::GravarArquivo(const QString &FileName,
                                  const QString &Inicio,
                                  const QList<QByteArray> &pedacos,
                                  const QString &Fim)
{
    const QString arquivo = QDir::toNativeSeparators(QFileInfo(FileName).absoluteFilePath());
    // Tested before the file is touched, so a text that cannot be encoded leaves an existing file
    // as it was.
    if (!KVAnsi::CanEncode(Inicio) || !KVAnsi::CanEncode(Fim))
        throw EKVError(u"O arquivo XML não foi gravado: o texto tem caracteres que a página de código Windows-1252 "
                       u"não representa.\n\nArquivo: %1"_s.arg(arquivo));
    QList<QByteArray> todos;
    todos.reserve(pedacos.size() + 2);
    todos << KVAnsi::Encode(Inicio) << pedacos;
    if (!Fim.isEmpty())
        todos << KVAnsi::Encode(Fim);
    GravarArquivo(FileName, todos);
}

void TXMLGenerator::GravarArquivo(const QString &FileName, const QList<QByteArray> &pedacos)
{
    const QString arquivo = QDir::toNativeSeparators(QFileInfo(FileName).absoluteFilePath());
    // QSaveFile writes to a temporary file that takes the real name at commit, so a failure on the
    // way keeps the earlier file.
    QSaveFile out(FileName);
    bool ok = out.open(QIODevice::WriteOnly);
    // Set before the first byte: the file holds the password digest.
    ok = ok && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QByteArray &bytes : pedacos)
        ok = ok && out.write(bytes) == bytes.size();
    if (!ok) {
        // Read before cancelWriting, so that cancelling cannot replace the cause the message
        // shows.
        const QString causa = out.errorString();
        out.cancelWriting();
        throw EKVError(u"Não foi possível gravar o arquivo XML.\n\nArquivo: %1\n%2"_s.arg(arquivo, causa));
    }
    if (!out.commit())
        throw EKVError(u"Não foi possível gravar o arquivo XML.\n\nArquivo: %1\n%2"_s.arg(arquivo, out.errorString()));
}

QString TXMLGenerator::TextoDeclaravel(const QString &NodeName, const QString &Value)
{
    // Nearly every value is declarable already and comes back as it is.
    if (std::all_of(Value.begin(), Value.end(), [](QChar c) { return declarable(c.unicode()); }))
        return Value;
    QString result;
    result.reserve(Value.size());
    // By code point, so that a character beyond the 16-bit range is named whole; a text
    // without one has a code point in each of its 16-bit units already.
    const bool surrogates = std::any_of(Value.begin(), Value.end(), [](QChar c) { return c.isSurrogate(); });
    const QList<uint> pontos = surrogates ? Value.toUcs4() : QList<uint>();
    const qsizetype total = surrogates ? pontos.size() : Value.size();
    for (qsizetype i = 0; i < total; ++i) {
        const char32_t c = surrogates ? char32_t(pontos.at(i)) : char32_t(Value.at(i).unicode());
        if (declarable(c)) {
            result += QChar(char16_t(c));
            continue;
        }
        const QString plain = plainForm(c);
        if (plain.isEmpty()) {
            const QString elemento = TXSDParseManager::NomeElemento(NodeName);
            const QString caractere = QString::fromUcs4(&c, 1);
            // All four texts go in with one arg call, so a "%1" inside the value stays as text.
            // The code is padded to four digits: 0x3A9 shows as U+03A9.
            throw ECaractereNaoPermitido(
                elemento,
                u"O campo \"%1\" tem o caractere \"%2\" (U+%3), que o arquivo XML não pode levar. "
                u"Corrija o valor \"%4\" e gere o arquivo novamente."_s.arg(
                    elemento, caractere, QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'), Value));
        }
        result += plain;
    }
    return result;
}
