/*
 * Describes Solvencia_Patrimonio, whose rows are the lines of the solvency statement, and passes
 * that description to the generic table model through the constructor.
 */
#include "entities/quadros/solvencia_patrimonio_base_entity.h"

using namespace Qt::StringLiterals;

TSolvencia_PatrimonioModel::TSolvencia_PatrimonioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TSolvencia_PatrimonioModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The line number id_sequencia is text of two characters and not part of the key;
    // id_identificador is what tells apart the lines of one company type. Code that needs the
    // number has to convert it, as CorrigirDescricoes does.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Solvencia_Patrimonio"_s, .ModelClass = u"TSolvencia_PatrimonioModel"_s},
        {
            // clang-format off
            // name                 kind         flags  size  width  caption         row label   mask
            {u"id_operadora"_s,     K::String,   Key,      6,    12},
            {u"id_trimestre"_s,     K::String,   Key,      6,    12},
            {u"tipo_empresa"_s,     K::String,   Key,     10,    12},
            {u"id_identificador"_s, K::String,   Key,     20,    20},
            {u"id_sequencia"_s,     K::String,   {},       2,     2, u""_s},
            {u"descricao"_s,        K::String,   {},     100,    70, u"Descrição"_s},
            {u"valor"_s,            K::Currency, {},      15,    15, u"Valor"_s,     u"Valor"_s, u"###,###,###,##0.00;0; "_s},
            // clang-format on
        });
    return d;
}
