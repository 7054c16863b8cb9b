#pragma once
// Reading decimal numbers the way the program's files and fields have always been read:
// leading blanks skipped, "." as decimal point, reading stops at the first character that
// cannot belong to the number.
#include <optional>
#include <string_view>

namespace bilvano {

// nullopt when no digit could be read at all (empty text, "abc", "-", ".").
std::optional<double> leadingNumber(std::string_view text);

// leadingNumber, or 0 where nothing could be read: the value of a numeric text field.
double numericValue(std::string_view text);

} // namespace bilvano
