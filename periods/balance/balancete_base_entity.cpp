/*
 * Describes the columns of table Balancete once and hands that description to the model, on which
 * the generic data-access and business classes are built.
 */
#include "periods/balance/balancete_base_entity.h"

using namespace Qt::StringLiterals;

// Description is static, so it can be called here before the base class has been constructed.
TBalanceteModel::TBalanceteModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TBalanceteModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and all models share it. Operator, quarter and account together form the key, so an
    // account appears once per operator and quarter. The initialisers are positional: size, width
    // and texts must stay in the order of the heading row.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Balancete"_s, .ModelClass = u"TBalanceteModel"_s},
        {
            // clang-format off
            // name               kind         flags           size  width  caption             row label           mask
            {u"id_operadora"_s,   K::String,   Key | MustFill,    6,    12},
            {u"id_trimestre"_s,   K::String,   Key | MustFill,    6,    12},
            {u"id_conta"_s,       K::String,   Key | MustFill,   20,    16, u"Conta"_s},
            // The monthly trial balance shares this list: it names the account column
            // conta and the opening balance saldo_inicial.
            {u"conta"_s,          K::String,   ListOnly,         20,    16, u"Conta"_s},
            {u"descricao"_s,      K::String,   MustFill,        100,    55, u"Descrição"_s},
            {u"saldo_anterior"_s, K::Currency, ZeroDefault,      18,    18, u"Saldo Inicial"_s, u"Saldo Inicial"_s, u"###,###,###,##0.00;0; "_s},
            {u"saldo_inicial"_s,  K::Currency, ListOnly,         18,    18, u"Saldo Inicial"_s, u"Saldo Inicial"_s, u"###,###,###,###,##0.00;0; "_s},
            {u"debito"_s,         K::Currency, ZeroDefault,      18,    18, u"Débito"_s,        u"Débito"_s,        u"###,###,###,###,##0.00;0; "_s},
            {u"credito"_s,        K::Currency, ZeroDefault,      18,    18, u"Crédito"_s,       u"Crédito"_s,       u"###,###,###,###,##0.00;0; "_s},
            {u"saldo_final"_s,    K::Currency, ZeroDefault,      18,    18, u"Saldo Final"_s,   u"Saldo Final"_s,   u"###,###,###,###,##0.00;0; "_s},
            // clang-format on
        });
    return d;
}
