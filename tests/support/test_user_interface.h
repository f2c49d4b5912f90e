#pragma once
// A scripted user interface (messages, questions, file pickers) installed for a
// test's scope; the previous one is given back at its end.
#include "framework/system/kv_user_interface.h"

#include <QList>
#include <memory>

namespace diops::test {

// One save dialog the code asked for: whether the dialog itself asks before it gives
// the name of a file that exists (false where its caller asks instead).
struct TSaveDialogPedido {
    QString filter, defaultExt, title, fileName, initialDir;
    bool perguntaNoDialogo = true;
};

class ScriptedScope {
public:
    ScriptedScope();
    ~ScriptedScope();
    ScriptedScope(const ScriptedScope &) = delete;
    ScriptedScope &operator=(const ScriptedScope &) = delete;
    TKVScriptedUserInterface &ui() { return *m_ui; }
    // The save dialogs asked for, in order.
    const QList<TSaveDialogPedido> &SaveDialogs() const { return m_saveDialogs; }

private:
    TKVScriptedUserInterface *m_ui = nullptr;
    QList<TSaveDialogPedido> m_saveDialogs;
    std::unique_ptr<IKVUserInterface> m_previous;
};

} // namespace diops::test
