#include "entities/quadros/segregacao_beneficiario_base_entity.h"

using namespace Qt::StringLiterals;

TSegregacao_BeneficiarioModel::TSegregacao_BeneficiarioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TSegregacao_BeneficiarioModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Segregacao_Beneficiario"_s;
        t.ModelClass = u"TSegregacao_BeneficiarioModel"_s;
        t.KeyNames = {};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"Id_Operadora"_s, K::String),
            P::Of(u"Id_Exercicio"_s, K::String),
            P::Of(u"Qtd_Beneficiario"_s, K::Integer),
        };
        t.Fields = {
            {u"Id_Operadora"_s, F::ftString, 6, 0, u""_s, 6, u""_s},
            {u"Id_Exercicio"_s, F::ftString, 6, 0, u""_s, 6, u""_s},
            {u"Qtd_Beneficiario"_s, F::ftInteger, 0, 0, u""_s, 10, u""_s},
        };
        return t;
    }();
    return d;
}
