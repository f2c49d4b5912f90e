/*
 * Leads from a quarter code to a table generation, and from generation and side to one of four
 * registered table descriptions, which supply the name and the money columns. A decimal column
 * added to a description therefore reaches the callers of ColunasValor without a change here. The
 * two fixed lists of payables columns do not follow the description and must be kept in step with
 * it by hand.
 */
#include "financial/ageing/idade_saldo_tabelas.h"

#include "entities/quadros/idade_saldo_ativo_base_entity.h"
#include "entities/quadros/idade_saldo_ativo_in24_base_entity.h"
#include "entities/quadros/idade_saldo_passivo_base_entity.h"
#include "entities/quadros/idade_saldo_passivo_in24_base_entity.h"

using namespace Qt::StringLiterals;

namespace IdadeSaldoTabelas {

bool GeracaoDoTrimestre(const QString &trimestre, TIdadeSaldoGeracao &geracao)
{
    // Comparing text works because the codes are year plus padded quarter: 200803 gives IN09,
    // 200902 gives IN24 and 200805 gives neither, leaving geracao unassigned. An empty code sorts
    // first and gives IN09.
    if (trimestre <= u"200804"_s)
        geracao = TIdadeSaldoGeracao::IN09;
    else if (trimestre >= u"200901"_s)
        geracao = TIdadeSaldoGeracao::IN24;
    else
        return false;
    return true;
}

const TKVTableDescription &Tabela(TIdadeSaldoGeracao geracao, TIdadeSaldoLado lado)
{
    if (geracao == TIdadeSaldoGeracao::IN09)
        return lado == TIdadeSaldoLado::Pagar ? TIdade_Saldo_PassivoModel::Description()
                                              : TIdade_Saldo_AtivoModel::Description();
    return lado == TIdadeSaldoLado::Pagar ? TIdade_Saldo_Passivo_IN24Model::Description()
                                          : TIdade_Saldo_Ativo_IN24Model::Description();
}

QString NomeTabela(TIdadeSaldoGeracao geracao, TIdadeSaldoLado lado) { return Tabela(geracao, lado).TableName; }

QStringList ColunasValor(TIdadeSaldoGeracao geracao, TIdadeSaldoLado lado)
{
    QStringList colunas;
    for (const TKVFieldDescription &f : Tabela(geracao, lado).Fields)
        if (f.FieldType == TKVFieldKind::ftDecimal)
            colunas << f.FieldName;
    return colunas;
}

QStringList ColunasTotalPlano()
{
    return {u"evento_liquidar"_s,
            u"eventossus"_s,
            u"comercializacao_S_operacoes"_s,
            u"debito_com_operadora"_s,
            u"outros_debitos"_s,
            u"titulosencargos"_s,
            u"deposito_beneficiario"_s};
}

QStringList ColunasTotalNaoPlano()
{
    return {u"prestador_servico"_s, u"debito_aquisicao_carteira"_s, u"outros_debitos_pagar"_s};
}

} // namespace IdadeSaldoTabelas
