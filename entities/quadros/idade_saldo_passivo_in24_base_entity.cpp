#include "entities/quadros/idade_saldo_passivo_in24_base_entity.h"

using namespace Qt::StringLiterals;

namespace {

using K = TKVPropertyKind;
using P = TKVPropertyDescription;
using F = TKVFieldKind;

const TKVTableDescription &description() {
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Idade_Saldo_Passivo_IN24"_s;
        t.ModelClass = u"TIdade_Saldo_Passivo_IN24Model"_s;
        t.KeyNames = {u"id_operadora"_s, u"id_trimestre"_s, u"dias"_s};
        t.Generator = TIDGenerator::None;
        t.Properties = {
            P::Of(u"id_operadora"_s, K::String).MustFill(),
            P::Of(u"id_trimestre"_s, K::String).MustFill(),
            P::Of(u"dias"_s, K::Integer).MustFill().ZeroDefault(),
            P::Of(u"dias_descricao"_s, K::String),
            P::Of(u"evento_liquidar"_s, K::Double).ZeroDefault(),
            P::Of(u"comercializacao_S_operacoes"_s, K::Double).ZeroDefault(),
            P::Of(u"debito_com_operadora"_s, K::Double).ZeroDefault(),
            P::Of(u"outros_debitos"_s, K::Double).ZeroDefault(),
            P::Of(u"total_plano"_s, K::Double).ZeroDefault(),
            P::Of(u"prestador_servico"_s, K::Double).ZeroDefault(),
            P::Of(u"outros_debitos_pagar"_s, K::Double).ZeroDefault(),
            P::Of(u"total_nao_plano"_s, K::Double).ZeroDefault(),
            P::Of(u"deposito_beneficiario"_s, K::Double).ZeroDefault(),
            P::Of(u"debito_aquisicao_carteira"_s, K::Double).ZeroDefault(),
            P::Of(u"eventossus"_s, K::Double).ZeroDefault(),
            P::Of(u"titulosencargos"_s, K::Double).ZeroDefault(),
        };
        t.Fields = {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s, QString(), false},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s, QString(), false},
            {u"dias"_s, F::ftInteger, 0, 0, u"dias"_s, 10, u"dias"_s, QString(), false},
            {u"dias_descricao"_s, F::ftString, 30, 0, u"Vencimento"_s, 22, u"Vencimento"_s, QString(), false},
            {u"evento_liquidar"_s, F::ftDecimal, 15, 2, u"Eventos a Liquidar"_s, 18, u"Eventos a Liquidar"_s, QString(), false},
            {u"comercializacao_S_operacoes"_s, F::ftDecimal, 15, 2, u"Comercialização sobre|Operações"_s, 21, u"Comercialização sobre|Operações"_s, QString(), false},
            {u"debito_com_operadora"_s, F::ftDecimal, 15, 2, u"Débitos com|Operadoras"_s, 19, u"Débitos com|Operadoras"_s, QString(), false},
            {u"outros_debitos"_s, F::ftDecimal, 15, 2, u"Outros Débitos|Operacionais"_s, 19, u"Outros Débitos|Operacionais"_s, QString(), false},
            {u"total_plano"_s, F::ftDecimal, 15, 2, u"Total"_s, 19, u"Total"_s, QString(), false},
            {u"prestador_servico"_s, F::ftDecimal, 15, 2, u"Prestadores|Serviço"_s, 19, u"Prestadores|Serviço"_s, QString(), false},
            {u"outros_debitos_pagar"_s, F::ftDecimal, 15, 2, u"Outros Débitos|Pagar"_s, 19, u"Outros Débitos|Pagar"_s, QString(), false},
            {u"total_nao_plano"_s, F::ftDecimal, 15, 2, u"Total"_s, 19, u"Total"_s, QString(), false},
            {u"deposito_beneficiario"_s, F::ftDecimal, 15, 2, u"Depósitos de|Beneficiários-Contraprest|Seguros Recebidos"_s, 25, u"Depósitos de|Beneficiários-Contraprest|Seguros Recebidos"_s, QString(), false},
            {u"debito_aquisicao_carteira"_s, F::ftDecimal, 15, 2, u"Débitos com|Aquisição de|Carteira"_s, 20, u"Débitos com|Aquisição de|Carteira"_s, QString(), false},
            {u"eventossus"_s, F::ftDecimal, 15, 2, u"Eventos/|Sinistros a Liquidar|(SUS)"_s, 20, u"Eventos/|Sinistros a Liquidar|(SUS)"_s, QString(), false},
            {u"titulosencargos"_s, F::ftDecimal, 15, 2, u"Tributos e|Encargos a|Recolher"_s, 15, u"Tributos e|Encargos a|Recolher"_s, QString(), false},
        };
        return t;
    }();
    return d;
}

} // namespace

TIdade_Saldo_Passivo_IN24Model::TIdade_Saldo_Passivo_IN24Model() : TKVTableModel(description()) {}

const TKVTableDescription &TIdade_Saldo_Passivo_IN24Model::Description() { return description(); }
