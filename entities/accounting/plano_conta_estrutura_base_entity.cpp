#include "entities/accounting/plano_conta_estrutura_base_entity.h"

using namespace Qt::StringLiterals;

TPlanoContaEstruturaModel::TPlanoContaEstruturaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TPlanoContaEstruturaModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"PlanoContaEstrutura"_s;
        t.ModelClass = u"TPlanoContaEstruturaModel"_s;
        t.KeyNames = {u"PlanoContaEstruturaID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"PlanoContaEstruturaID"_s, K::Integer),
            P::Of(u"PlanoContaID"_s, K::String),
            P::Of(u"id_conta"_s, K::String),
            P::Of(u"Descricao"_s, K::String),
            P::Of(u"Sinal"_s, K::String),
        };
        t.Fields = {
            // clang-format off
            {u"PlanoContaEstruturaID"_s, F::ftInteger, 0, 0, u"PlanoContaEstruturaID"_s, 21,
             u"PlanoContaEstruturaID"_s},
            {u"PlanoContaID"_s, F::ftString, 10, 0, u"PlanoContaID"_s, 12, u"PlanoContaID"_s},
            {u"id_conta"_s, F::ftString, 20, 0, u"id_conta"_s, 20, u"id_conta"_s},
            {u"Descricao"_s, F::ftString, 120, 0, u"Descricao"_s, 120, u"Descricao"_s},
            {u"Sinal"_s, F::ftString, 2, 0, u"Sinal"_s, 5, u"Sinal"_s},
            // clang-format on
        };
        return t;
    }();
    return d;
}
