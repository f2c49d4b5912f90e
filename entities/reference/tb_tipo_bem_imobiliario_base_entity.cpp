/*
 * Describes TB_Tipo_Bem_Imobiliario, an integer key with a text of size 50, and hands that
 * description to the base class of each model built.
 */
#include "entities/reference/tb_tipo_bem_imobiliario_base_entity.h"

using namespace Qt::StringLiterals;

TTB_Tipo_Bem_ImobiliarioModel::TTB_Tipo_Bem_ImobiliarioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_Tipo_Bem_ImobiliarioModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"TB_Tipo_Bem_Imobiliario"_s, .ModelClass = u"TTB_Tipo_Bem_ImobiliarioModel"_s},
        {
            // clang-format off
            // name                        kind        flags  size  width
            {u"id_tipo_bem_imobiliario"_s, K::Integer, Key,      0, 23},
            {u"descricao"_s,               K::String,  {},      50, 50},
            // clang-format on
        });
    return d;
}
