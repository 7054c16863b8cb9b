#pragma once
// The width suffixes a variable name may end in: ".FIX" keeps the value's trailing blanks,
// ".KOM" gives exactly 10 characters, ".n" exactly n characters (left-aligned), ".-n"
// exactly n characters right-aligned. Every suffix keeps the blanks it adds.
#include <optional>
#include <string>
#include <string_view>

namespace bilvano {

struct VariableName {
  std::string name;          // without its suffix, as written
  bool keepBlanks = false;   // a suffix was written
  std::optional<int> width;  // the width the value gets (10 for ".KOM"); negative: right-aligned
};

// Splits the suffix off a name (the token without its braces or brackets). A name holding
// ":" never has a width ({LINIE:10.5,...}); widths are limited to +-kMaxColumnWidth.
VariableName splitWidthSuffix(std::string_view name);

// The value in the width of the suffix: a positive width cuts or pads on the right; a
// negative one trims the value and then pads or cuts on the left; 0 leaves it as it is.
std::string applyWidth(std::string value, std::optional<int> width);

} // namespace bilvano
