#include "entities/registration/acionista_total_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TAcionista_TotalModel::TAcionista_TotalModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TAcionista_TotalModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVQuarterTable::Describe(
        u"Acionista_Total"_s,
        u"TAcionista_TotalModel"_s,
        {},
        true,
        {
            P::Of(u"Pulverizado"_s, K::String),
            P::Of(u"quotas_total"_s, K::Double),
            P::Of(u"quotas_usadas"_s, K::Double),
            P::Of(u"quotas_restante"_s, K::Double),
            P::Of(u"percentual_usado"_s, K::Currency),
            P::Of(u"data_final_mandato"_s, K::Date),
            P::Of(u"Responsavel_Tecnico"_s, K::String),
            P::Of(u"Tipo"_s, K::String),
            P::Of(u"Registro"_s, K::String),
        },
        {
            // clang-format off
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s, QString(), true},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s, QString(), true},
            {u"Pulverizado"_s, F::ftString, 3, 0, u"Pulverizado"_s, 11, u"Pulverizado"_s},
            {u"quotas_total"_s, F::ftBigInt, 0, 0, u"quotas_total"_s, 12, u"quotas_total"_s,
             u"###,###,###,###,##0;0; "_s, false},
            {u"quotas_usadas"_s, F::ftBigInt, 0, 0, u"quotas_usadas"_s, 13, u"quotas_usadas"_s,
             u"###,###,###,###,##0;0; "_s, false},
            {u"quotas_restante"_s, F::ftBigInt, 0, 0, u"quotas_restante"_s, 15, u"quotas_restante"_s,
             u"###,###,###,###,##0;0; "_s, false},
            {u"percentual_usado"_s, F::ftDecimal, 15, 2, u"percentual_usado"_s, 20, u"percentual_usado"_s},
            {u"data_final_mandato"_s, F::ftDate, 0, 0, u"data_final_mandato"_s, 18, u"data_final_mandato"_s},
            {u"Responsavel_Tecnico"_s, F::ftString, 255, 0, u"Responsavel_Tecnico"_s, 255, u"Responsavel_Tecnico"_s},
            {u"Tipo"_s, F::ftString, 255, 0, u"Tipo"_s, 255, u"Tipo"_s},
            {u"Registro"_s, F::ftString, 255, 0, u"Registro"_s, 255, u"Registro"_s},
            // clang-format on
        });
    return d;
}
