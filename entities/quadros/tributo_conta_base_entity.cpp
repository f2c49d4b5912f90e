/*
 * Describes Tributo_Conta and passes the description to the generic table model through the
 * constructor. Column lengths, required fields, defaults and display masks come from here, while
 * the rules that need the chart of accounts or the quarter are in TTributo_ContaBLL.
 */
#include "entities/quadros/tributo_conta_base_entity.h"

using namespace Qt::StringLiterals;

TTributo_ContaModel::TTributo_ContaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTributo_ContaModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The key is operator, quarter and account without the competence, so an account has one row,
    // and one competence date, per quarter. dtCompetencia is not marked MustFill; IsValid is what
    // asks for it. Id_Conta has room for 20 characters, although IsValid accepts just 9.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Tributo_Conta"_s, .ModelClass = u"TTributo_ContaModel"_s},
        {
            // clang-format off
            // name                    kind         flags           size  width  caption                       row label                     mask
            {u"Id_operadora"_s,        K::String,   Key | MustFill,    6,    12},
            {u"Id_trimestre"_s,        K::String,   Key | MustFill,    6,    12},
            {u"Id_Conta"_s,            K::String,   Key | MustFill,   20,    20, u"Conta Contábil|Passivo"_s},
            {u"dtCompetencia"_s,       K::Date,     {},                0,    15, u"Período de|Competência"_s},
            {u"valorInicialTrim"_s,    K::Currency, ZeroDefault,      14,    15, u"Valor Início|Trimestre"_s,  u"Valor Início|Trimestre"_s,  u"###,###,###,##0.00;0; "_s},
            {u"valorPagoTrim"_s,       K::Currency, ZeroDefault,      14,    15, u"Total Pago no|Trimestre"_s, u"Total Pago no|Trimestre"_s, u"###,###,###,##0.00;0; "_s},
            {u"valorAtualMone"_s,      K::Currency, ZeroDefault,      14,    15, u"Atualização|Monetária"_s,   u"Atualização|Monetária"_s,   u"###,###,###,##0.00;0; "_s},
            {u"valorSaldoFinalTrim"_s, K::Currency, ZeroDefault,      14,    15, u"Saldo Final|Trimestre"_s,   u"Saldo Final|Trimestre"_s,   u"###,###,###,##0.00;0; "_s},
            // clang-format on
        });
    return d;
}
