/*
 * Turns the token stream of KVXMLSource into a tree in one pass, keeping the open elements on a
 * stack whose last entry receives text and children. The root is allocated on its own and owns the
 * arena where NovoFilho places the nodes below it, so none of them may be used once the root is
 * gone. During loading the first element of each name enters the root's index, and Procurar on the
 * root answers from it instead of walking. Whole-file and head loadings share this pass and differ
 * in the text given and in whether it may end early.
 */
#include "xml/reading/kv_xml_node.h"

#include "framework/system/kv_exception.h"
#include "xml/reading/kv_xml_source.h"

#include <QXmlStreamReader>
#include <new>
#include <unordered_map>

void TKVXMLNodeDestruidor::operator()(TKVXMLNode *no) const
{
    // An arena node still needs its destructor, because its strings, attributes and child vector
    // hold memory outside the arena; delete would hand the heap an address it never gave out.
    if (NaArena)
        no->~TKVXMLNode();
    else
        delete no;
}

TKVXMLNode::~TKVXMLNode()
{
    // The children before the arena that holds them.
    m_filhos.clear();
}

TKVXMLNode *TKVXMLNode::AcrescentarFilho(std::unique_ptr<TKVXMLNode> filho)
{
    // The child keeps its own arena pointer and no index learns of it: an indexed root finds it
    // only after IndexarPrimeiro.
    m_filhos.push_back(TKVXMLNodePtr(filho.release(), TKVXMLNodeDestruidor{false}));
    return m_filhos.back().get();
}

TKVXMLNode *TKVXMLNode::NovoFilho(const QString &nome)
{
    // Only a node without an arena creates one; children inherit the pointer below, so a whole
    // document draws from the root's buffer.
    if (!m_arena) {
        m_arenaPropria = std::make_unique<std::pmr::monotonic_buffer_resource>(64 * 1024);
        m_arena = m_arenaPropria.get();
    }
    void *memoria = m_arena->allocate(sizeof(TKVXMLNode), alignof(TKVXMLNode));
    auto *filho = new (memoria) TKVXMLNode(nome);
    filho->m_arena = m_arena;
    m_filhos.push_back(TKVXMLNodePtr(filho, TKVXMLNodeDestruidor{true}));
    return filho;
}

QString TKVXMLNode::Atributo(const QString &nome) const
{
    for (const auto &[n, v] : m_atributos)
        if (n == nome)
            return v;
    return QString();
}

bool TKVXMLNode::TemAtributo(const QString &nome) const
{
    for (const auto &a : m_atributos)
        if (a.first == nome)
            return true;
    return false;
}

void TKVXMLNode::IndexarPrimeiro(const QString &nomeDobrado, const TKVXMLNode *no)
{
    if (!m_indice)
        m_indice = std::make_unique<QHash<QString, const TKVXMLNode *>>();
    if (!m_indice->contains(nomeDobrado))
        m_indice->insert(nomeDobrado, no);
}

const TKVXMLNode *TKVXMLNode::Procurar(const QString &nome) const
{
    // A miss in the index is final, with no walk as a fallback. The folding here must stay the
    // same as in Obter, or names would stop matching.
    if (m_indice)
        return m_indice->value(nome.toCaseFolded(), nullptr);
    if (m_nome.compare(nome, Qt::CaseInsensitive) == 0)
        return this;
    for (const auto &filho : m_filhos)
        if (const TKVXMLNode *achado = filho->Procurar(nome))
            return achado;
    return nullptr;
}

namespace KVXMLNode {

namespace {

// One shared copy of each element name of a document (a large file repeats a few
// names millions of times) with its case-folded form for the index.
class TNomesDoDocumento {
public:
    struct TNome {
        QString Nome;
        QString Dobrado;
        bool Indexado = false;
    };
    TNome &Obter(QStringView nome)
    {
        // Different names with equal hashes share a bucket, so the text itself decides. The
        // reference returned holds only until the next Obter, whose push_back may move the
        // bucket's entries.
        std::vector<TNome> &balde = m_baldes[qHash(nome)];
        for (TNome &n : balde)
            if (n.Nome == nome)
                return n;
        balde.push_back(TNome{nome.toString(), nome.toString().toCaseFolded()});
        return balde.back();
    }

private:
    std::unordered_map<size_t, std::vector<TNome>> m_baldes;
};

// The tree of the text; with cabeca, the text is the head of the file and may end
// anywhere: what it holds is kept.
std::unique_ptr<TKVXMLNode> carregarTexto(const QByteArray &utf8, const QString &arquivo, bool cabeca)
{
    QXmlStreamReader leitor;
    KVXMLSource::PrepararUtf8(leitor, utf8);
    std::unique_ptr<TKVXMLNode> raiz;
    std::vector<TKVXMLNode *> abertos;
    TNomesDoDocumento nomes;
    while (!leitor.atEnd()) {
        switch (KVXMLSource::Proximo(leitor, arquivo, cabeca)) {
        case QXmlStreamReader::StartElement: {
            TNomesDoDocumento::TNome &nome = nomes.Obter(leitor.qualifiedName());
            TKVXMLNode *atual = nullptr;
            if (abertos.empty()) {
                raiz = std::make_unique<TKVXMLNode>(nome.Nome);
                atual = raiz.get();
            } else {
                atual = abertos.back()->NovoFilho(nome.Nome);
            }
            for (const QXmlStreamAttribute &a : leitor.attributes())
                atual->DefinirAtributo(a.qualifiedName().toString(), a.value().toString());
            abertos.push_back(atual);
            // Elements after the root's end are a malformed document; the reader
            // raises on the next token.
            if (!nome.Indexado) {
                // Names differing in case are separate entries with one folded form: after "Item",
                // an "item" also arrives here once, and the index keeps the "Item" node.
                raiz->IndexarPrimeiro(nome.Dobrado, atual);
                nome.Indexado = true;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            abertos.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Pieces around a child are joined: in "x<b/>y" the parent's text becomes "xy".
            if (!abertos.empty())
                abertos.back()->AcrescentarTexto(leitor.text());
            break;
        default:
            break;
        }
    }
    if (!raiz)
        throw EKVError(QStringLiteral("O arquivo XML \"%1\" não tem nenhum elemento.").arg(arquivo));
    return raiz;
}

} // namespace

std::unique_ptr<TKVXMLNode> Carregar(const QString &arquivo)
{
    return carregarTexto(KVXMLSource::LerUtf8Conferido(arquivo), arquivo, false);
}

std::unique_ptr<TKVXMLNode> CarregarCabeca(const QString &arquivo, qsizetype maximo)
{
    return CarregarCabeca(KVXMLSource::LerCabecaUtf8(arquivo, maximo), arquivo);
}

std::unique_ptr<TKVXMLNode> CarregarCabeca(const QByteArray &utf8, const QString &arquivo)
{
    // The cut leaves the root without its end tag, hence the head mode.
    return carregarTexto(utf8.left(KVXMLSource::FimDoPrimeiroFilho(utf8, arquivo)), arquivo, true);
}

} // namespace KVXMLNode
