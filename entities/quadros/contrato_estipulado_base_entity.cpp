/*
 * Describes table Contrato_Estipulado for its model, which receives the one shared description in
 * its constructor. The operator, the quarter and the counterpart must be filled, while Total takes
 * a zero default instead.
 */
#include "entities/quadros/contrato_estipulado_base_entity.h"

using namespace Qt::StringLiterals;

TContrato_EstipuladoModel::TContrato_EstipuladoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TContrato_EstipuladoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The values of a row are matched by position, so one can be left out only from the end:
    // Id_trimestre stops at the caption and has no mask.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Contrato_Estipulado"_s, .ModelClass = u"TContrato_EstipuladoModel"_s},
        {
            // clang-format off
            // name                 kind         flags        size  width  caption         row label       mask
            {u"Id_operadora"_s,     K::String,   MustFill,       6,     6, u""_s,          u""_s,          u"#####-#;0; "_s},
            {u"Id_trimestre"_s,     K::String,   MustFill,       6,     6, u""_s},
            {u"id_operadora_ANS"_s, K::String,   MustFill,       6,    10, u"Operadora"_s, u"Operadora"_s, u"#####-#;0; "_s},
            {u"Total"_s,            K::Currency, ZeroDefault,   15,    15, u"Total"_s,     u"Total"_s,     u"###,###,###,##0.00;0; "_s},
            // clang-format on
        });
    return d;
}
