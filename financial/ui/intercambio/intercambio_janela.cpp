/*
 * Builds the widgets, columns and message boxes that several windows use in the same form. The
 * functions keep no state: each one creates its objects under the parent it is given, so Qt
 * deletes them with that parent, and hands back inner widgets through reference or pointer
 * arguments. A window calls Barra first, then Acao for each entry of the bar, and adds its own
 * content to the layout Barra returned.
 */
#include "financial/ui/intercambio/intercambio_janela.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace IntercambioJanela {

QToolBar *Barra(QWidget *janela, QVBoxLayout *&raiz)
{
    raiz = new QVBoxLayout(janela);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QToolBar(janela);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    raiz->addWidget(barra);
    return barra;
}

// Only exceptions derived from std::exception end here; anything else passes on to the caller. The
// text of the exception is read as UTF-8.
void Executar(const std::function<void()> &acao, const QString &titulo, int icone)
{
    try {
        acao();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), titulo, icone);
    }
}

QAction *Acao(QToolBar *barra, QWidget *janela, const QString &texto, const QString &nome)
{
    QAction *acao = barra->addAction(texto);
    acao->setObjectName(nome);
    acao->setToolTip(texto);
    // The same QAction sits in the bar and in the window, so enabling or disabling it changes both
    // places at once. The context menu policy makes Qt build the pop-up from the window's own
    // actions, in the order they were added.
    janela->addAction(acao);
    janela->setContextMenuPolicy(Qt::ActionsContextMenu);
    return acao;
}

QWidget *PainelAviso(QWidget *parent, const QString &texto, QLabel **rotulo)
{
    auto *painel = new QWidget(parent);
    auto *h = new QHBoxLayout(painel);
    auto *icone = new QLabel(painel);
    icone->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    h->addWidget(icone, 0, Qt::AlignTop);
    auto *label = new QLabel(texto, painel);
    label->setWordWrap(true);
    h->addWidget(label, 1);
    // The caller may pass null when it will not change the text later.
    if (rotulo)
        *rotulo = label;
    return painel;
}

QWidget *
EditComBotao(QWidget *parent, QLineEdit *&edit, QToolButton *&botao, const QString &nome, const QString &nomeBotao)
{
    auto *linha = new QWidget(parent);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    edit = KVWidgets::Named(new QLineEdit(linha), nome);
    botao = KVWidgets::LookupButton(linha, nomeBotao);
    h->addWidget(edit, 1);
    h->addWidget(botao);
    return linha;
}

QGroupBox *GrupoDeOpcoes(QWidget *parent, const QString &titulo, std::initializer_list<TOpcaoRadio> opcoes)
{
    auto *grupo = new QGroupBox(titulo, parent);
    auto *linha = new QHBoxLayout(grupo);
    for (const TOpcaoRadio &o : opcoes) {
        // The option is const, but botao is a reference to the caller's pointer, so the new button
        // is stored there directly. The buttons share grupo as parent, which makes Qt keep just
        // one of them checked.
        o.botao = KVWidgets::Named(new QRadioButton(o.texto, grupo), o.nome);
        linha->addWidget(o.botao);
    }
    // The list must hold at least one option, because its first element is read without a test.
    opcoes.begin()->botao->setChecked(true);
    return grupo;
}

TKVGridColumn Coluna(const QString &titulo, const QString &campo, int larguraMinima)
{
    TKVGridColumn c;
    c.caption = titulo;
    c.fieldName = campo;
    c.minWidth = larguraMinima;
    return c;
}

// Starts from Coluna, so the minimum width stays at its default of 0; the centred and amount
// columns do the same.
TKVGridColumn ColunaMascara(const QString &titulo, const QString &campo, const QString &mascara)
{
    TKVGridColumn c = Coluna(titulo, campo);
    c.editor = TKVColumnEditor::Mask;
    c.mask = mascara;
    return c;
}

TKVGridColumn ColunaCentro(const QString &titulo, const QString &campo)
{
    TKVGridColumn c = Coluna(titulo, campo);
    c.alignment = Qt::AlignCenter;
    c.headerAlignment = Qt::AlignCenter;
    return c;
}

TKVGridColumn ColunaValor(const QString &titulo, const QString &campo)
{
    TKVGridColumn c = Coluna(titulo, campo);
    c.editor = TKVColumnEditor::Currency;
    return c;
}

void MostrarAlertas(const TKVAlertList &alertas)
{
    TKVApplication *app = TKVApplication::GetInstance();
    // The variable is tested before it is read; when it is not set, the window gets an empty
    // title.
    KVWindows::AlertBox(
        alertas, app->HasVar(KVAppVars::NomeOperadora) ? app->GetVar(KVAppVars::NomeOperadora).toString() : QString());
}

} // namespace IntercambioJanela
