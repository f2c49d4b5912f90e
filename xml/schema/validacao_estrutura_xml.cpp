#include "xml/schema/validacao_estrutura_xml.h"

#include "framework/files/kv_reference_folder.h"

#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// The head is looked at for the root up to this size; past it the check starts anyway.
constexpr qsizetype kCabecaMaxima = 1 << 20;
// The check takes the pieces in runs of this size.
constexpr qsizetype kLote = 1 << 20;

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

TValidacaoEstruturaXML::TValidacaoEstruturaXML(QString xsdDoTipo) : m_xsdDoTipo(std::move(xsdDoTipo)) {}

TValidacaoEstruturaXML::~TValidacaoEstruturaXML() = default;

QString TValidacaoEstruturaXML::SchemaDeclarado(const QString &conteudoXML, QString *ns)
{
    QXmlStreamReader reader(conteudoXML);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (!reader.isStartElement())
        return QString();
    const QString local = reader.attributes()
                              .value(u"http://www.w3.org/2001/XMLSchema-instance"_s, u"schemaLocation"_s)
                              .toString();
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
    m_fluxo = std::make_unique<TKVXMLValid::TFluxo>(m_valid, arquivo, ns, false);
    m_fluxo->Acrescentar(m_cabeca);
    m_cabeca.clear();
}

void TValidacaoEstruturaXML::Acrescentar(const QByteArray &pedaco)
{
    if (m_falha || m_semEsquema)
        return;
    try {
        if (m_comecado) {
            // The pieces wait (shared, not copied) until there is a run of them worth
            // checking at once: the check and the writing alternate less often.
            m_esperando.append(pedaco);
            m_tamanhoEsperando += pedaco.size();
            if (m_tamanhoEsperando >= kLote)
                alimentar();
            return;
        }
        m_cabeca += pedaco;
        if (m_cabeca.size() >= kCabecaMaxima || raizVisivel(m_cabeca))
            comecar();
    } catch (...) {
        m_falha = std::current_exception();
    }
}

void TValidacaoEstruturaXML::alimentar()
{
    for (const QByteArray &p : std::as_const(m_esperando))
        m_fluxo->Acrescentar(p);
    m_esperando.clear();
    m_tamanhoEsperando = 0;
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
    if (m_falha)
        std::rethrow_exception(m_falha);
    if (m_semEsquema)
        return TResultado::SemEsquema;
    alimentar();
    return m_fluxo->Concluir() ? TResultado::Valido : TResultado::Invalido;
}
