/*
 * Moves to rows by counting from the top and converts between cells and optional amounts, so that
 * an empty cell stays distinct from 0.
 */
#include "financial/premiums/premios_tabela.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data_amount.h"

namespace PremiosTabela {

void IrPara(TKVMemTable &tabela, int linha)
{
    // Positions start at 0: linha 2 takes two steps and ends on the third row, while a negative
    // linha stays on the first.
    tabela.First();
    for (int i = 0; i < linha && !tabela.Eof(); ++i)
        tabela.Next();
}

std::optional<TKVCurrency> Valor(const QVariant &celula)
{
    if (celula.isNull() || celula.toString().trimmed().isEmpty())
        return std::nullopt;
    return QuadroValor::FromField(celula);
}

QVariant Celula(const std::optional<TKVCurrency> &valor)
{
    // Rounds on the way in, so 10.456 is held as 10.46.
    return valor ? KVDataAmount::ToVariant(valor->RoundTo(2)) : QVariant();
}

std::optional<TKVCurrency> ValorDaLinha(TKVMemTable &tabela, int linha, const QString &campo)
{
    if (linha < 0 || linha >= tabela.RecordCount())
        return std::nullopt;
    IrPara(tabela, linha);
    return Valor(tabela.FieldByName(campo));
}

void GravarNaLinha(TKVMemTable &tabela,
                   int linha,
                   const QString &campo,
                   const TKVCurrency &valor,
                   const std::function<void()> &gravar,
                   const std::function<void()> &recarregar)
{
    try {
        IrPara(tabela, linha);
        tabela.Edit();
        tabela.SetFieldByName(campo, Celula(valor));
        tabela.Post();
        gravar();
    } catch (...) {
        // Should recarregar itself raise, its error replaces the first one.
        recarregar();
        throw;
    }
}

} // namespace PremiosTabela
