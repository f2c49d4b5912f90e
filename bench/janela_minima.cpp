// The floor of the start-up benchmark: a minimal Qt window, shown and drawn once; it
// then says so on standard output, as the program does with DIOPS_AVISAR_PRONTO set.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class TJanelaMinima : public QWidget {
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (m_avisou)
            return;
        m_avisou = true;
        QTimer::singleShot(0, this, [] {
            std::fputs("DIOPS_PRONTO\n", stdout);
            std::fflush(stdout);
        });
    }

private:
    bool m_avisou = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TJanelaMinima janela;
    janela.setWindowTitle(QStringLiteral("Janela mínima"));
    janela.resize(1024, 700);
    janela.show();
    return app.exec();
}
