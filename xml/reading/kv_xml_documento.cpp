#include "xml/reading/kv_xml_documento.h"

#include "framework/system/kv_exception.h"
#include "xml/reading/kv_xml_source.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <exception>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// The text goes to the parser in pieces of this size: it never holds a copy of it.
constexpr qsizetype kPedaco = 64 * 1024;

void semMensagem(void *, const char *, ...) {}

// One parse of the text from a position with libxml2's event parser in its first
// form, which gives the names as written (prefix included) and does no namespace
// processing, like the stream reader the readers used; it decodes references and
// normalises line ends and attribute values as every XML parser must. Exceptions of
// the callbacks are kept and raised again once libxml2 has returned.
class TPasseXml {
public:
    using TAoIniciar = std::function<void(const QString &nome, const xmlChar **atributos)>;

    TPasseXml() : m_sax{}
    {
        m_sax.initialized = 1;
        m_sax.warning = &semMensagem;
        m_sax.error = &semMensagem;
        m_sax.fatalError = &semMensagem;
        m_sax.internalSubset = &TPasseXml::aoDoctype;
    }
    TPasseXml(const TPasseXml &) = delete;
    TPasseXml &operator=(const TPasseXml &) = delete;

    void ComEventos()
    {
        m_sax.startElement = &TPasseXml::aoIniciar;
        m_sax.endElement = &TPasseXml::aoTerminar;
        m_sax.characters = &TPasseXml::aoTexto;
        m_sax.ignorableWhitespace = &TPasseXml::aoTexto;
        m_sax.cdataBlock = &TPasseXml::aoTexto;
    }

    // Parses the text from inicio until its end or Parar(); true when libxml2 found the
    // text well formed (the part read, when stopped) and no document type declaration.
    bool Executar(const QByteArray &texto, qsizetype inicio)
    {
        xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&m_sax, this, nullptr, 0, nullptr);
        if (!ctxt)
            throw std::bad_alloc();
        m_ctxt = ctxt;
        xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_IGNORE_ENC);
        // No DTD is read (a declaration of one stops the parse): the only entities are
        // XML's own, whose characters attribute values take.
        ctxt->replaceEntities = 1;
        ctxt->loadsubset = 0;
        ctxt->validate = 0;
        xmlSwitchEncoding(ctxt, XML_CHAR_ENCODING_UTF8);
        bool ok = true;
        for (qsizetype i = inicio; i < texto.size() && !m_parado; i += kPedaco) {
            const qsizetype n = qMin(kPedaco, texto.size() - i);
            if (xmlParseChunk(ctxt, texto.constData() + i, int(n), 0) != 0 && !m_parado)
                ok = false;
            if (!ok)
                break;
        }
        if (ok && !m_parado && xmlParseChunk(ctxt, nullptr, 0, 1) != 0)
            ok = false;
        ok = ok && !m_doctype && (m_parado || ctxt->wellFormed);
        m_ctxt = nullptr;
        if (ctxt->myDoc)
            xmlFreeDoc(ctxt->myDoc);
        xmlFreeParserCtxt(ctxt);
        if (m_falha)
            std::rethrow_exception(m_falha);
        return ok;
    }

    // The byte of the text where the parse stands, counted from where it began; -1
    // outside a parse.
    qsizetype PosicaoAtual() const { return m_ctxt ? qsizetype(xmlByteConsumed(m_ctxt)) : -1; }

    // Ends the parse at the current event.
    void Parar()
    {
        m_parado = true;
        if (m_ctxt)
            xmlStopParser(m_ctxt);
    }

    TAoIniciar AoIniciar;
    std::function<void()> AoTerminar;
    // Character data as UTF-8, for the callee to decode only what it keeps.
    std::function<void(QByteArrayView)> AoTexto;

private:
    static TPasseXml &de(void *ctx) { return *static_cast<TPasseXml *>(ctx); }
    template <class F>
    static void protegido(void *ctx, F &&f)
    {
        TPasseXml &p = de(ctx);
        if (p.m_parado)
            return;
        try {
            f(p);
        } catch (...) {
            p.m_falha = std::current_exception();
            p.Parar();
        }
    }
    static void aoDoctype(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *)
    {
        de(ctx).m_doctype = true;
        de(ctx).Parar();
    }
    static void aoIniciar(void *ctx, const xmlChar *nome, const xmlChar **atributos)
    {
        protegido(ctx, [&](TPasseXml &p) {
            if (p.AoIniciar)
                p.AoIniciar(p.nome(nome), atributos);
        });
    }
    static void aoTerminar(void *ctx, const xmlChar *)
    {
        protegido(ctx, [&](TPasseXml &p) {
            if (p.AoTerminar)
                p.AoTerminar();
        });
    }
    static void aoTexto(void *ctx, const xmlChar *texto, int n)
    {
        protegido(ctx, [&](TPasseXml &p) {
            if (p.AoTexto)
                p.AoTexto(QByteArrayView(reinterpret_cast<const char *>(texto), n));
        });
    }
    // libxml2 keeps one copy of each name of a parse: its names are converted once.
    const QString &nome(const xmlChar *nome)
    {
        auto it = m_nomes.constFind(nome);
        if (it == m_nomes.constEnd())
            it = m_nomes.insert(nome, QString::fromUtf8(reinterpret_cast<const char *>(nome)));
        return it.value();
    }

    xmlSAXHandler m_sax;
    xmlParserCtxtPtr m_ctxt = nullptr;
    bool m_parado = false;
    bool m_doctype = false;
    std::exception_ptr m_falha;
    QHash<const xmlChar *, QString> m_nomes;
};

void definirAtributos(TKVXMLNode &no, const xmlChar **atributos)
{
    for (const xmlChar **a = atributos; a && a[0]; a += 2)
        no.DefinirAtributo(QString::fromUtf8(reinterpret_cast<const char *>(a[0])),
                           QString::fromUtf8(reinterpret_cast<const char *>(a[1] ? a[1] : BAD_CAST "")));
}

// The document read as the stream reader reads it, for the message of a document
// libxml2 did not take: the reader raises what the readers always raised.
void conferirComoOLeitor(const QByteArray &utf8, const QString &arquivo)
{
    QXmlStreamReader leitor;
    KVXMLSource::PrepararUtf8(leitor, utf8);
    while (!leitor.atEnd())
        KVXMLSource::Proximo(leitor, arquivo);
}

} // namespace

std::unique_ptr<TKVXMLDocumento> TKVXMLDocumento::Abrir(const QString &arquivo)
{
    std::unique_ptr<TKVXMLDocumento> doc(new TKVXMLDocumento);
    doc->m_arquivo = arquivo;
    doc->m_utf8 = KVXMLSource::LerUtf8(arquivo);
    // The limits, and the first element of each name, in one look at every byte. A
    // filing repeats a few names a million times: each is looked up by its bytes, which
    // stay in the document's text.
    std::unordered_set<std::string_view> vistos;
    qsizetype raiz = -1;
    const auto excesso = KVXMLSource::ProcurarExcesso(doc->m_utf8, [&](QByteArrayView nome, qsizetype inicio) {
        if (raiz < 0)
            raiz = inicio;
        if (!vistos.emplace(nome.data(), size_t(nome.size())).second)
            return;
        const QString dobrado = QString::fromUtf8(nome).toCaseFolded();
        if (!doc->m_primeiro.contains(dobrado))
            doc->m_primeiro.insert(dobrado, inicio);
    });
    if (excesso)
        throw EKVError(KVXMLSource::MensagemExcesso(*excesso, arquivo));
    TPasseXml validacao;
    if (!validacao.Executar(doc->m_utf8, 0)) {
        // The stream reader names the fault; a document it takes is read as it is.
        conferirComoOLeitor(doc->m_utf8, arquivo);
    }
    if (raiz < 0)
        throw EKVError(QStringLiteral("O arquivo XML \"%1\" não tem nenhum elemento.").arg(arquivo));
    doc->m_raiz = doc->Cabecalho(TElemento(raiz))->Nome();
    return doc;
}

TKVXMLDocumento::TElemento TKVXMLDocumento::Procurar(const QString &nome) const
{
    const auto it = m_primeiro.constFind(nome.toCaseFolded());
    return it == m_primeiro.constEnd() ? TElemento() : TElemento(it.value());
}

std::unique_ptr<TKVXMLNode> TKVXMLDocumento::Carregar(TElemento elemento) const
{
    return elemento ? ler(elemento, TModo::Inteiro, nullptr) : nullptr;
}

std::unique_ptr<TKVXMLNode> TKVXMLDocumento::Cabecalho(TElemento elemento) const
{
    return elemento ? ler(elemento, TModo::Cabecalho, nullptr) : nullptr;
}

void TKVXMLDocumento::CadaFilho(TElemento elemento, const std::function<void(const TKVXMLNode &)> &acao) const
{
    if (elemento)
        ler(elemento, TModo::Filhos, &acao);
}

std::unique_ptr<TKVXMLNode>
TKVXMLDocumento::ler(TElemento elemento, TModo modo, const std::function<void(const TKVXMLNode &)> *acao) const
{
    TPasseXml passe;
    passe.ComEventos();
    // The parse starts at the element: positions in the text are counted from there.
    const auto posicao = [&] {
        const qsizetype n = passe.PosicaoAtual();
        return n >= 0 ? elemento.m_inicio + n : qsizetype(-1);
    };
    std::unique_ptr<TKVXMLNode> raiz;
    // The child being read, in the walk of the children.
    std::unique_ptr<TKVXMLNode> filho;
    std::vector<TKVXMLNode *> abertos;
    passe.AoIniciar = [&](const QString &nome, const xmlChar **atributos) {
        if (!raiz) {
            raiz = std::make_unique<TKVXMLNode>(nome);
            raiz->DefinirPosicao(posicao());
            definirAtributos(*raiz, atributos);
            abertos.push_back(raiz.get());
            if (modo == TModo::Cabecalho)
                passe.Parar();
            return;
        }
        TKVXMLNode *novo = nullptr;
        if (modo == TModo::Filhos && abertos.size() == 1) {
            filho = std::make_unique<TKVXMLNode>(nome);
            novo = filho.get();
        } else {
            novo = abertos.back()->AcrescentarFilho(std::make_unique<TKVXMLNode>(nome));
        }
        novo->DefinirPosicao(posicao());
        definirAtributos(*novo, atributos);
        abertos.push_back(novo);
    };
    passe.AoTerminar = [&] {
        abertos.pop_back();
        if (abertos.empty()) {
            passe.Parar();
        } else if (modo == TModo::Filhos && abertos.size() == 1 && filho) {
            (*acao)(*filho);
            filho.reset();
        }
    };
    passe.AoTexto = [&](QByteArrayView texto) {
        // The element's own text is not kept while its children go one at a time.
        if (!abertos.empty() && !(modo == TModo::Filhos && abertos.size() == 1))
            abertos.back()->AcrescentarTexto(QString::fromUtf8(texto));
    };
    // The document was taken whole when it was opened; a part of it reads as well.
    if (!passe.Executar(m_utf8, elemento.m_inicio) && !raiz)
        throw EKVError(QStringLiteral("Erro ao ler o arquivo XML \"%1\".").arg(m_arquivo));
    return raiz;
}

int TKVXMLDocumento::Linha(qsizetype posicao) const
{
    if (posicao < 0)
        return 0;
    posicao = std::min(posicao, m_utf8.size());
    const char *texto = m_utf8.constData();
    const auto quebras = [&](qsizetype de, qsizetype ate) {
        qsizetype n = 0;
        for (const char *c = texto + de, *fim = texto + ate;
             (c = static_cast<const char *>(std::memchr(c, '\n', size_t(fim - c)))) != nullptr;
             ++c)
            ++n;
        return n;
    };
    if (posicao >= m_fronteira) {
        // New ground: counted once, the start of each block passed noted on the way.
        qsizetype de = m_fronteira;
        qsizetype antes = m_quebrasNaFronteira;
        for (qsizetype bloco = qsizetype(m_quebrasAntesDoBloco.size()) * kBlocoLinhas; bloco <= posicao;
             bloco += kBlocoLinhas) {
            antes += quebras(de, bloco);
            m_quebrasAntesDoBloco.push_back(antes);
            de = bloco;
        }
        antes += quebras(de, posicao);
        m_fronteira = posicao;
        m_quebrasNaFronteira = antes;
        m_ultimaPosicao = posicao;
        m_quebrasNaUltima = antes;
        return int(antes + 1);
    }
    // Behind the ground counted: from the start of its block, or from the position asked
    // last when that stands between.
    const qsizetype bloco = posicao / kBlocoLinhas;
    qsizetype de = bloco * kBlocoLinhas;
    qsizetype antes = m_quebrasAntesDoBloco[size_t(bloco)];
    if (m_ultimaPosicao >= de && m_ultimaPosicao <= posicao) {
        de = m_ultimaPosicao;
        antes = m_quebrasNaUltima;
    }
    antes += quebras(de, posicao);
    m_ultimaPosicao = posicao;
    m_quebrasNaUltima = antes;
    return int(antes + 1);
}
