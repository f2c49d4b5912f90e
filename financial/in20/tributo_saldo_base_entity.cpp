#include "financial/in20/tributo_saldo_base_entity.h"

using namespace Qt::StringLiterals;

TTributo_SaldoModel::TTributo_SaldoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTributo_SaldoModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        const QString contagem = u"###,###,##0;0; "_s;
        const QString valor = u"###,###,###,##0.00;0; "_s;
        TKVTableDescription t;
        t.TableName = u"Tributo_Saldo"_s;
        t.ModelClass = u"TTributo_SaldoModel"_s;
        t.KeyNames = {u"Id_operadora"_s, u"Id_trimestre"_s, u"Id_Conta"_s, u"Sequencia"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"Id_operadora"_s, K::String).MustFill(),
            P::Of(u"Id_trimestre"_s, K::String).MustFill(),
            P::Of(u"Id_Conta"_s, K::String).MustFill(),
            P::Of(u"Sequencia"_s, K::Integer).ZeroDefault(),
            P::Of(u"tipoImposto"_s, K::String),
            P::Of(u"nomeImposto"_s, K::String),
            P::Of(u"dataCompetencia"_s, K::Date),
            P::Of(u"dataAdesaoRefis"_s, K::Date),
            P::Of(u"qtdeParcelas"_s, K::Integer).ZeroDefault(),
            P::Of(u"valorTotalFinanciado"_s, K::Currency).ZeroDefault(),
            P::Of(u"valorTotalPago"_s, K::Currency).ZeroDefault(),
            P::Of(u"valorSaldoTrim"_s, K::Currency).ZeroDefault(),
            P::Of(u"qtdeParcelasDevidas"_s, K::Integer).ZeroDefault(),
            P::Of(u"valorPagoTrim"_s, K::Currency).ZeroDefault(),
            P::Of(u"qtdeParcelasPagas"_s, K::Integer).ZeroDefault(),
            P::Of(u"valorAtualMone"_s, K::Currency).ZeroDefault(),
            P::Of(u"valorSaldoFinalTrim"_s, K::Currency).ZeroDefault(),
        };
        auto f = [](const QString &name,
                    F type,
                    int len,
                    int dec,
                    const QString &label,
                    int width,
                    const QString &mask = QString()) {
            return TKVFieldDescription{name, type, len, dec, label, width, label, mask, false};
        };
        t.Fields = {
            f(u"Id_operadora"_s, F::ftString, 6, 0, u"Id_operadora"_s, 12),
            f(u"Id_trimestre"_s, F::ftString, 6, 0, u"Id_trimestre"_s, 12),
            f(u"Id_Conta"_s, F::ftString, 20, 0, u"Id_Conta"_s, 20),
            f(u"Sequencia"_s, F::ftInteger, 0, 0, u"Sequencia"_s, 10),
            f(u"tipoImposto"_s, F::ftString, 3, 0, u"Tipo"_s, 5),
            f(u"nomeImposto"_s, F::ftString, 100, 0, u"Denominação"_s, 30),
            f(u"dataCompetencia"_s, F::ftDate, 0, 0, u"Período de|Competência Tributo"_s, 20),
            f(u"dataAdesaoRefis"_s, F::ftDate, 0, 0, u"Data Adesão|REFIS"_s, 11),
            f(u"qtdeParcelas"_s, F::ftInteger, 0, 0, u"Núm Total|de Parcelas"_s, 11, contagem),
            f(u"valorTotalFinanciado"_s, F::ftDecimal, 14, 2, u"Valor Total|Financiado"_s, 14, valor),
            f(u"valorTotalPago"_s, F::ftDecimal, 14, 2, u"Valor Total|Pago"_s, 14, valor),
            f(u"valorSaldoTrim"_s, F::ftDecimal, 14, 2, u"Saldo Início"_s, 14, valor),
            f(u"qtdeParcelasDevidas"_s,
              F::ftInteger,
              0,
              0,
              u"Qtde Parcelas| Devidas|(Início Trimestre)"_s,
              18,
              contagem),
            f(u"valorPagoTrim"_s, F::ftDecimal, 14, 2, u"Valor Pago"_s, 14, valor),
            f(u"qtdeParcelasPagas"_s, F::ftInteger, 0, 0, u"Qtde Parcelas|Pagas Trimestre"_s, 15, contagem),
            f(u"valorAtualMone"_s, F::ftDecimal, 14, 2, u"At Monetária"_s, 14, valor),
            f(u"valorSaldoFinalTrim"_s, F::ftDecimal, 14, 2, u"Saldo Final"_s, 14, valor),
        };
        return t;
    }();
    return d;
}
