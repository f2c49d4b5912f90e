#include "entities/quadros/intercambio_eventual_base_entity.h"

using namespace Qt::StringLiterals;

TIntercambio_EventualModel::TIntercambio_EventualModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TIntercambio_EventualModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Intercambio_Eventual"_s;
        t.ModelClass = u"TIntercambio_EventualModel"_s;
        t.KeyNames = {u"Id_operadora"_s, u"Id_trimestre"_s, u"Tipo"_s, u"registroOperadora"_s, u"dataVencimento"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"Id_operadora"_s, K::String).MustFill(),
            P::Of(u"Id_trimestre"_s, K::String).MustFill(),
            P::Of(u"Tipo"_s, K::String).MustFill(),
            P::Of(u"registroOperadora"_s, K::String).MustFill(),
            P::Of(u"dataVencimento"_s, K::Date).MustFill(),
            P::Of(u"saldoIntercambio"_s, K::Currency).ZeroDefault(),
            P::Of(u"tipoCobertura"_s, K::String),
            P::Of(u"ID"_s, K::Integer).ZeroDefault(),
        };
        t.Fields = {
            // clang-format off
            {u"Id_operadora"_s, F::ftString, 6, 0, u"Registro ANS"_s, 12, u"Registro ANS"_s},
            {u"Id_trimestre"_s, F::ftString, 6, 0, u"Id_trimestre"_s, 12, u"Id_trimestre"_s},
            {u"Tipo"_s, F::ftString, 1, 0, u"Tipo"_s, 4, u"Tipo"_s},
            {u"registroOperadora"_s, F::ftString, 6, 0, u"Registro ANS"_s, 12, u"Registro ANS"_s},
            {u"dataVencimento"_s, F::ftDate, 0, 0, u"Data Vencimento"_s, 14, u"Data Vencimento"_s},
            {u"saldoIntercambio"_s, F::ftDecimal, 15, 2, u"Saldo"_s, 15, u"Saldo"_s, u"###,###,###,##0.00;0; "_s,
             false},
            {u"tipoCobertura"_s, F::ftString, 1, 0, u"Cobertura"_s, 4, u"Cobertura"_s},
            {u"ID"_s, F::ftInteger, 0, 0, u"ID"_s, 8, u"ID"_s},
            // clang-format on
        };
        return t;
    }();
    return d;
}
