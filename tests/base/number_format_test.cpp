/*
 * Covers the two ways numbers become text: formatNumber and its relatives with a fixed number of
 * decimals, and formatPlain with as few digits as the value needs. Both work from at most 15
 * significant digits, which hides the binary error of a double. Most cases are rows of value and
 * expected text, run one by one through parameterised tests.
 */
#include "base/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace bilvano {
namespace {

struct FormatCase {
  double value;
  int width;
  int decimals;
  const char* expected;
};

// Has no state of its own; it ties the rows of FormatCase to the test body, so that each row runs
// and is reported as a separate test.
class NumberFormatWidth : public ::testing::TestWithParam<FormatCase> {};

// 2.675 is stored as slightly less than that, about 2.6749999999999998, and plain binary rounding
// would give 2.67. Its 15-digit form is 2.675 again, a true half, and becomes 2.68.
TEST_P(NumberFormatWidth, RoundsHalvesAwayFromZeroAndAlignsRight) {
  const auto& c = GetParam();
  EXPECT_EQ(formatNumber(c.value, c.width, c.decimals), c.expected)
      << c.value << " in width " << c.width << " with " << c.decimals << " decimals";
}

// The width counts every character. -123.4 with two decimals needs seven, so width 6 loses the
// sign and width 7 keeps it. A negative number of decimals counts as none: 12.5 gives 13.
INSTANTIATE_TEST_SUITE_P(
    NumberFormatCases, NumberFormatWidth,
    ::testing::Values(
        FormatCase{1234.5, 9, 2, "  1234.50"}, FormatCase{0, 9, 2, "     0.00"},
        FormatCase{0, 9, 0, "        0"}, FormatCase{-3.14159, 8, 3, "  -3.142"},
        // Halves go away from zero, judged on the 15-digit decimal form of the double.
        FormatCase{2.675, 6, 2, "  2.68"}, FormatCase{1.005, 5, 2, " 1.01"},
        FormatCase{0.125, 4, 2, "0.13"}, FormatCase{-0.125, 5, 2, "-0.13"},
        FormatCase{2.5, 2, 0, " 3"}, FormatCase{-2.5, 3, 0, " -3"}, FormatCase{0.4999, 1, 0, "0"},
        FormatCase{99.995, 6, 2, "100.00"}, FormatCase{20.008, 14, 2, "         20.01"},
        FormatCase{3.0012, 14, 2, "          3.00"},
        // A number that rounds to zero carries no sign.
        FormatCase{-0.001, 5, 2, " 0.00"},
        // Too wide: the leftmost characters go, the sign first.
        FormatCase{123456.789, 5, 2, "56.79"}, FormatCase{-123.4, 6, 2, "123.40"},
        FormatCase{-123.4, 7, 2, "-123.40"}, FormatCase{5, 0, 2, ""},
        FormatCase{1e20, 25, 2, " 100000000000000000000.00"},
        FormatCase{0.000123, 8, 5, " 0.00012"}, FormatCase{12.5, 6, -3, "    13"}));

TEST(NumberFormat, WidthIsAtMost400AndOddValuesAreZero) {
  // A width of 1000 is brought down to 400, which leaves 399 blanks before the digit.
  EXPECT_EQ(formatNumber(1, 1000, 0).size(), 400u);
  EXPECT_EQ(formatNumber(1, 1000, 0), std::string(399, ' ') + "1");
  EXPECT_EQ(formatNumber(std::nan(""), 5, 2), " 0.00");
  EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity(), 5, 2), " 0.00");
  // The largest double still formats (cut to the width) and many decimals are zeros.
  EXPECT_EQ(formatNumber(std::numeric_limits<double>::max(), 6, 2), "000.00");
  EXPECT_EQ(formatNumber(0.5, 12, 10), "0.5000000000");
}

// formatTrimmed drops the blanks that the width would put in front, and formatAmount takes no
// width; both keep all the decimals asked for.
TEST(NumberFormat, TrimmedAndAmount) {
  EXPECT_EQ(formatTrimmed(-7.5, 14, 2), "-7.50");
  EXPECT_EQ(formatAmount(1234567.891, 2), "1234567.89");
  EXPECT_EQ(formatAmount(110, 3), "110.000");
}

struct PlainCase {
  double value;
  const char* expected;
};

class NumberFormatPlain : public ::testing::TestWithParam<PlainCase> {};

TEST_P(NumberFormatPlain, ShortestFormWithFifteenDigits) {
  EXPECT_EQ(formatPlain(GetParam().value), GetParam().expected) << GetParam().value;
}

// Whole numbers up to 13 digits are written out and 1e13 turns to an exponent; on the small side
// 0.00001 is the last plain one. Rounding comes first: 999999999999999.9 becomes 1E+15 at 15
// digits. Negative zero and NaN give "0".
INSTANTIATE_TEST_SUITE_P(
    NumberFormatCases, NumberFormatPlain,
    ::testing::Values(PlainCase{0, "0"}, PlainCase{-0.0, "0"}, PlainCase{1, "1"}, PlainCase{100, "100"},
                      PlainCase{-2.5, "-2.5"}, PlainCase{0.1, "0.1"}, PlainCase{0.1 + 0.2, "0.3"},
                      PlainCase{1.0 / 3, "0.333333333333333"}, PlainCase{2.0 / 3, "0.666666666666667"},
                      PlainCase{123456789012.0, "123456789012"}, PlainCase{1e12, "1000000000000"},
                      PlainCase{9999999999999.99, "9999999999999.99"}, PlainCase{1e13, "1E+13"},
                      PlainCase{1.5e13, "1.5E+13"}, PlainCase{999999999999999.9, "1E+15"},
                      PlainCase{0.00001, "0.00001"}, PlainCase{0.000001, "1E-06"},
                      PlainCase{-1.25e-7, "-1.25E-07"}, PlainCase{1e300, "1E+300"},
                      PlainCase{std::numeric_limits<double>::quiet_NaN(), "0"}));

} // namespace
} // namespace bilvano
