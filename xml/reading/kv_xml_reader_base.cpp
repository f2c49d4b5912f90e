/*
 * Opens a filed XML for a reader and walks its sections, handing each child to the action
 * registered for its name. After carregar succeeds there is either a document or, for another kind
 * of file, its head with a refusal message; arquivoAberto turns every state but the first into an
 * error before a section is read. Section searches and name tests put m_prefixo before the name,
 * so it must be set before them; carregar leaves it as it was.
 */
#include "xml/reading/kv_xml_reader_base.h"

#include "framework/system/kv_exception.h"
#include "xml/reading/kv_xml_source.h"

#include <QXmlStreamReader>

void TKVXMLReaderBase::carregar(const QString &NomeArquivo,
                                const std::function<QString(const TKVXMLNode &cabeca)> &recusar)
{
    m_nomeArquivo = NomeArquivo;
    // Cleared before anything can raise, so a failed opening does not leave the previous file's
    // content readable under the new name.
    m_docXml.reset();
    m_cabeca.reset();
    m_recusa.clear();
    // A file of another kind is not read past its head: what it shows there refuses it.
    m_cabeca = cabecaDeOutroTipo(NomeArquivo, m_raiz);
    if (m_cabeca) {
        m_recusa = recusar(*m_cabeca);
        return;
    }
    m_docXml = TKVXMLDocumento::Abrir(NomeArquivo);
}

QString TKVXMLReaderBase::mensagemDe(const std::function<void()> &f, const QString &semErro)
{
    // Only EKVError becomes a message; other exceptions pass through to the caller.
    try {
        f();
    } catch (const EKVError &e) {
        return e.message();
    }
    return semErro;
}

std::unique_ptr<TKVXMLNode> TKVXMLReaderBase::cabecaDeOutroTipo(const QString &NomeArquivo, const QString &raiz)
{
    // The root's start tag is all that is looked at first, with the limits and the
    // safety rules of every reading; the root's first child only for a file of
    // another kind.
    const QByteArray cabeca = KVXMLSource::LerCabecaUtf8(NomeArquivo);
    const QByteArray inicio = cabeca.left(KVXMLSource::FimDoPrimeiroFilho(cabeca, NomeArquivo));
    QXmlStreamReader leitor;
    KVXMLSource::PrepararUtf8(leitor, inicio);
    while (!leitor.atEnd()) {
        if (KVXMLSource::Proximo(leitor, NomeArquivo, true) != QXmlStreamReader::StartElement)
            continue;
        const QStringView nome = leitor.qualifiedName();
        const qsizetype doisPontos = nome.indexOf(QLatin1Char(':'));
        // Without a colon indexOf gives -1 and the slice starts at 0, the whole name; for
        // "ab:raiz" it gives 2 and the slice starts at 3, "raiz".
        if (nome.sliced(doisPontos + 1).compare(raiz, Qt::CaseInsensitive) == 0)
            return nullptr;
        return KVXMLNode::CarregarCabeca(inicio, NomeArquivo);
    }
    // No element: the loading says so.
    return nullptr;
}

void TKVXMLReaderBase::arquivoAberto() const
{
    // Tested first because m_docXml is null in this case too, and the general message would hide
    // the refusal.
    if (m_cabeca)
        throw EKVError(m_recusa);
    if (!m_docXml)
        throw EKVError(QStringLiteral("Erro. O arquivo não está aberto"));
}

TKVXMLReaderBase::TSecao TKVXMLReaderBase::secao(const QString &nome) const
{
    arquivoAberto();
    return m_docXml->Procurar(m_prefixo + nome);
}

std::unique_ptr<TKVXMLNode> TKVXMLReaderBase::elemento(TSecao s) const
{
    arquivoAberto();
    return m_docXml->Carregar(s);
}

std::unique_ptr<TKVXMLNode> TKVXMLReaderBase::cabecalho(TSecao s) const
{
    arquivoAberto();
    return m_docXml->Cabecalho(s);
}

void TKVXMLReaderBase::cadaFilhoDe(TSecao s, const TAcaoFilho &acao) const
{
    arquivoAberto();
    m_docXml->CadaFilho(s, acao);
}

void TKVXMLReaderBase::porNome(const TKVXMLNode &filho, std::initializer_list<TPorNome> entradas) const
{
    for (const TPorNome &entrada : entradas) {
        // The first matching entry ends the search, so a second entry with the same name would not
        // run.
        if (e(filho, entrada.Nome)) {
            entrada.Acao(filho);
            return;
        }
    }
}

void TKVXMLReaderBase::cadaFilhoPorNome(const TKVXMLNode *pai, std::initializer_list<TPorNome> entradas) const
{
    if (!pai)
        return;
    for (const auto &filho : pai->Filhos())
        porNome(*filho, entradas);
}

void TKVXMLReaderBase::cadaFilhoPorNome(TSecao pai, std::initializer_list<TPorNome> entradas) const
{
    // The child may be gone once its action returns, so an action must copy what it needs rather
    // than keep the node's address.
    cadaFilhoDe(pai, [&](const TKVXMLNode &filho) { porNome(filho, entradas); });
}
