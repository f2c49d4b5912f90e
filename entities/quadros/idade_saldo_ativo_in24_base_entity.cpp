#include "entities/quadros/idade_saldo_ativo_in24_base_entity.h"

using namespace Qt::StringLiterals;

namespace {

using K = TKVPropertyKind;
using P = TKVPropertyDescription;
using F = TKVFieldKind;

const TKVTableDescription &description() {
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Idade_Saldo_Ativo_IN24"_s;
        t.ModelClass = u"TIdade_Saldo_Ativo_IN24Model"_s;
        t.KeyNames = {u"id_operadora"_s, u"id_trimestre"_s, u"dias"_s};
        t.Generator = TIDGenerator::None;
        t.Properties = {
            P::Of(u"id_operadora"_s, K::String).MustFill(),
            P::Of(u"id_trimestre"_s, K::String).MustFill(),
            P::Of(u"dias"_s, K::Integer).MustFill().ZeroDefault(),
            P::Of(u"dias_descricao"_s, K::String),
            P::Of(u"individual_pre"_s, K::Double).ZeroDefault(),
            P::Of(u"individual_pos"_s, K::Double).ZeroDefault(),
            P::Of(u"coletivo_pre"_s, K::Double).ZeroDefault(),
            P::Of(u"coletivo_pos"_s, K::Double).ZeroDefault(),
            P::Of(u"convenio_receber"_s, K::Double).ZeroDefault(),
            P::Of(u"taxa_adm"_s, K::Double).ZeroDefault(),
            P::Of(u"participacao_beneficiario"_s, K::Double).ZeroDefault(),
            P::Of(u"credito_operadoras"_s, K::Double).ZeroDefault(),
            P::Of(u"credito_operadoras_pre"_s, K::Double).ZeroDefault(),
            P::Of(u"credito_operadoras_pos"_s, K::Double).ZeroDefault(),
            P::Of(u"outros_creditos"_s, K::Double).ZeroDefault(),
            P::Of(u"total"_s, K::Double).ZeroDefault(),
            P::Of(u"outros_creditos_nao_planos"_s, K::Double).ZeroDefault(),
        };
        t.Fields = {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s, QString(), false},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s, QString(), false},
            {u"dias"_s, F::ftInteger, 0, 0, u"dias"_s, 10, u"dias"_s, QString(), false},
            {u"dias_descricao"_s, F::ftString, 30, 0, u"Vencimento"_s, 22, u"Vencimento"_s, QString(), false},
            {u"individual_pre"_s, F::ftDecimal, 15, 2, u"Individual Pré"_s, 19, u"Individual Pré"_s, QString(), false},
            {u"individual_pos"_s, F::ftDecimal, 15, 2, u"Individual Pós"_s, 19, u"Individual Pós"_s, QString(), false},
            {u"coletivo_pre"_s, F::ftDecimal, 15, 2, u"Coletivo Pré"_s, 19, u"Coletivo Pré"_s, QString(), false},
            {u"coletivo_pos"_s, F::ftDecimal, 15, 2, u"Coletivo Pós"_s, 19, u"Coletivo Pós"_s, QString(), false},
            {u"convenio_receber"_s, F::ftDecimal, 15, 2, u"Convênios a|Receber"_s, 19, u"Convênios a|Receber"_s, QString(), false},
            {u"taxa_adm"_s, F::ftDecimal, 15, 2, u"Taxa|Administração"_s, 19, u"Taxa|Administração"_s, QString(), false},
            {u"participacao_beneficiario"_s, F::ftDecimal, 15, 2, u"Participação|Beneficiários"_s, 19, u"Participação|Beneficiários"_s, QString(), false},
            {u"credito_operadoras"_s, F::ftDecimal, 15, 2, u"Créditos|Operadoras"_s, 19, u"Créditos|Operadoras"_s, QString(), false},
            {u"credito_operadoras_pre"_s, F::ftDecimal, 15, 2, u"Pré-Estabelecido"_s, 19, u"Pré-Estabelecido"_s, QString(), false},
            {u"credito_operadoras_pos"_s, F::ftDecimal, 15, 2, u"Pós-Estabelecido"_s, 19, u"Pós-Estabelecido"_s, QString(), false},
            {u"outros_creditos"_s, F::ftDecimal, 15, 2, u"Outros Créditos"_s, 19, u"Outros Créditos"_s, QString(), false},
            {u"total"_s, F::ftDecimal, 15, 2, u"Total"_s, 19, u"Total"_s, QString(), false},
            {u"outros_creditos_nao_planos"_s, F::ftDecimal, 15, 2, u"Outros Créditos|Não Relacionados"_s, 19, u"Outros Créditos|Não Relacionados"_s, QString(), false},
        };
        return t;
    }();
    return d;
}

} // namespace

TIdade_Saldo_Ativo_IN24Model::TIdade_Saldo_Ativo_IN24Model() : TKVTableModel(description()) {}

const TKVTableDescription &TIdade_Saldo_Ativo_IN24Model::Description() { return description(); }
