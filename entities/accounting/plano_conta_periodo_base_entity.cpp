/*
 * Holds the one description of the PlanoContaPeriodo table, which the model passes to its base
 * constructor and which the entity registry lists as well.
 */
#include "entities/accounting/plano_conta_periodo_base_entity.h"

using namespace Qt::StringLiterals;

TPlanoContaPeriodoModel::TPlanoContaPeriodoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TPlanoContaPeriodoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built on the first call and kept until the program ends, so references and pointers to it
    // stay valid.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"PlanoContaPeriodo"_s, .ModelClass = u"TPlanoContaPeriodoModel"_s},
        {
            // clang-format off
            // name                    kind        flags  size  width  caption
            {u"PlanoContaPeriodoID"_s, K::Integer, Key,      0,    19},
            {u"PlanoContaID"_s,        K::String,  {},      10,    12},
            TKVColumn{u"Ano"_s,        K::String,  {},       4,     7, u"Periodo"_s}.InColumn(u"Periodo"_s),
            // clang-format on
        });
    return d;
}
