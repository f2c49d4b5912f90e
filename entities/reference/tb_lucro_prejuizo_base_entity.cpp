/*
 * Describes the columns of TB_Lucro_Prejuizo for the generic table classes. One static
 * description, built on first use, is passed to the base by each model's constructor.
 */
#include "entities/reference/tb_lucro_prejuizo_base_entity.h"

using namespace Qt::StringLiterals;

TTB_Lucro_PrejuizoModel::TTB_Lucro_PrejuizoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_Lucro_PrejuizoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The key column does not single out a row: lines also belong to a layout year, which is not
    // described here, and CodigoDoIdentificador therefore filters by both.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"TB_Lucro_Prejuizo"_s, .ModelClass = u"TTB_Lucro_PrejuizoModel"_s, .KeyIdentifiesRow = false},
        {
            // clang-format off
            // name                 kind       flags           size  width  caption
            {u"id_identificador"_s, K::String, Key | MustFill,   35,    35},
            {u"id_sequencia"_s,     K::String, MustFill,          2,     2, u""_s},
            {u"descricao"_s,        K::String, MustFill,         50,    50, u""_s},
            // clang-format on
        });
    return d;
}
