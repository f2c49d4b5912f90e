#pragma once
// What the account dialogs do alike on OK and in their digit fields: the checks of
// their core record shown as a warning box, the writing with its error box, and a
// click on a digit field that selects its whole text.
#include <QString>
#include <functional>

class QLineEdit;

namespace ContaDialogo {

// False, after the refusal's warning box or the error's box, when the record may not
// be or was not written.
bool VerificarEGravar(const std::function<QString()> &verificar, const std::function<void()> &gravar);
// A click in the field selects its whole text.
void SelecionarTudoAoClicar(QLineEdit *campo);

} // namespace ContaDialogo
