/*
 * Describes the payables ageing table for the generic model, using the shared key and due-date
 * columns followed by four amounts, eight columns in all. The description is created on first use
 * and then shared by each model instance.
 */
#include "entities/quadros/idade_saldo_passivo_base_entity.h"

#include "entities/quadros/idade_saldo_descricao.h"

using namespace Qt::StringLiterals;

TIdade_Saldo_PassivoModel::TIdade_Saldo_PassivoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TIdade_Saldo_PassivoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // comercializacao_S_operacoes has a capital S in the middle; keep the spelling the same as in
    // the newer payables table, which has a field of that name too. The 20 is the width of the
    // due-date column.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Idade_Saldo_Passivo"_s, .ModelClass = u"TIdade_Saldo_PassivoModel"_s},
        IdadeSaldoDescricao::Colunas(
            20,
            {
                // clang-format off
                // name                            kind         flags        size  width  caption
                {u"evento_liquidar"_s,             K::Currency, ZeroDefault,   15,    18, u"Eventos a Liquidar"_s},
                {u"debito_com_operadora"_s,        K::Currency, ZeroDefault,   15,    26, u"Débitos com Operadoras"_s},
                {u"comercializacao_S_operacoes"_s, K::Currency, ZeroDefault,   15,    33, u"Comercialização sobre|Operações"_s},
                {u"outros_debitos"_s,              K::Currency, ZeroDefault,   15,    27, u"Outros Débitos Operacionais"_s},
                // clang-format on
            }));
    return d;
}
