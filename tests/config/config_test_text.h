#pragma once
// Small builders for configuration file texts in tests.
#include <initializer_list>
#include <string>
#include <string_view>

namespace bilvano::configtest {

// Each line ended by CR LF.
inline std::string crlfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (auto line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// The three header lines, then `lines`.
inline std::string configText(std::initializer_list<std::string_view> lines) {
  return crlfLines({"ZAV-FILEFORMAT", "VERSION 1.0", "0"}) + crlfLines(lines);
}

} // namespace bilvano::configtest
