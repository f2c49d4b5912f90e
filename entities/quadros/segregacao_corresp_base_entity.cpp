/*
 * Gives the table layer the layout of SegregacaoCorresp: an integer key, operator, quarter, two
 * amounts and a movement code. The description is built once and shared by reference, so callers
 * see the same object for the life of the program.
 */
#include "entities/quadros/segregacao_corresp_base_entity.h"

using namespace Qt::StringLiterals;

// SegregacaoCorrespID is the sole key, so the key itself does not stop two rows with the same
// operator, quarter and code.
const TKVTableDescription &SegregacaoCorrespTable::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // clang-format off
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"SegregacaoCorresp"_s},
        {
            // name                    kind         flags  size  width
            {u"SegregacaoCorrespID"_s, K::Integer,  Key,      0, 19},
            {u"ID_Operadora"_s,        K::String,   {},       6, 12},
            {u"ID_Trimestre"_s,        K::String,   {},       6, 12},
            {u"DespesaESAvisado"_s,    K::Currency, {},      15, 16},
            {u"PEONA"_s,               K::Currency, {},      15, 15},
            {u"Codigo"_s,              K::Integer,  {},       0, 10},
        });
    // clang-format on
    return d;
}
