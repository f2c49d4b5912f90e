#pragma once
// Alert texts of a business-rule object and the message a validator leaves, for the
// rule tables of the entity tests.
#include "framework/data/kv_windows_alert_list.h"
#include "framework/validation/kv_valid.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace diops::test {

// The texts in order; a warning's text is marked with a leading "aviso: ".
QStringList AlertTexts(const TKVAlertList &alerts);

// The message of a validator call that must fail (the test fails when it passes).
QString ValidatorError(const std::function<bool()> &check);

} // namespace diops::test
