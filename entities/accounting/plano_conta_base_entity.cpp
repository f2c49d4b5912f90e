#include "entities/accounting/plano_conta_base_entity.h"

using namespace Qt::StringLiterals;

TPlanoContaModel::TPlanoContaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TPlanoContaModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"PlanoConta"_s;
        t.ModelClass = u"TPlanoContaModel"_s;
        t.KeyNames = {u"PlanoContaID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"PlanoContaID"_s, K::String),
            P::Of(u"Descricao"_s, K::String),
        };
        t.Fields = {
            {u"PlanoContaID"_s, F::ftString, 10, 0, u"PlanoConta_ID"_s, 13, u"PlanoConta_ID"_s},
            {u"Descricao"_s, F::ftString, 20, 0, u"Descricao"_s, 20, u"Descricao"_s},
        };
        return t;
    }();
    return d;
}
