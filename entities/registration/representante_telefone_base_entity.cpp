#include "entities/registration/representante_telefone_base_entity.h"
#include "entities/registration/telefone_table.h"

using namespace Qt::StringLiterals;

TRepresentante_TelefoneModel::TRepresentante_TelefoneModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TRepresentante_TelefoneModel::Description()
{
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVTelefoneTable::Describe(
        u"Representante_Telefone"_s,
        u"TRepresentante_TelefoneModel"_s,
        u"Representante_TelefoneID"_s,
        QStringList(),
        {
            {u"id_operadora"_s, F::ftString, 6, 0, u""_s, 6, u""_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u""_s, 6, u""_s},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u""_s, 14, u""_s},
            {u"tipo"_s, F::ftString, 10, 0, u""_s, 10, u""_s},
            {u"ddi"_s, F::ftString, 2, 0, u""_s, 2, u""_s},
            {u"ddd"_s, F::ftString, 2, 0, u""_s, 2, u""_s},
            {u"numero"_s, F::ftString, 8, 0, u""_s, 8, u""_s},
            {u"ramal"_s, F::ftString, 4, 0, u""_s, 4, u""_s},
        });
    return d;
}
