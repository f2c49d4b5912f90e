#include "periods/pesl/mov_pesl_lancamento_base_entity.h"

using namespace Qt::StringLiterals;

TMovPESLLancamentoModel::TMovPESLLancamentoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TMovPESLLancamentoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"MovPESLLancamento"_s;
        t.ModelClass = u"TMovPESLLancamentoModel"_s;
        t.KeyNames = {u"MovPESLLancamentoID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = true;
        t.Properties = {
            P::Of(u"MovPESLLancamentoID"_s, K::Double), P::Of(u"AnoMes"_s, K::String),
            P::Of(u"Valor"_s, K::Currency),               P::Of(u"Identificador"_s, K::String),
            P::Of(u"ID_Operadora"_s, K::String),
        };
        t.Fields = {
            {u"MovPESLLancamentoID"_s, F::ftBigInt, 0, 0, u"MovPESLLancamentoID"_s, 20, u"MovPESLLancamentoID"_s,
             QString(), true},
            {u"AnoMes"_s, F::ftString, 6, 0, u"AnoMes"_s, 10, u"AnoMes"_s, QString(), false},
            {u"Valor"_s, F::ftDecimal, 15, 2, u"Valor"_s, 18, u"Valor"_s, u"###,###,###,###,##0.00;0; "_s, false},
            {u"Identificador"_s, F::ftString, 50, 0, u"Identificador"_s, 50, u"Identificador"_s, QString(), false},
            {u"ID_Operadora"_s, F::ftString, 6, 0, u"ID_Operadora"_s, 12, u"ID_Operadora"_s, QString(), false},
        };
        return t;
    }();
    return d;
}
