#include "entities/quadros/ativo_investimento_base_entity.h"

using namespace Qt::StringLiterals;

TAtivo_InvestimentoModel::TAtivo_InvestimentoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TAtivo_InvestimentoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Ativo_Investimento"_s;
        t.ModelClass = u"TAtivo_InvestimentoModel"_s;
        t.KeyNames = {};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = true;
        t.Properties = {
            P::Of(u"id_operadora"_s, K::String),
            P::Of(u"id_trimestre"_s, K::String),
            P::Of(u"Ativo_InvestimentoID"_s, K::Integer),
            P::Of(u"codigo_ativo"_s, K::String),
            P::Of(u"id_tipo_custodia"_s, K::String),
            P::Of(u"data_emissao"_s, K::Date),
            P::Of(u"data_vencimento"_s, K::Date),
            P::Of(u"tipo"_s, K::String),
            P::Of(u"id_tipo_bem_investimento"_s, K::Integer),
            P::Of(u"quantidade"_s, K::Currency),
            P::Of(u"preco_unitario"_s, K::Currency),
            P::Of(u"valor_contabil"_s, K::Currency),
            P::Of(u"tipo_ativo"_s, K::String),
            P::Of(u"Emissor"_s, K::String).Labelled(u"Emissor"_s),
            P::Of(u"TipoCustodia"_s, K::String).ModelOnly(),
            P::Of(u"CNPJEmissor"_s, K::String).NoLengthCheck(),
        };
        t.Fields = {
            // clang-format off
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"ID"_s, F::ftInteger, 0, 0, u"ID"_s, 10, u"ID"_s},
            {u"codigo_ativo"_s, F::ftString, 50, 0, u"Código Ativo"_s, 30, u"codigo_ativo"_s},
            {u"id_tipo_custodia"_s, F::ftString, 6, 0, u"Custódia"_s, 10, u"id_tipo_custodia"_s},
            {u"data_emissao"_s, F::ftDate, 0, 0, u"Data Emissão"_s, 16, u"data_emissao"_s},
            {u"data_vencimento"_s, F::ftDate, 0, 0, u"Data Vencimento"_s, 16, u"data_vencimento"_s},
            {u"tipo"_s, F::ftString, 20, 0, u"Tipo Outros"_s, 15, u"Tipo Outros"_s},
            {u"id_tipo_bem_investimento"_s, F::ftInteger, 0, 0, u"Tipo Bem"_s, 10, u"id_tipo_bem_investimento"_s},
            {u"quantidade"_s, F::ftDecimal, 15, 2, u"Quantidade"_s, 15, u"quantidade"_s},
            {u"preco_unitario"_s, F::ftDecimal, 15, 2, u"Preço Unitário"_s, 15, u"preco_unitario"_s,
             u"###,###,###,##0.00;0; "_s, false},
            {u"valor_contabil"_s, F::ftDecimal, 15, 2, u"Valor Contábil"_s, 15, u"valor_contabil"_s,
             u"###,###,###,##0.00;0; "_s, false},
            {u"tipo_ativo"_s, F::ftString, 10, 0, u"tipo_ativo"_s, 10, u"tipo_ativo"_s},
            {u"Emissor"_s, F::ftString, 20, 0, u"Emissor"_s, 20, u"Nome Emissor"_s},
            {u"TipoCustodia"_s, F::ftString, 1, 0, u"TipoCustodia"_s, 12, u"TipoCustodia"_s},
            {u"CNPJEmissor"_s, F::ftString, 14, 0, u"CNPJ Emissor"_s, 20, u"CNPJ Emissor"_s,
             u"##.###.###/####-##;0; "_s, false},
            // clang-format on
        };
        return t;
    }();
    return d;
}
