#include "entities/accounting/de_para_base_entity.h"

using namespace Qt::StringLiterals;

TDe_ParaModel::TDe_ParaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TDe_ParaModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"De_Para"_s;
        t.ModelClass = u"TDe_ParaModel"_s;
        t.KeyNames = {};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"Id_conta_spc"_s, K::String),
            P::Of(u"Id_Conta_ans"_s, K::String),
            P::Of(u"Descricao_SPC"_s, K::String),
            P::Of(u"Descricao_ANS"_s, K::String),
        };
        t.Fields = {
            {u"Id_conta_spc"_s, F::ftString, 20, 0, u"Conta SPC"_s, 10, u"Conta SPC"_s},
            {u"Id_Conta_ans"_s, F::ftString, 20, 0, u"Conta ANS"_s, 15, u"Conta ANS"_s},
            {u"Descricao_SPC"_s, F::ftString, 100, 0, u"Descrição SPC"_s, 80, u"Descrição SPC"_s},
            {u"Descricao_ANS"_s, F::ftString, 100, 0, u""_s, 100, u""_s},
        };
        return t;
    }();
    return d;
}
