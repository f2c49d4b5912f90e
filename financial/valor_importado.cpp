/*
 * Imported text has its decimal mark normalised first and is parsed second, zero replacing a
 * failed parse.
 */
#include "financial/valor_importado.h"

#include "framework/system/kv_system_strings.h"

namespace ValorImportado {

TKVCurrency Ler(const QString &texto)
{
    TKVCurrency valor;
    return TKVCurrency::TryParse(KVString::CorrigirDecimal(texto), valor) ? valor : TKVCurrency();
}

} // namespace ValorImportado
