#pragma once
// Pieces the intercâmbio windows and the register of operators share: tool-bar
// actions, the warning panel above a list, an edit with its ellipsis button, the
// and the alert window titled with the operator.
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TKVAlertList;

namespace IntercambioJanela {

// The window's layout with its tool bar on top (text beside the icons).
QToolBar *Barra(QWidget *janela, QVBoxLayout *&raiz);
// Runs a print or a delete; a failure is shown in a box titled as given.
void Executar(const std::function<void()> &acao, const QString &titulo, int icone);
// An action of the window's tool bar and of its pop-up menu, named for tests.
QAction *Acao(QToolBar *barra, QWidget *janela, const QString &texto, const QString &nome);
// The warning picture beside a wrapped text; *rotulo receives the text's label.
QWidget *PainelAviso(QWidget *parent, const QString &texto, QLabel **rotulo);
// An edit with an ellipsis button at its right, in a row of its own.
QWidget *EditComBotao(QWidget *parent, QLineEdit *&edit, QToolButton *&botao, const QString &nome);
// The alerts in the alert window, titled with the current operator's name.
void MostrarAlertas(const TKVAlertList &alertas);

} // namespace IntercambioJanela
