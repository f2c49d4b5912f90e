/*
 * Describes the columns of TB_Paises for the generic table classes: an integer code as key and a
 * description of up to 60 characters that must be filled. The static description is built once, on
 * first use, and every model's constructor passes it on.
 */
#include "entities/reference/tb_paises_base_entity.h"

using namespace Qt::StringLiterals;

TTB_PaisesModel::TTB_PaisesModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_PaisesModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"TB_Paises"_s, .ModelClass = u"TTB_PaisesModel"_s},
        {
            // clang-format off
            // name          kind        flags     size  width  caption
            {u"id_pais"_s,   K::Integer, Key,         0,    10},
            {u"descricao"_s, K::String,  MustFill,   60,    60, u""_s},
            // clang-format on
        });
    return d;
}
