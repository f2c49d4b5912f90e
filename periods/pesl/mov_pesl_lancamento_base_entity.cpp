/*
 * Describes the columns of table MovPESLLancamento in one place and hands that description to the
 * model's constructor, from which the generated data-access and business-rule classes work.
 */
#include "periods/pesl/mov_pesl_lancamento_base_entity.h"

using namespace Qt::StringLiterals;

TMovPESLLancamentoModel::TMovPESLLancamentoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TMovPESLLancamentoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built on the first call and shared by all models afterwards, so the returned reference stays
    // valid. The six characters of AnoMes hold a month as YYYYMM, such as 201806.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"MovPESLLancamento"_s, .ModelClass = u"TMovPESLLancamentoModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name                    kind         flags                 size  width  caption     row label   mask
            {u"MovPESLLancamentoID"_s, K::BigInt,   Key | MarkedRequired,    0,    20},
            {u"AnoMes"_s,              K::String,   {},                      6,    10},
            {u"Valor"_s,               K::Currency, {},                     15,    18, u"Valor"_s, u"Valor"_s, u"###,###,###,###,##0.00;0; "_s},
            {u"Identificador"_s,       K::String,   {},                     50,    50},
            {u"ID_Operadora"_s,        K::String,   {},                      6,    12},
            // clang-format on
        });
    return d;
}
