#pragma once
// The Qt edge of the text conversion: the logic keeps Windows-1252 bytes, Qt widgets hold
// QString. Every window converts through these.
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace bilvano {

// Windows-1252 -> QString (every byte has a character, so this never fails).
QString toQString(std::string_view cp1252);

// QString -> Windows-1252; nullopt when the text holds a character the code page cannot
// hold (the caller refuses such input with a message instead of storing garbage).
std::optional<std::string> toCp1252(const QString& text);

// QString -> Windows-1252 for texts that are only shown or looked up, never stored:
// a character the code page cannot hold becomes '?'.
std::string toCp1252Lossy(const QString& text);

} // namespace bilvano
