/*
 * Describes the model of table CPRepassar, in which a record shows one identifier with the values
 * of three months side by side. The stored rows have another shape: cp_repassar_entity.cpp writes
 * one row per month with the columns AnoMes and Valor, which are not in this description, and
 * reads them with its own SQL.
 */
#include "entities/quadros/cp_repassar_base_entity.h"

using namespace Qt::StringLiterals;

TCPRepassarModel::TCPRepassarModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TCPRepassarModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The ModelOnly columns are the ones that the insert in TCPRepassarDAL::CriarEstrutura does
    // not write: TrimestreID, Descricao and the three monthly values. Built once, on the first
    // call.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"CPRepassar"_s, .ModelClass = u"TCPRepassarModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name              kind         flags                 size  width  caption                                                   row label
            {u"CPRepassarID"_s,  K::BigInt,   Key | MarkedRequired,    0,    25, u"ContraprestacaoRepassarID"_s,                           u"CPRepassarID"_s},
            {u"OperadoraID"_s,   K::String,   {},                      6,    11},
            {u"TrimestreID"_s,   K::String,   ModelOnly,               6,    11},
            {u"Descricao"_s,     K::String,   ModelOnly,              50,   150, u"Débitos de Operações de Administração de Benefícios"_s, u"Descricao"_s},
            {u"Identificador"_s, K::String,   {},                     20,    20},
            {u"ValorMes1"_s,     K::Currency, ModelOnly,              15,    20, u"Valor1"_s,                                              u"ValorMes1"_s},
            {u"ValorMes2"_s,     K::Currency, ModelOnly,              15,    20, u"Valor2"_s,                                              u"ValorMes2"_s},
            {u"valorMes3"_s,     K::Currency, ModelOnly,              15,    20, u"valor3"_s,                                              u"valorMes3"_s},
            // clang-format on
        });
    return d;
}
