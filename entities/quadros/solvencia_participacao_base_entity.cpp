#include "entities/quadros/solvencia_participacao_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TSolvencia_ParticipacaoModel::TSolvencia_ParticipacaoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TSolvencia_ParticipacaoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVQuarterTable::Describe(
        u"Solvencia_Participacao"_s,
        u"TSolvencia_ParticipacaoModel"_s,
        {u"tipo_empresa"_s, u"cpf_cnpj"_s},
        false,
        {
            P::Of(u"valor"_s, K::Currency).ZeroDefault(),
        },
        {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"tipo_empresa"_s, F::ftString, 10, 0, u"tipo_empresa"_s, 12, u"tipo_empresa"_s},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u"CNPJ"_s, 18, u"CNPJ"_s, u"##.###.###/####-##;0; "_s, false},
            {u"valor"_s, F::ftDecimal, 15, 2, u"Valor"_s, 15, u"Valor"_s, u"###,###,###,##0.00;0; "_s, false},
        });
    return d;
}
