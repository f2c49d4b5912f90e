#pragma once
// What the three readers of filed XML share: the loaded document, its prefix, the
// search of a section (first element in document order, case ignored), the exact
// test of an entry's name, the mapping in the reader's variant, and the walks of a
// section's children, so that each reader keeps only its table of names. A section's
// children are read one at a time, each held only while it is mapped; a file whose
// root element is not the reader's own is refused from its head, before its body.
#include "xml/reading/kv_xml_documento.h"
#include "xml/reading/kv_xml_node.h"
#include "xml/reading/kv_xml_properties.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TKVXMLReaderBase {
public:
    // raiz: the name of the reader's root element without its prefix.
    TKVXMLReaderBase(TKVVarianteMapeamento variante, QString raiz) : m_variante(variante), m_raiz(std::move(raiz)) {}
    QString GetNomeArquivo() const { return m_nomeArquivo; }

protected:
    using TSecao = TKVXMLDocumento::TElemento;

    // Loads the file through the safe loading; raises its error. A file whose root
    // element is not the reader's own keeps only its head (m_cabeca), and
    // recusar(head) gives the message its readings raise.
    void carregar(const QString &NomeArquivo, const std::function<QString(const TKVXMLNode &cabeca)> &recusar);
    // The tree of the file's head when its root element is not the reader's own (the
    // name without prefix, case ignored), for the reader to say what the file is;
    // nullptr for a file of the reader's kind. Reads the head only.
    static std::unique_ptr<TKVXMLNode> cabecaDeOutroTipo(const QString &NomeArquivo, const QString &raiz);
    // The message the function raises (EKVError), or semErro when it raises none.
    static QString mensagemDe(const std::function<void()> &f, const QString &semErro);
    // Raises "Erro. O arquivo não está aberto" when no document is loaded, and the
    // refusal of a file of another kind (m_recusa) when only its head was.
    void arquivoAberto() const;
    // The first element named prefix + nome, case ignored; false if none.
    TSecao secao(const QString &nome) const;
    // The section with everything below it; nullptr for none.
    std::unique_ptr<TKVXMLNode> elemento(TSecao s) const;
    std::unique_ptr<TKVXMLNode> elemento(const QString &nome) const { return elemento(secao(nome)); }
    // The section's name and attributes only; nullptr for none.
    std::unique_ptr<TKVXMLNode> cabecalho(TSecao s) const;
    // The line of the file where the node's start tag ends; 0 when it is not known.
    int linhaDe(const TKVXMLNode &no) const { return m_docXml ? m_docXml->Linha(no) : 0; }
    // The entry's full name is prefix + nome, exactly.
    bool e(const TKVXMLNode &no, const QString &nome) const { return no.Nome() == m_prefixo + nome; }
    void mapear(TKVPublicado &obj, const TKVXMLNode *no) const
    {
        KVXMLMapeamento::PreencherObjeto(obj, no, !m_prefixo.isEmpty(), m_variante);
    }
    template <class T>
    using TLista = std::vector<std::unique_ptr<T>>;
    // What a walk does with a child it knows by name.
    using TAcaoFilho = std::function<void(const TKVXMLNode &)>;
    struct TPorNome {
        QString Nome;
        TAcaoFilho Acao;
    };
    struct TSemComplemento {
        template <class T>
        void operator()(T &) const
        {
        }
    };

    // A new object mapped from no.
    template <class T>
    std::unique_ptr<T> mapeado(const TKVXMLNode &no) const
    {
        auto item = std::make_unique<T>();
        mapear(*item, &no);
        return item;
    }
    // One object mapped from no, completed by completar, then appended; the object.
    template <class T, class F = TSemComplemento>
    T &acrescentar(TLista<T> &lista, const TKVXMLNode &no, F &&completar = {}) const
    {
        auto item = mapeado<T>(no);
        completar(*item);
        lista.push_back(std::move(item));
        return *lista.back();
    }
    // The action that appends one object for each child it is given (acrescentar).
    template <class T, class F = TSemComplemento>
    TAcaoFilho em(TLista<T> &lista, F completar = {}) const
    {
        return [this, &lista, completar](const TKVXMLNode &no) { acrescentar(lista, no, completar); };
    }
    // Each child of the section, in order, one at a time; nothing when there is none.
    void cadaFilhoDe(TSecao s, const TAcaoFilho &acao) const;
    // Each child of pai goes to the first entry whose prefixed name is the child's,
    // exactly; the other children are skipped. Nothing when pai is null.
    void cadaFilhoPorNome(const TKVXMLNode *pai, std::initializer_list<TPorNome> entradas) const;
    void cadaFilhoPorNome(TSecao pai, std::initializer_list<TPorNome> entradas) const;
    // One object per child of the section, mapped from the child, appended.
    template <class T>
    void cadaFilho(TSecao s, TLista<T> &lista) const
    {
        cadaFilhoDe(s, [&](const TKVXMLNode &filho) { acrescentar(lista, filho); });
    }

    QString m_nomeArquivo;
    QString m_prefixo;
    std::unique_ptr<TKVXMLDocumento> m_docXml;
    // A file of another kind: the tree of its head, and what every reading of it raises
    // (what its identification says of it).
    std::unique_ptr<TKVXMLNode> m_cabeca;
    QString m_recusa;

private:
    void porNome(const TKVXMLNode &filho, std::initializer_list<TPorNome> entradas) const;

    TKVVarianteMapeamento m_variante;
    QString m_raiz;
};
