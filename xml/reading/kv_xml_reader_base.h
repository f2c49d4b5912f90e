#pragma once
// What the three readers of filed XML share: the loaded document, its prefix, the
// search of a section (first element in document order, case ignored), the exact
// test of an entry's name, and the mapping in the reader's variant.
#include "xml/reading/kv_xml_node.h"
#include "xml/reading/kv_xml_properties.h"

#include <QString>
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
    // One object per child of the section, mapped from the child, appended.
    template <class T>
    void cadaFilho(const TKVXMLNode *secao, std::vector<std::unique_ptr<T>> &lista) const
    {
        if (!secao)
            return;
        for (const auto &filho : secao->Filhos()) {
            auto item = std::make_unique<T>();
            mapear(*item, filho.get());
            lista.push_back(std::move(item));
        }
    }

    QString m_nomeArquivo;
    QString m_prefixo;
    std::unique_ptr<TKVXMLNode> m_docXml;

private:
    TKVVarianteMapeamento m_variante;
};
