#pragma once
// Helpers of the window tests: keys sent through the application (so the forms' key
// rules see them) and an action on the next modal window.
#include <QString>
#include <QtCore/qnamespace.h>
#include <functional>
#include <memory>

class QWidget;

namespace diops::test {

void SendKey(QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {});

// A new window of the class, shown and kept by the test.
template <class T>
std::unique_ptr<T> ShowKept()
{
    auto w = std::make_unique<T>();
    w->show();
    return w;
}

// Runs action on the modal window as soon as the event loop of exec() starts.
void WhenModal(std::function<void(QWidget *)> action);
// As WhenModal, then closes the window if the action left it open (a failed assertion
// must not leave a test waiting).
void WhenModalThenClose(std::function<void(QWidget *)> action);

} // namespace diops::test
