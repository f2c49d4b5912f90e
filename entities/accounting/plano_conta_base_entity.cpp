/*
 * Describes the two columns of table PlanoConta and passes them to its model through one shared
 * static object. The key is text of size 10, so chart ids are strings and not generated numbers.
 */
#include "entities/accounting/plano_conta_base_entity.h"

using namespace Qt::StringLiterals;

TPlanoContaModel::TPlanoContaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TPlanoContaModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"PlanoConta"_s, .ModelClass = u"TPlanoContaModel"_s},
        {
            // clang-format off
            // name             kind       flags  size  width  caption
            {u"PlanoContaID"_s, K::String, Key,     10,    13, u"PlanoConta_ID"_s},
            {u"Descricao"_s,    K::String, {},      20,    20},
            // clang-format on
        });
    return d;
}
