#include "xml/schema/validacao_estrutura_xml.h"

#include "framework/files/kv_reference_folder.h"
#include "xml/writer/etapa_paralela.h"

#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>

#include <deque>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The head is looked at for the root up to this size; past it the check starts anyway.
constexpr qsizetype kCabecaMaxima = 1 << 20;
// At most this many bytes wait for the check; the writer waits for room beyond them.
constexpr qsizetype kFilaMaxima = 4 << 20;

// The root's start tag is complete in the head (or the head can show no root).
bool raizVisivel(const QByteArray &cabeca)
{
    QXmlStreamReader leitor(cabeca);
    while (!leitor.atEnd()) {
        if (leitor.readNext() == QXmlStreamReader::StartElement)
            return true;
    }
    return leitor.error() != QXmlStreamReader::PrematureEndOfDocumentError;
}

} // namespace

// The check on a thread of its own: the schema compiled and the pieces read there, in
// the order they were given (shared with the writer, not copied).
class TValidacaoEstruturaXML::TVerificacao {
public:
    TVerificacao(TKVXMLValid &valid, QString esquema, QString ns, QByteArray cabeca)
        : m_valid(valid), m_esquema(std::move(esquema)), m_ns(std::move(ns)),
          m_etapa(
              kFilaMaxima,
              [this](std::deque<QByteArray> &lote) { ler(lote); },
              [this] { m_resultado = fluxo().Concluir(); })
    {
        // Handed over whole: the writer keeps no share of it.
        const qsizetype tamanho = cabeca.size();
        m_etapa.Acrescentar(std::move(cabeca), tamanho);
    }

    // Past a finding that ends the check, or a failure, what comes goes nowhere.
    void Acrescentar(const QByteArray &pedaco) { m_etapa.Acrescentar(pedaco, pedaco.size()); }
    // After the last piece: the check's answer once its thread has ended; raises what it raised.
    bool Concluir()
    {
        m_etapa.Concluir();
        return m_resultado;
    }

private:
    // Made with the first piece, on the check's thread.
    TKVXMLValid::TFluxo &fluxo()
    {
        if (!m_fluxo)
            m_fluxo = std::make_unique<TKVXMLValid::TFluxo>(m_valid, m_esquema, m_ns, false);
        return *m_fluxo;
    }
    void ler(const std::deque<QByteArray> &lote)
    {
        for (const QByteArray &pedaco : lote)
            fluxo().Acrescentar(pedaco);
    }

    TKVXMLValid &m_valid;
    const QString m_esquema;
    const QString m_ns;
    std::unique_ptr<TKVXMLValid::TFluxo> m_fluxo;
    // Set by the check's thread, read after it has ended.
    bool m_resultado = false;
    // Declared last: its thread is joined before anything above goes away.
    TEtapaParalela<QByteArray> m_etapa;
};

TValidacaoEstruturaXML::TValidacaoEstruturaXML(QString xsdDoTipo) : m_xsdDoTipo(std::move(xsdDoTipo)) {}

TValidacaoEstruturaXML::~TValidacaoEstruturaXML() = default;

QString TValidacaoEstruturaXML::SchemaDeclarado(const QString &conteudoXML, QString *ns)
{
    QXmlStreamReader reader(conteudoXML);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (!reader.isStartElement())
        return QString();
    const QString local =
        reader.attributes().value(u"http://www.w3.org/2001/XMLSchema-instance"_s, u"schemaLocation"_s).toString();
    const QStringList partes = local.simplified().split(u' ', Qt::SkipEmptyParts);
    if (partes.size() < 2)
        return QString();
    if (ns)
        *ns = reader.namespaceUri().toString();
    return QFileInfo(QUrl(partes.last()).path()).fileName();
}

void TValidacaoEstruturaXML::comecar()
{
    m_comecado = true;
    QString ns;
    // The head of a filing of these layouts is plain ASCII.
    m_esquema = SchemaDeclarado(QString::fromLatin1(m_cabeca), &ns);
    if (m_esquema.isEmpty())
        m_esquema = m_xsdDoTipo;
    const QString arquivo = KVReferenceFolder::FindFile(m_esquema, KVReferenceFolder::SchemaFolder());
    if (arquivo.isEmpty()) {
        m_semEsquema = true;
        m_cabeca.clear();
        return;
    }
    m_verificacao = std::make_unique<TVerificacao>(m_valid, arquivo, ns, std::exchange(m_cabeca, {}));
}

void TValidacaoEstruturaXML::Acrescentar(const QByteArray &pedaco)
{
    if (m_falha || m_semEsquema)
        return;
    try {
        if (m_comecado) {
            m_verificacao->Acrescentar(pedaco);
            return;
        }
        m_cabeca += pedaco;
        if (m_cabeca.size() >= kCabecaMaxima || raizVisivel(m_cabeca))
            comecar();
    } catch (...) {
        m_falha = std::current_exception();
    }
}

TValidacaoEstruturaXML::TResultado TValidacaoEstruturaXML::Concluir()
{
    if (!m_falha && !m_comecado) {
        try {
            comecar();
        } catch (...) {
            m_falha = std::current_exception();
        }
    }
    if (m_falha) {
        m_verificacao.reset();
        std::rethrow_exception(m_falha);
    }
    if (m_semEsquema)
        return TResultado::SemEsquema;
    const bool valido = m_verificacao->Concluir();
    return valido ? TResultado::Valido : TResultado::Invalido;
}
