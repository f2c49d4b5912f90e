#include "periods/balance/balancete_base_entity.h"

using namespace Qt::StringLiterals;

TBalanceteModel::TBalanceteModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TBalanceteModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        const QString maskSaldoAnterior = u"###,###,###,##0.00;0; "_s;
        const QString maskValor = u"###,###,###,###,##0.00;0; "_s;
        TKVTableDescription t;
        t.TableName = u"Balancete"_s;
        t.ModelClass = u"TBalanceteModel"_s;
        t.KeyNames = {u"id_operadora"_s, u"id_trimestre"_s, u"id_conta"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"id_operadora"_s, K::String).MustFill(),
            P::Of(u"id_trimestre"_s, K::String).MustFill(),
            P::Of(u"id_conta"_s, K::String).MustFill(),
            P::Of(u"descricao"_s, K::String).MustFill(),
            P::Of(u"saldo_anterior"_s, K::Currency).ZeroDefault(),
            P::Of(u"debito"_s, K::Currency).ZeroDefault(),
            P::Of(u"credito"_s, K::Currency).ZeroDefault(),
            P::Of(u"saldo_final"_s, K::Currency).ZeroDefault(),
        };
        // The monthly trial balance shares this list: it names the account column
        // conta and the opening balance saldo_inicial.
        t.Fields = {
            // clang-format off
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"id_conta"_s, F::ftString, 20, 0, u"Conta"_s, 16, u"Conta"_s},
            {u"conta"_s, F::ftString, 20, 0, u"Conta"_s, 16, u"Conta"_s},
            {u"descricao"_s, F::ftString, 100, 0, u"Descrição"_s, 55, u"Descrição"_s},
            {u"saldo_anterior"_s, F::ftDecimal, 18, 2, u"Saldo Inicial"_s, 18, u"Saldo Inicial"_s, maskSaldoAnterior,
             false},
            {u"saldo_inicial"_s, F::ftDecimal, 18, 2, u"Saldo Inicial"_s, 18, u"Saldo Inicial"_s, maskValor, false},
            {u"debito"_s, F::ftDecimal, 18, 2, u"Débito"_s, 18, u"Débito"_s, maskValor, false},
            {u"credito"_s, F::ftDecimal, 18, 2, u"Crédito"_s, 18, u"Crédito"_s, maskValor, false},
            {u"saldo_final"_s, F::ftDecimal, 18, 2, u"Saldo Final"_s, 18, u"Saldo Final"_s, maskValor, false},
            // clang-format on
        };
        return t;
    }();
    return d;
}
