#include "xml/schema/validacao_estrutura_xml.h"

#include "framework/files/kv_reference_folder.h"

#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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
// the order they were given. The queue shares the pieces with the writer (nothing is
// copied); past a finding that ends the check, or a failure, what comes is dropped.
class TValidacaoEstruturaXML::TVerificacao {
public:
    TVerificacao(TKVXMLValid &valid, const QString &esquema, const QString &ns, const QByteArray &cabeca)
    {
        m_fila.push_back(cabeca);
        m_bytes = cabeca.size();
        // Started last, once everything it reads is in place.
        m_thread = std::thread([this, &valid, esquema, ns] { executar(valid, esquema, ns); });
    }
    // Without Concluir (the writing failed or was given up): the check is left where it is.
    ~TVerificacao() { encerrar(true); }
    TVerificacao(const TVerificacao &) = delete;
    TVerificacao &operator=(const TVerificacao &) = delete;

    void Acrescentar(const QByteArray &pedaco)
    {
        {
            std::unique_lock lock(m_mutex);
            m_espaco.wait(lock, [&] { return m_encerrada || m_bytes < kFilaMaxima; });
            if (m_encerrada)
                return;
            m_fila.push_back(pedaco);
            m_bytes += pedaco.size();
        }
        m_pedacos.notify_one();
    }

    // After the last piece: the check's answer once its thread has ended; raises what it raised.
    bool Concluir()
    {
        encerrar(false);
        if (m_falha)
            std::rethrow_exception(m_falha);
        return m_resultado;
    }

private:
    void encerrar(bool interromper)
    {
        {
            std::lock_guard lock(m_mutex);
            m_fim = true;
            m_interromper = m_interromper || interromper;
        }
        m_pedacos.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

    void executar(TKVXMLValid &valid, const QString &esquema, const QString &ns)
    {
        try {
            TKVXMLValid::TFluxo fluxo(valid, esquema, ns, false);
            for (;;) {
                std::deque<QByteArray> lote;
                bool fim = false;
                {
                    std::unique_lock lock(m_mutex);
                    m_pedacos.wait(lock, [&] { return m_fim || m_interromper || !m_fila.empty(); });
                    if (m_interromper)
                        break;
                    lote.swap(m_fila);
                    m_bytes = 0;
                    fim = m_fim;
                }
                m_espaco.notify_one();
                for (const QByteArray &pedaco : lote)
                    fluxo.Acrescentar(pedaco);
                // The end is asked for only after the last piece: the queue held them all.
                if (fim) {
                    m_resultado = fluxo.Concluir();
                    break;
                }
            }
        } catch (...) {
            m_falha = std::current_exception();
        }
        {
            std::lock_guard lock(m_mutex);
            m_encerrada = true;
        }
        m_espaco.notify_one();
    }

    std::mutex m_mutex;
    // The check's side waits for pieces (or the end), the writer's for room.
    std::condition_variable m_pedacos;
    std::condition_variable m_espaco;
    std::deque<QByteArray> m_fila;
    qsizetype m_bytes = 0;
    bool m_fim = false;
    bool m_interromper = false;
    bool m_encerrada = false;
    // Set by the check's thread, read after it has been joined.
    bool m_resultado = false;
    std::exception_ptr m_falha;
    std::thread m_thread;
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
    m_verificacao = std::make_unique<TVerificacao>(m_valid, arquivo, ns, m_cabeca);
    m_cabeca.clear();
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
