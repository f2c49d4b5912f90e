/*
 * Gives the generic model the columns of the newer payables ageing table: the four shared ones
 * from IdadeSaldoDescricao::Colunas, then twelve amounts. Two of the amounts are totals stored as
 * ordinary columns, and no code here computes them.
 */
#include "entities/quadros/idade_saldo_passivo_in24_base_entity.h"

#include "entities/quadros/idade_saldo_descricao.h"

using namespace Qt::StringLiterals;

// Hands the base class the one shared description, which the first call to Description() creates.
TIdade_Saldo_Passivo_IN24Model::TIdade_Saldo_Passivo_IN24Model() : TKVTableModel(Description()) {}

const TKVTableDescription &TIdade_Saldo_Passivo_IN24Model::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // total_plano and total_nao_plano have the same caption, "Total", so code must tell them apart
    // by field name. The first four amounts have the names used in Idade_Saldo_Passivo, but the
    // second and third are in the opposite order: debito_com_operadora is at index 5 there and at
    // index 6 here. Code that serves both tables must therefore look columns up by name and not by
    // position.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Idade_Saldo_Passivo_IN24"_s, .ModelClass = u"TIdade_Saldo_Passivo_IN24Model"_s},
        IdadeSaldoDescricao::Colunas(
            22,
            {
                // clang-format off
                // name                            kind         flags        size  width  caption
                {u"evento_liquidar"_s,             K::Currency, ZeroDefault,   15,    18, u"Eventos a Liquidar"_s},
                {u"comercializacao_S_operacoes"_s, K::Currency, ZeroDefault,   15,    21, u"Comercialização sobre|Operações"_s},
                {u"debito_com_operadora"_s,        K::Currency, ZeroDefault,   15,    19, u"Débitos com|Operadoras"_s},
                {u"outros_debitos"_s,              K::Currency, ZeroDefault,   15,    19, u"Outros Débitos|Operacionais"_s},
                {u"total_plano"_s,                 K::Currency, ZeroDefault,   15,    19, u"Total"_s},
                {u"prestador_servico"_s,           K::Currency, ZeroDefault,   15,    19, u"Prestadores|Serviço"_s},
                {u"outros_debitos_pagar"_s,        K::Currency, ZeroDefault,   15,    19, u"Outros Débitos|Pagar"_s},
                {u"total_nao_plano"_s,             K::Currency, ZeroDefault,   15,    19, u"Total"_s},
                {u"deposito_beneficiario"_s,       K::Currency, ZeroDefault,   15,    25, u"Depósitos de|Beneficiários-Contraprest|Seguros Recebidos"_s},
                {u"debito_aquisicao_carteira"_s,   K::Currency, ZeroDefault,   15,    20, u"Débitos com|Aquisição de|Carteira"_s},
                {u"eventossus"_s,                  K::Currency, ZeroDefault,   15,    20, u"Eventos/|Sinistros a Liquidar|(SUS)"_s},
                {u"titulosencargos"_s,             K::Currency, ZeroDefault,   15,    15, u"Tributos e|Encargos a|Recolher"_s},
                // clang-format on
            }));
    return d;
}
