#pragma once
// What the three readers of filed XML share: the loaded document, its prefix, the
// search of a section (first element in document order, case ignored), the exact
// test of an entry's name, the mapping in the reader's variant, and the walks of a
// section's children, so that each reader keeps only its table of names.
#include "xml/reading/kv_xml_node.h"
#include "xml/reading/kv_xml_properties.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TKVXMLReaderBase {
public:
    explicit TKVXMLReaderBase(TKVVarianteMapeamento variante) : m_variante(variante) {}
    QString GetNomeArquivo() const { return m_nomeArquivo; }

protected:
    // Loads the file through the safe loading; raises its error.
    void carregar(const QString &NomeArquivo);
    // Raises "Erro. O arquivo não está aberto" when no document is loaded.
    void arquivoAberto() const;
    // The first element named prefix + nome, case ignored; nullptr if none.
    const TKVXMLNode *secao(const QString &nome) const;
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
    // Each child of pai goes to the first entry whose prefixed name is the child's,
    // exactly; the other children are skipped. Nothing when pai is null.
    void cadaFilhoPorNome(const TKVXMLNode *pai, std::initializer_list<TPorNome> entradas) const;
    // One object per child of the section, mapped from the child, appended.
    template <class T>
    void cadaFilho(const TKVXMLNode *secao, TLista<T> &lista) const
    {
        if (!secao)
            return;
        for (const auto &filho : secao->Filhos())
            acrescentar(lista, *filho);
    }

    QString m_nomeArquivo;
    QString m_prefixo;
    std::unique_ptr<TKVXMLNode> m_docXml;

private:
    TKVVarianteMapeamento m_variante;
};
