/*
 * Describes the columns of table PlanoContaEstrutura, one row per account of a chart, for its
 * model. The sizes of id_conta, Descricao and Sinal (20, 120 and 2) are the lengths to which
 * readChart cuts its fields, so a change here has to be made there too.
 */
#include "entities/accounting/plano_conta_estrutura_base_entity.h"

using namespace Qt::StringLiterals;

TPlanoContaEstruturaModel::TPlanoContaEstruturaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TPlanoContaEstruturaModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"PlanoContaEstrutura"_s, .ModelClass = u"TPlanoContaEstruturaModel"_s},
        {
            // clang-format off
            // name                      kind        flags  size  width
            {u"PlanoContaEstruturaID"_s, K::Integer, Key,      0,  21},
            {u"PlanoContaID"_s,          K::String,  {},      10,  12},
            {u"id_conta"_s,              K::String,  {},      20,  20},
            {u"Descricao"_s,             K::String,  {},     120, 120},
            {u"Sinal"_s,                 K::String,  {},       2,   5},
            // clang-format on
        });
    return d;
}
