/*
 * Checks how typed numbers with a decimal comma are turned into text with a point and then into a
 * value.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

namespace bilvano {
namespace {

TEST(TypedNumbers, ADecimalCommaReadsAsThePointAndGroupingPointsAreDropped) {
  struct Case {
    const char* typed;
    const char* text;
    double value;
  };
  // Points are dropped only if a comma follows: "1.234,50" is 1234.5 but "1.5" stays 1.5. In
  // "1,2,3" the value ends at the second comma.
  const Case cases[] = {
      {"11,42", "11.42", 11.42},       {"1.234,50", "1234.50", 1234.5}, {"1.5", "1.5", 1.5},
      {" -3,5", " -3.5", -3.5},        {"12", "12", 12},                {",5", ".5", 0.5},
      {"1,2,3", "1.2,3", 1.2},         {"abc", "abc", 0},               {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(withDecimalPoint(c.typed), c.text) << c.typed;
    EXPECT_DOUBLE_EQ(typedValue(c.typed), c.value) << c.typed;
  }
  EXPECT_FALSE(typedNumber("abc"));
  EXPECT_FALSE(typedNumber(",")); // a comma alone is no number
}

} // namespace
} // namespace bilvano
