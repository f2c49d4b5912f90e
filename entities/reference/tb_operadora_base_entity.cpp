/*
 * Describes the columns of TB_Operadora for the generic table classes, with the captions and masks
 * under which they are shown. No column here is flagged as key, because the table is keyed by a
 * number of its own that is not described.
 */
#include "entities/reference/tb_operadora_base_entity.h"

using namespace Qt::StringLiterals;

TTB_OperadoraModel::TTB_OperadoraModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_OperadoraModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Sizes count the stored characters and widths the shown ones: a CNPJ is stored as 14 digits,
    // and its mask adds two points, a slash and a hyphen, which makes 18.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"TB_Operadora"_s, .ModelClass = u"TTB_OperadoraModel"_s},
        {
            // clang-format off
            // name              kind       flags     size  width  caption             row label          mask
            {u"cpf_cnpj"_s,      K::String, MustFill,   14,    18, u"CNPJ"_s,          u"CNPJ"_s,         u"##.###.###/####-##;0; "_s},
            {u"Nome"_s,          K::String, MustFill,   60,    60},
            {u"Nome_Fantasia"_s, K::String, MustFill,   60,    30, u"Nome Fantasia"_s},
            {u"Id_operadora"_s,  K::String, MustFill,    6,    12, u"Registro ANS"_s,  u"Registro ANS"_s, u"#####-#;0; "_s},
            {u"Operadora_ANS"_s, K::String, MustFill,    1,    13, u"Operadora|ANS"_s},
            // clang-format on
        });
    return d;
}
