#include "entities/quadros/segregacao_corresp_base_entity.h"

using namespace Qt::StringLiterals;

const TKVTableDescription &SegregacaoCorrespTable::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"SegregacaoCorresp"_s;
        t.ModelClass = u""_s;
        t.KeyNames = {u"SegregacaoCorrespID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"SegregacaoCorrespID"_s, K::Integer),
            P::Of(u"ID_Operadora"_s, K::String),
            P::Of(u"ID_Trimestre"_s, K::String),
            P::Of(u"DespesaESAvisado"_s, K::Currency),
            P::Of(u"PEONA"_s, K::Currency),
            P::Of(u"Codigo"_s, K::Integer),
        };
        t.Fields = {
            {u"SegregacaoCorrespID"_s, F::ftInteger, 0, 0, u"SegregacaoCorrespID"_s, 19, u"SegregacaoCorrespID"_s},
            {u"ID_Operadora"_s, F::ftString, 6, 0, u"ID_Operadora"_s, 12, u"ID_Operadora"_s},
            {u"ID_Trimestre"_s, F::ftString, 6, 0, u"ID_Trimestre"_s, 12, u"ID_Trimestre"_s},
            {u"DespesaESAvisado"_s, F::ftDecimal, 15, 2, u"DespesaESAvisado"_s, 16, u"DespesaESAvisado"_s},
            {u"PEONA"_s, F::ftDecimal, 15, 2, u"PEONA"_s, 15, u"PEONA"_s},
            {u"Codigo"_s, F::ftInteger, 0, 0, u"Codigo"_s, 10, u"Codigo"_s},
        };
        return t;
    }();
    return d;
}
