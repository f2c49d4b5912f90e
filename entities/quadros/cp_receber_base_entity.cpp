#include "entities/quadros/cp_receber_base_entity.h"

using namespace Qt::StringLiterals;

TCPReceberModel::TCPReceberModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TCPReceberModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"CPReceber"_s;
        t.ModelClass = u"TCPReceberModel"_s;
        t.KeyNames = {u"CPReceberID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = true;
        t.Properties = {
            P::Of(u"CPReceberID"_s, K::Double),
            P::Of(u"OperadoraID"_s, K::String).MustFill(),
            P::Of(u"TrimestreID"_s, K::String).MustFill(),
            P::Of(u"ReceitaProRata"_s, K::String),
        };
        t.Fields = {
            {u"CPReceberID"_s, F::ftBigInt, 0, 0, u"CPReceberID"_s, 11, u"CPReceberID"_s, QString(), true},
            {u"OperadoraID"_s, F::ftString, 6, 0, u"OperadoraID"_s, 11, u"OperadoraID"_s, QString(), true},
            {u"TrimestreID"_s, F::ftString, 6, 0, u"TrimestreID"_s, 11, u"TrimestreID"_s, QString(), true},
            {u"ReceitaProRata"_s, F::ftString, 1, 0, u"ReceitaProRata"_s, 14, u"ReceitaProRata"_s},
        };
        return t;
    }();
    return d;
}
