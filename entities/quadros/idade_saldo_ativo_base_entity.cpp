/*
 * Builds the column description of the receivables ageing table and hands it to the generic table
 * model, which the class extends with no behaviour of its own. The key and due-date columns come
 * from IdadeSaldoDescricao::Colunas, and the six amounts listed here follow them, ten columns in
 * all.
 */
#include "entities/quadros/idade_saldo_ativo_base_entity.h"

#include "entities/quadros/idade_saldo_descricao.h"

using namespace Qt::StringLiterals;

TIdade_Saldo_AtivoModel::TIdade_Saldo_AtivoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TIdade_Saldo_AtivoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The values of each row are matched by position: one left out in the middle shifts the
    // rest into the wrong attribute.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Idade_Saldo_Ativo"_s, .ModelClass = u"TIdade_Saldo_AtivoModel"_s},
        IdadeSaldoDescricao::Colunas(
            20,
            {
                // clang-format off
                // name                       kind         flags        size  width  caption
                {u"plano_individual"_s,       K::Currency, ZeroDefault,   15,    18, u"Planos Individuais"_s},
                {u"plano_coletivo_pre"_s,     K::Currency, ZeroDefault,   15,    24, u"Planos Coletivos a Preço|Pré-estabelecido"_s},
                {u"plano_coletivo_pos"_s,     K::Currency, ZeroDefault,   15,    24, u"Planos Coletivos a Preço|Pós-estabelecido"_s},
                {u"taxa_adm"_s,               K::Currency, ZeroDefault,   15,    26, u"Taxa de Adm. / Partic. dos|Benef."_s},
                {u"creditos_de_operadoras"_s, K::Currency, ZeroDefault,   15,    22, u"Créditos de Operadoras"_s},
                {u"outros_creditos"_s,        K::Currency, ZeroDefault,   15,    19, u"Outros Créditos"_s},
                // clang-format on
            }));
    return d;
}
