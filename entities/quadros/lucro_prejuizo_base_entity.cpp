#include "entities/quadros/lucro_prejuizo_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TLucro_PrejuizoModel::TLucro_PrejuizoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TLucro_PrejuizoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVQuarterTable::Describe(
        u"Lucro_Prejuizo"_s,
        u"TLucro_PrejuizoModel"_s,
        {u"id_identificador"_s},
        false,
        {
            P::Of(u"id_sequencia"_s, K::String),
            P::Of(u"descricao"_s, K::String),
            P::Of(u"valor"_s, K::Currency).ZeroDefault(),
        },
        {
            {u"id_operadora"_s, F::ftString, 6, 0, u"Operadora"_s, 12, u"Operadora"_s, u"#####-#;0; "_s, false},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"Trimestre"_s, 12, u"Trimestre"_s, u"####/##;0; "_s, false},
            {u"id_identificador"_s, F::ftString, 35, 0, u"Identificador"_s, 35, u"Identificador"_s},
            {u"id_sequencia"_s, F::ftString, 2, 0, u"Sequencia"_s, 2, u"Sequencia"_s},
            {u"descricao"_s, F::ftString, 50, 0, u"Descrição"_s, 50, u"Descrição"_s},
            {u"valor"_s, F::ftDecimal, 15, 2, u"Valor"_s, 17, u"Valor"_s},
        });
    return d;
}
