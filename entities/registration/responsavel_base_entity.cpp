/*
 * Defines the columns of the Responsavel table for the generic model. Its key includes the kind as
 * well as the document, so one person can hold several kinds in a quarter. The key alone does not
 * stop two people from holding the same kind; the business rule checks that.
 */
#include "entities/registration/responsavel_base_entity.h"

using namespace Qt::StringLiterals;

TResponsavelModel::TResponsavelModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TResponsavelModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Created on the first call and kept for the whole run, so the returned reference stays valid
    // for the models that use it.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Responsavel"_s, .ModelClass = u"TResponsavelModel"_s},
        {
            // clang-format off
            // name             kind       flags           size  width  caption                   row label
            {u"id_operadora"_s, K::String, Key | MustFill,    6,    12},
            {u"id_trimestre"_s, K::String, Key | MustFill,    6,    12},
            {u"cpf_cnpj"_s,     K::String, Key | MustFill,   14,    18, u"CPF/CNPJ"_s},
            {u"tipo"_s,         K::String, Key | MustFill,   15,    15, u"Tipo"_s},
            {u"tipo_pessoa"_s,  K::String, {},               10,    10, u"Pessoa"_s},
            {u"nome"_s,         K::String, {},               60,    40, u"Nome / Razão Social"_s},
            {u"registro"_s,     K::String, {},               15,    15, u"Registro"_s,            u"registro"_s},
            // clang-format on
        });
    return d;
}
