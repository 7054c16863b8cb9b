/*
 * Turns a double into decimal text by working on its digits as characters, not by multiplying the
 * binary value. formatNumber and formatPlain both start from significantDigits, which yields 15
 * digits and a decimal exponent, and then place the point by counting digits. The sign is kept
 * apart: the digits come from the absolute value and "-" is put in front at the end. formatTrimmed
 * only strips the padding that formatNumber adds.
 */
#include "base/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/cp1252.h"

namespace bilvano {
namespace {

constexpr int kSignificantDigits = 15;

// A magnitude as d1.d2d3... x 10^exponent with 15 significant digits (rounded at the
// 15th, as the decimal form of a double has always been read).
struct Digits {
  std::string digits; // exactly 15
  int exponent = 0;
};

// Lets printf do the rounding: 1234.5 prints as "1.23450000000000e+03", giving digits
// "123450000000000" and exponent 3. The magnitude must be finite and not negative, since signs and
// words such as "inf" are not handled here. Zero gives fifteen zeros and exponent 0.
Digits significantDigits(double magnitude) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, magnitude);
  Digits d;
  const char* p = text;
  // Copying digits only drops the decimal separator, whichever character the locale uses.
  for (; *p != '\0' && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  return d;
}

// Adds 1 to a string of decimal digits.
void increment(std::string& digits) {
  // The carry runs from the right: "129" becomes "130" and "999" becomes "1000". An empty string
  // becomes "1", which formatNumber needs for 0.5 at 0 decimals, where no digit is kept but the
  // first one rounds up.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

} // namespace

std::string formatNumber(double value, int width, int decimals) {
  width = std::clamp(width, 0, kMaxNumberWidth);
  decimals = std::clamp(decimals, 0, kMaxNumberWidth);
  if (!std::isfinite(value)) value = 0;

  // N = the magnitude x 10^decimals rounded to a whole number, halves up.
  const Digits d = significantDigits(std::fabs(value));
  // 1.005 at 2 decimals has exponent 0, so 3 digits are kept: "100", and the next digit 5 raises
  // them to "101". A negative count means the value is below a tenth of the last place; n stays
  // empty and counts as zero.
  const int kept = d.exponent + 1 + decimals; // digits before the rounding position
  std::string n;
  if (kept >= kSignificantDigits) {
    n = d.digits + std::string(static_cast<std::size_t>(kept - kSignificantDigits), '0');
  } else if (kept >= 0) {
    n = d.digits.substr(0, static_cast<std::size_t>(kept));
    if (d.digits[static_cast<std::size_t>(kept)] >= '5') increment(n);
  }
  // Digits that are all zeros become an empty n, the single mark for zero that the sign test below
  // relies on.
  const auto nonZero = n.find_first_not_of('0');
  if (nonZero == std::string::npos) n.clear();
  else n.erase(0, nonZero);

  const bool negative = value < 0 && !n.empty();
  // Leaves at least one digit before the point: "5" at 2 decimals is filled to "005" and becomes
  // "0.05".
  if (n.size() <= static_cast<std::size_t>(decimals))
    n.insert(0, static_cast<std::size_t>(decimals) + 1 - n.size(), '0');
  if (decimals > 0) n.insert(n.size() - static_cast<std::size_t>(decimals), 1, '.');
  if (negative) n.insert(0, 1, '-');

  const auto w = static_cast<std::size_t>(width);
  if (n.size() > w) return n.substr(n.size() - w);
  return std::string(w - n.size(), ' ') + n;
}

std::string formatTrimmed(double value, int width, int decimals) {
  return std::string(trim(formatNumber(value, width, decimals)));
}

std::string formatPlain(double value) {
  // Negative zero equals 0 as well, so it gets no sign.
  if (value == 0 || !std::isfinite(value)) return "0";
  const Digits d = significantDigits(std::fabs(value));
  std::string digits = d.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int length = static_cast<int>(digits.size());
  std::string text = value < 0 ? "-" : "";

  if (d.exponent < -5 || d.exponent > 12) {
    text += digits.substr(0, 1);
    if (length > 1) text += "." + digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
  }
  const int point = d.exponent + 1; // digits before the decimal point
  // 0.05 has digits "5" and exponent -2, so point is -1 and one zero goes between "0." and the
  // digits. In the next case 1200 has digits "12" and point 4, so two of the stripped zeros come
  // back.
  if (point <= 0) return text + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  if (point >= length) return text + digits + std::string(static_cast<std::size_t>(point - length), '0');
  return text + digits.substr(0, static_cast<std::size_t>(point)) + "." +
         digits.substr(static_cast<std::size_t>(point));
}

} // namespace bilvano
