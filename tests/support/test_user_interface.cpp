/*
 * Installs a scripted user interface that notes each save dialog request before the scripted base
 * class answers it. The scope object owns the list of requests and the interface writes to it by
 * reference, so the list must outlive the interface.
 */
#include "tests/support/test_user_interface.h"

namespace diops::test {

namespace {

// The scripted answers, with the save dialogs kept for the scope.
class TScriptedSaveDialogs : public TKVScriptedUserInterface {
public:
    explicit TScriptedSaveDialogs(QList<TSaveDialogPedido> &pedidos) : m_pedidos(pedidos) {}
    QString SaveDialog(const QString &filter,
                       const QString &defaultExt,
                       const QString &initialDir,
                       const QString &title,
                       const QString &fileName) override
    {
        // The values follow the field order of TSaveDialogPedido, where initialDir comes after
        // fileName, not the parameter order.
        m_pedidos.append({filter, defaultExt, title, fileName, initialDir, true});
        return TKVScriptedUserInterface::SaveDialog(filter, defaultExt, initialDir, title, fileName);
    }
    QString SaveDialogWithoutOverwritePrompt(const QString &filter,
                                             const QString &defaultExt,
                                             const QString &initialDir,
                                             const QString &title,
                                             const QString &fileName) override
    {
        m_pedidos.append({filter, defaultExt, title, fileName, initialDir, false});
        // Both kinds of dialog draw on the same scripted answers; only the recorded flag differs.
        return TKVScriptedUserInterface::SaveDialog(filter, defaultExt, initialDir, title, fileName);
    }

private:
    QList<TSaveDialogPedido> &m_pedidos;
};

} // namespace

ScriptedScope::ScriptedScope()
{
    auto impl = std::make_unique<TScriptedSaveDialogs>(m_saveDialogs);
    // The pointer is taken before the move, which leaves impl empty.
    m_ui = impl.get();
    m_previous = KVUserInterface::Install(std::move(impl));
}

ScriptedScope::~ScriptedScope() { KVUserInterface::Install(std::move(m_previous)); }

} // namespace diops::test
