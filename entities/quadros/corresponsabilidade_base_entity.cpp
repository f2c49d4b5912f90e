#include "entities/quadros/corresponsabilidade_base_entity.h"

using namespace Qt::StringLiterals;

TCorresponsabilidadeModel::TCorresponsabilidadeModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TCorresponsabilidadeModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Corresponsabilidade"_s;
        t.ModelClass = u"TCorresponsabilidadeModel"_s;
        t.KeyNames = {u"Id_operadora"_s, u"id_trimestre"_s, u"Tipo"_s, u"id_operadora_ANS"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"Id_operadora"_s, K::String).MustFill(),
            P::Of(u"id_trimestre"_s, K::String).MustFill(),
            P::Of(u"Tipo"_s, K::String).MustFill(),
            P::Of(u"id_operadora_ANS"_s, K::String).MustFill(),
            P::Of(u"Saldo"_s, K::Currency).ZeroDefault(),
        };
        t.Fields = {
            {u"Id_operadora"_s, F::ftString, 6, 0, u"Id_operadora"_s, 12, u"Id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"Tipo"_s, F::ftString, 1, 0, u"Tipo"_s, 4, u"Tipo"_s},
            {u"id_operadora_ANS"_s, F::ftString, 6, 0, u"Operadora"_s, 10, u"Operadora"_s},
            {u"Saldo"_s, F::ftDecimal, 15, 2, u"Saldo"_s, 15, u"Saldo"_s, u"###,###,###,##0.00;0; "_s, false},
        };
        return t;
    }();
    return d;
}
