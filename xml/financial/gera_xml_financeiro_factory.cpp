/*
 * Chooses the writer that builds a quarter's financial XML and returns it behind the shared
 * interface.
 */
#include "xml/financial/gera_xml_financeiro_factory.h"

#include "xml/financial/diops_gerar_xml_financeiro.h"
#include "xml/financial/gera_xml_financeiro2016.h"

using namespace Qt::StringLiterals;

IGeraXmlFinanceiroPtr TGeraXmlFinanceiroFactory::New(const QString &Competencia,
                                                     const QString &SenhaANS,
                                                     const QString &PastaOndeGerarArquivo)
{
    // Compared as text, which works for the fixed-width YYYYQQ: 201504 takes the first writer,
    // 201601 the second.
    if (Competencia < u"201601"_s)
        return std::make_shared<TGeraXMLFinanceiro>(Competencia, SenhaANS, PastaOndeGerarArquivo);
    return std::make_shared<TGeraXMLFinanceiro2016>(Competencia, SenhaANS, PastaOndeGerarArquivo);
}
