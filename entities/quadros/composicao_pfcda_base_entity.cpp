/*
 * Builds the description of table ComposicaoPFCDA on the first call and keeps it in a
 * function-local static, so later calls get a reference to the same object. ComposicaoPFCDAID
 * alone carries the Key flag; operator, quarter and part are plain columns, so several rows may
 * share the same three values.
 */
#include "entities/quadros/composicao_pfcda_base_entity.h"

using namespace Qt::StringLiterals;

const TKVTableDescription &ComposicaoPFCDATable::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // clang-format off
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"ComposicaoPFCDA"_s},
        {
            // name                  kind         flags  size  width
            {u"ComposicaoPFCDAID"_s, K::Integer,  Key,      0,  17},
            {u"ID_Operadora"_s,      K::String,   {},       6,  12},
            {u"ID_Trimestre"_s,      K::String,   {},       6,  12},
            {u"Identificador"_s,     K::String,   {},      14,  14},
            {u"PartFundo"_s,         K::String,   {},       3,   9},
            {u"ProgramaFundo"_s,     K::String,   {},     255, 255},
            {u"SaldoCredor"_s,       K::Currency, {},      15,  15},
            {u"SaldoDevedor"_s,      K::Currency, {},      15,  15},
        });
    // clang-format on
    return d;
}
