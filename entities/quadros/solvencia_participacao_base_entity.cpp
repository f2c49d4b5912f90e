/*
 * Describes Solvencia_Participacao, and the model's constructor hands that description to the
 * generic table model. Lengths, captions and masks are thus set in one place.
 */
#include "entities/quadros/solvencia_participacao_base_entity.h"

using namespace Qt::StringLiterals;

TSolvencia_ParticipacaoModel::TSolvencia_ParticipacaoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TSolvencia_ParticipacaoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The four key columns together identify a row, so one CNPJ may appear twice in a quarter
    // under different company types. The static is built on the first call, which may come from
    // the constructor, and then shared.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Solvencia_Participacao"_s, .ModelClass = u"TSolvencia_ParticipacaoModel"_s},
        {
            // clang-format off
            // name             kind         flags           size  width  caption     row label   mask
            {u"id_operadora"_s, K::String,   Key | MustFill,    6,    12},
            {u"id_trimestre"_s, K::String,   Key | MustFill,    6,    12},
            {u"tipo_empresa"_s, K::String,   Key | MustFill,   10,    12},
            {u"cpf_cnpj"_s,     K::String,   Key | MustFill,   14,    18, u"CNPJ"_s,  u"CNPJ"_s,  u"##.###.###/####-##;0; "_s},
            {u"valor"_s,        K::Currency, ZeroDefault,      15,    15, u"Valor"_s, u"Valor"_s, u"###,###,###,##0.00;0; "_s},
            // clang-format on
        });
    return d;
}
