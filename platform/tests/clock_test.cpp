/*
 * Checks that, under the C locale, the long time string is two-digit hours, minutes and seconds
 * joined by colons.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/tests/TestFixtures.h"

namespace {

TEST(ClockTest, LongTimeFormatOfTheCLocale) {
  fixtures::ScopedEnv all("LC_ALL", "C");
  const std::string time = platform::TimeToStrLong();
  EXPECT_TRUE(std::regex_match(time, std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]"))) << time;
}

}  // namespace
