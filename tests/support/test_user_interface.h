#pragma once
// A scripted user interface (messages, questions, file pickers) installed for a
// test's scope; the previous one is given back at its end.
#include "framework/system/kv_user_interface.h"

#include <memory>

namespace diops::test {

class ScriptedScope {
public:
    ScriptedScope();
    ~ScriptedScope();
    ScriptedScope(const ScriptedScope &) = delete;
    ScriptedScope &operator=(const ScriptedScope &) = delete;
    TKVScriptedUserInterface &ui() { return *m_ui; }

private:
    TKVScriptedUserInterface *m_ui = nullptr;
    std::unique_ptr<IKVUserInterface> m_previous;
};

} // namespace diops::test
