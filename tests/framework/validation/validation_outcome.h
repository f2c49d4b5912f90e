#pragma once
// What the tables of the validation checks compare: a check's result and the error
// text it leaves.
#include "framework/validation/kv_valid.h"

#include <QString>
#include <gtest/gtest.h>

namespace diops::test::validation {

inline QString s(const char *text) { return QString::fromUtf8(text); }

// A check's result and the error text it leaves.
struct Outcome {
    bool ok;
    const char *errors;
};

inline void expectOutcome(bool result, const Outcome &expected, const char *input)
{
    EXPECT_EQ(result, expected.ok) << input;
    EXPECT_EQ(KVValid::GetErrors(), s(expected.errors)) << input;
}

} // namespace diops::test::validation
