#include "entities/registration/responsavel_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TResponsavelModel::TResponsavelModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TResponsavelModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVQuarterTable::Describe(
        u"Responsavel"_s,
        u"TResponsavelModel"_s,
        {u"cpf_cnpj"_s, u"tipo"_s},
        false,
        {
            P::Of(u"tipo_pessoa"_s, K::String),
            P::Of(u"nome"_s, K::String),
            P::Of(u"registro"_s, K::String),
        },
        {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u"CPF/CNPJ"_s, 18, u"CPF/CNPJ"_s},
            {u"tipo"_s, F::ftString, 15, 0, u"Tipo"_s, 15, u"Tipo"_s},
            {u"tipo_pessoa"_s, F::ftString, 10, 0, u"Pessoa"_s, 10, u"Pessoa"_s},
            {u"nome"_s, F::ftString, 60, 0, u"Nome / Razão Social"_s, 40, u"Nome / Razão Social"_s},
            {u"registro"_s, F::ftString, 15, 0, u"Registro"_s, 15, u"registro"_s},
        });
    return d;
}
