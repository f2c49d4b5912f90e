#pragma once
// Alert texts of a business-rule object and the message a validator leaves, for the
// rule tables of the registration entities.
#include "framework/data/kv_windows_alert_list.h"
#include "framework/validation/kv_valid.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace alert_test {

// The texts in order; a warning's text is marked with a leading "aviso: ".
inline QStringList texts(const TKVAlertList &alerts)
{
    QStringList out;
    for (const auto &a : alerts.GetAlertList())
        out << (a->AlertType == TAlertType::atWarning ? QStringLiteral("aviso: ") + a->Text : a->Text);
    return out;
}

// The message of a validator call that must fail.
inline QString erroDe(const std::function<bool()> &check)
{
    EXPECT_FALSE(check());
    return KVValid::GetErrors();
}

} // namespace alert_test
