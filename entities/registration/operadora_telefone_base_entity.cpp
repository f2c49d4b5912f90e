/*
 * Describes the operator's phone table to the generic model; the column layout comes from the
 * shared phone table helper, and this table adds its own id column as key.
 */
#include "entities/registration/operadora_telefone_base_entity.h"
#include "entities/registration/telefone_table.h"

using namespace Qt::StringLiterals;

TOperadora_TelefoneModel::TOperadora_TelefoneModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TOperadora_TelefoneModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Operadora_Telefone"_s, .ModelClass = u"TOperadora_TelefoneModel"_s},
        KVTelefoneTable::Colunas({u"Operadora_TelefoneID"_s, K::Integer, Key | Unlisted}, {u"Tipo"_s}));
    return d;
}
