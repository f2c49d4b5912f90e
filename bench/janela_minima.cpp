// The floor of the start-up benchmark: a minimal Qt window, shown and drawn once; it
// then says so on standard output, as the program does with DIOPS_AVISAR_PRONTO set.
#include "bench/janela_avisa_pronto.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TAvisaAoDesenhar<QWidget> janela;
    janela.setWindowTitle(QStringLiteral("Janela mínima"));
    janela.resize(1024, 700);
    janela.show();
    return app.exec();
}
