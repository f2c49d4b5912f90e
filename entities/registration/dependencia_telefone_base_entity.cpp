#include "entities/registration/dependencia_telefone_base_entity.h"
#include "entities/registration/telefone_table.h"

using namespace Qt::StringLiterals;

TDependencia_TelefoneModel::TDependencia_TelefoneModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TDependencia_TelefoneModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // clang-format off
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Dependencia_Telefone"_s, .ModelClass = u"TDependencia_TelefoneModel"_s},
        KVTelefoneTable::Colunas({u"Dependencia_TelefoneID"_s, K::Integer, Key | Unlisted}, {
            // name            width  caption      mask
            {u"id_operadora"_s,   12},
            {u"id_trimestre"_s,   12},
            {u"cpf_cnpj"_s,       14},
            {u"tipo"_s,           10},
            {u"ddi"_s,             4, u"DDI"_s,    u"##;0; "_s},
            {u"ddd"_s,             3},
            {u"numero"_s,          8, u"Número"_s, u"########;0; "_s},
            {u"ramal"_s,           5, u"Ramal"_s,  u"####;0; "_s},
        }));
    // clang-format on
    return d;
}
