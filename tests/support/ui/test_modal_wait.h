#pragma once
// Waiting inside a modal run for what the window does later: the end of work the window
// starts once its own loop runs (a signal), or the appearance of a modal window of a
// given class. Both give up, and fail the test, after a while instead of hanging it.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace diops::test {

// Runs dialog.exec(); once dialog emits sinal, runs depois (still inside the modal run)
// and then closes the dialog if depois left it open.
template <class TDialogo, class TSinal>
int ExecAteSinal(TDialogo &dialog, TSinal sinal, std::function<void(TDialogo &)> depois)
{
    QObject::connect(
        &dialog,
        sinal,
        &dialog,
        [&dialog, depois] {
            QTimer::singleShot(0, &dialog, [&dialog, depois] {
                if (depois)
                    depois(dialog);
                if (dialog.isVisible())
                    dialog.reject();
            });
        },
        Qt::SingleShotConnection);
    QTimer::singleShot(30000, &dialog, [&dialog] {
        ADD_FAILURE() << "the window never signalled the end of its work";
        dialog.reject();
    });
    return dialog.exec();
}

// Runs acao on the first modal window of class T to appear (looked for every 10 ms for
// up to 30 s, then the test fails).
template <class T>
void WhenModalOfClass(std::function<void(T *)> acao)
{
    auto tentativas = std::make_shared<int>(0);
    auto procurar = std::make_shared<std::function<void()>>();
    *procurar = [acao, tentativas, procurar] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            acao(w);
            *procurar = nullptr; // breaks the cycle
            return;
        }
        if (++*tentativas > 3000) {
            ADD_FAILURE() << "no modal window of the expected class appeared";
            *procurar = nullptr;
            return;
        }
        QTimer::singleShot(10, *procurar);
    };
    QTimer::singleShot(0, *procurar);
}

} // namespace diops::test
