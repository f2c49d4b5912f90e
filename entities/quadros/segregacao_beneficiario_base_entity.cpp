/*
 * Describes three columns of Segregacao_Beneficiario for the generic model: operator, year and
 * number of beneficiaries.
 */
#include "entities/quadros/segregacao_beneficiario_base_entity.h"

using namespace Qt::StringLiterals;

TSegregacao_BeneficiarioModel::TSegregacao_BeneficiarioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TSegregacao_BeneficiarioModel::Description()
{
    using K = TKVPropertyKind;
    // No column is flagged as key, and segregacao_beneficiarioid, which the insert fills, is not
    // described. Id_Exercicio has size 6, but the data-access class writes a four-digit year such
    // as 2016 into it.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Segregacao_Beneficiario"_s, .ModelClass = u"TSegregacao_BeneficiarioModel"_s},
        {
            // clang-format off
            // name                 kind        flags  size  width  caption
            {u"Id_Operadora"_s,     K::String,  {},       6,     6, u""_s},
            {u"Id_Exercicio"_s,     K::String,  {},       6,     6, u""_s},
            {u"Qtd_Beneficiario"_s, K::Integer, {},       0,    10, u""_s},
            // clang-format on
        });
    return d;
}
