#pragma once
// A loaded XML document as the readers of filed XML walk it: elements with their
// full names (prefix kept), attributes, and their own text kept as written (blanks
// included). Loaded through KVXMLSource, so the same safety rules hold.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

class TKVXMLNode;

// Frees a child: one made in its document's arena is only destroyed (the arena's
// memory goes with the root), one made on its own is deleted.
struct TKVXMLNodeDestruidor {
    bool NaArena = false;
    void operator()(TKVXMLNode *no) const;
};
using TKVXMLNodePtr = std::unique_ptr<TKVXMLNode, TKVXMLNodeDestruidor>;

class TKVXMLNode {
public:
    explicit TKVXMLNode(const QString &nome) : m_nome(nome) {}
    ~TKVXMLNode();
    TKVXMLNode(const TKVXMLNode &) = delete;
    TKVXMLNode &operator=(const TKVXMLNode &) = delete;

    const QString &Nome() const { return m_nome; }
    // Where the element's start tag ends in the text it was read from (a byte of its
    // UTF-8), for that document to name the line (TKVXMLDocumento::Linha); -1 when
    // the reading did not say. A position costs nothing to keep; a line is counted only
    // when a message needs it.
    qsizetype Posicao() const { return m_posicao; }
    void DefinirPosicao(qsizetype posicao) { m_posicao = posicao; }
    // The element's own character data, not that of its children.
    const QString &Texto() const { return m_texto; }
    void AcrescentarTexto(QStringView texto) { m_texto += texto; }
    // The same for a piece made for it: the first one (nearly always the only one) is
    // kept as it is, not copied.
    void AcrescentarTexto(QString &&texto)
    {
        if (m_texto.isNull())
            m_texto = std::move(texto);
        else
            m_texto += texto;
    }
    const std::vector<TKVXMLNodePtr> &Filhos() const { return m_filhos; }
    TKVXMLNode *AcrescentarFilho(std::unique_ptr<TKVXMLNode> filho);
    // A new last child named nome, made in the arena of this node's document (a large
    // file has millions of elements: one allocation each would cost more than the parse).
    TKVXMLNode *NovoFilho(const QString &nome);
    void DefinirAtributo(const QString &nome, const QString &valor) { m_atributos.append({nome, valor}); }
    // Null when the element has no such attribute (exact name).
    QString Atributo(const QString &nome) const;
    bool TemAtributo(const QString &nome) const;
    // Every attribute in the order of the start tag.
    const QList<QPair<QString, QString>> &Atributos() const { return m_atributos; }

    // The first element, this one included, in document order (each element before
    // its children) whose name equals nome without regard to case; nullptr if none.
    // A node that keeps an index (the root of a loaded file) answers from it.
    const TKVXMLNode *Procurar(const QString &nome) const;

    // The first element of each name below and including this one, filled by the
    // loading in document order so that a search does not walk the whole tree.
    void IndexarPrimeiro(const QString &nomeDobrado, const TKVXMLNode *no);

private:
    // The root's own arena, created with its first child; every node of the document
    // points to it. Declared first so that it goes after the children.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> m_arenaPropria;
    std::pmr::memory_resource *m_arena = nullptr;
    QString m_nome;
    QString m_texto;
    qsizetype m_posicao = -1;
    QList<QPair<QString, QString>> m_atributos;
    std::vector<TKVXMLNodePtr> m_filhos;
    // Case-folded name to the first element of that name; only on an indexed root.
    std::unique_ptr<QHash<QString, const TKVXMLNode *>> m_indice;
};

namespace KVXMLNode {

// The root element of the file; raises EKVError on any failure (KVXMLSource), and for
// a file without elements.
std::unique_ptr<TKVXMLNode> Carregar(const QString &arquivo);
// The tree of the head of the file only: its root element with the root's first child
// (a filing's identification), read from at most about maximo bytes of it (see
// KVXMLSource::LerCabecaUtf8), nothing after them looked at. Elements the head cuts
// keep what they hold; the limits and the safety rules hold as for Carregar.
std::unique_ptr<TKVXMLNode> CarregarCabeca(const QString &arquivo, qsizetype maximo = 64 * 1024);
// The same from the head's text, as UTF-8.
std::unique_ptr<TKVXMLNode> CarregarCabeca(const QByteArray &utf8, const QString &arquivo);

} // namespace KVXMLNode
