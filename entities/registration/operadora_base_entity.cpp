#include "entities/registration/operadora_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TOperadoraModel::TOperadoraModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TOperadoraModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVQuarterTable::Describe(
        u"Operadora"_s,
        u"TOperadoraModel"_s,
        {},
        true,
        {
            P::Of(u"nome"_s, K::String),
            P::Of(u"cpf_cnpj"_s, K::String),
            P::Of(u"nome_fantasia"_s, K::String),
            P::Of(u"id_natureza_juridica"_s, K::String),
            P::Of(u"id_modalidade"_s, K::String),
            P::Of(u"id_segmentacao"_s, K::String),
            P::Of(u"email"_s, K::String),
            P::Of(u"endereco"_s, K::String),
            P::Of(u"bairro"_s, K::String),
            P::Of(u"numero"_s, K::String),
            P::Of(u"complemento"_s, K::String),
            P::Of(u"id_municipio"_s, K::Integer),
            P::Of(u"cep"_s, K::String),
            P::Of(u"id_uf"_s, K::String),
            P::Of(u"endereco_correspondencia"_s, K::String),
            P::Of(u"bairro_correspondencia"_s, K::String),
            P::Of(u"numero_correspondencia"_s, K::String),
            P::Of(u"complemento_correspondencia"_s, K::String),
            P::Of(u"id_municipio_correspondencia"_s, K::Integer),
            P::Of(u"cep_correspondencia"_s, K::String),
            P::Of(u"id_uf_correspondencia"_s, K::String),
            P::Of(u"id_regiao"_s, K::Integer),
            P::Of(u"origem_balancete"_s, K::String),
            P::Of(u"digito_balancete"_s, K::String),
            P::Of(u"chave"_s, K::String).ModelOnly(),
            P::Of(u"Qtd_Beneficiario"_s, K::Integer),
            P::Of(u"Usar_De_Para"_s, K::String),
            P::Of(u"ValidouBalancete"_s, K::String),
            P::Of(u"TipoRelBalancete"_s, K::String),
            P::Of(u"DtRegistro"_s, K::Date),
        },
        {
            // clang-format off
            {u"id_operadora"_s, F::ftString, 6, 0, u"Operadora"_s, 10, u"id_operadora"_s, u"#####-#;0; "_s, true},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"Trimestre"_s, 10, u"id_trimestre"_s, u"####/##;0; "_s, true},
            {u"nome"_s, F::ftString, 60, 0, u"Nome"_s, 60, u"Nome"_s},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u"CNPJ"_s, 18, u"CNPJ"_s, u"##.###.###/####-##;0; "_s, false},
            {u"nome_fantasia"_s, F::ftString, 60, 0, u"Nome Fantasia"_s, 20, u"Nome Fantasia"_s},
            {u"id_natureza_juridica"_s, F::ftString, 5, 0, u"id_natureza_juridica"_s, 20, u"id_natureza_juridica"_s},
            {u"id_modalidade"_s, F::ftString, 5, 0, u"id_modalidade"_s, 13, u"id_modalidade"_s},
            {u"id_segmentacao"_s, F::ftString, 7, 0, u"id_segmentacao"_s, 14, u"id_segmentacao"_s},
            {u"email"_s, F::ftString, 100, 0, u"email"_s, 100, u"email"_s},
            {u"endereco"_s, F::ftString, 80, 0, u"endereco"_s, 80, u"endereco"_s},
            {u"bairro"_s, F::ftString, 20, 0, u"bairro"_s, 20, u"bairro"_s},
            {u"numero"_s, F::ftInteger, 0, 0, u"numero"_s, 10, u"numero"_s},
            {u"complemento"_s, F::ftString, 15, 0, u"complemento"_s, 15, u"complemento"_s},
            {u"id_municipio"_s, F::ftInteger, 0, 0, u"id_municipio"_s, 12, u"id_municipio"_s},
            {u"cep"_s, F::ftString, 8, 0, u"cep"_s, 8, u"cep"_s},
            {u"id_uf"_s, F::ftString, 2, 0, u"id_uf"_s, 5, u"id_uf"_s},
            {u"endereco_correspondencia"_s, F::ftString, 80, 0, u"endereco_correspondencia"_s, 80,
             u"endereco_correspondencia"_s},
            {u"bairro_correspondencia"_s, F::ftString, 20, 0, u"bairro_correspondencia"_s, 22,
             u"bairro_correspondencia"_s},
            {u"numero_correspondencia"_s, F::ftInteger, 0, 0, u"numero_correspondencia"_s, 22,
             u"numero_correspondencia"_s},
            {u"complemento_correspondencia"_s, F::ftString, 15, 0, u"complemento_correspondencia"_s, 27,
             u"complemento_correspondencia"_s},
            {u"id_municipio_correspondencia"_s, F::ftInteger, 0, 0, u"id_municipio_correspondencia"_s, 28,
             u"id_municipio_correspondencia"_s},
            {u"cep_correspondencia"_s, F::ftString, 8, 0, u"cep_correspondencia"_s, 19, u"cep_correspondencia"_s},
            {u"id_uf_correspondencia"_s, F::ftString, 2, 0, u"id_uf_correspondencia"_s, 21, u"id_uf_correspondencia"_s},
            {u"id_regiao"_s, F::ftInteger, 0, 0, u"id_regiao"_s, 10, u"id_regiao"_s},
            {u"origem_balancete"_s, F::ftString, 10, 0, u"origem_balancete"_s, 16, u"origem_balancete"_s},
            {u"digito_balancete"_s, F::ftString, 1, 0, u"digito_balancete"_s, 16, u"digito_balancete"_s},
            {u"chave"_s, F::ftString, 50, 0, u"chave"_s, 50, u"chave"_s},
            {u"Qtd_Beneficiario"_s, F::ftInteger, 0, 0, u"Qtd_Beneficiario"_s, 16, u"Qtd_Beneficiario"_s},
            {u"Usar_De_Para"_s, F::ftString, 3, 0, u"Usar_De_Para"_s, 12, u"Usar_De_Para"_s},
            {u"ValidouBalancete"_s, F::ftString, 1, 0, u"ValidouBalancete"_s, 16, u"ValidouBalancete"_s},
            {u"TipoRelBalancete"_s, F::ftString, 1, 0, u"TipoRelBalancete"_s, 16, u"TipoRelBalancete"_s},
            {u"DtRegistro"_s, F::ftDate, 0, 0, u"DtRegistro"_s, 10, u"DtRegistro"_s},
            // clang-format on
        });
    return d;
}
