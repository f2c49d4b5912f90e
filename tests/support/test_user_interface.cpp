#include "tests/support/test_user_interface.h"

namespace diops::test {

ScriptedScope::ScriptedScope()
{
    auto impl = std::make_unique<TKVScriptedUserInterface>();
    m_ui = impl.get();
    m_previous = KVUserInterface::Install(std::move(impl));
}

ScriptedScope::~ScriptedScope() { KVUserInterface::Install(std::move(m_previous)); }

} // namespace diops::test
