#include "platform/Numbers.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "platform/Errors.h"
#include "platform/tests/TestFixtures.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using platform::DecimalSeparator;
using platform::FloatToStr;
using platform::StrToFloat;

class NumbersTest : public ::testing::Test {
 protected:
  void TearDown() override { DecimalSeparator = '.'; }
};

TEST_F(NumbersTest, IntToStr) {
  EXPECT_EQ(platform::IntToStr(0), "0");
  EXPECT_EQ(platform::IntToStr(-42), "-42");
  EXPECT_EQ(platform::IntToStr(2147483647), "2147483647");
  EXPECT_EQ(platform::IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST_F(NumbersTest, FloatToStrGeneralFormat) {
  struct Case {
    double value;
    const char* comma;  // the point form is the same with '.' for ','
  };
  const Case cases[] = {
      // The examples of the report format.
      {3, "3"},
      {20, "20"},
      {0.5, "0,5"},
      {7.0 / 3, "2,33333333333333"},
      {0.0001, "0,0001"},
      {0.00005, "5E-5"},
      {1.0 / 30000, "3,33333333333333E-5"},
      // Where fixed notation ends.
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {1e14, "100000000000000"},
      {9.99e-5, "9,99E-5"},
      {9.999999999999999e-5, "0,0001"},  // E is taken after rounding
      {123456789012345678.0, "1,23456789012346E17"},
      // Signs and extremes.
      {-2.5, "-2,5"},
      {-0.0, "0"},
      {0.0, "0"},
      {-1.0 / 30000, "-3,33333333333333E-5"},
      {1e300, "1E300"},
      {5e-324, "4,94065645841247E-324"},
      {std::numeric_limits<double>::max(), "1,79769313486232E308"},
      {0.1, "0,1"},
      {100, "100"},
      // Exact ties in the 16th digit round away from zero (not to even).
      {1000000000000005.0, "1,00000000000001E15"},
      {12345678901234.25, "12345678901234,3"},
      {-12345678901234.25, "-12345678901234,3"},
      {999999999999999.5, "1E15"},
      {-999999999999999.5, "-1E15"},
      {123456789012345.5, "123456789012346"},
      {-123456789012345.5, "-123456789012346"},
      // Not ties: the binary values lie just below and just above the halfway point.
      {0.1234567890123455, "0,123456789012345"},
      {1.000000000000015, "1,00000000000002"},
  };
  for (const Case& c : cases) {
    DecimalSeparator = ',';
    EXPECT_EQ(FloatToStr(c.value), c.comma) << c.value;
    std::string point = c.comma;
    for (char& ch : point)
      if (ch == ',') ch = '.';
    DecimalSeparator = '.';
    EXPECT_EQ(FloatToStr(c.value), point) << c.value;
  }
}

// The conversion table of the map weights file, and more of the grammar.
TEST_F(NumbersTest, StrToFloatGrammar) {
  struct Case {
    const char* text;
    std::optional<double> comma;  // nullopt: rejected
    std::optional<double> point;
  };
  const auto no = std::nullopt;
  const Case cases[] = {
      {"2", 2, 2},          {"0,53", 0.53, no}, {"1,", 1, no},      {",5", 0.5, no},
      {",", 0, no},         {"1,2,5", no, no},  {"0.53", no, 0.53}, {"1.", no, 1},
      {".5", no, 0.5},      {".", no, 0},       {"1.2.5", no, no},  {"  12  ", 12, 12},
      {"-3", -3, -3},       {"+3", 3, 3},       {"1E5", 1e5, 1e5},  {"1e-3", 0.001, 0.001},
      {"1e+3", 1000, 1000}, {"2,5E2", 250, no}, {"-,5", -0.5, no},  {"5e-324", 5e-324, 5e-324},
      {"1e-400", 0, 0},  // underflow reads as zero
      {"", no, no},         {" ", no, no},      {"-", no, no},      {"+", no, no},
      {"abc", no, no},      {"1 2", no, no},    {"1E", no, no},     {"1E+", no, no},
      {"E5", no, no},       {"1e999", no, no},  {"0x10", no, no},   {"inf", no, no},
      {"nan", no, no},      {"1\t", no, no},    {"--1", no, no},
  };
  for (const Case& c : cases) {
    for (char separator : {',', '.'}) {
      DecimalSeparator = separator;
      const std::optional<double>& expected = separator == ',' ? c.comma : c.point;
      if (expected) {
        EXPECT_EQ(StrToFloat(c.text), *expected) << "'" << c.text << "' with " << separator;
      } else {
        EXPECT_THROW(StrToFloat(c.text), platform::EConvertError)
            << "'" << c.text << "' with " << separator;
      }
    }
  }
}

TEST_F(NumbersTest, StrToFloatMessage) {
  try {
    StrToFloat("1,2,5");
    FAIL() << "no error";
  } catch (const platform::EConvertError& error) {
    EXPECT_STREQ(error.what(), "'1,2,5' is not a valid floating point value");
  }
}

// Long runs come from outside files; they must neither crash nor take long.
TEST_F(NumbersTest, StrToFloatLongRuns) {
  auto start = std::chrono::steady_clock::now();
  const std::string digits(100000, '7');
  EXPECT_THROW(StrToFloat(digits), platform::EConvertError);
  EXPECT_THROW(StrToFloat("1" + std::string(400, '0')), platform::EConvertError);
  EXPECT_THROW(StrToFloat("1e" + digits), platform::EConvertError);
  EXPECT_EQ(StrToFloat(std::string(100000, '0') + "1"), 1);
  EXPECT_EQ(StrToFloat("0." + std::string(100000, '0') + "1"), 0);
  EXPECT_EQ(StrToFloat("1e-" + digits), 0);
  EXPECT_EQ(StrToFloat("0." + digits), 0.77777777777777777);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(NumbersTest, RoundTripThroughText) {
  for (char separator : {',', '.'}) {
    DecimalSeparator = separator;
    for (double value : {0.5, 7.0 / 3, 1.0 / 30000, -1e300, 5e-324, 1e15, 123.456}) {
      const double back = StrToFloat(FloatToStr(value));
      EXPECT_NEAR(back, value, std::fabs(value) * 1e-14) << value;
    }
  }
}

// The separator that InitDecimalSeparator reads with LC_ALL set to `name`.
char SeparatorOf(const char* name) {
  fixtures::ScopedEnv all("LC_ALL", name);
  DecimalSeparator = '?';
  platform::InitDecimalSeparator();
  return DecimalSeparator;
}

TEST_F(NumbersTest, InitDecimalSeparatorFallsBackToPoint) {
  EXPECT_EQ(SeparatorOf("C"), '.');
  EXPECT_EQ(SeparatorOf("no_SUCH.locale"), '.');
}

TEST_F(NumbersTest, InitDecimalSeparatorReadsTheUserLocale) {
  // A Brazilian locale compiled into a private folder, so the test needs no installed one.
  fixtures::TempDir dir;
  fixtures::ProgramRun run{-1, ""};
  if (access("/usr/bin/localedef", X_OK) == 0)
    run = fixtures::RunProgram(
        {"/usr/bin/localedef", "-i", "pt_BR", "-f", "UTF-8", dir.File("pt_BR.UTF-8")});
  if (run.status != 0) GTEST_SKIP() << "cannot build a pt_BR locale: " << run.errors;
  fixtures::ScopedEnv path("LOCPATH", dir.Path().c_str());
  {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler noLeakCheck;  // the C library keeps its LOCPATH list for good
#endif
    EXPECT_EQ(SeparatorOf("pt_BR.UTF-8"), ',');
  }
  // Only the separator was read: the process locale is still "C".
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
}

}  // namespace
