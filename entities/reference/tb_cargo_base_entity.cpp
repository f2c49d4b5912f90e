/*
 * Describes the columns of TB_Cargo for the generic table classes. The description is a local
 * static, built on the first call of Description and returned by reference afterwards, and each
 * model's constructor hands it to its base.
 */
#include "entities/reference/tb_cargo_base_entity.h"

using namespace Qt::StringLiterals;

TTB_CargoModel::TTB_CargoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_CargoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"TB_Cargo"_s, .ModelClass = u"TTB_CargoModel"_s},
        {
            // clang-format off
            // name          kind        flags     size  width  caption
            {u"id_cargo"_s,  K::Integer, Key,         0,    10},
            {u"descricao"_s, K::String,  MustFill,   50,    50, u""_s},
            // clang-format on
        });
    return d;
}
