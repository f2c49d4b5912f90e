#include "xml/reading/kv_xml_reader_base.h"

#include "framework/system/kv_exception.h"

void TKVXMLReaderBase::carregar(const QString &NomeArquivo)
{
    m_nomeArquivo = NomeArquivo;
    m_docXml.reset();
    m_docXml = KVXMLNode::Carregar(NomeArquivo);
}

void TKVXMLReaderBase::arquivoAberto() const
{
    if (!m_docXml)
        throw EKVError(QStringLiteral("Erro. O arquivo não está aberto"));
}

const TKVXMLNode *TKVXMLReaderBase::secao(const QString &nome) const
{
    arquivoAberto();
    return m_docXml->Procurar(m_prefixo + nome);
}

void TKVXMLReaderBase::cadaFilhoPorNome(const TKVXMLNode *pai, std::initializer_list<TPorNome> entradas) const
{
    if (!pai)
        return;
    for (const auto &filho : pai->Filhos()) {
        for (const TPorNome &entrada : entradas) {
            if (e(*filho, entrada.Nome)) {
                entrada.Acao(*filho);
                break;
            }
        }
    }
}
