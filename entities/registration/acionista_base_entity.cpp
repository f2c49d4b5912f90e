#include "entities/registration/acionista_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TAcionistaModel::TAcionistaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TAcionistaModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVQuarterTable::Describe(
        u"Acionista"_s,
        u"TAcionistaModel"_s,
        {u"cpf_cnpj"_s},
        true,
        {
            P::Of(u"tipo_pessoa"_s, K::String),
            P::Of(u"nome"_s, K::String),
            P::Of(u"quantidade"_s, K::Double),
            P::Of(u"percentual"_s, K::Currency),
        },
        {
            // clang-format off
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s, QString(), true},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s, QString(), true},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u"CPF/CNPJ"_s, 18, u"cpf_cnpj"_s, QString(), true},
            {u"tipo_pessoa"_s, F::ftString, 10, 0, u"Pessoa"_s, 15, u"Pessoa"_s},
            {u"nome"_s, F::ftString, 60, 0, u"Nome"_s, 50, u"Nome"_s},
            {u"quantidade"_s, F::ftBigInt, 0, 0, u"Quantidade"_s, 16, u"quantidade"_s, u"###,###,###,###,##0;0; "_s,
             true},
            {u"percentual"_s, F::ftDecimal, 15, 2, u"%"_s, 10, u"percentual"_s},
            // clang-format on
        });
    return d;
}
