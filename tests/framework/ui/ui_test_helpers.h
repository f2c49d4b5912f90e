#pragma once
// Small helpers for window tests: keys sent through the application (so the
// forms' key rules see them) and a scripted user interface for the test's scope.
#include "framework/system/kv_user_interface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace uitest {

inline void SendKey(QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

// Runs action on the modal window as soon as the event loop of exec() starts.
inline void WhenModal(std::function<void(QWidget *)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget *w = QApplication::activeModalWidget();
        action(w);
    });
}

// Installs a scripted door for the test's scope and gives it back afterwards.
class ScriptedScope {
public:
    ScriptedScope()
    {
        auto impl = std::make_unique<TKVScriptedUserInterface>();
        m_ui = impl.get();
        m_previous = KVUserInterface::Install(std::move(impl));
    }
    ~ScriptedScope() { KVUserInterface::Install(std::move(m_previous)); }
    TKVScriptedUserInterface &ui() { return *m_ui; }

private:
    TKVScriptedUserInterface *m_ui = nullptr;
    std::unique_ptr<IKVUserInterface> m_previous;
};

} // namespace uitest
