#include "entities/reference/tb_operadora_base_entity.h"

using namespace Qt::StringLiterals;

TTB_OperadoraModel::TTB_OperadoraModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTB_OperadoraModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"TB_Operadora"_s;
        t.ModelClass = u"TTB_OperadoraModel"_s;
        t.KeyNames = {};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"cpf_cnpj"_s, K::String).MustFill(),
            P::Of(u"Nome"_s, K::String).MustFill(),
            P::Of(u"Nome_Fantasia"_s, K::String).MustFill(),
            P::Of(u"Id_operadora"_s, K::String).MustFill(),
            P::Of(u"Operadora_ANS"_s, K::String).MustFill(),
        };
        t.Fields = {
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u"CNPJ"_s, 18, u"CNPJ"_s, u"##.###.###/####-##;0; "_s, false},
            {u"Nome"_s, F::ftString, 60, 0, u"Nome"_s, 60, u"Nome"_s},
            {u"Nome_Fantasia"_s, F::ftString, 60, 0, u"Nome Fantasia"_s, 30, u"Nome Fantasia"_s},
            {u"Id_operadora"_s, F::ftString, 6, 0, u"Registro ANS"_s, 12, u"Registro ANS"_s, u"#####-#;0; "_s, false},
            {u"Operadora_ANS"_s, F::ftString, 1, 0, u"Operadora|ANS"_s, 13, u"Operadora|ANS"_s},
        };
        return t;
    }();
    return d;
}
