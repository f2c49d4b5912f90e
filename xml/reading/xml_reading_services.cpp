/*
 * Connects the XML readers to the service registry and adapts two filing readers to one callback
 * interface. Register binds the services; a balancete call then opens the file, passes its
 * identification to conferir and afterwards hands the rows to linha one by one, amounts already
 * turned into text. Each call builds its own reader, so nothing is shared between calls.
 */
#include "xml/reading/xml_reading_services.h"

#include "framework/data/kv_data_amount.h"
#include "framework/system/kv_system_strings.h"
#include "periods/periods_xml_services.h"
#include "xml/reading/zq_le_diops_financeiro.h"
#include "xml/reading/zq_le_diops_financeiro2016.h"
#include "xml/reading/zq_le_diops_financeiro_lib.h"

namespace XmlReadingServices {

namespace {

using PeriodsXmlServices::TIdentificacaoXML;
using PeriodsXmlServices::TLinhaBalanceteXML;

// The shortest exact text of the amount, with a decimal comma.
QString valor(const TKVCurrency &v) { return KVDataAmount::ToText(v).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The unnamed flag keeps the signature equal to that of ler2016; here the period is the reader's
// Competencia whatever the caller passes.
void lerAte2015(const QString &arquivo,
                bool,
                const PeriodsXmlServices::TConferirIdentificacao &conferir,
                const PeriodsXmlServices::TAoLerLinhaXML &linha)
{
    TZQLeDIOPSFinanceiro leitor;
    leitor.AbrirArquivo(arquivo);
    TIdentificacaoXML id;
    // The identification of a file that is not a financial filing raises.
    id.Financeiro = leitor.IsValidXMLFinanceiro();
    id.Registro = leitor.Identificador.RegistroANS;
    id.Periodo = leitor.Competencia;
    // Financeiro is not tested here, so a false value reaches conferir, which must throw to stop
    // the import before any row is delivered.
    conferir(id);
    leitor.LerBalancete([&](const ZQLeDIOPSFinanceiro::TBalancete &b) {
        linha(TLinhaBalanceteXML{b.Conta,
                                 b.Descricao,
                                 valor(b.SaldoAnterior),
                                 valor(b.Debitos),
                                 valor(b.Creditos),
                                 valor(b.SaldoFinal),
                                 b.Linha});
    });
}

void ler2016(const QString &arquivo,
             bool mensal,
             const PeriodsXmlServices::TConferirIdentificacao &conferir,
             const PeriodsXmlServices::TAoLerLinhaXML &linha)
{
    TZQLeDIOPSFinanceiro2016 leitor;
    leitor.AbrirArquivo(arquivo);
    TIdentificacaoXML id;
    id.Financeiro = leitor.IsValidXMLFinanceiro();
    id.Registro = leitor.identificador.Registro;
    // With mensal, year 2016 and month 3 give "201603"; the padding keeps the month at two digits.
    id.Periodo = mensal ? leitor.identificador.Ano + KVString::StrZero(leitor.identificador.Mes, 2)
                        : leitor.Competencia;
    conferir(id);
    leitor.LerBalancete([&](const ZQxmlFinanceiro2016::TBalancete &b) {
        // Fields are filled by position: the empty text holds the place of the description, and
        // without it the amounts would shift.
        linha(TLinhaBalanceteXML{b.Conta,
                                 QString(),
                                 valor(b.SaldoInicial),
                                 valor(b.Debitos),
                                 valor(b.Creditos),
                                 valor(b.SaldoFinal),
                                 b.Linha});
    });
}

} // namespace

void Register()
{
    KVServiceRegistry::Register(PeriodsXmlServices::GetTrimestreFromXML, &TZQLeDIOPSFinanceiroLib::GetTrimestreFromXML);
    // Both balancete functions have the same type, so the compiler would not notice them swapped.
    KVServiceRegistry::Register(PeriodsXmlServices::LerBalancete, &lerAte2015);
    KVServiceRegistry::Register(PeriodsXmlServices::LerBalancete2016, &ler2016);
}

} // namespace XmlReadingServices
