/*
 * Turns a program group into the files of a freedesktop application menu and writes them below the
 * user's data and configuration directories. The locations are worked out from the environment
 * first; createGroup then builds the content of the whole group in memory and goes to disk only
 * after that. The files refer to each other by name alone, and these names come from menuFileId,
 * so a change to the id rule must reach the file names and the menu text together. Titles come in
 * as Windows-1252 and are converted on the way into a file, while paths are taken as UTF-8 and
 * checked.
 */
#include "setup/desktop_menu.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/failure.h"
#include "base/paths.h"

namespace bilvano {
namespace {

std::filesystem::path baseDirectory(const EnvironmentLookup& environment, const char* variable,
                                    const std::filesystem::path& fallback) {
  const char* value = environment(variable);
  // The first byte decides for the empty value too, because it is then the terminator; the null
  // test has to come first.
  if (value && *value == '/') return value;
  return fallback;
}

// True for valid UTF-8 without control characters (below 0x20, and DEL).
bool isCleanUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7F) return false;
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t code = 0;
    // C0 and C1 are left out because two bytes starting with them could only encode values below
    // 0x80, and leads above F4 would pass 0x10FFFF. A stray continuation byte (80 to BF) matches
    // no range and ends in the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
    else return false;
    // Tested before the loop so that text[i + k] stays inside the text; a sequence cut off at the
    // end is refused.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Indexed by sequence length, to refuse values written longer than needed: E0 80 AF decodes to
    // 0x2F, which is below the 0x800 a three-byte form must reach. ED A0 80 decodes to 0xD800, a
    // surrogate, and is refused as well.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

// The string escapes of a desktop entry value.
std::string escapedValue(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (c == '\\') result += "\\\\";
    else result += c;
  }
  return result;
}

// One argument of an Exec line, quoted.
std::string quotedArgument(std::string_view argument) {
  std::string result = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') result += '\\';
    // A single % starts a field code in an Exec line, so "50%" is written as "50%%".
    if (c == '%') result += '%';
    result += c;
  }
  return result + "\"";
}

std::string xmlEscaped(std::string_view text) {
  std::string result;
  for (const char c : text) {
    switch (c) {
    case '&': result += "&amp;"; break;
    case '<': result += "&lt;"; break;
    case '>': result += "&gt;"; break;
    case '"': result += "&quot;"; break;
    case '\'': result += "&apos;"; break;
    default: result += c;
    }
  }
  return result;
}

// The "X-" prefix marks a category outside the registered ones. The submenu does not select by it:
// mergedMenu lists its items by file name.
std::string categoryOf(const ProgramGroup& group) { return "X-" + menuFileId(group.name); }

} // namespace

std::filesystem::path userHome(const EnvironmentLookup& environment) {
  const char* home = environment("HOME");
  if (home && *home == '/') return home;
  // The password entry lies in storage owned by the C library; the returned path is a copy, so
  // later lookups do not disturb it.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

MenuLocations menuLocations(const EnvironmentLookup& environment) {
  const std::filesystem::path home = userHome(environment);
  // The two variables work independently: with only XDG_DATA_HOME=/d set, the .desktop files go to
  // /d/applications while the .menu file stays below the home directory's .config.
  const auto data = baseDirectory(environment, "XDG_DATA_HOME", home / ".local/share");
  const auto config = baseDirectory(environment, "XDG_CONFIG_HOME", home / ".config");
  return {data / "applications", data / "desktop-directories",
          config / "menus" / "applications-merged"};
}

MenuLocations menuLocationsOfThisProcess() {
  return menuLocations([](const char* name) { return std::getenv(name); });
}

std::string menuFileId(std::string_view cp1252Title) {
  std::string id = "bilvano";
  // Starting as pending puts the "-" after the prefix. A separator is written only when another
  // letter or digit follows, so "A & B!" gives "bilvano-a-b" without a trailing "-", and a title
  // with neither letters nor digits gives plain "bilvano".
  bool separatorPending = true;
  auto append = [&](std::string_view letters) {
    if (separatorPending) id += '-';
    separatorPending = false;
    id += letters;
  };
  for (const char c : capitals(cp1252Title)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') append(std::string(1, static_cast<char>(byte - 'A' + 'a')));
    else if (byte >= '0' && byte <= '9') append(std::string(1, c));
    else if (byte == 0xC4) append("ae");
    else if (byte == 0xD6) append("oe");
    else if (byte == 0xDC) append("ue");
    else if (byte == 0xDF) append("ss");
    else separatorPending = true;
  }
  return id;
}

std::optional<std::string> desktopExec(const std::filesystem::path& program,
                                       const std::vector<std::string>& arguments) {
  std::string exec;
  for (const std::string& part : [&] {
         std::vector<std::string> all{program.string()};
         all.insert(all.end(), arguments.begin(), arguments.end());
         return all;
       }()) {
    if (!isCleanUtf8(part)) return std::nullopt;
    // A quoted part is never empty, even for an empty argument, so this is true from the second
    // part on.
    if (!exec.empty()) exec += ' ';
    exec += quotedArgument(part);
  }
  // The order matters: quoting comes first, then the string escapes over the whole line. A "$"
  // becomes "\$" and then "\\$" in the file; a single backslash ends up as four.
  return escapedValue(exec);
}

std::optional<std::string> desktopEntry(const ProgramItem& item, std::string_view category) {
  const auto exec = desktopExec(item.program, item.arguments);
  const std::string directory = item.workingDirectory.string();
  if (!exec || !isCleanUtf8(directory)) return std::nullopt;
  std::string entry = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Version=1.0\n";
  entry += "Name=" + escapedValue(utf8FromCp1252(item.title)) + "\n";
  entry += "Exec=" + *exec + "\n";
  // The directory gets the string escapes but no quotes, since quoting belongs to Exec alone. An
  // empty one passes the UTF-8 check and simply leaves the line out.
  if (!directory.empty()) entry += "Path=" + escapedValue(directory) + "\n";
  entry += "Terminal=false\n";
  entry += "Categories=" + std::string(category) + ";\n";
  return entry;
}

std::string desktopDirectoryEntry(std::string_view cp1252GroupName) {
  return "[Desktop Entry]\n"
         "Type=Directory\n"
         "Version=1.0\n"
         "Name=" + escapedValue(utf8FromCp1252(cp1252GroupName)) + "\n";
}

std::string mergedMenu(const ProgramGroup& group) {
  const std::string id = menuFileId(group.name);
  std::string menu =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
      "<Menu>\n"
      "  <Name>Applications</Name>\n"
      "  <Menu>\n"
      "    <Name>" + xmlEscaped(utf8FromCp1252(group.name)) + "</Name>\n"
      "    <Directory>" + id + ".directory</Directory>\n"
      "    <Include>\n";
  // These names must equal the ones createGroup gives the .desktop files. They need no XML
  // escaping, as menuFileId yields only a-z, 0-9 and "-".
  for (const ProgramItem& item : group.items)
    menu += "      <Filename>" + menuFileId(item.title) + ".desktop</Filename>\n";
  menu += "    </Include>\n"
          "  </Menu>\n"
          "</Menu>\n";
  return menu;
}

ProgramGroupResult DesktopMenu::createGroup(const ProgramGroup& group) {
  // Nothing is written unless every item can be written.
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  for (const ProgramItem& item : group.items) {
    const auto entry = desktopEntry(item, categoryOf(group));
    if (!entry)
      return {false, cp1252("Der Menüeintrag \"") + item.title +
                         cp1252("\" kann diesen Pfad nicht aufnehmen: ") +
                         displayPath(item.program)};
    files.emplace_back(locations_.applications / (menuFileId(item.title) + ".desktop"), *entry);
  }
  const std::string id = menuFileId(group.name);
  files.emplace_back(locations_.desktopDirectories / (id + ".directory"),
                     desktopDirectoryEntry(group.name));
  files.emplace_back(locations_.mergedMenus / (id + ".menu"), mergedMenu(group));

  for (const auto& [path, content] : files) {
    try {
      std::error_code error;
      // The error code keeps a directory problem from leaving as a filesystem exception, which the
      // handler below does not catch; the write that follows decides the outcome. Files written
      // before a failing one stay in place.
      std::filesystem::create_directories(path.parent_path(), error);
      replaceFileAtomically(path, content);
    } catch (const Failure&) {
      return {false, cp1252("Der Menüeintrag kann nicht geschrieben werden: ") + displayPath(path)};
    }
  }
  return {true, {}};
}

} // namespace bilvano
