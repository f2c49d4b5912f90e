/*
 * Supplies the fixed message that refuses a file and asks for its correction.
 */
#include "financial/arquivo_importado.h"

using namespace Qt::StringLiterals;

namespace ArquivoImportado {

QString MensagemComErros() { return u"Existem erros que não permitem a importação, você deve corrigir o arquivo."_s; }

} // namespace ArquivoImportado
