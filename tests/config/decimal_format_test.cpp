#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "config/configuration_file.h"

namespace bilvano {
namespace {

struct DecimalCase {
  double value;
  const char* written;
};

TEST(ConfigDecimal, WritesTheFileForm) {
  const DecimalCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {1994, "1994"},
      {-7, "-7"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {12.25, "12.25"},
      {0.1, "0.1"},                        // binary noise is below the 15 digits
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},      // rounded, not cut
      {123456.789012345678, "123456.789012346"},
      {1e20, "1E+020"},                    // a single digit has no point
      {-2.5e15, "-2.5E+015"},
      {1e100, "1E+100"},
      {std::numeric_limits<double>::max(), "1.79769313486231E+308"}, // rounding up would not read back
      {-std::numeric_limits<double>::max(), "-1.79769313486231E+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatConfigDecimal(c.value), c.written) << c.value;
}

// With the value as 0.d1d2… × 10^e, the plain form holds for e from −5 to 12.
TEST(ConfigDecimal, SwitchesToTheExponentFormOutsideTheRange) {
  const DecimalCase cases[] = {
      {999999999999, "999999999999"},     // e = 12
      {123456789012.5, "123456789012.5"}, // e = 12
      {1e12, "1E+012"},                   // e = 13
      {1.5e13, "1.5E+013"},
      {999999999999.9999, "1E+012"},      // rounding to 15 digits carries into e = 13
      {0.00001, "0.00001"},               // e = −4
      {0.000001, "0.000001"},             // e = −5
      {0.0000012345, "0.0000012345"},     // e = −5
      {9.99e-7, "9.99E-007"},             // e = −6
      {1.2e-7, "1.2E-007"},
      {-1.2e-7, "-1.2E-007"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatConfigDecimal(c.value), c.written) << c.value;
}

TEST(ConfigDecimal, ValuesThatCannotBeReadBackWriteZero) {
  EXPECT_EQ(formatConfigDecimal(std::numeric_limits<double>::infinity()), "0");
  EXPECT_EQ(formatConfigDecimal(-std::numeric_limits<double>::infinity()), "0");
  EXPECT_EQ(formatConfigDecimal(std::nan("")), "0");
}

// What is written reads back as the same 15 digits, so a second write gives the same text.
TEST(ConfigDecimal, ReadingBackAndWritingAgainKeepsTheText) {
  for (double value : {1.0 / 7, -1e-300, 4.9e-324, 1234567890123456789.0, 0.1 + 0.2, 1e-6, 1e12,
                       std::numeric_limits<double>::max()}) {
    const std::string written = formatConfigDecimal(value);
    const auto read = leadingNumber(written);
    ASSERT_TRUE(read) << written;
    EXPECT_EQ(formatConfigDecimal(*read), written);
    EXPECT_NEAR(*read, value, std::fabs(value) * 1e-14) << written;
  }
}

} // namespace
} // namespace bilvano
