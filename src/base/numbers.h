#pragma once
// Reading decimal numbers the way the program's files and fields have always been read:
// leading blanks skipped, "." as decimal point, reading stops at the first character that
// cannot belong to the number.
#include <optional>
#include <string>
#include <string_view>

namespace bilvano {

// nullopt when no digit could be read at all (empty text, "abc", "-", ".").
std::optional<double> leadingNumber(std::string_view text);

// leadingNumber, or 0 where nothing could be read: the value of a numeric text field.
double numericValue(std::string_view text);

// The number when `text` holds nothing else (blanks around it allowed): "12.5", " 3 ",
// "1E20"; nullopt for "", "abc", "12abc", "1.2.3".
std::optional<double> wholeNumber(std::string_view text);

// A next-number setting written as the number field of a new record: decimal digits of
// the whole part, no blank, no decimals ("0" for what cannot be written so).
std::string wholeNumberText(double value);

// A price or quantity as a user types it, with the decimal point the rest of the program
// reads: a decimal comma becomes the point ("11,42" -> "11.42"), and where a comma is
// typed the points before it group thousands and are dropped ("1.234,50" -> "1234.50").
// Text without a comma stays as it is ("1.5", "abc").
std::string withDecimalPoint(std::string_view typed);

// leadingNumber / numericValue of a typed text, after withDecimalPoint.
std::optional<double> typedNumber(std::string_view typed);
double typedValue(std::string_view typed);

} // namespace bilvano
