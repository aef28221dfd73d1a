#include "text/countdown.h"

#include <gtest/gtest.h>

namespace {

TEST(Countdown, EightUpperCaseHexadecimalDigits) {
    const std::pair<int32_t, const char*> cases[] = {
        {229952, "00038240"}, {43981, "0000ABCD"}, {4, "00000004"}, {3, "00000003"}, {0x7FFFFFFF, "7FFFFFFF"},
    };
    for (auto [remainingMs, text] : cases) EXPECT_EQ(countdownText(remainingMs), text);
}

}  // namespace
