#include "entities/quadros/cp_receber_lancamento_base_entity.h"

using namespace Qt::StringLiterals;

TCPReceberLancamentoModel::TCPReceberLancamentoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TCPReceberLancamentoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"CPReceberLancamento"_s;
        t.ModelClass = u"TCPReceberLancamentoModel"_s;
        t.KeyNames = {u"CPReceberLancamentoID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = true;
        t.Properties = {
            P::Of(u"CPReceberLancamentoID"_s, K::Double),
            P::Of(u"CPReceberID"_s, K::Double),
            P::Of(u"AnoMes"_s, K::String),
            P::Of(u"Identificador"_s, K::String),
            P::Of(u"ContraprestacaoIndividual"_s, K::Currency),
            P::Of(u"ContraprestacaoColetivo"_s, K::Currency),
            P::Of(u"ProvisionadoIndividual"_s, K::Currency),
            P::Of(u"ProvisionadoColetivo"_s, K::Currency),
        };
        t.Fields = {
            // clang-format off
            {u"CPReceberLancamentoID"_s, F::ftBigInt, 0, 0, u"CPReceberLancamentoID"_s, 21, u"CPReceberLancamentoID"_s,
             QString(), true},
            {u"CPReceberID"_s, F::ftBigInt, 0, 0, u"CPReceberID"_s, 11, u"CPReceberID"_s, QString(), true},
            {u"AnoMes"_s, F::ftString, 6, 0, u"AnoMes"_s, 6, u"AnoMes"_s},
            {u"Identificador"_s, F::ftString, 50, 0, u"Identificador"_s, 50, u"Identificador"_s},
            {u"ContraprestacaoIndividual"_s, F::ftDecimal, 15, 2, u"CpIndividualMes1"_s, 20,
             u"ContraprestacaoIndividual"_s},
            {u"ContraprestacaoColetivo"_s, F::ftDecimal, 15, 2, u"CpColetivoMes1"_s, 20, u"ContraprestacaoColetivo"_s},
            {u"ProvisionadoIndividual"_s, F::ftDecimal, 15, 2, u"ProvIndividualMes1"_s, 20,
             u"ProvisionadoIndividual"_s},
            {u"ProvisionadoColetivo"_s, F::ftDecimal, 15, 2, u"ProvColetivoMes3"_s, 20, u"ProvisionadoColetivo"_s},
            // clang-format on
        };
        return t;
    }();
    return d;
}
