#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_user_interface.h"

#include <gtest/gtest.h>

TEST(ScriptedUserInterface, AnswersScriptThenDefaultButton)
{
    TKVScriptedUserInterface ui;
    ui.QueueAnswer(KVMsg::IdNo);
    EXPECT_EQ(ui.MessageBox(QStringLiteral("q"), QStringLiteral("c"), KVMsg::YesNo | KVMsg::IconQuestion), KVMsg::IdNo);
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
    EXPECT_EQ(ui.AlertBox(list, {}, {}, {}, false), KVMsg::IdCancel);
}

TEST(ServiceRegistry, MissingServiceFailsClearly)
{
    EXPECT_THROW(KVServiceRegistry::Get<int()>(QStringLiteral("nada")), EKVError);
    KVServiceRegistry::Register<int()>(QStringLiteral("Um"), [] { return 1; });
    EXPECT_EQ(KVServiceRegistry::Get<int()>(QStringLiteral("um"))(), 1);
    EXPECT_THROW(KVServiceRegistry::Get<int(int)>(QStringLiteral("um")), EKVError);
    KVServiceRegistry::Unregister(QStringLiteral("um"));
    EXPECT_FALSE(KVServiceRegistry::IsRegistered(QStringLiteral("um")));
}
