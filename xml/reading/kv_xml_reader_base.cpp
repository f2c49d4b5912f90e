#include "xml/reading/kv_xml_reader_base.h"

#include "framework/system/kv_exception.h"

void TKVXMLReaderBase::carregar(const QString &NomeArquivo)
{
    FNomeArquivo = NomeArquivo;
    FDocXML.reset();
    FDocXML = KVXMLNode::Carregar(NomeArquivo);
}

void TKVXMLReaderBase::arquivoAberto() const
{
    if (!FDocXML)
        throw EKVError(QStringLiteral("Erro. O arquivo não está aberto"));
}

const TKVXMLNode *TKVXMLReaderBase::secao(const QString &nome) const
{
    arquivoAberto();
    return FDocXML->Procurar(FPrefixo + nome);
}
