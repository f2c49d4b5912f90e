#include "entities/registration/representante_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TRepresentanteModel::TRepresentanteModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TRepresentanteModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVQuarterTable::Describe(
        u"Representante"_s,
        u"TRepresentanteModel"_s,
        {u"cpf_cnpj"_s, u"tipo_representante"_s},
        false,
        {
            P::Of(u"nome"_s, K::String),
            P::Of(u"email"_s, K::String),
            P::Of(u"endereco"_s, K::String),
            P::Of(u"numero_endereco"_s, K::Integer),
            P::Of(u"complemento_endereco"_s, K::String),
            P::Of(u"bairro"_s, K::String),
            P::Of(u"cep"_s, K::String),
            P::Of(u"id_municipio"_s, K::Integer),
            P::Of(u"rg"_s, K::String),
            P::Of(u"data_expedicao_rg"_s, K::Date),
            P::Of(u"data_validade_rg"_s, K::Date),
            P::Of(u"orgao_expedidor_rg"_s, K::String),
            P::Of(u"id_pais"_s, K::Integer),
            P::Of(u"id_cargo"_s, K::Integer),
        },
        {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u"CPF"_s, 14, u"cpf_cnpj"_s, u"###.###.###-##;0; "_s, false},
            {u"tipo_representante"_s, F::ftString, 5, 0, u"Tipo"_s, 8, u"Tipo"_s},
            {u"nome"_s, F::ftString, 60, 0, u"Nome"_s, 60, u"Nome"_s},
            {u"email"_s, F::ftString, 100, 0, u"email"_s, 100, u"email"_s},
            {u"endereco"_s, F::ftString, 80, 0, u"endereco"_s, 80, u"endereco"_s},
            {u"numero_endereco"_s, F::ftInteger, 0, 0, u"numero_endereco"_s, 15, u"numero_endereco"_s},
            {u"complemento_endereco"_s, F::ftString, 20, 0, u"complemento_endereco"_s, 20, u"complemento_endereco"_s},
            {u"bairro"_s, F::ftString, 20, 0, u"bairro"_s, 20, u"bairro"_s},
            {u"cep"_s, F::ftString, 8, 0, u"cep"_s, 8, u"cep"_s, u"#####-###;0; "_s, false},
            {u"id_municipio"_s, F::ftInteger, 0, 0, u"id_municipio"_s, 12, u"id_municipio"_s},
            {u"rg"_s, F::ftString, 15, 0, u"rg"_s, 15, u"rg"_s},
            {u"data_expedicao_rg"_s, F::ftDate, 0, 0, u"data_expedicao_rg"_s, 17, u"data_expedicao_rg"_s},
            {u"data_validade_rg"_s, F::ftDate, 0, 0, u"data_validade_rg"_s, 16, u"data_validade_rg"_s},
            {u"orgao_expedidor_rg"_s, F::ftString, 10, 0, u"orgao_expedidor_rg"_s, 18, u"orgao_expedidor_rg"_s},
            {u"id_pais"_s, F::ftInteger, 0, 0, u"id_pais"_s, 10, u"id_pais"_s},
            {u"id_cargo"_s, F::ftInteger, 0, 0, u"id_cargo"_s, 10, u"id_cargo"_s},
        });
    return d;
}
