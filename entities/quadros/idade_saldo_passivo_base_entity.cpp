#include "entities/quadros/idade_saldo_passivo_base_entity.h"

using namespace Qt::StringLiterals;

namespace {

using K = TKVPropertyKind;
using P = TKVPropertyDescription;
using F = TKVFieldKind;

const TKVTableDescription &description() {
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"Idade_Saldo_Passivo"_s;
        t.ModelClass = u"TIdade_Saldo_PassivoModel"_s;
        t.KeyNames = {u"id_operadora"_s, u"id_trimestre"_s, u"dias"_s};
        t.Generator = TIDGenerator::None;
        t.Properties = {
            P::Of(u"id_operadora"_s, K::String).MustFill(),
            P::Of(u"id_trimestre"_s, K::String).MustFill(),
            P::Of(u"dias"_s, K::Integer).MustFill().ZeroDefault(),
            P::Of(u"dias_descricao"_s, K::String),
            P::Of(u"evento_liquidar"_s, K::Double).ZeroDefault(),
            P::Of(u"debito_com_operadora"_s, K::Double).ZeroDefault(),
            P::Of(u"comercializacao_S_operacoes"_s, K::Double).ZeroDefault(),
            P::Of(u"outros_debitos"_s, K::Double).ZeroDefault(),
        };
        t.Fields = {
            {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s, QString(), false},
            {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s, QString(), false},
            {u"dias"_s, F::ftInteger, 0, 0, u"dias"_s, 10, u"dias"_s, QString(), false},
            {u"dias_descricao"_s, F::ftString, 30, 0, u"Vencimento"_s, 20, u"Vencimento"_s, QString(), false},
            {u"evento_liquidar"_s, F::ftDecimal, 15, 2, u"Eventos a Liquidar"_s, 18, u"Eventos a Liquidar"_s, QString(), false},
            {u"debito_com_operadora"_s, F::ftDecimal, 15, 2, u"Débitos com Operadoras"_s, 26, u"Débitos com Operadoras"_s, QString(), false},
            {u"comercializacao_S_operacoes"_s, F::ftDecimal, 15, 2, u"Comercialização sobre|Operações"_s, 33, u"Comercialização sobre|Operações"_s, QString(), false},
            {u"outros_debitos"_s, F::ftDecimal, 15, 2, u"Outros Débitos Operacionais"_s, 27, u"Outros Débitos Operacionais"_s, QString(), false},
        };
        return t;
    }();
    return d;
}

} // namespace

TIdade_Saldo_PassivoModel::TIdade_Saldo_PassivoModel() : TKVTableModel(description()) {}

const TKVTableDescription &TIdade_Saldo_PassivoModel::Description() { return description(); }
