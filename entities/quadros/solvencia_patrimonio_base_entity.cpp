#include "entities/quadros/solvencia_patrimonio_base_entity.h"

using namespace Qt::StringLiterals;

TSolvencia_PatrimonioModel::TSolvencia_PatrimonioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TSolvencia_PatrimonioModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Solvencia_Patrimonio"_s;
        t.ModelClass = u"TSolvencia_PatrimonioModel"_s;
        t.KeyNames = {u"id_operadora"_s, u"id_trimestre"_s, u"tipo_empresa"_s, u"id_identificador"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"id_operadora"_s, K::String),
            P::Of(u"id_trimestre"_s, K::String),
            P::Of(u"tipo_empresa"_s, K::String),
            P::Of(u"id_identificador"_s, K::String),
            P::Of(u"id_sequencia"_s, K::String),
            P::Of(u"descricao"_s, K::String),
            P::Of(u"valor"_s, K::Currency),
        };
        t.Fields = {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"tipo_empresa"_s, F::ftString, 10, 0, u"tipo_empresa"_s, 12, u"tipo_empresa"_s},
            {u"id_identificador"_s, F::ftString, 20, 0, u"id_identificador"_s, 20, u"id_identificador"_s},
            {u"id_sequencia"_s, F::ftString, 2, 0, u""_s, 2, u""_s},
            {u"descricao"_s, F::ftString, 100, 0, u"Descrição"_s, 70, u"Descrição"_s},
            {u"valor"_s, F::ftDecimal, 15, 2, u"Valor"_s, 15, u"Valor"_s, u"###,###,###,##0.00;0; "_s, false},
        };
        return t;
    }();
    return d;
}
