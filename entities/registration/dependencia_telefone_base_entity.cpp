/*
 * Describes the Dependencia_Telefone table by passing its key, the id column, to
 * KVTelefoneTable::Colunas, which returns the columns for a description built once on first use.
 */
#include "entities/registration/dependencia_telefone_base_entity.h"
#include "entities/registration/telefone_table.h"

using namespace Qt::StringLiterals;

TDependencia_TelefoneModel::TDependencia_TelefoneModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TDependencia_TelefoneModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Dependencia_Telefone"_s, .ModelClass = u"TDependencia_TelefoneModel"_s},
        KVTelefoneTable::Colunas({u"Dependencia_TelefoneID"_s, K::Integer, Key | Unlisted}));
    return d;
}
