#include "entities/quadros/quadro_analitico_base_entity.h"

using namespace Qt::StringLiterals;

TQuadroAnaliticoModel::TQuadroAnaliticoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TQuadroAnaliticoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"QuadroAnalitico"_s;
        t.ModelClass = u"TQuadroAnaliticoModel"_s;
        t.KeyNames = {u"QuadroAnaliticoID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = true;
        t.Properties = {
            P::Of(u"QuadroAnaliticoID"_s, K::Integer),
            P::Of(u"id_operadora"_s, K::String),
            P::Of(u"id_trimestre"_s, K::String),
            P::Of(u"Descricao"_s, K::String).ModelOnly(),
            P::Of(u"Identificador"_s, K::String).ModelOnly(),
            P::Of(u"VLAdesaoContraprestacao"_s, K::Currency),
            P::Of(u"VLAdesaoCCedida"_s, K::Currency),
            P::Of(u"VLAdesaoEvento"_s, K::Currency),
            P::Of(u"VLEmpresarialContraprestacao"_s, K::Currency),
            P::Of(u"VLEmpresarialCCedida"_s, K::Currency),
            P::Of(u"VLEmpresarialEvento"_s, K::Currency),
        };
        t.Fields = {
            // clang-format off
            {u"QuadroAnaliticoID"_s, F::ftInteger, 0, 0, u"ID#"_s, 6, u"ID#"_s, u"#####-#;0; "_s, true},
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s, u"#####-#;0; "_s, true},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s, u"####/##;0; "_s, true},
            {u"VLAdesaoContraprestacao"_s, F::ftDecimal, 15, 2, u"Contraprestação Emitida"_s, 18,
             u"Contraprestação Emitida"_s, u"###,###,###,##0.00;0; "_s, true},
            {u"VLAdesaoCCedida"_s, F::ftDecimal, 15, 2, u"Corresponsabilidade Cedida"_s, 18,
             u"Corresponsabilidade Cedida"_s, u"###,###,###,##0.00;0; "_s, true},
            {u"VLAdesaoEvento"_s, F::ftDecimal, 15, 2, u"Eventos/Sinistros Conhecidos"_s, 18,
             u"Eventos/Sinistros Conhecidos"_s, u"###,###,###,##0.00;0; "_s, true},
            {u"VLEmpresarialContraprestacao"_s, F::ftDecimal, 15, 2, u"Contraprestação Emitida"_s, 18,
             u"Contraprestação Emitida"_s, u"###,###,###,##0.00;0; "_s, true},
            {u"VLEmpresarialCCedida"_s, F::ftDecimal, 15, 2, u"Corresponsabilidade Cedida"_s, 18,
             u"Corresponsabilidade Cedida"_s, u"###,###,###,##0.00;0; "_s, true},
            {u"VLEmpresarialEvento"_s, F::ftDecimal, 15, 2, u"Eventos/Sinistros Conhecidos"_s, 18,
             u"Eventos/Sinistros Conhecidos"_s, u"###,###,###,##0.00;0; "_s, true},
            // clang-format on
        };
        return t;
    }();
    return d;
}
