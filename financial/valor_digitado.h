#pragma once
// An amount typed into a section grid, read exactly and rounded to the cent
// (halves to the even cent) before it is stored in a DECIMAL(15,2) column.
#include "framework/system/kv_system_currency.h"

#include <QString>

namespace ValorDigitado {

// Accepts "1.234,56" and "1234,56" (comma for the decimals, points between groups of
// three), "1234.56" (one point, as the numeric keypad types it) and an empty text (0).
// Raises EKVError "Valor inválido: <text>" for any other text and a message naming the
// limit for an amount the column cannot hold; nothing is stored then.
TKVCurrency Ler(const QString &texto);

} // namespace ValorDigitado
