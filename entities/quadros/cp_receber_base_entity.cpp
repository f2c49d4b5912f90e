/*
 * Describes table CPReceber, the header row of a quarter, and hands the description, built once on
 * first use, to the model. The operator and quarter must be filled but are not part of the key;
 * ReceitaProRata, one character long, may stay empty.
 */
#include "entities/quadros/cp_receber_base_entity.h"

using namespace Qt::StringLiterals;

TCPReceberModel::TCPReceberModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TCPReceberModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"CPReceber"_s, .ModelClass = u"TCPReceberModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name               kind       flags                 size  width
            {u"CPReceberID"_s,    K::BigInt, Key | MarkedRequired,    0, 11},
            {u"OperadoraID"_s,    K::String, MustFill,                6, 11},
            {u"TrimestreID"_s,    K::String, MustFill,                6, 11},
            {u"ReceitaProRata"_s, K::String, {},                      1, 14},
            // clang-format on
        });
    return d;
}
