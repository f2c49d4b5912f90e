/*
 * Collects errors and warnings in a list, then checks its counts, its copying and its joined text.
 * Alerts enter as plain texts, as owned objects or as copies from another list, and HasError
 * depends on errors alone, so a list of warnings does not block.
 */
#include "framework/data/kv_windows_alert_list.h"

#include <gtest/gtest.h>

namespace data_alert_list_test {

TEST(AlertList, CountsErrorsAndWarnings)
{
    TKVAlertList list;
    list.AddError(QStringLiteral("a"));
    // An alert added as bare text counts as an error: "a" and "b" make the two errors, "c" the one
    // warning.
    list.AddAlert(QStringLiteral("b"));
    list.AddWarning(QStringLiteral("c"));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetErrorsCount(), 2);
    EXPECT_EQ(list.GetWarningsCount(), 1);
    EXPECT_TRUE(list.HasError());

    list.Clear();
    EXPECT_FALSE(list.HasError());
    EXPECT_EQ(list.GetErrorsCount(), 0);
    EXPECT_EQ(list.GetWarningsCount(), 0);
}

TEST(AlertList, WarningsOnlyDoNotBlock)
{
    TKVAlertList list;
    list.AddWarning(QStringLiteral("w"));
    // An empty pointer is ignored, so Count stays at 1.
    list.AddAlert(std::unique_ptr<TKVAlert>());
    EXPECT_FALSE(list.HasError());
    EXPECT_EQ(list.Count(), 1);
}

TEST(AlertList, CopiesAreSeparateObjectsWithAllProperties)
{
    TKVAlertList source;
    auto alert = std::make_unique<TKVAlert>(TAlertType::atError, QStringLiteral("t"), QStringLiteral("202401"));
    alert->AlertID = QStringLiteral("7");
    alert->Field = QStringLiteral("f");
    alert->Solution = QStringLiteral("s");
    alert->Content = QStringLiteral("c");
    source.AddAlert(std::move(alert));

    TKVAlertList target;
    target.AddAlertList(&source);
    // A null source list adds nothing.
    target.AddAlertList(nullptr);
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target.GetErrorsCount(), 1);
    const TKVAlert &copy = target.At(0);
    // Different addresses show that target holds its own copy.
    EXPECT_NE(&copy, &source.At(0));
    EXPECT_EQ(copy.AlertID, QStringLiteral("7"));
    EXPECT_EQ(copy.Text, QStringLiteral("t"));
    EXPECT_EQ(copy.Field, QStringLiteral("f"));
    EXPECT_EQ(copy.Solution, QStringLiteral("s"));
    EXPECT_EQ(copy.Content, QStringLiteral("c"));
    EXPECT_EQ(copy.Moviment, QStringLiteral("202401"));
    EXPECT_EQ(source.Count(), 1);
}

TEST(AlertList, JoinsTextsWithLineBreaks)
{
    TKVAlertList list;
    EXPECT_EQ(list.ToStringMessage(), QString());
    list.AddError(QStringLiteral("a"));
    list.AddWarning(QStringLiteral("b"));
    // Every text is followed by CR LF, the last one included.
    EXPECT_EQ(list.ToStringMessage(), QStringLiteral("a\r\nb\r\n"));
}

} // namespace data_alert_list_test
