#include "entities/quadros/solvencia_participacao_base_entity.h"

using namespace Qt::StringLiterals;

TSolvencia_ParticipacaoModel::TSolvencia_ParticipacaoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TSolvencia_ParticipacaoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Solvencia_Participacao"_s;
        t.ModelClass = u"TSolvencia_ParticipacaoModel"_s;
        t.KeyNames = {u"id_operadora"_s, u"id_trimestre"_s, u"tipo_empresa"_s, u"cpf_cnpj"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"id_operadora"_s, K::String).MustFill(), P::Of(u"id_trimestre"_s, K::String).MustFill(),
            P::Of(u"tipo_empresa"_s, K::String).MustFill(), P::Of(u"cpf_cnpj"_s, K::String).MustFill(),
            P::Of(u"valor"_s, K::Currency).ZeroDefault(),
        };
        t.Fields = {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"tipo_empresa"_s, F::ftString, 10, 0, u"tipo_empresa"_s, 12, u"tipo_empresa"_s},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u"CNPJ"_s, 18, u"CNPJ"_s, u"##.###.###/####-##;0; "_s, false},
            {u"valor"_s, F::ftDecimal, 15, 2, u"Valor"_s, 15, u"Valor"_s, u"###,###,###,##0.00;0; "_s, false},
        };
        return t;
    }();
    return d;
}
