#include "entities/reference/tb_paises_base_entity.h"

using namespace Qt::StringLiterals;

TTB_PaisesModel::TTB_PaisesModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_PaisesModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"TB_Paises"_s;
        t.ModelClass = u"TTB_PaisesModel"_s;
        t.KeyNames = {u"id_pais"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"id_pais"_s, K::Integer),
            P::Of(u"descricao"_s, K::String).MustFill(),
        };
        t.Fields = {
            {u"id_pais"_s, F::ftInteger, 0, 0, u"id_pais"_s, 10, u"id_pais"_s},
            {u"descricao"_s, F::ftString, 60, 0, u""_s, 60, u""_s},
        };
        return t;
    }();
    return d;
}
