#pragma once
// The one conversion pair between the Windows-1252 bytes that the logic keeps (exactly as
// in the record and configuration files) and the UTF-8 of Qt, source literals and files a
// user brings in.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bilvano {

// Every byte has a meaning: the five bytes that Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control points of the same value, so any file reads
// and writes back unchanged.
std::string utf8FromCp1252(std::string_view cp1252);

// Converts UTF-8 to Windows-1252; nullopt when the text holds a character that
// Windows-1252 cannot hold, or is not valid UTF-8.
std::optional<std::string> cp1252FromUtf8(std::string_view utf8);

// For UTF-8 text that is known to fit (source literals): converts, and fails loudly in a
// debug sense by substituting '?' for what cannot be held.
std::string cp1252(std::string_view utf8Literal);

// The capital rule of comparisons: a..z and 0xE0..0xFE lose bit 0x20 ("ä" matches "Ä";
// "ß" and "ÿ" stay as they are). A table, since searches run it over every byte.
namespace detail {
constexpr std::array<char, 256> makeCapitalTable() {
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[static_cast<std::size_t>(b)] =
        static_cast<char>(((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE)) ? (b & ~0x20) : b);
  return table;
}
inline constexpr std::array<char, 256> kCapitals = makeCapitalTable();
} // namespace detail

inline char capital(char c) { return detail::kCapitals[static_cast<unsigned char>(c)]; }
std::string capitals(std::string_view text);

// Removes trailing blanks, as every reader of a field does before using a value.
std::string_view trimRight(std::string_view text);
std::string_view trim(std::string_view text);

} // namespace bilvano
