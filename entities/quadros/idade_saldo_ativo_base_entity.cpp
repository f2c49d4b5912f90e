#include "entities/quadros/idade_saldo_ativo_base_entity.h"

#include "entities/quadros/idade_saldo_descricao.h"

using namespace Qt::StringLiterals;

TIdade_Saldo_AtivoModel::TIdade_Saldo_AtivoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TIdade_Saldo_AtivoModel::Description()
{
    static const TKVTableDescription d = IdadeSaldoDescricao::Tabela(
        u"Idade_Saldo_Ativo"_s,
        u"TIdade_Saldo_AtivoModel"_s,
        20,
        {{u"plano_individual", u"Planos Individuais", 18},
         {u"plano_coletivo_pre", u"Planos Coletivos a Preço|Pré-estabelecido", 24},
         {u"plano_coletivo_pos", u"Planos Coletivos a Preço|Pós-estabelecido", 24},
         {u"taxa_adm", u"Taxa de Adm. / Partic. dos|Benef.", 26},
         {u"creditos_de_operadoras", u"Créditos de Operadoras", 22},
         {u"outros_creditos", u"Outros Créditos", 19}});
    return d;
}
