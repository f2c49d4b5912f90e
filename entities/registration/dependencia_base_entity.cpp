/*
 * Describes the columns of the Dependencia table once and builds each TDependenciaModel on that
 * description. The rules in TDependenciaBLL reach the columns through the names given here, so a
 * renamed row must be renamed there too.
 */
#include "entities/registration/dependencia_base_entity.h"

using namespace Qt::StringLiterals;

TDependenciaModel::TDependenciaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TDependenciaModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built on the first call and reused afterwards. The three Key columns together identify a
    // row, so the same CNPJ can appear again in another quarter. Its mask has 14 digit places and
    // 18 characters, which is where size 14 and width 18 come from. Estrangeiro is ModelOnly, and
    // TDependenciaBLL::IsValid reads it to choose the checks.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Dependencia"_s, .ModelClass = u"TDependenciaModel"_s},
        {
            // clang-format off
            // name                     kind        flags                 size  width  caption    row label  mask
            {u"id_operadora"_s,         K::String,  Key | MustFill,          6,    12},
            {u"id_trimestre"_s,         K::String,  Key | MustFill,          6,    12},
            {u"cpf_cnpj"_s,             K::String,  Key | MustFill,         14,    18, u"CNPJ"_s, u"CNPJ"_s, u"##.###.###/####-##;0; "_s},
            {u"nome"_s,                 K::String,  MustFill,               60,    50, u"Nome"_s},
            {u"tipo"_s,                 K::String,  MustFill,               10,    10, u"Tipo"_s},
            {u"endereco"_s,             K::String,  MustFill,               60,    60, u""_s},
            {u"numero"_s,               K::Integer, ZeroDefault,             0,    10, u""_s},
            {u"complemento_endereco"_s, K::String,  MustFill,               20,    60, u""_s},
            {u"bairro"_s,               K::String,  MustFill,               20,    20},
            {u"id_municipio"_s,         K::Integer, ZeroDefault,             0,    10, u""_s},
            {u"cep"_s,                  K::String,  MustFill,                8,     8, u""_s},
            {u"Estrangeiro"_s,          K::Boolean, ModelOnly | Unlisted},
            // clang-format on
        });
    return d;
}
