/*
 * Turns the text entered for the target directory into an absolute, normalised path and tells
 * whether such a path can be written in Windows-1252. The second check is meant for the result of
 * the first.
 */
#include "setup/installation_target.h"

#include <cctype>

#include "base/cp1252.h"
#include "setup/setup_texts.h"

namespace bilvano {

std::filesystem::path proposedTarget(const std::filesystem::path& home) {
  return home / setup_texts::kBaseName;
}

std::filesystem::path installationTarget(std::string_view entered,
                                         const std::filesystem::path& currentDirectory) {
  std::string text(trim(entered));
  for (char& c : text)
    if (c == '\\') c = '/';
  // "C:\" is "C:/" by now and becomes "//"; the loop below cuts it to "/", which then counts as
  // short.
  if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':')
    text = "/" + text.substr(2);
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  // Measured after the clean-up, so "ab/" is short too and leads to "ab/BILVANO".
  const bool isShort = text.size() < 3;
  std::filesystem::path target = text.empty() ? std::filesystem::path(".") : std::filesystem::path(text);
  if (isShort) target /= setup_texts::kBaseName;
  if (target.is_relative()) target = currentDirectory / target;
  target = target.lexically_normal();
  // "a/b/" normalises with an empty last element; the directory is "a/b".
  if (!target.has_filename() && target.has_parent_path() && target != target.root_path())
    target = target.parent_path();
  return target;
}

std::optional<std::string> unusableDirectory(const std::filesystem::path& directory) {
  if (cp1252FromUtf8(directory.string())) return std::nullopt;
  return cp1252("Der Pfad enthält Zeichen, die BILVANO nicht darstellen kann "
                "(nur Windows-1252).");
}

} // namespace bilvano
