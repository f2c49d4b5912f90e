#include "periods/pesl/mov_pesl_lancamento_base_entity.h"

#include "periods/pesl/pesl_table.h"

using namespace Qt::StringLiterals;

TMovPESLLancamentoModel::TMovPESLLancamentoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TMovPESLLancamentoModel::Description()
{
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVPeslTable::Describe(
        u"MovPESLLancamento"_s,
        {
            {u"MovPESLLancamentoID"_s, F::ftBigInt, 0, 0, 20},
            {u"AnoMes"_s, F::ftString, 6, 0, 10},
            {u"Valor"_s, F::ftDecimal, 15, 2, 18, u"###,###,###,###,##0.00;0; "_s},
            {u"Identificador"_s, F::ftString, 50, 0, 50},
            {u"ID_Operadora"_s, F::ftString, 6, 0, 12},
        });
    return d;
}
