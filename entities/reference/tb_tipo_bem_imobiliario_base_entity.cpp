#include "entities/reference/tb_tipo_bem_imobiliario_base_entity.h"

using namespace Qt::StringLiterals;

TTB_Tipo_Bem_ImobiliarioModel::TTB_Tipo_Bem_ImobiliarioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_Tipo_Bem_ImobiliarioModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"TB_Tipo_Bem_Imobiliario"_s;
        t.ModelClass = u"TTB_Tipo_Bem_ImobiliarioModel"_s;
        t.KeyNames = {u"id_tipo_bem_imobiliario"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"id_tipo_bem_imobiliario"_s, K::Integer),
            P::Of(u"descricao"_s, K::String),
        };
        t.Fields = {
            // clang-format off
            {u"id_tipo_bem_imobiliario"_s, F::ftInteger, 0, 0, u"id_tipo_bem_imobiliario"_s, 23,
             u"id_tipo_bem_imobiliario"_s},
            {u"descricao"_s, F::ftString, 50, 0, u"descricao"_s, 50, u"descricao"_s},
            // clang-format on
        };
        return t;
    }();
    return d;
}
