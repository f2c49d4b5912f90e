#include "entities/reference/tb_municipio_base_entity.h"

using namespace Qt::StringLiterals;

TTB_MunicipioModel::TTB_MunicipioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_MunicipioModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"TB_Municipio"_s;
        t.ModelClass = u"TTB_MunicipioModel"_s;
        t.KeyNames = {u"id_municipio"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"id_municipio"_s, K::Integer),
            P::Of(u"id_uf"_s, K::String).MustFill(),
            P::Of(u"descricao"_s, K::String).MustFill(),
        };
        t.Fields = {
            {u"id_municipio"_s, F::ftInteger, 0, 0, u"id_municipio"_s, 12, u"id_municipio"_s},
            {u"id_uf"_s, F::ftString, 2, 0, u""_s, 2, u""_s},
            {u"descricao"_s, F::ftString, 40, 0, u""_s, 40, u""_s},
        };
        return t;
    }();
    return d;
}
