#include "entities/quadros/tributo_conta_base_entity.h"

using namespace Qt::StringLiterals;

TTributo_ContaModel::TTributo_ContaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTributo_ContaModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Tributo_Conta"_s;
        t.ModelClass = u"TTributo_ContaModel"_s;
        t.KeyNames = {u"Id_operadora"_s, u"Id_trimestre"_s, u"Id_Conta"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"Id_operadora"_s, K::String).MustFill(),
            P::Of(u"Id_trimestre"_s, K::String).MustFill(),
            P::Of(u"Id_Conta"_s, K::String).MustFill(),
            P::Of(u"dtCompetencia"_s, K::Date),
            P::Of(u"valorInicialTrim"_s, K::Currency).ZeroDefault(),
            P::Of(u"valorPagoTrim"_s, K::Currency).ZeroDefault(),
            P::Of(u"valorAtualMone"_s, K::Currency).ZeroDefault(),
            P::Of(u"valorSaldoFinalTrim"_s, K::Currency).ZeroDefault(),
        };
        t.Fields = {
            // clang-format off
            {u"Id_operadora"_s, F::ftString, 6, 0, u"Id_operadora"_s, 12, u"Id_operadora"_s},
            {u"Id_trimestre"_s, F::ftString, 6, 0, u"Id_trimestre"_s, 12, u"Id_trimestre"_s},
            {u"Id_Conta"_s, F::ftString, 20, 0, u"Conta Contábil|Passivo"_s, 20, u"Conta Contábil|Passivo"_s},
            {u"dtCompetencia"_s, F::ftDate, 0, 0, u"Período de|Competência"_s, 15, u"Período de|Competência"_s},
            {u"valorInicialTrim"_s, F::ftDecimal, 14, 2, u"Valor Início|Trimestre"_s, 15, u"Valor Início|Trimestre"_s,
             u"###,###,###,##0.00;0; "_s, false},
            {u"valorPagoTrim"_s, F::ftDecimal, 14, 2, u"Total Pago no|Trimestre"_s, 15, u"Total Pago no|Trimestre"_s,
             u"###,###,###,##0.00;0; "_s, false},
            {u"valorAtualMone"_s, F::ftDecimal, 14, 2, u"Atualização|Monetária"_s, 15, u"Atualização|Monetária"_s,
             u"###,###,###,##0.00;0; "_s, false},
            {u"valorSaldoFinalTrim"_s, F::ftDecimal, 14, 2, u"Saldo Final|Trimestre"_s, 15, u"Saldo Final|Trimestre"_s,
             u"###,###,###,##0.00;0; "_s, false},
            // clang-format on
        };
        return t;
    }();
    return d;
}
