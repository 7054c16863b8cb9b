#pragma once
// Reading what the user typed into an input, for storing it: a character Windows-1252
// cannot hold is refused with a message instead of being stored as garbage.
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;

namespace bilvano {

class Desktop;

// The Windows-1252 text of `edit`. When it holds a character the code page cannot hold,
// the user is told (the input named by `cp1252InputName`), the character is marked and
// nothing is given.
std::optional<std::string> storableInput(QLineEdit& edit, Desktop& desktop, std::string_view cp1252InputName);

} // namespace bilvano
