/*
 * Describes the columns of table BalanceteTMP and gives that description to the constructor of the
 * table model. The description is a function-local static: it is built on the first call, and the
 * models made later refer to the same object.
 */
#include "entities/accounting/balancete_tmp_base_entity.h"

using namespace Qt::StringLiterals;

TBalanceteTMPModel::TBalanceteTMPModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TBalanceteTMPModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    using F = TKVFieldKind;
    // The entries give name, kind, flags, size, width and, for OperadoraID, a caption.
    // DescricaoErro names its type because ListedAs is called on it, and a bare braced list has no
    // members to call; it stays a String property but is listed as a memo field.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"BalanceteTMP"_s, .ModelClass = u"TBalanceteTMPModel"_s},
        {
            // clang-format off
            // name                       kind         flags  size  width  caption
            {u"BalanceteTMPID"_s,         K::Integer,  Key,      0,    14},
            {u"OperadoraID"_s,            K::String,   {},       6,     6, u"ID#"_s},
            {u"Competencia"_s,            K::String,   {},       6,    11},
            {u"Descricao"_s,              K::String,   {},     255,   255},
            {u"Conta"_s,                  K::String,   {},      20,    20},
            {u"SaldoInicial"_s,           K::Currency, {},      15,    15},
            {u"Debito"_s,                 K::Currency, {},      15,    15},
            {u"Credito"_s,                K::Currency, {},      15,    15},
            {u"SaldoFinal"_s,             K::Currency, {},      15,    15},
            {u"Linha"_s,                  K::Integer,  {},       0,    10},
            {u"TipoAlerta"_s,             K::String,   {},       1,    10},
            {u"ConteudoOriginal"_s,       K::String,   {},     255,   255},
            TKVColumn{u"DescricaoErro"_s, K::String,   {},       0,   255}.ListedAs(F::ftMemo),
            // clang-format on
        });
    return d;
}
