#pragma once
// Fitting a value into a column of the form: cut or padded with blanks to an exact
// number of characters, on the right (left-aligned) or on the left (right-aligned).
#include <string>
#include <string_view>

namespace bilvano {

// The widest column a width suffix or a table column can ask for, either way: a form that
// asks for more ({KUNDEN.NAME.-999999999}) gets this many characters.
inline constexpr int kMaxColumnWidth = 150;

// Exactly `width` characters: the text cut after them, or blanks added on the right.
std::string fitLeftAligned(std::string_view text, std::size_t width);

// Exactly `width` characters: blanks added on the left, or the text's leftmost characters
// cut off. A number (an amount, a quantity) is never cut: cutting "12345.67" to "45.67"
// would print a wrong amount, so a number too wide for its column widens it.
std::string fitRightAligned(std::string_view text, std::size_t width);

// At least `width` characters: blanks added on the right when shorter.
std::string padRight(std::string text, std::size_t width);

} // namespace bilvano
