/*
 * Describes table Corresponsabilidade for its model, which receives the one shared description in
 * its constructor. The key is made of four columns: operator, quarter, kind and counterpart.
 */
#include "entities/quadros/corresponsabilidade_base_entity.h"

using namespace Qt::StringLiterals;

TCorresponsabilidadeModel::TCorresponsabilidadeModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TCorresponsabilidadeModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Tipo being part of the key lets one counterpart have an "A" row and a "T" row in the same
    // quarter. Saldo is outside the key and takes a zero default.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Corresponsabilidade"_s, .ModelClass = u"TCorresponsabilidadeModel"_s},
        {
            // clang-format off
            // name                 kind         flags           size  width  caption         row label   mask
            {u"Id_operadora"_s,     K::String,   Key | MustFill,    6,    12},
            {u"id_trimestre"_s,     K::String,   Key | MustFill,    6,    12},
            {u"Tipo"_s,             K::String,   Key | MustFill,    1,     4},
            {u"id_operadora_ANS"_s, K::String,   Key | MustFill,    6,    10, u"Operadora"_s},
            {u"Saldo"_s,            K::Currency, ZeroDefault,      15,    15, u"Saldo"_s,     u"Saldo"_s, u"###,###,###,##0.00;0; "_s},
            // clang-format on
        });
    return d;
}
