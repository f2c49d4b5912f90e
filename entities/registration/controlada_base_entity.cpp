#include "entities/registration/controlada_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TControladaModel::TControladaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TControladaModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVQuarterTable::Describe(
        u"Controlada"_s,
        u"TControladaModel"_s,
        {u"cpf_cnpj"_s},
        true,
        {
            P::Of(u"nome"_s, K::String),
            P::Of(u"tipo_vinculo"_s, K::String),
            P::Of(u"classificacao"_s, K::String),
            P::Of(u"quantidade_acoes"_s, K::Double),
            P::Of(u"total_acoes"_s, K::Double),
            P::Of(u"percentual"_s, K::Currency),
        },
        {
            // clang-format off
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s, QString(), true},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s, QString(), true},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u"CNPJ"_s, 18, u"CNPJ"_s, u"##.###.###/####-##;0; "_s, true},
            {u"nome"_s, F::ftString, 60, 0, u"Nome"_s, 40, u"Nome"_s},
            {u"tipo_vinculo"_s, F::ftString, 12, 0, u"Tipo Vínculo"_s, 15, u"Tipo Vínculo"_s},
            {u"classificacao"_s, F::ftString, 12, 0, u"Classificacao"_s, 15, u"Classificacao"_s},
            {u"quantidade_acoes"_s, F::ftBigInt, 0, 0, u"Qtd Ações"_s, 16, u"quantidade_acoes"_s,
             u"###,###,###,###,##0;0; "_s, false},
            {u"total_acoes"_s, F::ftBigInt, 0, 0, u"Total Ações"_s, 18, u"total_acoes"_s,
             u"###,###,###,###,##0.00;0; "_s, false},
            {u"percentual"_s, F::ftDecimal, 15, 2, u"Percentual"_s, 11, u"percentual"_s},
            // clang-format on
        });
    return d;
}
