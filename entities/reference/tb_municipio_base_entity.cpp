/*
 * Describes the columns of TB_Municipio for the generic table classes: an integer code as key,
 * with a two-letter federal unit and a name that must both be filled. The static description is
 * built on first use and shared by the models.
 */
#include "entities/reference/tb_municipio_base_entity.h"

using namespace Qt::StringLiterals;

TTB_MunicipioModel::TTB_MunicipioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_MunicipioModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"TB_Municipio"_s, .ModelClass = u"TTB_MunicipioModel"_s},
        {
            // clang-format off
            // name             kind        flags     size  width  caption
            {u"id_municipio"_s, K::Integer, Key,         0,    12},
            {u"id_uf"_s,        K::String,  MustFill,    2,     2, u""_s},
            {u"descricao"_s,    K::String,  MustFill,   40,    40, u""_s},
            // clang-format on
        });
    return d;
}
