#include "entities/registration/representante_telefone_base_entity.h"
#include "entities/registration/telefone_table.h"

using namespace Qt::StringLiterals;

TRepresentante_TelefoneModel::TRepresentante_TelefoneModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TRepresentante_TelefoneModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Representante_Telefone"_s, .ModelClass = u"TRepresentante_TelefoneModel"_s},
        // The representatives' phones are told apart by their id, though no key marks it.
        KVTelefoneTable::Colunas({u"Representante_TelefoneID"_s, K::Integer, Unlisted}));
    return d;
}
