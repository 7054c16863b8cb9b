/*
 * Cuts and pads plain byte strings, counting one byte as one character.
 */
#include "forms/text_fit.h"

namespace bilvano {

std::string fitLeftAligned(std::string_view text, std::size_t width) {
  std::string fitted(text.substr(0, width));
  fitted.resize(width, ' ');
  return fitted;
}

namespace {

// "-1234.50", "+7", "0.5": digits with at most a sign in front and one decimal point.
bool isNumberText(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  bool digit = false, point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  // At least one digit is needed, so "-" and "." alone are no numbers; "1,50" fails at the comma.
  return digit;
}

} // namespace

std::string fitRightAligned(std::string_view text, std::size_t width) {
  // Has to stand before the cut, which would drop leading digits.
  if (text.size() > width && isNumberText(text)) return std::string(text);
  // Keeps the end of the text: "abcdef" at width 4 gives "cdef".
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string padRight(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

} // namespace bilvano
