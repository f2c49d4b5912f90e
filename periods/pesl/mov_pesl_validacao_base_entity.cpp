#include "periods/pesl/mov_pesl_validacao_base_entity.h"

using namespace Qt::StringLiterals;

TMovPESLValidacaoModel::TMovPESLValidacaoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TMovPESLValidacaoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"MovPESLValidacao"_s;
        t.ModelClass = u"TMovPESLValidacaoModel"_s;
        t.KeyNames = {u"MovPESLValidacaoID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = true;
        t.Properties = {
            P::Of(u"MovPESLValidacaoID"_s, K::Integer),   P::Of(u"OperadoraID"_s, K::String),
            P::Of(u"Cobertura"_s, K::String),             P::Of(u"OutrasFormasPagamento"_s, K::String),
            P::Of(u"RessarcimentoSUS"_s, K::String),
        };
        t.Fields = {
            {u"MovPESLValidacaoID"_s, F::ftInteger, 0, 0, u"MovPESLValidacaoID"_s, 18, u"MovPESLValidacaoID"_s,
             QString(), true},
            {u"OperadoraID"_s, F::ftString, 6, 0, u"OperadoraID"_s, 12, u"OperadoraID"_s, QString(), false},
            {u"Cobertura"_s, F::ftString, 2, 0, u"Cobertura"_s, 10, u"Cobertura"_s, QString(), false},
            {u"OutrasFormasPagamento"_s, F::ftString, 1, 0, u"OutrasFormasPagamento"_s, 10,
             u"OutrasFormasPagamento"_s, QString(), false},
            {u"RessarcimentoSUS"_s, F::ftString, 1, 0, u"RessarcimentoSUS"_s, 10, u"RessarcimentoSUS"_s, QString(),
             false},
        };
        return t;
    }();
    return d;
}
