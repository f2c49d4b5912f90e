/*
 * Checks the period's cash flow in two ways and adds what it finds to the core service: the net
 * cash total against the movement of account 121, then the sign of each line against its
 * description. Both rules reach the period's information through m_validaCore, which Executar sets
 * first, and the core must already hold that information and the trial balance. The second rule
 * runs whatever the first one found.
 */
#include "monthly/validation/valida_fluxo_caixa_service.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "monthly/cash_flow/fluxo_caixa_mensal_dao.h"
#include "monthly/validation/valida_mensal_core_service.h"

using namespace Qt::StringLiterals;

namespace {

QString fmtFluxo(const TKVCurrency &valor) { return TValidaMensalCoreService::FormatNumber(valor); }

} // namespace

void TValidaFluxoCaixaService::Executar(TValidaMensalCoreService &ValidaCore)
{
    // Only the address is kept, so the caller's object must outlive the rules run below.
    m_validaCore = &ValidaCore;
    caixaLiquido();
    sinaisDasLinhas();
}

void TValidaFluxoCaixaService::caixaLiquido()
{
    const TCompetenciaInfoDTO &info = m_validaCore->CompetenciaInfo();
    const QString aspas = u"\""_s;
    // Account 121 of the trial balance the run read.
    const TContaMensalLida *conta121 = m_validaCore->Balancete().Conta(u"121"_s);
    // A missing account is itself a finding, and the rule ends there because no balance is left to
    // compare with.
    if (!conta121) {
        m_validaCore->AdicionarErro(Quadro,
                                    u"FLC001"_s,
                                    u"A conta 121 não consta no Balancete"_s,
                                    u"A Conta "_s + aspas + u"121"_s + aspas +
                                        u" não foi encontrada no Balancete da Competência "_s + aspas +
                                        info.m_competenciaMasked + aspas);
        return;
    }
    // Closing minus opening balance; 0 when either is NULL, as the engine's sum is then.
    const TKVCurrency saldo = conta121->SaldoInicial && conta121->SaldoFinal
                                  ? *conta121->SaldoFinal - *conta121->SaldoInicial
                                  : TKVCurrency();
    // The comparison is exact, with no tolerance. With an opening balance of 1000.00 and a closing
    // one of 1250.00 the movement is 250.00: a cash total of 250.00 passes, while 200.00 is
    // reported with a difference of -50.00.
    const TKVCurrency caixa = TFluxoCaixaMensalDAO().GetTotal(info.m_competenciaMensalID);
    if (caixa == saldo)
        return;
    m_validaCore->AdicionarErro(
        Quadro,
        u"FLC002"_s,
        u"Caixa Líquido informado diverge do Balancete"_s,
        u"Caixa Líquido Informado no Quadro Fluxo de Caixa diverge do valor informado no Balancete:\\nQuadro Fluxo de "
        "Caixa = "_s +
            fmtFluxo(caixa) + u"\r\n"_s + u"Balancete = "_s + fmtFluxo(saldo) + u"\\nDiferença = "_s +
            fmtFluxo(caixa - saldo) + u"\\n\\nA fórmula é (Saldo Final 121 - Saldo Inicial 121)\\n"_s +
            u"Observação: A partir de 2022 a RN 528 passou a contemplar TODAS as contas do disponível para "
            "confêrencia da variação líquida de caixa."_s);
}

// Reports each line whose value contradicts the sign its description announces, one finding per
// line, in code order.
void TValidaFluxoCaixaService::sinaisDasLinhas()
{
    // Codes ending in 00 are left out: 1100 is skipped and 1101 is read.
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT * FROM fluxo_caixa_mensal WHERE competencia_mensal_id ="
                                        " :pcompetencia_mensal_id AND RIGHT(codigo,2) <> '00' ORDER BY codigo"_s);
    q->SetParam(u"pcompetencia_mensal_id"_s, m_validaCore->CompetenciaInfo().m_competenciaMensalID);
    q->Open(u"ler as linhas do fluxo de caixa mensal"_s);
    for (; !q->Eof(); q->Next()) {
        const QString descricao = q->FieldByName(u"descricao"_s).toString();
        // The mark (-) anywhere in the description calls for a negative value, and its absence for
        // a positive one.
        const QString sinal = descricao.contains(u"(-)"_s) ? u"-"_s : u"+"_s;
        const TKVCurrency valor = QuadroValor::FromField(q->FieldByName(u"valor"_s));
        // Both comparisons are strict, so zero passes under either sign. A line marked (-) with
        // 150.00 is reported and with -150.00 is accepted; an unmarked line with -20.00 is
        // reported.
        if ((sinal == u"-"_s && valor > TKVCurrency()) || (sinal == u"+"_s && valor < TKVCurrency()))
            m_validaCore->AdicionarErro(Quadro,
                                        u"FLC004"_s,
                                        u"Valor com sinal invertido"_s,
                                        u"O código "_s + q->FieldByName(u"codigo"_s).toString() + u" ("_s + descricao +
                                            u") deveria \""_s + sinal + u"\", está divergente."_s + u"\\nValor = "_s +
                                            fmtFluxo(valor));
    }
}
