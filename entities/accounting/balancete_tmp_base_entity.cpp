#include "entities/accounting/balancete_tmp_base_entity.h"

using namespace Qt::StringLiterals;

TBalanceteTMPModel::TBalanceteTMPModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TBalanceteTMPModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"BalanceteTMP"_s;
        t.ModelClass = u"TBalanceteTMPModel"_s;
        t.KeyNames = {u"BalanceteTMPID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = false;
        t.Properties = {
            P::Of(u"BalanceteTMPID"_s, K::Integer),
            P::Of(u"OperadoraID"_s, K::String),
            P::Of(u"Competencia"_s, K::String),
            P::Of(u"Descricao"_s, K::String),
            P::Of(u"Conta"_s, K::String),
            P::Of(u"SaldoInicial"_s, K::Currency),
            P::Of(u"Debito"_s, K::Currency),
            P::Of(u"Credito"_s, K::Currency),
            P::Of(u"SaldoFinal"_s, K::Currency),
            P::Of(u"Linha"_s, K::Integer),
            P::Of(u"TipoAlerta"_s, K::String),
            P::Of(u"ConteudoOriginal"_s, K::String),
            P::Of(u"DescricaoErro"_s, K::String),
        };
        t.Fields = {
            {u"BalanceteTMPID"_s, F::ftInteger, 0, 0, u"BalanceteTMPID"_s, 14, u"BalanceteTMPID"_s},
            {u"OperadoraID"_s, F::ftString, 6, 0, u"ID#"_s, 6, u"ID#"_s},
            {u"Competencia"_s, F::ftString, 6, 0, u"Competencia"_s, 11, u"Competencia"_s},
            {u"Descricao"_s, F::ftString, 255, 0, u"Descricao"_s, 255, u"Descricao"_s},
            {u"Conta"_s, F::ftString, 20, 0, u"Conta"_s, 20, u"Conta"_s},
            {u"SaldoInicial"_s, F::ftDecimal, 15, 2, u"SaldoInicial"_s, 15, u"SaldoInicial"_s},
            {u"Debito"_s, F::ftDecimal, 15, 2, u"Debito"_s, 15, u"Debito"_s},
            {u"Credito"_s, F::ftDecimal, 15, 2, u"Credito"_s, 15, u"Credito"_s},
            {u"SaldoFinal"_s, F::ftDecimal, 15, 2, u"SaldoFinal"_s, 15, u"SaldoFinal"_s},
            {u"Linha"_s, F::ftInteger, 0, 0, u"Linha"_s, 10, u"Linha"_s},
            {u"TipoAlerta"_s, F::ftString, 1, 0, u"TipoAlerta"_s, 10, u"TipoAlerta"_s},
            {u"ConteudoOriginal"_s, F::ftString, 255, 0, u"ConteudoOriginal"_s, 255, u"ConteudoOriginal"_s},
            {u"DescricaoErro"_s, F::ftMemo, 0, 0, u"DescricaoErro"_s, 255, u"DescricaoErro"_s},
        };
        return t;
    }();
    return d;
}
