#include "entities/quadros/idade_saldo_descricao.h"

using namespace Qt::StringLiterals;

namespace IdadeSaldoDescricao {

TKVTableDescription Tabela(const QString &tableName,
                           const QString &modelClass,
                           int larguraVencimento,
                           const std::vector<TColunaValor> &valores)
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    TKVTableDescription t;
    t.TableName = tableName;
    t.ModelClass = modelClass;
    t.KeyNames = {u"id_operadora"_s, u"id_trimestre"_s, u"dias"_s};
    t.Generator = TIDGenerator::None;
    t.Properties = {
        P::Of(u"id_operadora"_s, K::String).MustFill(),
        P::Of(u"id_trimestre"_s, K::String).MustFill(),
        P::Of(u"dias"_s, K::Integer).MustFill().ZeroDefault(),
        P::Of(u"dias_descricao"_s, K::String),
    };
    t.Fields = {
        {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
        {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
        {u"dias"_s, F::ftInteger, 0, 0, u"dias"_s, 10, u"dias"_s},
        {u"dias_descricao"_s, F::ftString, 30, 0, u"Vencimento"_s, larguraVencimento, u"Vencimento"_s},
    };
    for (const TColunaValor &v : valores) {
        const QString nome = QString::fromUtf16(v.nome);
        const QString rotulo = QString::fromUtf16(v.rotulo);
        t.Properties.push_back(P::Of(nome, K::Currency).ZeroDefault());
        t.Fields.push_back({nome, F::ftDecimal, 15, 2, rotulo, v.largura, rotulo, QString(), false});
    }
    return t;
}

} // namespace IdadeSaldoDescricao
