#include "entities/quadros/composicao_pfcda_base_entity.h"

using namespace Qt::StringLiterals;

const TKVTableDescription &ComposicaoPFCDATable::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"ComposicaoPFCDA"_s;
        t.ModelClass = u""_s;
        t.KeyNames = {u"ComposicaoPFCDAID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"ComposicaoPFCDAID"_s, K::Integer),
            P::Of(u"ID_Operadora"_s, K::String),
            P::Of(u"ID_Trimestre"_s, K::String),
            P::Of(u"Identificador"_s, K::String),
            P::Of(u"PartFundo"_s, K::String),
            P::Of(u"ProgramaFundo"_s, K::String),
            P::Of(u"SaldoCredor"_s, K::Currency),
            P::Of(u"SaldoDevedor"_s, K::Currency),
        };
        t.Fields = {
            {u"ComposicaoPFCDAID"_s, F::ftInteger, 0, 0, u"ComposicaoPFCDAID"_s, 17, u"ComposicaoPFCDAID"_s},
            {u"ID_Operadora"_s, F::ftString, 6, 0, u"ID_Operadora"_s, 12, u"ID_Operadora"_s},
            {u"ID_Trimestre"_s, F::ftString, 6, 0, u"ID_Trimestre"_s, 12, u"ID_Trimestre"_s},
            {u"Identificador"_s, F::ftString, 14, 0, u"Identificador"_s, 14, u"Identificador"_s},
            {u"PartFundo"_s, F::ftString, 3, 0, u"PartFundo"_s, 9, u"PartFundo"_s},
            {u"ProgramaFundo"_s, F::ftString, 255, 0, u"ProgramaFundo"_s, 255, u"ProgramaFundo"_s},
            {u"SaldoCredor"_s, F::ftDecimal, 15, 2, u"SaldoCredor"_s, 15, u"SaldoCredor"_s},
            {u"SaldoDevedor"_s, F::ftDecimal, 15, 2, u"SaldoDevedor"_s, 15, u"SaldoDevedor"_s},
        };
        return t;
    }();
    return d;
}
