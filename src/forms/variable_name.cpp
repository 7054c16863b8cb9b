/*
 * Splits a width suffix off a variable name and later brings the variable's value to that width.
 * The signed width that splitting yields carries both length and alignment, so applyWidth needs
 * nothing else from the suffix.
 */
#include "forms/variable_name.h"

#include <algorithm>
#include <cstdlib>

#include "base/cp1252.h"
#include "forms/text_fit.h"

namespace bilvano {
namespace {

constexpr int kKomWidth = 10;

// The number a suffix starts with: an optional sign and at least one digit; its value
// limited to +-kMaxColumnWidth (the digits may go on far beyond any int).
std::optional<int> suffixWidth(std::string_view suffix) {
  std::size_t i = 0;
  bool negative = false;
  if (i < suffix.size() && (suffix[i] == '-' || suffix[i] == '+')) negative = suffix[i++] == '-';
  if (i >= suffix.size() || suffix[i] < '0' || suffix[i] > '9') return std::nullopt;
  int magnitude = 0;
  // Limiting after each digit, not once at the end, keeps a long run of digits from overflowing.
  // Whatever follows the digits is ignored, so "10abc" gives 10.
  for (; i < suffix.size() && suffix[i] >= '0' && suffix[i] <= '9'; ++i)
    magnitude = std::min(magnitude * 10 + (suffix[i] - '0'), kMaxColumnWidth);
  return negative ? -magnitude : magnitude;
}

} // namespace

VariableName splitWidthSuffix(std::string_view name) {
  VariableName result;
  const std::string ending = name.size() >= 4 ? capitals(name.substr(name.size() - 4)) : std::string();
  if (ending == ".FIX" || ending == ".KOM") {
    result.name = name.substr(0, name.size() - 4);
    result.keepBlanks = true;
    if (ending == ".KOM") result.width = kKomWidth;
    return result;
  }
  // The last dot decides: "A.B.-12" becomes the name "A.B" with width -12, while "A.B" stays whole
  // because no digit follows its dot.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && name.find(':') == std::string_view::npos) {
    if (const auto width = suffixWidth(name.substr(dot + 1))) {
      result.name = name.substr(0, dot);
      result.keepBlanks = true;
      result.width = width;
      return result;
    }
  }
  result.name = name;
  return result;
}

std::string applyWidth(std::string value, std::optional<int> width) {
  if (!width || *width == 0) return value;
  if (*width > 0) return fitLeftAligned(value, static_cast<std::size_t>(*width));
  return fitRightAligned(trim(value), static_cast<std::size_t>(-*width));
}

} // namespace bilvano
