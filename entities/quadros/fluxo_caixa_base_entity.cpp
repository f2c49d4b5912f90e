#include "entities/quadros/fluxo_caixa_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TFluxo_CaixaModel::TFluxo_CaixaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TFluxo_CaixaModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVQuarterTable::Describe(
        u"Fluxo_Caixa"_s,
        u"TFluxo_CaixaModel"_s,
        {u"id_identificador"_s},
        false,
        {
            P::Of(u"id_sequencia"_s, K::String),
            P::Of(u"descricao"_s, K::String),
            P::Of(u"valor"_s, K::Currency).ZeroDefault(),
            P::Of(u"Valor_Mes1"_s, K::Currency).ZeroDefault(),
            P::Of(u"Valor_Mes2"_s, K::Currency).ZeroDefault(),
            P::Of(u"Valor_Mes3"_s, K::Currency).ZeroDefault(),
        },
        {
            // clang-format off
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"id_identificador"_s, F::ftString, 40, 0, u"id_identificador"_s, 40, u"id_identificador"_s},
            {u"codigo"_s, F::ftString, 3, 0, u"Código"_s, 7, u"Conta"_s},
            {u"id_sequencia"_s, F::ftString, 3, 0, u"id_sequencia"_s, 12, u"id_sequencia"_s},
            {u"descricao"_s, F::ftString, 80, 0, u"Descrição"_s, 80, u"Descrição"_s},
            {u"valor"_s, F::ftDecimal, 15, 2, u"Valor Trimestre"_s, 17, u"Valor Trimestre"_s,
             u"###,###,###,##0.00;0; "_s, false},
            {u"Valor_Mes1"_s, F::ftDecimal, 15, 2, u"Valor_Mes1"_s, 17, u"Valor_Mes1"_s, u"###,###,###,##0.00;0; "_s,
             false},
            {u"Valor_Mes2"_s, F::ftDecimal, 15, 2, u"Valor_Mes2"_s, 17, u"Valor_Mes2"_s, u"###,###,###,##0.00;0; "_s,
             false},
            {u"Valor_Mes3"_s, F::ftDecimal, 15, 2, u"Valor_Mes3"_s, 17, u"Valor_Mes3"_s, u"###,###,###,##0.00;0; "_s,
             false},
            // clang-format on
        });
    return d;
}
