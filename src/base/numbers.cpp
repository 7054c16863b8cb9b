/*
 * Reads numbers out of text in one scanner, scanNumber, which reports the value and the position
 * where it ends. leadingNumber ignores that position, while wholeNumber uses it to reject text
 * with anything but blanks behind the number. Typed text first passes through withDecimalPoint, so
 * the scanner itself only knows the point.
 */
#include "base/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace bilvano {

namespace {

// The number at the start of `text` and where its characters end.
struct ScannedNumber {
  std::optional<double> value;
  std::size_t end = 0;
};

// Collects a cleaned copy of the number for std::from_chars, which takes neither a leading "+" nor
// "D" as exponent letter. Without a digit the result is empty and end is 0.
ScannedNumber scanNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      number += text[i++];
      digits = true;
    }
  }
  if (!digits) return {};
  // An exponent belongs to the number only when digits follow it ("1E+020", "2.5E-007").
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    // Looks ahead with j, so i moves only once an exponent digit is found. In "12E" the number
    // ends before the "E": leadingNumber gives 12, wholeNumber gives nullopt.
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    bool expDigits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      exponent += text[j++];
      expDigits = true;
    }
    if (expDigits) {
      number += exponent;
      i = j;
    }
  }
  if (number.front() == '+') number.erase(0, 1);
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  // "1E999" therefore counts as unreadable, and numericValue turns it into 0.
  if (result.ec != std::errc()) return {}; // out of range included
  return {value, i};
}

} // namespace

std::optional<double> leadingNumber(std::string_view text) { return scanNumber(text).value; }

std::optional<double> wholeNumber(std::string_view text) {
  const ScannedNumber scanned = scanNumber(text);
  if (!scanned.value) return std::nullopt;
  for (std::size_t i = scanned.end; i < text.size(); ++i)
    if (text[i] != ' ' && text[i] != '\t') return std::nullopt;
  return scanned.value;
}

std::string wholeNumberText(double value) {
  // The bound also keeps the cast to long long in range. Below it floor rounds downwards, so -1.5
  // gives "-2".
  if (!std::isfinite(value) || std::fabs(value) >= 1e15) return "0";
  return std::to_string(static_cast<long long>(std::floor(value)));
}

double numericValue(std::string_view text) { return leadingNumber(text).value_or(0.0); }

std::string withDecimalPoint(std::string_view typed) {
  const std::size_t comma = typed.find(',');
  if (comma == std::string_view::npos) return std::string(typed);
  std::string text;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    // Only points before the first comma are dropped. Later points and commas stay in the text,
    // and there the scanner stops: "1,2,3" becomes "1.2,3" and reads as 1.2.
    if (i < comma && typed[i] == '.') continue;
    text += i == comma ? '.' : typed[i];
  }
  return text;
}

std::optional<double> typedNumber(std::string_view typed) { return leadingNumber(withDecimalPoint(typed)); }

double typedValue(std::string_view typed) { return typedNumber(typed).value_or(0.0); }

} // namespace bilvano
