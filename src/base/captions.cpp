/*
 * Builds texts for windows and messages from captions and typed input. The fixed parts are
 * converted by cp1252, while names and typed text go in unchanged, so callers pass those in
 * Windows-1252 already.
 */
#include "base/captions.h"

#include "base/cp1252.h"

namespace bilvano {

std::string withoutAccessKey(std::string_view caption) {
  std::string text;
  for (char c : caption)
    if (c != '&') text += c;
  // Trimmed last, so that blanks next to a removed "&" go too: "& Nein " becomes "Nein".
  return std::string(trim(text));
}

std::string unstorableInputMessage(std::string_view inputName) {
  return cp1252("Im Feld \"") + std::string(inputName) +
         cp1252("\" steht ein Zeichen, das BILVANO nicht|speichern kann (es ist markiert).| |"
                "Bitte ändern!");
}

std::string notANumberMessage(std::string_view inputName, std::string_view typed) {
  return cp1252("Im Feld \"") + std::string(inputName) + cp1252("\" muss eine Zahl stehen;|\"") +
         std::string(typed) + cp1252("\" ist keine.| |Bitte ändern!");
}

std::string numberTooLargeMessage(std::string_view inputName, std::string_view typed) {
  return cp1252("Im Feld \"") + std::string(inputName) + cp1252("\" ist \"") + std::string(typed) +
         cp1252("\"|zu groß für einen Betrag.| |Bitte ändern!");
}

} // namespace bilvano
