#include "entities/quadros/idade_saldo_ativo_in24_base_entity.h"

#include "entities/quadros/idade_saldo_descricao.h"

using namespace Qt::StringLiterals;

TIdade_Saldo_Ativo_IN24Model::TIdade_Saldo_Ativo_IN24Model() : TKVTableModel(Description()) {}

const TKVTableDescription &TIdade_Saldo_Ativo_IN24Model::Description()
{
    static const TKVTableDescription d = IdadeSaldoDescricao::Tabela(
        u"Idade_Saldo_Ativo_IN24"_s,
        u"TIdade_Saldo_Ativo_IN24Model"_s,
        22,
        {{u"individual_pre", u"Individual Pré", 19},
         {u"individual_pos", u"Individual Pós", 19},
         {u"coletivo_pre", u"Coletivo Pré", 19},
         {u"coletivo_pos", u"Coletivo Pós", 19},
         {u"convenio_receber", u"Convênios a|Receber", 19},
         {u"taxa_adm", u"Taxa|Administração", 19},
         {u"participacao_beneficiario", u"Participação|Beneficiários", 19},
         {u"credito_operadoras", u"Créditos|Operadoras", 19},
         {u"credito_operadoras_pre", u"Pré-Estabelecido", 19},
         {u"credito_operadoras_pos", u"Pós-Estabelecido", 19},
         {u"outros_creditos", u"Outros Créditos", 19},
         {u"total", u"Total", 19},
         {u"outros_creditos_nao_planos", u"Outros Créditos|Não Relacionados", 19}});
    return d;
}
