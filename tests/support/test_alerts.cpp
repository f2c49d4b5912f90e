/*
 * Flattens alerts and validator failures into strings that entity tests can compare.
 */
#include "tests/support/test_alerts.h"

#include <gtest/gtest.h>

namespace diops::test {

QStringList AlertTexts(const TKVAlertList &alerts)
{
    QStringList out;
    for (const auto &a : alerts.GetAlertList())
        out << (a->AlertType == TAlertType::atWarning ? QStringLiteral("aviso: ") + a->Text : a->Text);
    return out;
}

QString ValidatorError(const std::function<bool()> &check)
{
    // Must run first: the message read below is what it leaves.
    EXPECT_FALSE(check());
    return KVValid::GetErrors();
}

} // namespace diops::test
