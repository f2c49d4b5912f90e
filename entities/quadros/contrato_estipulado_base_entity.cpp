#include "entities/quadros/contrato_estipulado_base_entity.h"

using namespace Qt::StringLiterals;

TContrato_EstipuladoModel::TContrato_EstipuladoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TContrato_EstipuladoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Contrato_Estipulado"_s;
        t.ModelClass = u"TContrato_EstipuladoModel"_s;
        t.KeyNames = {};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"Id_operadora"_s, K::String).MustFill(),
            P::Of(u"Id_trimestre"_s, K::String).MustFill(),
            P::Of(u"id_operadora_ANS"_s, K::String).MustFill(),
            P::Of(u"Total"_s, K::Currency).ZeroDefault(),
        };
        t.Fields = {
            {u"Id_operadora"_s, F::ftString, 6, 0, u""_s, 6, u""_s, u"#####-#;0; "_s, false},
            {u"Id_trimestre"_s, F::ftString, 6, 0, u""_s, 6, u""_s},
            {u"id_operadora_ANS"_s, F::ftString, 6, 0, u"Operadora"_s, 10, u"Operadora"_s, u"#####-#;0; "_s, false},
            {u"Total"_s, F::ftDecimal, 15, 2, u"Total"_s, 15, u"Total"_s, u"###,###,###,##0.00;0; "_s, false},
        };
        return t;
    }();
    return d;
}
