#include "xml/reading/xml_reading_services.h"

#include "framework/system/kv_system_strings.h"
#include "periods/periods_xml_services.h"
#include "xml/reading/zq_le_diops_financeiro.h"
#include "xml/reading/zq_le_diops_financeiro2016.h"
#include "xml/reading/zq_le_diops_financeiro_lib.h"

#include <QLocale>

namespace XmlReadingServices {

namespace {

using PeriodsXmlServices::TBalanceteXML;
using PeriodsXmlServices::TLinhaBalanceteXML;

// The shortest text that gives the value back, with a decimal comma.
QString valor(double v)
{
    return QString::number(v, 'f', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), QLatin1Char(','));
}

TBalanceteXML lerAte2015(const QString &arquivo, bool)
{
    TZQLeDIOPSFinanceiro leitor;
    leitor.AbrirArquivo(arquivo);
    TBalanceteXML r;
    // The identification of a file that is not a financial filing raises.
    r.Financeiro = leitor.IsValidXMLFinanceiro();
    r.Registro = leitor.Identificador.RegistroANS;
    r.Periodo = leitor.Competencia;
    leitor.LerBalancete();
    for (const auto &b : leitor.ListBalancete)
        r.Linhas.append(TLinhaBalanceteXML{b->Conta, b->Descricao, valor(b->SaldoAnterior), valor(b->Debitos),
                                           valor(b->Creditos), valor(b->SaldoFinal)});
    return r;
}

TBalanceteXML ler2016(const QString &arquivo, bool mensal)
{
    TZQLeDIOPSFinanceiro2016 leitor;
    leitor.AbrirArquivo(arquivo);
    TBalanceteXML r;
    r.Financeiro = leitor.IsValidXMLFinanceiro();
    r.Registro = leitor.identificador.Registro;
    r.Periodo = mensal ? leitor.identificador.Ano + KVString::StrZero(leitor.identificador.Mes, 2) : leitor.Competencia;
    leitor.LerBalancete();
    for (const auto &b : leitor.ListBalancete)
        r.Linhas.append(TLinhaBalanceteXML{b->Conta, QString(), valor(b->SaldoInicial), valor(b->Debitos),
                                           valor(b->Creditos), valor(b->SaldoFinal)});
    return r;
}

} // namespace

void Register()
{
    KVServiceRegistry::Register(PeriodsXmlServices::GetTrimestreFromXML, &TZQLeDIOPSFinanceiroLib::GetTrimestreFromXML);
    KVServiceRegistry::Register(PeriodsXmlServices::LerBalancete, &lerAte2015);
    KVServiceRegistry::Register(PeriodsXmlServices::LerBalancete2016, &ler2016);
}

} // namespace XmlReadingServices
