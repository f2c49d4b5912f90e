/*
 * Describes the columns of TB_FluxoCaixa for the generic table classes. One static description,
 * built on first use, serves every model. The table's codigo column is not among the described
 * ones; it is written and read by statements of the DAL's own.
 */
#include "entities/reference/tb_fluxo_caixa_base_entity.h"

using namespace Qt::StringLiterals;

TTB_FluxoCaixaModel::TTB_FluxoCaixaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_FluxoCaixaModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The row is identified by its own number rather than by the identifier, since the same
    // identifier may stand in the layouts of different years. The bulk load in TTB_FluxoCaixaDAL
    // sets that number itself.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"TB_FluxoCaixa"_s,
         .ModelClass = u"TTB_FluxoCaixaModel"_s,
         .Generator = TIDGenerator::IdentityOrSequence,
         .NewerFieldForm = true},
        {
            // clang-format off
            // name                 kind        flags                 size  width  caption             row label
            {u"TB_FluxoCaixaID"_s,  K::Integer, Key | MarkedRequired,    0,    13, u"TB_FluxoCaixa"_s, u"TB_FluxoCaixaID"_s},
            {u"Ano"_s,              K::String,  {},                      4,     4},
            {u"ID_Identificador"_s, K::String,  {},                     40,    40},
            {u"ID_Sequencia"_s,     K::String,  {},                      3,    12},
            {u"Descricao"_s,        K::String,  {},                     80,    80},
            // clang-format on
        });
    return d;
}
