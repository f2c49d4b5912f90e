#pragma once
// An amount typed into a section grid, read exactly and rounded to the cent
// (halves to the even cent) before it is stored in a DECIMAL(15,2) column.
#include "framework/system/kv_system_currency.h"

#include <QString>

namespace ValorDigitado {

// Reads the amount as the grid shows it: comma for the decimals, points only between
// groups of three digits ("1.234,56", "1234,56", "1.500"), an empty text as 0. Any
// other text ("1.5", "0.125", "1,2,3") raises EKVError "Valor inválido: <text>" with the
// form an amount is typed in (TKVCurrency::TypedTextError), and an
// amount the column cannot hold a message naming the limit; nothing is stored then.
TKVCurrency Ler(const QString &texto);

} // namespace ValorDigitado
