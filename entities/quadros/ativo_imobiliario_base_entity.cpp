#include "entities/quadros/ativo_imobiliario_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TAtivo_ImobiliarioModel::TAtivo_ImobiliarioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TAtivo_ImobiliarioModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVQuarterTable::Describe(
        u"Ativo_Imobiliario"_s,
        u"TAtivo_ImobiliarioModel"_s,
        {u"id_rgi"_s},
        true,
        {
            P::Of(u"id_tipo_bem_imobiliario"_s, K::Integer),
            P::Of(u"nome_cartorio"_s, K::String),
            P::Of(u"area_imovel"_s, K::Currency),
            P::Of(u"data_aquisicao"_s, K::Date),
            P::Of(u"data_venda"_s, K::Date),
            P::Of(u"data_avaliacao"_s, K::Date),
            P::Of(u"rede_propria"_s, K::String),
            P::Of(u"preco_unitario"_s, K::Currency),
            P::Of(u"valor_contabil"_s, K::Currency),
            P::Of(u"endereco"_s, K::String),
            P::Of(u"numero"_s, K::Integer),
            P::Of(u"complemento_endereco"_s, K::String),
            P::Of(u"Bairro"_s, K::String),
            P::Of(u"cep"_s, K::String),
            P::Of(u"id_municipio"_s, K::Integer),
            P::Of(u"tipo_ativo"_s, K::String),
            P::Of(u"Assistencial"_s, K::String),
        },
        {
            // clang-format off
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s, QString(), true},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s, QString(), true},
            {u"id_rgi"_s, F::ftString, 50, 0, u"RGI"_s, 23, u"id_rgi"_s, QString(), true},
            {u"id_tipo_bem_imobiliario"_s, F::ftInteger, 0, 0, u"Tipo do Bem"_s, 11, u"id_tipo_bem_imobiliario"_s},
            {u"nome_cartorio"_s, F::ftString, 50, 0, u"Nome Cartório"_s, 30, u"Nome Cartório"_s},
            {u"area_imovel"_s, F::ftDecimal, 15, 2, u"Área"_s, 9, u"area_imovel"_s, u"###,###,###,##0.00;0; "_s, false},
            {u"data_aquisicao"_s, F::ftDate, 0, 0, u"Data Aquisição"_s, 16, u"data_aquisicao"_s},
            {u"data_venda"_s, F::ftDate, 0, 0, u"Data Venda"_s, 16, u"data_venda"_s},
            {u"data_avaliacao"_s, F::ftDate, 0, 0, u"Data Avaliação"_s, 16, u"data_avaliacao"_s},
            {u"rede_propria"_s, F::ftString, 1, 0, u"Rede Própria"_s, 13, u"rede_propria"_s},
            {u"preco_unitario"_s, F::ftDecimal, 15, 2, u"Preço Unitário"_s, 15, u"preco_unitario"_s,
             u"###,###,###,##0.00;0; "_s, false},
            {u"valor_contabil"_s, F::ftDecimal, 15, 2, u"Valor Contábil"_s, 16, u"valor_contabil"_s,
             u"###,###,###,##0.00;0; "_s, false},
            {u"endereco"_s, F::ftString, 60, 0, u"endereco"_s, 60, u"endereco"_s},
            {u"numero"_s, F::ftInteger, 0, 0, u"numero"_s, 10, u"numero"_s},
            {u"complemento_endereco"_s, F::ftString, 60, 0, u"complemento_endereco"_s, 60, u"complemento_endereco"_s},
            {u"Bairro"_s, F::ftString, 60, 0, u"Bairro"_s, 60, u"Bairro"_s},
            {u"cep"_s, F::ftString, 8, 0, u"cep"_s, 8, u"cep"_s, u"#####-###;0; "_s, false},
            {u"id_municipio"_s, F::ftInteger, 0, 0, u"id_municipio"_s, 12, u"id_municipio"_s},
            {u"tipo_ativo"_s, F::ftString, 10, 0, u"Tipo Ativo"_s, 10, u"Tipo Ativo"_s},
            {u"Assistencial"_s, F::ftString, 1, 0, u"Assistencial"_s, 12, u"Assistencial"_s},
            // clang-format on
        });
    return d;
}
