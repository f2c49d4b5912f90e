/*
 * Shows the import error text supplied by ArquivoImportado in a warning box, so the wording is
 * kept apart from the display.
 */
#include "financial/ui/aviso_importacao.h"

#include "financial/arquivo_importado.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

using namespace Qt::StringLiterals;

namespace AvisoImportacao {

void ArquivoComErros()
{
    KVWindows::MessageBox(ArquivoImportado::MensagemComErros(), u"Atenção"_s, KVMsg::IconWarning);
}

} // namespace AvisoImportacao
