/*
 * Describes TB_Tipo_Bem_Investimento, an integer key with a text of size 50, and hands that
 * description to the base class of each model built.
 */
#include "entities/reference/tb_tipo_bem_investimento_base_entity.h"

using namespace Qt::StringLiterals;

TTB_Tipo_Bem_InvestimentoModel::TTB_Tipo_Bem_InvestimentoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_Tipo_Bem_InvestimentoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // A function-local static: the first call builds it and later calls return the same object.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"TB_Tipo_Bem_Investimento"_s, .ModelClass = u"TTB_Tipo_Bem_InvestimentoModel"_s},
        {
            // clang-format off
            // name                         kind        flags  size  width
            {u"id_tipo_bem_investimento"_s, K::Integer, Key,      0, 24},
            {u"descricao"_s,                K::String,  {},      50, 50},
            // clang-format on
        });
    return d;
}
