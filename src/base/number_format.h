#pragma once
// How numbers are written into forms, lists and export files.
#include <string>

namespace bilvano {

// The widest field a number is formatted in.
inline constexpr int kMaxNumberWidth = 400;

// "Formatted in width w with d decimals": the magnitude rounded to d decimals with halves
// going away from zero (from its 15-significant-digit decimal form, so 1.005 gives 1.01),
// "." as decimal point, no thousands separator, "-" in front of a negative number (not in
// front of one that rounds to zero), right-aligned in exactly w characters (blanks on the
// left); a number that needs more than w characters loses its leftmost characters, sign
// first. w is taken within 0..400, d within 0..400; infinity and NaN are written as 0.
std::string formatNumber(double value, int width, int decimals);

// formatNumber with leading and trailing blanks removed.
std::string formatTrimmed(double value, int width, int decimals);

// An "amount": width 20, trimmed.
inline std::string formatAmount(double value, int decimals) { return formatTrimmed(value, 20, decimals); }

// "Written plainly": the shortest form with at most 15 significant digits (rounded at the
// 15th), no trailing zeros after the point, no leading blank, "-" for negatives, and
// exponent notation ("1.5E+13", "1E-06") only when the decimal exponent is below -5 or
// above 12. Infinity and NaN are written as 0.
std::string formatPlain(double value);

} // namespace bilvano
