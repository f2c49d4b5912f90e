/*
 * Describes the columns of table CPReceberLancamento and hands them to the generic table model. A
 * line points to its header through CPReceberID and carries a month, a movement identifier and
 * four amounts, individual and collective.
 */
#include "entities/quadros/cp_receber_lancamento_base_entity.h"

using namespace Qt::StringLiterals;

TCPReceberLancamentoModel::TCPReceberLancamentoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TCPReceberLancamentoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and the models share one description. AnoMes takes six characters, as in 201603.
    // Rows that end early leave caption and row label at their defaults.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"CPReceberLancamento"_s, .ModelClass = u"TCPReceberLancamentoModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name                          kind         flags                 size  width  caption                  row label
            {u"CPReceberLancamentoID"_s,     K::BigInt,   Key | MarkedRequired,    0,    21},
            {u"CPReceberID"_s,               K::BigInt,   MarkedRequired,          0,    11},
            {u"AnoMes"_s,                    K::String,   {},                      6,     6},
            {u"Identificador"_s,             K::String,   {},                     50,    50},
            {u"ContraprestacaoIndividual"_s, K::Currency, {},                     15,    20, u"CpIndividualMes1"_s,   u"ContraprestacaoIndividual"_s},
            {u"ContraprestacaoColetivo"_s,   K::Currency, {},                     15,    20, u"CpColetivoMes1"_s,     u"ContraprestacaoColetivo"_s},
            {u"ProvisionadoIndividual"_s,    K::Currency, {},                     15,    20, u"ProvIndividualMes1"_s, u"ProvisionadoIndividual"_s},
            {u"ProvisionadoColetivo"_s,      K::Currency, {},                     15,    20, u"ProvColetivoMes3"_s,   u"ProvisionadoColetivo"_s},
            // clang-format on
        });
    return d;
}
