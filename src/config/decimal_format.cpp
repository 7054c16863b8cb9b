#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/configuration_file.h"

namespace bilvano {
namespace {

constexpr int kSignificantDigits = 15;

// The largest doubles would round up at 15 digits to a number beyond the double range,
// which reads back as nothing at all; they are written as the largest 15-digit number
// below it.
constexpr double kLargestWritable = 1.79769313486231e308;

// The value as 0.d1d2… × 10^e: its significant digits, rounded to 15 and without
// trailing zeros, and e.
struct DecimalDigits {
  std::string digits;
  int pointPosition = 0;
};

DecimalDigits decimalDigits(double magnitude) {
  // "%.14e" rounds to 15 significant digits and gives "d.dddddddddddddde±xx".
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, magnitude);
  const std::string scientific(text);
  const auto exponentAt = scientific.find('e');

  DecimalDigits result;
  for (std::size_t i = 0; i < exponentAt; ++i)
    if (scientific[i] != '.') result.digits += scientific[i];
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  result.pointPosition = std::atoi(scientific.c_str() + exponentAt + 1) + 1;
  return result;
}

std::string plainForm(const DecimalDigits& d) {
  const int length = static_cast<int>(d.digits.size());
  if (d.pointPosition <= 0) return "0." + std::string(-d.pointPosition, '0') + d.digits;
  if (d.pointPosition >= length) return d.digits + std::string(d.pointPosition - length, '0');
  return d.digits.substr(0, d.pointPosition) + "." + d.digits.substr(d.pointPosition);
}

std::string exponentForm(const DecimalDigits& d) {
  std::string mantissa = d.digits.substr(0, 1);
  if (d.digits.size() > 1) mantissa += "." + d.digits.substr(1);
  const int exponent = d.pointPosition - 1;
  char text[16];
  std::snprintf(text, sizeof text, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return mantissa + text;
}

} // namespace

std::string formatConfigDecimal(double value) {
  // Neither infinity nor NaN can be read back; "0" keeps the file readable.
  if (value == 0 || !std::isfinite(value)) return "0";
  const DecimalDigits d = decimalDigits(std::fmin(std::fabs(value), kLargestWritable));
  const bool plain = d.pointPosition >= -5 && d.pointPosition <= 12;
  return (value < 0 ? "-" : "") + (plain ? plainForm(d) : exponentForm(d));
}

} // namespace bilvano
