#pragma once
// A window of the start-up benchmark's floors: drawn once, it says so on standard output,
// as the program does with DIOPS_AVISAR_PRONTO set.
#include <QPaintEvent>
#include <QTimer>

#include <cstdio>

template <class Janela>
class TAvisaAoDesenhar : public Janela {
protected:
    void paintEvent(QPaintEvent *event) override
    {
        Janela::paintEvent(event);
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
