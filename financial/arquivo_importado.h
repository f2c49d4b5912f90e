#pragma once
// What every import of a quarter's file tells the user alike.
#include <QString>

namespace ArquivoImportado {

// A file with any failing line is not imported.
QString MensagemComErros();

} // namespace ArquivoImportado
