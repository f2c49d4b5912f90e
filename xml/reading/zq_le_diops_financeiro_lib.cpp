/*
 * Finds which layout a file follows and reads its quarter without loading it through the full
 * readers. The layout test picks the element to fetch and the rules that interpret it.
 */
#include "xml/reading/zq_le_diops_financeiro_lib.h"

#include "xml/reading/kv_xml_helper.h"
#include "xml/reading/kv_xml_node.h"
#include "xml/reading/kv_xml_source.h"
#include "xml/reading/zq_le_diops_financeiro_identificacao.h"

// Decided by absence: a file with neither identification element also counts as new, and
// GetTrimestreFromXML then reports "identificacao" as missing.
bool TZQLeDIOPSFinanceiroLib::EModeloNovo(const QString &NomeArquivo)
{
    const QString prefixo = TKVXMLHelper::GetPrefix(NomeArquivo);
    return !TKVXMLHelper::TagExists(NomeArquivo, prefixo + QStringLiteral("identificador"), 10);
}

QString TZQLeDIOPSFinanceiroLib::GetTrimestreFromXML(const QString &NomeArquivo)
{
    // Only the identification element is read, so the quarter of a file is known
    // even when the file is cut further on.
    const KVXMLSource::TTextoCompartilhado texto(NomeArquivo);
    // The helpers take the file by name; texto is not mentioned again but lives until the return,
    // spanning all these calls.
    const QString prefixo = TKVXMLHelper::GetPrefix(NomeArquivo);
    if (EModeloNovo(NomeArquivo)) {
        ZQxmlFinanceiro2016::TIdentificador identificador;
        const auto elemento = TKVXMLHelper::GetElement(NomeArquivo, prefixo + QStringLiteral("identificacao"));
        // elemento is not tested here, because LerIdentificacao raises the error for a null one.
        return ZQxmlFinanceiro2016::LerIdentificacao(elemento.get(), prefixo, identificador);
    }
    ZQLeDIOPSFinanceiro::TIdentificador identificador;
    QString competencia;
    const auto elemento = TKVXMLHelper::GetElement(NomeArquivo, prefixo + QStringLiteral("identificador"));
    return ZQLeDIOPSFinanceiro::LerIdentificacao(elemento.get(), prefixo, NomeArquivo, identificador, competencia);
}
