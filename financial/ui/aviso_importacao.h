#pragma once
// The warning box of the file imports.

namespace AvisoImportacao {

// "Existem erros que não permitem a importação...": the file is not imported.
void ArquivoComErros();

} // namespace AvisoImportacao
