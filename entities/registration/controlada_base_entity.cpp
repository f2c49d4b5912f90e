/*
 * Describes the Controlada table, one row per controlled company's CNPJ within an operator and
 * quarter, and passes that description to each model. TControladaBLL reads the document, name and
 * share counts by the names given here, so both must change together.
 */
#include "entities/registration/controlada_base_entity.h"

using namespace Qt::StringLiterals;

TControladaModel::TControladaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TControladaModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built on the first call and shared afterwards. The three Key columns identify the row
    // together, so the same CNPJ can return in another quarter. Both share counts are BigInt,
    // while percentual is a currency value like the one PercentualParticipacao returns.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Controlada"_s, .ModelClass = u"TControladaModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name                 kind         flags           size  width  caption             row label              mask
            {u"id_operadora"_s,     K::String,   Key | MustFill,    6,    12},
            {u"id_trimestre"_s,     K::String,   Key | MustFill,    6,    12},
            {u"cpf_cnpj"_s,         K::String,   Key | MustFill,   14,    18, u"CNPJ"_s,          u"CNPJ"_s,             u"##.###.###/####-##;0; "_s},
            {u"nome"_s,             K::String,   {},               60,    40, u"Nome"_s},
            {u"tipo_vinculo"_s,     K::String,   {},               12,    15, u"Tipo Vínculo"_s},
            {u"classificacao"_s,    K::String,   {},               12,    15, u"Classificacao"_s},
            {u"quantidade_acoes"_s, K::BigInt,   {},                0,    16, u"Qtd Ações"_s,     u"quantidade_acoes"_s, u"###,###,###,###,##0;0; "_s},
            {u"total_acoes"_s,      K::BigInt,   {},                0,    18, u"Total Ações"_s,   u"total_acoes"_s,      u"###,###,###,###,##0.00;0; "_s},
            {u"percentual"_s,       K::Currency, {},               15,    11, u"Percentual"_s,    u"percentual"_s},
            // clang-format on
        });
    return d;
}
