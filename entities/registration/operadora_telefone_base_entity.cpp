#include "entities/registration/operadora_telefone_base_entity.h"
#include "entities/registration/telefone_table.h"

using namespace Qt::StringLiterals;

TOperadora_TelefoneModel::TOperadora_TelefoneModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TOperadora_TelefoneModel::Description()
{
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVTelefoneTable::Describe(
        u"Operadora_Telefone"_s,
        u"TOperadora_TelefoneModel"_s,
        u"Operadora_TelefoneID"_s,
        QStringList{u"Operadora_TelefoneID"_s},
        {
            {u"id_operadora"_s, F::ftString, 6, 0, u""_s, 6, u""_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u""_s, 6, u""_s},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u""_s, 14, u""_s},
            {u"Tipo"_s, F::ftString, 10, 0, u""_s, 10, u""_s},
            {u"ddi"_s, F::ftString, 2, 0, u"DDI"_s, 5, u"DDI"_s, u"##;0; "_s, false},
            {u"ddd"_s, F::ftString, 2, 0, u"DDD"_s, 5, u"DDD"_s, u"##;0; "_s, false},
            {u"numero"_s, F::ftString, 8, 0, u"Número"_s, 13, u"Número"_s, u"########;0; "_s, false},
            {u"ramal"_s, F::ftString, 4, 0, u"Ramal"_s, 6, u"Ramal"_s, u"###;0; "_s, false},
        });
    return d;
}
