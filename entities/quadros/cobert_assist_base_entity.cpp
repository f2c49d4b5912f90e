#include "entities/quadros/cobert_assist_base_entity.h"

using namespace Qt::StringLiterals;

namespace {

using K = TKVPropertyKind;
using P = TKVPropertyDescription;
using F = TKVFieldKind;

const TKVTableDescription &description() {
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Cobert_Assist"_s;
        t.ModelClass = u"TCobert_AssistModel"_s;
        t.KeyNames = {u"id_operadora"_s, u"id_trimestre"_s, u"id_conta"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = true;
        t.Properties = {
            P::Of(u"id_operadora"_s, K::String).MustFill(),
            P::Of(u"id_trimestre"_s, K::String).MustFill(),
            P::Of(u"id_conta"_s, K::String).MustFill(),
            P::Of(u"tipo"_s, K::String),
            P::Of(u"cobertura"_s, K::String),
            P::Of(u"plano"_s, K::String),
            P::Of(u"descricao"_s, K::String),
            P::Of(u"valorConsultaRP"_s, K::Double),
            P::Of(u"valorConsultaRC"_s, K::Double),
            P::Of(u"valorConsultaRE"_s, K::Double),
            P::Of(u"valorConsultaIE"_s, K::Double),
            P::Of(u"valorConsultaTT"_s, K::Double),
            P::Of(u"valorExameRP"_s, K::Double),
            P::Of(u"valorExameRC"_s, K::Double),
            P::Of(u"valorExameRE"_s, K::Double),
            P::Of(u"valorExameIE"_s, K::Double),
            P::Of(u"valorExameTT"_s, K::Double),
            P::Of(u"valorTerapiaRP"_s, K::Double),
            P::Of(u"valorTerapiaRC"_s, K::Double),
            P::Of(u"valorTerapiaRE"_s, K::Double),
            P::Of(u"valorTerapiaIE"_s, K::Double),
            P::Of(u"valorTerapiaTT"_s, K::Double),
            P::Of(u"valorInternRP"_s, K::Double),
            P::Of(u"valorInternRC"_s, K::Double),
            P::Of(u"valorInternRE"_s, K::Double),
            P::Of(u"valorInternIE"_s, K::Double),
            P::Of(u"valorInternTT"_s, K::Double),
            P::Of(u"valorAtendimentoRP"_s, K::Double),
            P::Of(u"valorAtendimentoRC"_s, K::Double),
            P::Of(u"valorAtendimentoRE"_s, K::Double),
            P::Of(u"valorAtendimentoIE"_s, K::Double),
            P::Of(u"valorAtendimentoTT"_s, K::Double),
            P::Of(u"valorDespesasRP"_s, K::Double),
            P::Of(u"valorDespesasRC"_s, K::Double),
            P::Of(u"valorDespesasRE"_s, K::Double),
            P::Of(u"valorDespesasIE"_s, K::Double),
            P::Of(u"valorDespesasTT"_s, K::Double),
            P::Of(u"TotalRP"_s, K::Double),
            P::Of(u"TotalRC"_s, K::Double),
            P::Of(u"TotalRE"_s, K::Double),
            P::Of(u"TotalIE"_s, K::Double),
            P::Of(u"TotalTT"_s, K::Double),
            P::Of(u"ValorOdontologicoRP"_s, K::Double),
            P::Of(u"ValorOdontologicoRC"_s, K::Double),
            P::Of(u"ValorOdontologicoRE"_s, K::Double),
            P::Of(u"ValorOdontologicoIE"_s, K::Double),
            P::Of(u"ValorOdontologicoTT"_s, K::Double),
            P::Of(u"ValorConsultaOU"_s, K::Double),
            P::Of(u"ValorExameOU"_s, K::Double),
            P::Of(u"ValorTerapiaOU"_s, K::Double),
            P::Of(u"ValorInternOU"_s, K::Double),
            P::Of(u"ValorAtendimentoOU"_s, K::Double),
            P::Of(u"ValorDespesasOU"_s, K::Double),
            P::Of(u"TotalOU"_s, K::Double),
        };
        t.Fields = {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s, QString(), true},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s, QString(), true},
            {u"id_conta"_s, F::ftString, 20, 0, u"Conta"_s, 20, u"id_conta"_s, QString(), true},
            {u"tipo"_s, F::ftString, 1, 0, u"tipo"_s, 4, u"tipo"_s, QString(), false},
            {u"cobertura"_s, F::ftString, 1, 0, u"cobertura"_s, 9, u"cobertura"_s, QString(), false},
            {u"plano"_s, F::ftString, 4, 0, u"plano"_s, 5, u"plano"_s, QString(), false},
            {u"descricao"_s, F::ftString, 60, 0, u"Descrição"_s, 60, u"Descrição"_s, QString(), false},
            {u"valorConsultaRP"_s, F::ftDecimal, 15, 2, u"valorConsultaRP"_s, 15, u"valorConsultaRP"_s, QString(), false},
            {u"valorConsultaRC"_s, F::ftDecimal, 15, 2, u"valorConsultaRC"_s, 15, u"valorConsultaRC"_s, QString(), false},
            {u"valorConsultaRE"_s, F::ftDecimal, 15, 2, u"valorConsultaRE"_s, 15, u"valorConsultaRE"_s, QString(), false},
            {u"valorConsultaIE"_s, F::ftDecimal, 15, 2, u"valorConsultaIE"_s, 15, u"valorConsultaIE"_s, QString(), false},
            {u"valorConsultaTT"_s, F::ftDecimal, 15, 2, u"valorConsultaTT"_s, 15, u"valorConsultaTT"_s, QString(), false},
            {u"valorExameRP"_s, F::ftDecimal, 15, 2, u"valorExameRP"_s, 15, u"valorExameRP"_s, QString(), false},
            {u"valorExameRC"_s, F::ftDecimal, 15, 2, u"valorExameRC"_s, 15, u"valorExameRC"_s, QString(), false},
            {u"valorExameRE"_s, F::ftDecimal, 15, 2, u"valorExameRE"_s, 15, u"valorExameRE"_s, QString(), false},
            {u"valorExameIE"_s, F::ftDecimal, 15, 2, u"valorExameIE"_s, 15, u"valorExameIE"_s, QString(), false},
            {u"valorExameTT"_s, F::ftDecimal, 15, 2, u"valorExameTT"_s, 15, u"valorExameTT"_s, QString(), false},
            {u"valorTerapiaRP"_s, F::ftDecimal, 15, 2, u"valorTerapiaRP"_s, 15, u"valorTerapiaRP"_s, QString(), false},
            {u"valorTerapiaRC"_s, F::ftDecimal, 15, 2, u"valorTerapiaRC"_s, 15, u"valorTerapiaRC"_s, QString(), false},
            {u"valorTerapiaRE"_s, F::ftDecimal, 15, 2, u"valorTerapiaRE"_s, 15, u"valorTerapiaRE"_s, QString(), false},
            {u"valorTerapiaIE"_s, F::ftDecimal, 15, 2, u"valorTerapiaIE"_s, 15, u"valorTerapiaIE"_s, QString(), false},
            {u"valorTerapiaTT"_s, F::ftDecimal, 15, 2, u"valorTerapiaTT"_s, 15, u"valorTerapiaTT"_s, QString(), false},
            {u"valorInternRP"_s, F::ftDecimal, 15, 2, u"valorInternRP"_s, 15, u"valorInternRP"_s, QString(), false},
            {u"valorInternRC"_s, F::ftDecimal, 15, 2, u"valorInternRC"_s, 15, u"valorInternRC"_s, QString(), false},
            {u"valorInternRE"_s, F::ftDecimal, 15, 2, u"valorInternRE"_s, 15, u"valorInternRE"_s, QString(), false},
            {u"valorInternIE"_s, F::ftDecimal, 15, 2, u"valorInternIE"_s, 15, u"valorInternIE"_s, QString(), false},
            {u"valorInternTT"_s, F::ftDecimal, 15, 2, u"valorInternTT"_s, 15, u"valorInternTT"_s, QString(), false},
            {u"valorAtendimentoRP"_s, F::ftDecimal, 15, 2, u"valorAtendimentoRP"_s, 18, u"valorAtendimentoRP"_s, QString(), false},
            {u"valorAtendimentoRC"_s, F::ftDecimal, 15, 2, u"valorAtendimentoRC"_s, 18, u"valorAtendimentoRC"_s, QString(), false},
            {u"valorAtendimentoRE"_s, F::ftDecimal, 15, 2, u"valorAtendimentoRE"_s, 18, u"valorAtendimentoRE"_s, QString(), false},
            {u"valorAtendimentoIE"_s, F::ftDecimal, 15, 2, u"valorAtendimentoIE"_s, 18, u"valorAtendimentoIE"_s, QString(), false},
            {u"valorAtendimentoTT"_s, F::ftDecimal, 15, 2, u"valorAtendimentoTT"_s, 18, u"valorAtendimentoTT"_s, QString(), false},
            {u"valorDespesasRP"_s, F::ftDecimal, 15, 2, u"valorDespesasRP"_s, 15, u"valorDespesasRP"_s, QString(), false},
            {u"valorDespesasRC"_s, F::ftDecimal, 15, 2, u"valorDespesasRC"_s, 15, u"valorDespesasRC"_s, QString(), false},
            {u"valorDespesasRE"_s, F::ftDecimal, 15, 2, u"valorDespesasRE"_s, 15, u"valorDespesasRE"_s, QString(), false},
            {u"valorDespesasIE"_s, F::ftDecimal, 15, 2, u"valorDespesasIE"_s, 15, u"valorDespesasIE"_s, QString(), false},
            {u"valorDespesasTT"_s, F::ftDecimal, 15, 2, u"valorDespesasTT"_s, 15, u"valorDespesasTT"_s, QString(), false},
            {u"TotalRP"_s, F::ftDecimal, 15, 2, u"TotalRP"_s, 15, u"TotalRP"_s, QString(), false},
            {u"TotalRC"_s, F::ftDecimal, 15, 2, u"TotalRC"_s, 15, u"TotalRC"_s, QString(), false},
            {u"TotalRE"_s, F::ftDecimal, 15, 2, u"TotalRE"_s, 15, u"TotalRE"_s, QString(), false},
            {u"TotalIE"_s, F::ftDecimal, 15, 2, u"TotalIE"_s, 15, u"TotalIE"_s, QString(), false},
            {u"TotalTT"_s, F::ftDecimal, 15, 2, u"Total"_s, 15, u"Total"_s, u"###,###,###,##0.00;0; "_s, false},
            {u"ValorOdontologicoRP"_s, F::ftDecimal, 15, 2, u"ValorOdontologicoRP"_s, 20, u"ValorOdontologicoRP"_s, QString(), false},
            {u"ValorOdontologicoRC"_s, F::ftDecimal, 15, 2, u"ValorOdontologicoRC"_s, 20, u"ValorOdontologicoRC"_s, QString(), false},
            {u"ValorOdontologicoRE"_s, F::ftDecimal, 15, 2, u"ValorOdontologicoRE"_s, 20, u"ValorOdontologicoRE"_s, QString(), false},
            {u"ValorOdontologicoIE"_s, F::ftDecimal, 15, 2, u"ValorOdontologico"_s, 20, u"ValorOdontologico"_s, QString(), false},
            {u"ValorOdontologicoTT"_s, F::ftDecimal, 15, 2, u"ValorOdontologicoTT"_s, 20, u"ValorOdontologicoTT"_s, QString(), false},
            {u"ValorConsultaOU"_s, F::ftDecimal, 15, 2, u"ValorOutrasCons"_s, 20, u"ValorConsultaOU"_s, QString(), false},
            {u"ValorExameOU"_s, F::ftDecimal, 15, 2, u"ValorOutrosExames"_s, 20, u"ValorExameOU"_s, QString(), false},
            {u"ValorTerapiaOU"_s, F::ftDecimal, 15, 2, u"ValorOutrasTerapia"_s, 20, u"ValorTerapiaOU"_s, QString(), false},
            {u"ValorInternOU"_s, F::ftDecimal, 15, 2, u"ValorOutraIntern"_s, 20, u"ValorInternOU"_s, QString(), false},
            {u"ValorAtendimentoOU"_s, F::ftDecimal, 15, 2, u"ValorOutrosAtend"_s, 20, u"ValorAtendimentoOU"_s, QString(), false},
            {u"ValorDespesasOU"_s, F::ftDecimal, 15, 2, u"ValorOutrasDesp"_s, 20, u"ValorDespesasOU"_s, QString(), false},
            {u"TotalOU"_s, F::ftDecimal, 15, 2, u"Total Outras"_s, 15, u"TotalOU"_s, u"###,###,###,##0.00;0; "_s, false},
        };
        return t;
    }();
    return d;
}

} // namespace

TCobert_AssistModel::TCobert_AssistModel() : TKVTableModel(description()) {}

const TKVTableDescription &TCobert_AssistModel::Description() { return description(); }
