#include "entities/reference/tb_fluxo_caixa_base_entity.h"

using namespace Qt::StringLiterals;

TTB_FluxoCaixaModel::TTB_FluxoCaixaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_FluxoCaixaModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"TB_FluxoCaixa"_s;
        t.ModelClass = u"TTB_FluxoCaixaModel"_s;
        t.KeyNames = {u"TB_FluxoCaixaID"_s};
        t.Generator = TIDGenerator::IdentityOrSequence;
        t.NewerFieldForm = true;
        t.Properties = {
            P::Of(u"TB_FluxoCaixaID"_s, K::Integer),
            P::Of(u"Ano"_s, K::String),
            P::Of(u"ID_Identificador"_s, K::String),
            P::Of(u"ID_Sequencia"_s, K::String),
            P::Of(u"Descricao"_s, K::String),
        };
        t.Fields = {
            {u"TB_FluxoCaixaID"_s, F::ftInteger, 0, 0, u"TB_FluxoCaixa"_s, 13, u"TB_FluxoCaixaID"_s, QString(), true},
            {u"Ano"_s, F::ftString, 4, 0, u"Ano"_s, 4, u"Ano"_s},
            {u"ID_Identificador"_s, F::ftString, 40, 0, u"ID_Identificador"_s, 40, u"ID_Identificador"_s},
            {u"ID_Sequencia"_s, F::ftString, 3, 0, u"ID_Sequencia"_s, 12, u"ID_Sequencia"_s},
            {u"Descricao"_s, F::ftString, 80, 0, u"Descricao"_s, 80, u"Descricao"_s},
        };
        return t;
    }();
    return d;
}
