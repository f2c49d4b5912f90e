#pragma once
// Pieces the intercâmbio windows and the register of operators share: tool-bar
// actions, the warning panel above a list, an edit with its ellipsis button, the
// and the alert window titled with the operator.
#include "framework/ui/kv_grid_view.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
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
// An edit with an ellipsis button at its right, in a row of its own, both named.
QWidget *
EditComBotao(QWidget *parent, QLineEdit *&edit, QToolButton *&botao, const QString &nome, const QString &nomeBotao);
// A titled box of radio buttons side by side, each made into its pointer and named;
// the first one checked.
struct TOpcaoRadio {
    QRadioButton *&botao;
    QString texto;
    QString nome;
};
QGroupBox *GrupoDeOpcoes(QWidget *parent, const QString &titulo, std::initializer_list<TOpcaoRadio> opcoes);
// Columns of an intercâmbio list: a text (at least that wide), a code shown through
// its mask, a flag centred, an amount.
TKVGridColumn Coluna(const QString &titulo, const QString &campo, int larguraMinima = 0);
TKVGridColumn ColunaMascara(const QString &titulo, const QString &campo, const QString &mascara);
TKVGridColumn ColunaCentro(const QString &titulo, const QString &campo);
TKVGridColumn ColunaValor(const QString &titulo, const QString &campo);
// The alerts in the alert window, titled with the current operator's name.
void MostrarAlertas(const TKVAlertList &alertas);

} // namespace IntercambioJanela
