/*
 * Translates between stored Windows-1252 names and native paths. programFileName and displayPath
 * only work on text, whereas nativePath also looks at the disk, so its result can change as files
 * come and go.
 */
#include "base/paths.h"

#include <cctype>
#include <system_error>

#include "base/cp1252.h"

namespace bilvano {
namespace {

// File names compare with the program's capital rule, umlauts included ("RECHNUNG.FOR"
// names "Rechnung.FOR", "ÜBERSICHT.FOR" names "übersicht.FOR"). Native names are UTF-8.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
  // capitals works on Windows-1252, so both names are converted first. If either has no such form,
  // the bytes are compared one by one with tolower.
  const auto a1252 = cp1252FromUtf8(a);
  const auto b1252 = cp1252FromUtf8(b);
  if (a1252 && b1252) return capitals(*a1252) == capitals(*b1252);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

} // namespace

std::string programFileName(std::string_view directory, std::string_view name) {
  std::string result(directory);
  if (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.remove_prefix(1);
  result += '/';
  result += name;
  return result;
}

std::filesystem::path nativePath(std::string_view storedPath) {
  std::string text = utf8FromCp1252(storedPath);
  // "C:\ZAV\X.FOR" becomes "/ZAV/X.FOR". A bare "C:" leaves an empty path, which is returned as it
  // is.
  if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':')
    text.erase(0, 2);
  for (char& c : text)
    if (c == '\\') c = '/';
  std::filesystem::path path(text);

  std::error_code error;
  // An exact match wins over one in other letter case. The error_code form keeps a failed lookup
  // from throwing.
  if (path.empty() || std::filesystem::exists(path, error)) return path;
  const auto parent = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const auto wanted = path.filename().string();
  if (wanted.empty()) return path;
  // Only the last part of the path is matched without regard to case; the directory must be
  // spelled as on disk. If it cannot be read, the loop ends and the path is returned unchanged, so
  // a file yet to be created keeps its given name.
  for (std::filesystem::directory_iterator it(parent, error), end; !error && it != end;
       it.increment(error)) {
    const auto candidate = it->path().filename().string();
    if (equalIgnoringCase(candidate, wanted)) return it->path();
  }
  return path;
}

std::string displayPath(const std::filesystem::path& path) { return cp1252(path.string()); }

} // namespace bilvano
