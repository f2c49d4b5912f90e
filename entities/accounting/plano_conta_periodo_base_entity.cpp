#include "entities/accounting/plano_conta_periodo_base_entity.h"

using namespace Qt::StringLiterals;

TPlanoContaPeriodoModel::TPlanoContaPeriodoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TPlanoContaPeriodoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"PlanoContaPeriodo"_s;
        t.ModelClass = u"TPlanoContaPeriodoModel"_s;
        t.KeyNames = {u"PlanoContaPeriodoID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"PlanoContaPeriodoID"_s, K::Integer),
            P::Of(u"PlanoContaID"_s, K::String),
            P::Of(u"Ano"_s, K::String).InColumn(u"Periodo"_s),
        };
        t.Fields = {
            {u"PlanoContaPeriodoID"_s, F::ftInteger, 0, 0, u"PlanoContaPeriodoID"_s, 19, u"PlanoContaPeriodoID"_s},
            {u"PlanoContaID"_s, F::ftString, 10, 0, u"PlanoContaID"_s, 12, u"PlanoContaID"_s},
            {u"Ano"_s, F::ftString, 4, 0, u"Periodo"_s, 7, u"Periodo"_s},
        };
        return t;
    }();
    return d;
}
