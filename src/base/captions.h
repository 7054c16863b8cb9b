#pragma once
// Captions and input texts that every window treats alike.
#include <string>
#include <string_view>

namespace bilvano {

// A caption as a text: every "&" removed, blanks trimmed ("&per Nachnahme" -> "per Nachnahme").
std::string withoutAccessKey(std::string_view caption);

// The message that refuses input Windows-1252 cannot hold, naming the input.
std::string unstorableInputMessage(std::string_view inputName);

// The message that refuses a price or quantity that is not a number, naming the input and
// quoting what was typed.
std::string notANumberMessage(std::string_view inputName, std::string_view typed);

// The message that refuses a number too large for an amount ("1e300"), naming the input.
std::string numberTooLargeMessage(std::string_view inputName, std::string_view typed);

} // namespace bilvano
