#include "entities/registration/dependencia_telefone_base_entity.h"
#include "entities/registration/telefone_table.h"

using namespace Qt::StringLiterals;

TDependencia_TelefoneModel::TDependencia_TelefoneModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TDependencia_TelefoneModel::Description()
{
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVTelefoneTable::Describe(
        u"Dependencia_Telefone"_s,
        u"TDependencia_TelefoneModel"_s,
        u"Dependencia_TelefoneID"_s,
        QStringList{u"Dependencia_TelefoneID"_s},
        {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u"cpf_cnpj"_s, 14, u"cpf_cnpj"_s},
            {u"tipo"_s, F::ftString, 10, 0, u"tipo"_s, 10, u"tipo"_s},
            {u"ddi"_s, F::ftString, 2, 0, u"DDI"_s, 4, u"DDI"_s, u"##;0; "_s, false},
            {u"ddd"_s, F::ftString, 2, 0, u"ddd"_s, 3, u"ddd"_s},
            {u"numero"_s, F::ftString, 8, 0, u"Número"_s, 8, u"Número"_s, u"########;0; "_s, false},
            {u"ramal"_s, F::ftString, 4, 0, u"Ramal"_s, 5, u"Ramal"_s, u"####;0; "_s, false},
        });
    return d;
}
