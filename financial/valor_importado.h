#pragma once
// An amount read from an imported file, in Brazilian or international writing.
#include "framework/system/kv_system_currency.h"

#include <QString>

namespace ValorImportado {

// The last '.' or ',' is the decimal mark and the text is cut (not rounded) two
// places after it; a text that is still no number gives 0. "1.234,56", "1,234.56"
// and "1234.56" give 1234,56; "12,345" gives 12,34; "1.234" gives 1,23.
TKVCurrency Ler(const QString &texto);

} // namespace ValorImportado
