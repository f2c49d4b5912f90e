/*
 * Defines the columns of the Representante table that the generic model works from. The key joins
 * operator, quarter, document and representative type, so one person may appear once under each
 * type in the same quarter. Only those key columns are marked as must-fill; what else a
 * representative has to supply depends on the type and is decided by the business rule's IsValid.
 */
#include "entities/registration/representante_base_entity.h"

using namespace Qt::StringLiterals;

// The base class gets the shared description through a function call, so it is built by then even
// if a model is created during static initialization.
TRepresentanteModel::TRepresentanteModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TRepresentanteModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built once, on the first call, and shared by each model afterwards. Entries are positional,
    // so a value left out in the middle of a row would shift the later ones; integer and date
    // columns give 0 as their size.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Representante"_s, .ModelClass = u"TRepresentanteModel"_s},
        {
            // clang-format off
            // name                     kind        flags           size  width  caption    row label      mask
            {u"id_operadora"_s,         K::String,  Key | MustFill,    6,    12},
            {u"id_trimestre"_s,         K::String,  Key | MustFill,    6,    12},
            {u"cpf_cnpj"_s,             K::String,  Key | MustFill,   14,    14, u"CPF"_s,  u"cpf_cnpj"_s, u"###.###.###-##;0; "_s},
            {u"tipo_representante"_s,   K::String,  Key | MustFill,    5,     8, u"Tipo"_s},
            {u"nome"_s,                 K::String,  {},               60,    60, u"Nome"_s},
            {u"email"_s,                K::String,  {},              100,   100},
            {u"endereco"_s,             K::String,  {},               80,    80},
            {u"numero_endereco"_s,      K::Integer, {},                0,    15},
            {u"complemento_endereco"_s, K::String,  {},               20,    20},
            {u"bairro"_s,               K::String,  {},               20,    20},
            {u"cep"_s,                  K::String,  {},                8,     8, u"cep"_s,  u"cep"_s,      u"#####-###;0; "_s},
            {u"id_municipio"_s,         K::Integer, {},                0,    12},
            {u"rg"_s,                   K::String,  {},               15,    15},
            {u"data_expedicao_rg"_s,    K::Date,    {},                0,    17},
            {u"data_validade_rg"_s,     K::Date,    {},                0,    16},
            {u"orgao_expedidor_rg"_s,   K::String,  {},               10,    18},
            {u"id_pais"_s,              K::Integer, {},                0,    10},
            {u"id_cargo"_s,             K::Integer, {},                0,    10},
            // clang-format on
        });
    return d;
}
