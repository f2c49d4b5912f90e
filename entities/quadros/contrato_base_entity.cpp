/*
 * Describes table Contrato and hands that description, built once on first use, to the base class
 * of the model. Each property is tied by InColumn to a column with another name: code working on
 * the entity uses IdOperadora, while SQL uses id_operadora.
 */
#include "entities/quadros/contrato_base_entity.h"

using namespace Qt::StringLiterals;

TContratoEntity::TContratoEntity() : TKVTableModel(Description()) {}

const TKVTableDescription &TContratoEntity::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    using F = TKVFieldKind;
    // ContratoId is the only key. Its Generator setting goes with TContratoDAO::Insert, which
    // leaves contrato_id out of the statement for the database to fill.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Contrato"_s, .ModelClass = u"TContratoEntity"_s, .Generator = TIDGenerator::IdentityOrSequence},
        {
            // clang-format off
            //        name                 kind         flags  size  width
            TKVColumn{u"ContratoId"_s,     K::Integer,  Key,      0, 10}.InColumn(u"contrato_id"_s).ListedAs(F::ftBigInt),
            TKVColumn{u"IdOperadora"_s,    K::String,   {},       6, 12}.InColumn(u"id_operadora"_s),
            TKVColumn{u"IdTrimestre"_s,    K::String,   {},       6, 12}.InColumn(u"id_trimestre"_s),
            TKVColumn{u"REgistroAns"_s,    K::String,   {},       6, 12}.InColumn(u"registro_ans"_s),
            TKVColumn{u"TipoContrato"_s,   K::String,   {},       3, 12}.InColumn(u"tipo_contrato"_s),
            TKVColumn{u"QuantidadeVida"_s, K::Integer,  {},       0, 14}.InColumn(u"quantidade_vida"_s),
            TKVColumn{u"Valor"_s,          K::Currency, {},      15, 15}.InColumn(u"valor"_s),
            // clang-format on
        });
    return d;
}
