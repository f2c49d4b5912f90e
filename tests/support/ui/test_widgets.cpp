/*
 * Delivers key strokes straight to a widget and schedules an action for a modal window that opens
 * later; a caller arms WhenModal first and then enters the blocking exec(), whose event loop runs
 * the action.
 */
#include "tests/support/ui/test_widgets.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace diops::test {

void SendKey(QWidget *target, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

void WhenModal(std::function<void(QWidget *)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget *w = QApplication::activeModalWidget();
        action(w);
    });
}

void WhenModalThenClose(std::function<void(QWidget *)> action)
{
    WhenModal([action](QWidget *w) {
        action(w);
        // Skipped when the action itself closed the dialog, whose result then stands.
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            d->reject();
    });
}

} // namespace diops::test
