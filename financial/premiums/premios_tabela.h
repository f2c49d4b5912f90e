#pragma once
// The in-memory tables of the premium quadros: amounts are held as exact amounts
// (Null when empty), rows are reached by position, and a typed amount is put into its
// cell before the quadro recomputes and saves.
#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_system_currency.h"

#include <QVariant>
#include <functional>
#include <optional>

namespace PremiosTabela {

// The row at that position becomes current (past the end: the table stands at its end).
void IrPara(TKVMemTable &tabela, int linha);
// A cell's amount; Null or an empty text is no amount.
std::optional<TKVCurrency> Valor(const QVariant &celula);
// What a cell holds for an amount: the amount to the cent, or Null.
QVariant Celula(const std::optional<TKVCurrency> &valor);
// The amount of a field of a row; none for a row outside the table.
std::optional<TKVCurrency> ValorDaLinha(TKVMemTable &tabela, int linha, const QString &campo);
// Puts valor into the field of the row and runs gravar (recompute and save). When
// gravar raises, recarregar reads the table again as stored and the error goes on.
void GravarNaLinha(TKVMemTable &tabela,
                   int linha,
                   const QString &campo,
                   const TKVCurrency &valor,
                   const std::function<void()> &gravar,
                   const std::function<void()> &recarregar);

} // namespace PremiosTabela
