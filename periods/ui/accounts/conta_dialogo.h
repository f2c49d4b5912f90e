#pragma once
// What the account dialogs do alike on OK and in their fields: the checks of their
// core record shown as a warning box, the writing with its error box, a click on a
// digit field that selects its whole text, and the fields of an account themselves.
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace ContaDialogo {

// False, after the refusal's warning box or the error's box, when the record may not
// be or was not written.
bool VerificarEGravar(const std::function<QString()> &verificar, const std::function<void()> &gravar);
// A click in the field selects its whole text.
void SelecionarTudoAoClicar(QLineEdit *campo);

// A field that only shows a part of the account: read-only, at most largura pixels wide
// and, unless focavel, out of the Tab order.
QLineEdit *CampoSomenteLeitura(QWidget *parent, const QString &nome, int largura, bool focavel = false);
// The digit the user types ("edtDigito"): 60 pixels wide, a click selects it.
QLineEdit *CampoDigito(QWidget *parent);
// The account's description ("edtDescricao"), at most tamanho characters.
QLineEdit *CampoDescricao(QWidget *parent, int tamanho);
// A digit chosen from itens.
QComboBox *ComboDigito(QWidget *parent, const QString &nome, const QStringList &itens);

} // namespace ContaDialogo
