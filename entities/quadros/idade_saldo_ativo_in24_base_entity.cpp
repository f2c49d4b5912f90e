/*
 * Supplies the generic table model with the columns of the newer receivables ageing table.
 * Description() asks IdadeSaldoDescricao::Colunas for the four shared columns and passes it
 * thirteen amounts to append, so the table has seventeen columns and the first amount stands at
 * index 4. The constructor and outside callers get the same static description.
 */
#include "entities/quadros/idade_saldo_ativo_in24_base_entity.h"

#include "entities/quadros/idade_saldo_descricao.h"

using namespace Qt::StringLiterals;

// Description() is static and touches no member, so it can be called here before the base class is
// constructed.
TIdade_Saldo_Ativo_IN24Model::TIdade_Saldo_Ativo_IN24Model() : TKVTableModel(Description()) {}

const TKVTableDescription &TIdade_Saldo_Ativo_IN24Model::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The captions of credito_operadoras_pre and credito_operadoras_pos do not mention the
    // operators, so only the field names tell what they belong to. The total is a column like the
    // others: nothing here derives it from the amounts, so code that changes an amount has to deal
    // with total as well.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Idade_Saldo_Ativo_IN24"_s, .ModelClass = u"TIdade_Saldo_Ativo_IN24Model"_s},
        IdadeSaldoDescricao::Colunas(
            22,
            {
                // clang-format off
                // name                           kind         flags        size  width  caption
                {u"individual_pre"_s,             K::Currency, ZeroDefault,   15,    19, u"Individual Pré"_s},
                {u"individual_pos"_s,             K::Currency, ZeroDefault,   15,    19, u"Individual Pós"_s},
                {u"coletivo_pre"_s,               K::Currency, ZeroDefault,   15,    19, u"Coletivo Pré"_s},
                {u"coletivo_pos"_s,               K::Currency, ZeroDefault,   15,    19, u"Coletivo Pós"_s},
                {u"convenio_receber"_s,           K::Currency, ZeroDefault,   15,    19, u"Convênios a|Receber"_s},
                {u"taxa_adm"_s,                   K::Currency, ZeroDefault,   15,    19, u"Taxa|Administração"_s},
                {u"participacao_beneficiario"_s,  K::Currency, ZeroDefault,   15,    19, u"Participação|Beneficiários"_s},
                {u"credito_operadoras"_s,         K::Currency, ZeroDefault,   15,    19, u"Créditos|Operadoras"_s},
                {u"credito_operadoras_pre"_s,     K::Currency, ZeroDefault,   15,    19, u"Pré-Estabelecido"_s},
                {u"credito_operadoras_pos"_s,     K::Currency, ZeroDefault,   15,    19, u"Pós-Estabelecido"_s},
                {u"outros_creditos"_s,            K::Currency, ZeroDefault,   15,    19, u"Outros Créditos"_s},
                {u"total"_s,                      K::Currency, ZeroDefault,   15,    19, u"Total"_s},
                {u"outros_creditos_nao_planos"_s, K::Currency, ZeroDefault,   15,    19, u"Outros Créditos|Não Relacionados"_s},
                // clang-format on
            }));
    return d;
}
