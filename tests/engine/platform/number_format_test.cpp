// Tests of locale number text: the C form, a comma-decimal locale and en_US when installed.
#include "engine/platform/number_format.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

// Dot-grouped thousands and a decimal comma, as in Germany or Turkey; needs no installed locale.
struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberFormatTest, CLocaleHasNoGrouping) {
  const std::locale& c = std::locale::classic();
  EXPECT_EQ(FormatNumber(1234567.891, 2, c), "1234567.89");
  EXPECT_EQ(FormatNumber(1234567.891, 0, c), "1234568");
  EXPECT_EQ(FormatNumber(-2.25, 1, c), "-2.2");  // binary 2.25 is exact: ties go to even
  EXPECT_EQ(FormatWhole(-1234567, c), "-1234567");
}

TEST(NumberFormatTest, UsesTheLocalesGroupingAndDecimalMark) {
  const std::locale comma(std::locale::classic(), new DecimalComma);
  EXPECT_EQ(FormatNumber(1234567.891, 2, comma), "1.234.567,89");
  EXPECT_EQ(FormatNumber(-1234.56, 1, comma), "-1.234,6");
  EXPECT_EQ(FormatNumber(999.0, 1, comma), "999,0");
  EXPECT_EQ(FormatWhole(1000, comma), "1.000");
  EXPECT_EQ(FormatWhole(-9876543210LL, comma), "-9.876.543.210");
}

TEST(NumberFormatTest, AValueThatRoundsToZeroHasNoMinusSign) {
  const std::locale comma(std::locale::classic(), new DecimalComma);
  EXPECT_EQ(FormatNumber(-0.04, 1, comma), "0,0");
  EXPECT_EQ(FormatNumber(-0.4, 0, std::locale::classic()), "0");
  EXPECT_EQ(FormatNumber(-0.06, 1, comma), "-0,1");
}

TEST(NumberFormatTest, UnitedStatesEnglishWhenInstalled) {
  std::locale us;
  try {
    us = std::locale("en_US.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "en_US.UTF-8 is not installed";
  }
  EXPECT_EQ(FormatNumber(1234567.891, 1, us), "1,234,567.9");
  EXPECT_EQ(FormatWhole(-12345, us), "-12,345");
}

}  // namespace
}  // namespace engine
