#pragma once
// A filed XML as the readers walk it, without a node for every element: the text is
// kept once (as UTF-8), the first element of each name is indexed by where its start
// tag stands, and an element is read from there when a reader asks for it — whole, or
// one child at a time, each child held only while the reader maps it. Opening reads
// the whole document once, so that a malformed file is refused at once, with the
// limits, safety rules and messages of KVXMLSource.
#include "xml/reading/kv_xml_node.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TKVXMLDocumento {
public:
    // An element found by Procurar; false when none was.
    class TElemento {
    public:
        TElemento() = default;
        explicit operator bool() const { return m_inicio >= 0; }

    private:
        friend class TKVXMLDocumento;
        explicit TElemento(qsizetype inicio) : m_inicio(inicio) {}
        // Where its "<" stands in the text.
        qsizetype m_inicio = -1;
    };

    // Reads the file (size, encoding and the scope of KVXMLSource::TTextoCompartilhado),
    // checks its limits and the whole document; raises EKVError as KVXMLNode::Carregar
    // does, with the same messages.
    static std::unique_ptr<TKVXMLDocumento> Abrir(const QString &arquivo);

    // The root element's name, prefix included.
    const QString &NomeRaiz() const { return m_raiz; }
    // The first element in document order (each element before its children) whose
    // name equals nome without regard to case.
    TElemento Procurar(const QString &nome) const;
    // The element with everything below it; nullptr for no element.
    std::unique_ptr<TKVXMLNode> Carregar(TElemento elemento) const;
    // The element's name and attributes, without what it holds; nullptr for no element.
    std::unique_ptr<TKVXMLNode> Cabecalho(TElemento elemento) const;
    // Each child element of the element, in order, with everything below it, given to
    // acao one at a time; nothing for no element. An exception of acao ends the walk
    // and reaches the caller.
    void CadaFilho(TElemento elemento, const std::function<void(const TKVXMLNode &)> &acao) const;
    // The line (from 1) of a position in the text, such as a node's Posicao; 0 for a
    // node that has none. Lines are counted only when asked for, forwards from the
    // furthest position asked; a position before it starts from the nearest block
    // start, so a walk that asks for every entry's line looks at each byte once.
    int Linha(qsizetype posicao) const;
    int Linha(const TKVXMLNode &no) const { return Linha(no.Posicao()); }

private:
    TKVXMLDocumento() = default;
    enum class TModo { Inteiro, Cabecalho, Filhos };
    std::unique_ptr<TKVXMLNode>
    ler(TElemento elemento, TModo modo, const std::function<void(const TKVXMLNode &)> *acao) const;

    QString m_arquivo;
    QByteArray m_utf8;
    QString m_raiz;
    // The case-folded name of each element name met, to where its first element starts.
    QHash<QString, qsizetype> m_primeiro;
    // What Linha has counted, kept between its calls (a document is read by one thread):
    // the text is counted from its start up to the frontier, and the line breaks before
    // each block of kBlocoLinhas bytes there are noted; and the position asked last.
    static constexpr qsizetype kBlocoLinhas = 4096;
    mutable std::vector<qsizetype> m_quebrasAntesDoBloco{0};
    mutable qsizetype m_fronteira = 0;
    mutable qsizetype m_quebrasNaFronteira = 0;
    mutable qsizetype m_ultimaPosicao = 0;
    mutable qsizetype m_quebrasNaUltima = 0;
};
