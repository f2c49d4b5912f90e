/*
 * Supplies the property tables of the shared records, the check of a trial-balance line, and the
 * opening steps common to both layouts. The tables hold addresses of the object's own members, so
 * mapping through them writes straight into that object. On opening, the base reader loads the
 * file, gives the loader a way to word a refusal, and then finds the prefix on which later
 * look-ups depend.
 */
#include "xml/reading/zq_le_diops_financeiro_comum.h"

#include "xml/reading/kv_xml_node.h"
#include "xml/reading/zq_le_diops_financeiro_identificacao.h"

#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

namespace ZQLeDIOPSFinanceiroComum {

// The table points into this very object, so it must not be used after the object is destroyed.
// The wrapper TKVMontante marks the field as an amount; text fields are given by their bare
// address.
QList<TKVPropriedade> TContaValor::Propriedades() { return {{u"Conta"_s, &Conta}, {u"Valor"_s, TKVMontante{&Valor}}}; }

QList<TKVPropriedade> TBalanceteValores::PropriedadesComuns()
{
    return {{u"Conta"_s, &Conta},
            {u"Debitos"_s, TKVMontante{&Debitos}},
            {u"Creditos"_s, TKVMontante{&Creditos}},
            {u"SaldoFinal"_s, TKVMontante{&SaldoFinal}},
            {u"Descricao"_s, &Descricao}};
}

// Linha is set before the check, so it is filled even when the entry is then refused.
void ConferirLinhaBalancete(TBalanceteValores &linha, const TKVXMLNode &no, int linhaDoArquivo)
{
    linha.Linha = linhaDoArquivo;
    // An account made only of blanks counts as missing, because the test trims it first.
    if (!linha.Conta.trimmed().isEmpty())
        return;
    const QString onde = linhaDoArquivo > 0 ? u" da linha %1 do arquivo"_s.arg(linhaDoArquivo) : QString();
    throw EKVError(u"O elemento \"%1\"%2 está no balancete, mas não é uma conta do balancete: não traz o código da "
                   "conta (elemento \"conta\"). Corrija o arquivo e importe-o novamente."_s.arg(no.Nome(), onde));
}

// The wrapper picks the conversion: TKVData for dates, TKVDouble for the quantity, TKVMontante for
// amounts. Changing a member's type means changing its wrapper too.
QList<TKVPropriedade> TAtivoInvestimentoValores::PropriedadesComuns()
{
    return {{u"Custodia"_s, &Custodia},
            {u"Codigo"_s, &Codigo},
            {u"DataEmissao"_s, TKVData{&DataEmissao}},
            {u"DataVencimento"_s, TKVData{&DataVencimento}},
            {u"Quantidade"_s, TKVDouble{&Quantidade}},
            {u"PrecoUnitario"_s, TKVMontante{&PrecoUnitario}},
            {u"ValorContabil"_s, TKVMontante{&ValorContabil}}};
}

// The first eight values are bound as text and only the last two as amounts, so whoever uses the
// first eight must convert them.
QList<TKVPropriedade> TIdadeSaldoPassivoValores::PropriedadesComuns()
{
    return {{u"Eventos"_s, &Eventos},
            {u"Comercial"_s, &Comercial},
            {u"DebOper"_s, &DebOper},
            {u"OutrosDebOper"_s, &OutrosDebOper},
            {u"DepBenConSegRec"_s, &DepBenConSegRec},
            {u"PrestServAS"_s, &PrestServAS},
            {u"DepAquisCarre"_s, &DepAquisCarre},
            {u"OutrosDebPagar"_s, &OutrosDebPagar},
            {u"EventosSUS"_s, TKVMontante{&EventosSUS}},
            {u"titulosencargos"_s, TKVMontante{&titulosencargos}}};
}

QList<TKVPropriedade> TIdadeSaldoAtivoValores::PropriedadesComuns()
{
    return {{u"individualPre"_s, TKVMontante{&individualPre}},
            {u"individualPos"_s, TKVMontante{&individualPos}},
            {u"coletivoPre"_s, TKVMontante{&coletivoPre}},
            {u"coletivoPos"_s, TKVMontante{&coletivoPos}},
            {u"credOper"_s, TKVMontante{&credOper}},
            {u"outrosCredComPlano"_s, TKVMontante{&outrosCredComPlano}},
            {u"outrosCredSemPlano"_s, TKVMontante{&outrosCredSemPlano}}};
}

QList<TKVPropriedade> TIN20Valores::PropriedadesComuns()
{
    return {{u"Codigo"_s, &Codigo},
            {u"PeriodoCompetencia"_s, &PeriodoCompetencia},
            {u"ValorAtualMone"_s, TKVMontante{&ValorAtualMone}}};
}

// The three instalment counts are int members bound by bare address, as the text fields are; only
// dates and amounts take a wrapper.
QList<TKVPropriedade> TLancContaCorrenteCooperadoValores::PropriedadesComuns()
{
    return {{u"tipoImposto"_s, &tipoImposto},
            {u"nomeImposto"_s, &nomeImposto},
            {u"dataAdesaoRefis"_s, TKVData{&dataAdesaoRefis}},
            {u"qtdeParcelas"_s, &qtdeParcelas},
            {u"valorTotalFinanciado"_s, TKVMontante{&valorTotalFinanciado}},
            {u"valorTotalPago"_s, TKVMontante{&valorTotalPago}},
            {u"valorSaldoTrim"_s, TKVMontante{&valorSaldoTrim}},
            {u"qtdeParcelasDevidas"_s, &qtdeParcelasDevidas},
            {u"ValorPagoTrim"_s, TKVMontante{&ValorPagoTrim}},
            {u"qtdeParcelasPagas"_s, &qtdeParcelasPagas},
            {u"ValorAtualMone"_s, TKVMontante{&ValorAtualMone}},
            {u"valorSaldoFinalTrim"_s, TKVMontante{&valorSaldoFinalTrim}}};
}

} // namespace ZQLeDIOPSFinanceiroComum

// The callback words the refusal: it runs identificarEm on the head and takes the message raised
// there, with the general "not a financial filing" text as the alternative. It works out the
// prefix from the head itself, since GetPrefixo runs only after loading.
void TZQLeDIOPSFinanceiroBase::AbrirArquivo(const QString &NomeArquivo)
{
    carregar(NomeArquivo, [&](const TKVXMLNode &cabeca) {
        return mensagemDe([&] { identificarEm(&cabeca, prefixoEm(cabeca)); },
                          ZQLeDIOPSFinanceiroIdentificacao::MensagemNaoFinanceiro(NomeArquivo));
    });
    GetPrefixo();
}

// identificarEm normally raises the precise reason. If it finds nothing wrong, the stored m_recusa
// is raised, so this method never returns normally.
void TZQLeDIOPSFinanceiroBase::recusarOutroTipo()
{
    identificarEm(m_cabeca.get(), m_prefixo);
    throw EKVError(m_recusa);
}

// The order of m_prefixos decides when several would match. An empty result is ambiguous: the
// element stands without a prefix, or it was not found.
QString TZQLeDIOPSFinanceiroBase::prefixoEm(const TKVXMLNode &raiz) const
{
    for (const QString &prefixo : m_prefixos)
        if (raiz.Procurar(prefixo + m_elementoIdentificacao))
            return prefixo;
    return QString();
}

QString TZQLeDIOPSFinanceiroBase::GetPrefixo()
{
    // When only the head was loaded, the search must use it and not the document.
    if (m_cabeca) {
        m_prefixo = prefixoEm(*m_cabeca);
        return m_prefixo;
    }
    arquivoAberto();
    // Cleared first so that the prefix of a file opened earlier does not remain when nothing
    // matches.
    m_prefixo.clear();
    for (const QString &prefixo : m_prefixos) {
        if (m_docXml->Procurar(prefixo + m_elementoIdentificacao)) {
            m_prefixo = prefixo;
            break;
        }
    }
    return m_prefixo;
}

// Reads the identification only while Competencia is empty; afterwards the kept value is returned
// without touching the file. Errors raised by LerIdentificador pass to the caller.
QString TZQLeDIOPSFinanceiroBase::GetCompetencia()
{
    if (Competencia.isEmpty())
        LerIdentificador();
    return Competencia;
}
