#include "entities/registration/dependencia_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TDependenciaModel::TDependenciaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TDependenciaModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVQuarterTable::Describe(
        u"Dependencia"_s,
        u"TDependenciaModel"_s,
        {u"cpf_cnpj"_s},
        false,
        {
            P::Of(u"nome"_s, K::String).MustFill(),
            P::Of(u"tipo"_s, K::String).MustFill(),
            P::Of(u"endereco"_s, K::String).MustFill(),
            P::Of(u"numero"_s, K::Integer).ZeroDefault(),
            P::Of(u"complemento_endereco"_s, K::String).MustFill(),
            P::Of(u"bairro"_s, K::String).MustFill(),
            P::Of(u"id_municipio"_s, K::Integer).ZeroDefault(),
            P::Of(u"cep"_s, K::String).MustFill(),
            P::Of(u"Estrangeiro"_s, K::Boolean).ModelOnly(),
        },
        {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u"CNPJ"_s, 18, u"CNPJ"_s, u"##.###.###/####-##;0; "_s, false},
            {u"nome"_s, F::ftString, 60, 0, u"Nome"_s, 50, u"Nome"_s},
            {u"tipo"_s, F::ftString, 10, 0, u"Tipo"_s, 10, u"Tipo"_s},
            {u"endereco"_s, F::ftString, 60, 0, u""_s, 60, u""_s},
            {u"numero"_s, F::ftInteger, 0, 0, u""_s, 10, u""_s},
            {u"complemento_endereco"_s, F::ftString, 20, 0, u""_s, 60, u""_s},
            {u"bairro"_s, F::ftString, 20, 0, u"bairro"_s, 20, u"bairro"_s},
            {u"id_municipio"_s, F::ftInteger, 0, 0, u""_s, 10, u""_s},
            {u"cep"_s, F::ftString, 8, 0, u""_s, 8, u""_s},
        });
    return d;
}
