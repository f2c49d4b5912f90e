#include "entities/quadros/contrato_base_entity.h"

using namespace Qt::StringLiterals;

TContratoEntity::TContratoEntity() : TKVTableModel(Description()) {}

const TKVTableDescription &TContratoEntity::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Contrato"_s;
        t.ModelClass = u"TContratoEntity"_s;
        t.KeyNames = {u"ContratoId"_s};
        t.Generator = TIDGenerator::IdentityOrSequence;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"ContratoId"_s, K::Integer).InColumn(u"contrato_id"_s),
            P::Of(u"IdOperadora"_s, K::String).InColumn(u"id_operadora"_s),
            P::Of(u"IdTrimestre"_s, K::String).InColumn(u"id_trimestre"_s),
            P::Of(u"REgistroAns"_s, K::String).InColumn(u"registro_ans"_s),
            P::Of(u"TipoContrato"_s, K::String).InColumn(u"tipo_contrato"_s),
            P::Of(u"QuantidadeVida"_s, K::Integer).InColumn(u"quantidade_vida"_s),
            P::Of(u"Valor"_s, K::Currency).InColumn(u"valor"_s),
        };
        t.Fields = {
            {u"ContratoId"_s, F::ftBigInt, 0, 0, u"ContratoId"_s, 10, u"ContratoId"_s},
            {u"IdOperadora"_s, F::ftString, 6, 0, u"IdOperadora"_s, 12, u"IdOperadora"_s},
            {u"IdTrimestre"_s, F::ftString, 6, 0, u"IdTrimestre"_s, 12, u"IdTrimestre"_s},
            {u"REgistroAns"_s, F::ftString, 6, 0, u"REgistroAns"_s, 12, u"REgistroAns"_s},
            {u"TipoContrato"_s, F::ftString, 3, 0, u"TipoContrato"_s, 12, u"TipoContrato"_s},
            {u"QuantidadeVida"_s, F::ftInteger, 0, 0, u"QuantidadeVida"_s, 14, u"QuantidadeVida"_s},
            {u"Valor"_s, F::ftDecimal, 15, 2, u"Valor"_s, 15, u"Valor"_s},
        };
        return t;
    }();
    return d;
}
