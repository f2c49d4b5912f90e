#include "entities/registration/responsavel_base_entity.h"

using namespace Qt::StringLiterals;

TResponsavelModel::TResponsavelModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TResponsavelModel::Description() {
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Responsavel"_s;
        t.ModelClass = u"TResponsavelModel"_s;
        t.KeyNames = {u"id_operadora"_s, u"id_trimestre"_s, u"cpf_cnpj"_s, u"tipo"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"id_operadora"_s, K::String).MustFill(),
            P::Of(u"id_trimestre"_s, K::String).MustFill(),
            P::Of(u"cpf_cnpj"_s, K::String).MustFill(),
            P::Of(u"tipo"_s, K::String).MustFill(),
            P::Of(u"tipo_pessoa"_s, K::String),
            P::Of(u"nome"_s, K::String),
            P::Of(u"registro"_s, K::String),
        };
        t.Fields = {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s, QString(), false},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s, QString(), false},
            {u"cpf_cnpj"_s, F::ftString, 14, 0, u"CPF/CNPJ"_s, 18, u"CPF/CNPJ"_s, QString(), false},
            {u"tipo"_s, F::ftString, 15, 0, u"Tipo"_s, 15, u"Tipo"_s, QString(), false},
            {u"tipo_pessoa"_s, F::ftString, 10, 0, u"Pessoa"_s, 10, u"Pessoa"_s, QString(), false},
            {u"nome"_s, F::ftString, 60, 0, u"Nome / Razão Social"_s, 40, u"Nome / Razão Social"_s, QString(), false},
            {u"registro"_s, F::ftString, 15, 0, u"Registro"_s, 15, u"registro"_s, QString(), false},
        };
        return t;
    }();
    return d;
}
