#include "entities/quadros/intercambio_base_entity.h"

using namespace Qt::StringLiterals;

TIntercambioModel::TIntercambioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TIntercambioModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Intercambio"_s;
        t.ModelClass = u"TIntercambioModel"_s;
        t.KeyNames = {};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.KeyIdentifiesRow = false;
        t.Properties = {
            P::Of(u"Id_operadora"_s, K::String),
            P::Of(u"id_trimestre"_s, K::String),
            P::Of(u"Tipo"_s, K::String),
            P::Of(u"operadora_ANS"_s, K::String).Labelled(u"OPS"_s),
            P::Of(u"cnpj"_s, K::String),
            P::Of(u"Id_operadora_ANS"_s, K::String).Labelled(u"Operadora"_s),
            P::Of(u"Saldo"_s, K::Currency).ZeroDefault(),
        };
        t.Fields = {
            {u"Id_operadora"_s, F::ftString, 6, 0, u"Id_operadora"_s, 12, u"Id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"Tipo"_s, F::ftString, 1, 0, u"Tipo"_s, 4, u"Tipo"_s},
            {u"operadora_ANS"_s, F::ftString, 1, 0, u"OPS"_s, 4, u"OPS"_s},
            {u"cnpj"_s, F::ftString, 14, 0, u"CNPJ"_s, 18, u"CNPJ"_s, u"##.###.###/####-##;0; "_s, false},
            {u"Id_operadora_ANS"_s, F::ftString, 6, 0, u"Operadora"_s, 10, u"Operadora"_s},
            {u"Saldo"_s, F::ftDecimal, 15, 2, u"Saldo"_s, 15, u"Saldo"_s, u"###,###,###0.00;0; "_s, false},
        };
        return t;
    }();
    return d;
}
