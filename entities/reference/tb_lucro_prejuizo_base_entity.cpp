#include "entities/reference/tb_lucro_prejuizo_base_entity.h"

using namespace Qt::StringLiterals;

TTB_Lucro_PrejuizoModel::TTB_Lucro_PrejuizoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_Lucro_PrejuizoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"TB_Lucro_Prejuizo"_s;
        t.ModelClass = u"TTB_Lucro_PrejuizoModel"_s;
        t.KeyNames = {u"id_identificador"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.KeyIdentifiesRow = false;
        t.Properties = {
            P::Of(u"id_identificador"_s, K::String).MustFill(),
            P::Of(u"id_sequencia"_s, K::String).MustFill(),
            P::Of(u"descricao"_s, K::String).MustFill(),
        };
        t.Fields = {
            {u"id_identificador"_s, F::ftString, 35, 0, u"id_identificador"_s, 35, u"id_identificador"_s},
            {u"id_sequencia"_s, F::ftString, 2, 0, u""_s, 2, u""_s},
            {u"descricao"_s, F::ftString, 50, 0, u""_s, 50, u""_s},
        };
        return t;
    }();
    return d;
}
