/*
 * Describes the QuadroAnalitico table for the generic model. The key is a single number,
 * QuadroAnaliticoID, while the operator and quarter are ordinary columns. Codigo, which tells
 * apart the rows of one quarter, is not among the columns described, so the data-access class
 * names it in its own SQL.
 */
#include "entities/quadros/quadro_analitico_base_entity.h"

using namespace Qt::StringLiterals;

// Passes on the shared static description, so creating further models does not build the column
// list again.
TQuadroAnaliticoModel::TQuadroAnaliticoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TQuadroAnaliticoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The three VLAdesao and the three VLEmpresarial amounts repeat the same captions, so only the
    // field name says which group an amount belongs to. These six names are also listed in
    // TQuadroAnaliticoDAL::ColunasValor; an amount added here can be read through GetTotal only
    // once it is added there too. Designated initializers must follow the order in which the
    // struct declares its members, so NewerFieldForm has to stay after ModelClass.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"QuadroAnalitico"_s, .ModelClass = u"TQuadroAnaliticoModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name                             kind         flags                 size  width  caption                            row label                          mask
            {u"QuadroAnaliticoID"_s,            K::Integer,  Key | MarkedRequired,    0,     6, u"ID#"_s,                          u"ID#"_s,                          u"#####-#;0; "_s},
            {u"id_operadora"_s,                 K::String,   MarkedRequired,          6,    12, u"id_operadora"_s,                 u"id_operadora"_s,                 u"#####-#;0; "_s},
            {u"id_trimestre"_s,                 K::String,   MarkedRequired,          6,    12, u"id_trimestre"_s,                 u"id_trimestre"_s,                 u"####/##;0; "_s},
            {u"Descricao"_s,                    K::String,   ModelOnly | Unlisted},
            {u"Identificador"_s,                K::String,   ModelOnly | Unlisted},
            {u"VLAdesaoContraprestacao"_s,      K::Currency, MarkedRequired,         15,    18, u"Contraprestação Emitida"_s,      u"Contraprestação Emitida"_s,      u"###,###,###,##0.00;0; "_s},
            {u"VLAdesaoCCedida"_s,              K::Currency, MarkedRequired,         15,    18, u"Corresponsabilidade Cedida"_s,   u"Corresponsabilidade Cedida"_s,   u"###,###,###,##0.00;0; "_s},
            {u"VLAdesaoEvento"_s,               K::Currency, MarkedRequired,         15,    18, u"Eventos/Sinistros Conhecidos"_s, u"Eventos/Sinistros Conhecidos"_s, u"###,###,###,##0.00;0; "_s},
            {u"VLEmpresarialContraprestacao"_s, K::Currency, MarkedRequired,         15,    18, u"Contraprestação Emitida"_s,      u"Contraprestação Emitida"_s,      u"###,###,###,##0.00;0; "_s},
            {u"VLEmpresarialCCedida"_s,         K::Currency, MarkedRequired,         15,    18, u"Corresponsabilidade Cedida"_s,   u"Corresponsabilidade Cedida"_s,   u"###,###,###,##0.00;0; "_s},
            {u"VLEmpresarialEvento"_s,          K::Currency, MarkedRequired,         15,    18, u"Eventos/Sinistros Conhecidos"_s, u"Eventos/Sinistros Conhecidos"_s, u"###,###,###,##0.00;0; "_s},
            // clang-format on
        });
    return d;
}
