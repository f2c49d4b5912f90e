/*
 * Checks the user interface that answers from a script, and the registry through which services
 * are found by key. The registry belongs to the process, so the test that registers a service
 * removes it again.
 */
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_user_interface.h"

#include <gtest/gtest.h>

namespace system_user_interface_test {

TEST(ScriptedUserInterface, AnswersScriptThenDefaultButton)
{
    TKVScriptedUserInterface ui;
    ui.QueueAnswer(KVMsg::IdNo);
    EXPECT_EQ(ui.MessageBox(QStringLiteral("q"), QStringLiteral("c"), KVMsg::YesNo | KVMsg::IconQuestion), KVMsg::IdNo);
    // The queue is empty by now, so the default button answers: the second of Yes and No is No,
    // and without the flag the next call gets Yes.
    EXPECT_EQ(ui.MessageBox(QStringLiteral("q"), QStringLiteral("c"), KVMsg::YesNo | KVMsg::DefButton2), KVMsg::IdNo);
    EXPECT_EQ(ui.MessageBox(QStringLiteral("q"), QStringLiteral("c"), KVMsg::YesNo), KVMsg::IdYes);
    ASSERT_EQ(ui.History().size(), 3u);
    EXPECT_EQ(ui.LastText(), QStringLiteral("q"));
}

TEST(ScriptedUserInterface, AlertBoxRefusesOkWithErrors)
{
    TKVScriptedUserInterface ui;
    TKVAlertList list;
    list.AddWarning(QStringLiteral("w"));
    EXPECT_EQ(ui.AlertBox(list, {}, {}, {}, false), KVMsg::IdOK);
    list.AddError(QStringLiteral("e"));
    // The warning alone could be accepted with OK; one error in the list turns the answer into
    // Cancel.
    EXPECT_EQ(ui.AlertBox(list, {}, {}, {}, false), KVMsg::IdCancel);
}

TEST(ServiceRegistry, MissingServiceFailsClearly)
{
    constexpr TKVServiceKey<int()> nada{"nada"};
    constexpr TKVServiceKey<int()> um{"Um"};
    constexpr TKVServiceKey<int()> umMinusculo{"um"};
    // The same name under another signature: a fault of the program, refused at the call.
    constexpr TKVServiceKey<int(int)> umComArgumento{"um"};
    EXPECT_THROW(KVServiceRegistry::Get(nada), EKVError);
    KVServiceRegistry::Register(um, [] { return 1; });
    // Names match without regard to case, so "um" finds what "Um" registered.
    EXPECT_EQ(KVServiceRegistry::Get(umMinusculo)(), 1);
    EXPECT_THROW(KVServiceRegistry::Get(umComArgumento), EKVError);
    KVServiceRegistry::Unregister(umMinusculo);
    EXPECT_FALSE(KVServiceRegistry::IsRegistered(um));
}

} // namespace system_user_interface_test
