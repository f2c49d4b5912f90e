// A second reference for the start-up benchmark: a plain main window with the kinds of
// parts the program's has (a menu bar with menus, a tool bar with captions beside its
// pictures, a tree, a status bar) and none of its logic, shown and drawn once; it then
// says so on standard output, as bench/janela_minima.cpp does. Its time shows what those
// parts cost Qt by themselves, beside the blank window the goal is measured against.
#include "bench/janela_avisa_pronto.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TAvisaAoDesenhar<QMainWindow> janela;
    janela.setWindowTitle(QStringLiteral("Janela típica"));
    janela.resize(1024, 700);
    for (const char *nome : {"Arquivo", "Cadastro", "Financeiro", "Transmissão", "Relatórios", "Ajuda"}) {
        QMenu *menu = janela.menuBar()->addMenu(QString::fromUtf8(nome));
        for (int i = 1; i <= 8; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    QToolBar *barra = janela.addToolBar(QStringLiteral("Principal"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (int i = 0; i < 8; ++i)
        barra->addAction(janela.style()->standardIcon(static_cast<QStyle::StandardPixmap>(QStyle::SP_DirIcon + i)),
                         QStringLiteral("Ação %1").arg(i + 1));
    auto *arvore = new QTreeWidget;
    arvore->setHeaderHidden(true);
    for (int i = 1; i <= 12; ++i) {
        auto *secao = new QTreeWidgetItem(arvore, {QStringLiteral("Seção %1").arg(i)});
        new QTreeWidgetItem(secao, {QStringLiteral("Quadro %1").arg(i)});
    }
    janela.setCentralWidget(arvore);
    janela.statusBar()->showMessage(QStringLiteral("Pronto"));
    janela.show();
    return app.exec();
}
