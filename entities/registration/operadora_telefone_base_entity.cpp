#include "entities/registration/operadora_telefone_base_entity.h"
#include "entities/registration/telefone_table.h"

using namespace Qt::StringLiterals;

TOperadora_TelefoneModel::TOperadora_TelefoneModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TOperadora_TelefoneModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // clang-format off
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Operadora_Telefone"_s, .ModelClass = u"TOperadora_TelefoneModel"_s},
        KVTelefoneTable::Colunas({u"Operadora_TelefoneID"_s, K::Integer, Key | Unlisted}, {
            // name      width  caption      mask
            {u"Tipo"_s,     10, u""_s},
            {u"ddi"_s,       5, u"DDI"_s,    u"##;0; "_s},
            {u"ddd"_s,       5, u"DDD"_s,    u"##;0; "_s},
            {u"numero"_s,   13, u"Número"_s, u"########;0; "_s},
            {u"ramal"_s,     6, u"Ramal"_s,  u"###;0; "_s},
        }));
    // clang-format on
    return d;
}
