#include "entities/reference/tb_cargo_base_entity.h"

using namespace Qt::StringLiterals;

TTB_CargoModel::TTB_CargoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_CargoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"TB_Cargo"_s;
        t.ModelClass = u"TTB_CargoModel"_s;
        t.KeyNames = {u"id_cargo"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"id_cargo"_s, K::Integer),
            P::Of(u"descricao"_s, K::String).MustFill(),
        };
        t.Fields = {
            {u"id_cargo"_s, F::ftInteger, 0, 0, u"id_cargo"_s, 10, u"id_cargo"_s},
            {u"descricao"_s, F::ftString, 50, 0, u""_s, 50, u""_s},
        };
        return t;
    }();
    return d;
}
