/*
 * Checks a list of account codes that is filled one by one or in groups and read back as a list or
 * as joined text.
 */
#include "validation/accounts/conta_services.h"

#include <gtest/gtest.h>

namespace conta_services_test {

TEST(ContaServices, JoinsTheCodesInOrder)
{
    TContaServices c;
    EXPECT_EQ(c.ToString(QStringLiteral(", ")), QString());
    c.Add(QStringLiteral("1234"), false);
    EXPECT_EQ(c.ToString(QStringLiteral(", ")), QStringLiteral("1234"));
    // The same code again is kept, not merged: the text becomes "1234, 1234, 5678", in the order
    // of adding.
    c.Add(QStringLiteral("1234"), false);
    c.Add(QStringLiteral("5678"), false);
    EXPECT_EQ(c.ToString(QStringLiteral(", ")), QStringLiteral("1234, 1234, 5678"));
}

TEST(ContaServices, BeforeClearReplacesWhatIsThere)
{
    TContaServices c;
    c.AddValues({QStringLiteral("1"), QStringLiteral("2")}, false);
    c.AddValues({QStringLiteral("3")}, false);
    EXPECT_EQ(c.Value(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    c.AddValues({QStringLiteral("4"), QStringLiteral("5")}, true);
    EXPECT_EQ(c.Value(), (QStringList{QStringLiteral("4"), QStringLiteral("5")}));
    // With true the old content goes first, so 4 and 5 vanish and 6 is left alone.
    c.Add(QStringLiteral("6"), true);
    EXPECT_EQ(c.Value(), QStringList{QStringLiteral("6")});
    c.Clear();
    EXPECT_TRUE(c.Value().isEmpty());
}

} // namespace conta_services_test
