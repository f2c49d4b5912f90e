/*
 * Describes the Lucro_Prejuizo table for the generic model: a key of operator, quarter and line
 * identifier, then the sequence, description and amount of the line. The description is a static
 * object shared by all instances.
 */
#include "entities/quadros/lucro_prejuizo_base_entity.h"

using namespace Qt::StringLiterals;

TLucro_PrejuizoModel::TLucro_PrejuizoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TLucro_PrejuizoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // id_sequencia is text of two characters, so it compares as text: "10" comes before "9" but
    // after "09". The masks of the operator and the quarter each have six places, matching the
    // size of 6, so 201701 is shown as 2017/01.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Lucro_Prejuizo"_s, .ModelClass = u"TLucro_PrejuizoModel"_s},
        {
            // clang-format off
            // name                 kind         flags           size  width  caption             row label       mask
            {u"id_operadora"_s,     K::String,   Key | MustFill,    6,    12, u"Operadora"_s,     u"Operadora"_s, u"#####-#;0; "_s},
            {u"id_trimestre"_s,     K::String,   Key | MustFill,    6,    12, u"Trimestre"_s,     u"Trimestre"_s, u"####/##;0; "_s},
            {u"id_identificador"_s, K::String,   Key | MustFill,   35,    35, u"Identificador"_s},
            {u"id_sequencia"_s,     K::String,   {},                2,     2, u"Sequencia"_s},
            {u"descricao"_s,        K::String,   {},               50,    50, u"Descrição"_s},
            {u"valor"_s,            K::Currency, ZeroDefault,      15,    17, u"Valor"_s},
            // clang-format on
        });
    return d;
}
