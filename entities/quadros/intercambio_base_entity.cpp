/*
 * Describes the Intercambio table for the generic model as a list of seven columns written out in
 * place. No column has the Key flag and KeyIdentifiesRow is false, so the two settings agree and
 * have to be changed together.
 */
#include "entities/quadros/intercambio_base_entity.h"

using namespace Qt::StringLiterals;

TIntercambioModel::TIntercambioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TIntercambioModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Labelled() gives a column a row label without a mask; such rows spell out TKVColumn because
    // a bare brace list has no methods to call. The cnpj size of 14 counts digits only: the mask
    // adds four separators, which makes the width of 18.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Intercambio"_s, .ModelClass = u"TIntercambioModel"_s, .KeyIdentifiesRow = false},
        {
            // clang-format off
            // name                          kind         flags        size  width  caption         row label   mask
            {u"Id_operadora"_s,              K::String,   {},             6,    12},
            {u"id_trimestre"_s,              K::String,   {},             6,    12},
            {u"Tipo"_s,                      K::String,   {},             1,     4},
            TKVColumn{u"operadora_ANS"_s,    K::String,   {},             1,     4, u"OPS"_s}.Labelled(u"OPS"_s),
            {u"cnpj"_s,                      K::String,   {},            14,    18, u"CNPJ"_s,      u"CNPJ"_s,  u"##.###.###/####-##;0; "_s},
            TKVColumn{u"Id_operadora_ANS"_s, K::String,   {},             6,    10, u"Operadora"_s}.Labelled(u"Operadora"_s),
            {u"Saldo"_s,                     K::Currency, ZeroDefault,   15,    15, u"Saldo"_s,     u"Saldo"_s, u"###,###,###0.00;0; "_s},
            // clang-format on
        });
    return d;
}
