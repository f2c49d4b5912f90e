/*
 * Describes the Administrador table and passes that description to each model. The operator and
 * quarter carry the Key flag but do not single out a person, so AdministradorID is named as the
 * row key. The rules in TAdministradorBLL read the columns by the names given here.
 */
#include "entities/registration/administrador_base_entity.h"

using namespace Qt::StringLiterals;

TAdministradorModel::TAdministradorModel() : TKVTableModel(Description()) {}

// The CPF is required but is no key, so one person may appear in a quarter under several posts;
// the rules refuse only a repeated pair of CPF and post. The description is a static built on the
// first call, so the reference outlives the models that use it.
const TKVTableDescription &TAdministradorModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Several administrators share the quarter: the row is found by its own number.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Administrador"_s,
         .ModelClass = u"TAdministradorModel"_s,
         .RowKeyNames = {u"AdministradorID"_s}},
        {
            // clang-format off
            // name                    kind        flags           size  width  caption              row label  mask
            {u"id_operadora"_s,        K::String,  Key | MustFill,    6,    12},
            {u"id_trimestre"_s,        K::String,  Key | MustFill,    6,    12},
            {u"cpf_cnpj"_s,            K::String,  MustFill,         14,    18, u"CPF"_s,            u"CPF"_s,  u"###.###.###-##;0; "_s},
            {u"Nome"_s,                K::String,  MustFill,         60,    50},
            {u"nome_mae"_s,            K::String,  MustFill,         60,    60, u""_s},
            {u"id_cargo"_s,            K::Integer, ZeroDefault,       0,    10, u""_s},
            {u"data_inicio_mandato"_s, K::Date,    MustFill,          0,    15, u"Início Mandato"_s},
            {u"data_final_mandato"_s,  K::Date,    MustFill,          0,    15, u"Fim Mandato"_s},
            {u"responsavel_tecnico"_s, K::String,  MustFill,          3,    15, u"Resp. Técnico?"_s},
            {u"Tipo"_s,                K::String,  MustFill,         10,    10, u""_s},
            {u"Registro"_s,            K::String,  MustFill,         15,    15, u""_s},
            {u"AdministradorID"_s,     K::Integer, ZeroDefault,       0,     6, u"ID#"_s},
            {u"Estrangeiro"_s,         K::String,  {},                1,    11},
            // clang-format on
        });
    return d;
}
