#include "entities/quadros/idade_saldo_ativo_base_entity.h"

using namespace Qt::StringLiterals;

namespace {

using K = TKVPropertyKind;
using P = TKVPropertyDescription;
using F = TKVFieldKind;

const TKVTableDescription &description() {
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Idade_Saldo_Ativo"_s;
        t.ModelClass = u"TIdade_Saldo_AtivoModel"_s;
        t.KeyNames = {u"id_operadora"_s, u"id_trimestre"_s, u"dias"_s};
        t.Generator = TIDGenerator::None;
        t.Properties = {
            P::Of(u"id_operadora"_s, K::String).MustFill(),
            P::Of(u"id_trimestre"_s, K::String).MustFill(),
            P::Of(u"dias"_s, K::Integer).MustFill().ZeroDefault(),
            P::Of(u"dias_descricao"_s, K::String),
            P::Of(u"plano_individual"_s, K::Double).ZeroDefault(),
            P::Of(u"plano_coletivo_pre"_s, K::Double).ZeroDefault(),
            P::Of(u"plano_coletivo_pos"_s, K::Double).ZeroDefault(),
            P::Of(u"taxa_adm"_s, K::Double).ZeroDefault(),
            P::Of(u"creditos_de_operadoras"_s, K::Double).ZeroDefault(),
            P::Of(u"outros_creditos"_s, K::Double).ZeroDefault(),
        };
        t.Fields = {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s, QString(), false},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s, QString(), false},
            {u"dias"_s, F::ftInteger, 0, 0, u"dias"_s, 10, u"dias"_s, QString(), false},
            {u"dias_descricao"_s, F::ftString, 30, 0, u"Vencimento"_s, 20, u"Vencimento"_s, QString(), false},
            {u"plano_individual"_s, F::ftDecimal, 15, 2, u"Planos Individuais"_s, 18, u"Planos Individuais"_s, QString(), false},
            {u"plano_coletivo_pre"_s, F::ftDecimal, 15, 2, u"Planos Coletivos a Preço|Pré-estabelecido"_s, 24, u"Planos Coletivos a Preço|Pré-estabelecido"_s, QString(), false},
            {u"plano_coletivo_pos"_s, F::ftDecimal, 15, 2, u"Planos Coletivos a Preço|Pós-estabelecido"_s, 24, u"Planos Coletivos a Preço|Pós-estabelecido"_s, QString(), false},
            {u"taxa_adm"_s, F::ftDecimal, 15, 2, u"Taxa de Adm. / Partic. dos|Benef."_s, 26, u"Taxa de Adm. / Partic. dos|Benef."_s, QString(), false},
            {u"creditos_de_operadoras"_s, F::ftDecimal, 15, 2, u"Créditos de Operadoras"_s, 22, u"Créditos de Operadoras"_s, QString(), false},
            {u"outros_creditos"_s, F::ftDecimal, 15, 2, u"Outros Créditos"_s, 19, u"Outros Créditos"_s, QString(), false},
        };
        return t;
    }();
    return d;
}

} // namespace

TIdade_Saldo_AtivoModel::TIdade_Saldo_AtivoModel() : TKVTableModel(description()) {}

const TKVTableDescription &TIdade_Saldo_AtivoModel::Description() { return description(); }
