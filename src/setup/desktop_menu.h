#pragma once
// Program groups as entries of the desktop's application menu, after the freedesktop.org
// Desktop Entry and Desktop Menu specifications:
//   $XDG_DATA_HOME/applications/<id>.desktop              one per program item
//   $XDG_DATA_HOME/desktop-directories/<id>.directory     the group's name
//   $XDG_CONFIG_HOME/menus/applications-merged/<id>.menu  the submenu holding the items
// The file names come from the titles ("ZAV-Vizirov für Windows" ->
// "bilvano-zav-vizirov-fuer-windows.desktop"), so an item of the same title replaces the
// earlier one, as the program manager's DeleteItem and AddItem did. Every file is written
// whole (temporary file, flush, rename), in UTF-8.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_groups.h"

namespace bilvano {

struct MenuLocations {
  std::filesystem::path applications;      // the .desktop files
  std::filesystem::path desktopDirectories; // the .directory files
  std::filesystem::path mergedMenus;       // the .menu files
};

// Looks up an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The user's home directory: HOME when it is absolute, else the password database's.
std::filesystem::path userHome(const EnvironmentLookup& environment);

// The locations for HOME, XDG_DATA_HOME and XDG_CONFIG_HOME: a variable that is unset,
// empty or relative counts as unset, giving $HOME/.local/share and $HOME/.config. Without
// a usable HOME the user's home directory comes from the password database.
MenuLocations menuLocations(const EnvironmentLookup& environment);
// The same for the process's own environment.
MenuLocations menuLocationsOfThisProcess();

// The file id for a title: "bilvano-" and the title in lower case, umlauts written out
// ("ä" -> "ae", "ß" -> "ss"), every other run of characters outside a-z and 0-9 one "-".
// `cp1252Title` is Windows-1252.
std::string menuFileId(std::string_view cp1252Title);

// The Exec value for a program and its arguments: each quoted, with '"', '`', '$' and
// '\' escaped inside the quotes and '%' doubled, then written with the string escapes of
// a desktop entry value. Nothing when a path or argument is not valid UTF-8 or holds a
// control character, which a menu entry cannot carry safely.
std::optional<std::string> desktopExec(const std::filesystem::path& program,
                                       const std::vector<std::string>& arguments);

// The whole .desktop file of an item; nothing as desktopExec.
std::optional<std::string> desktopEntry(const ProgramItem& item, std::string_view category);
// The whole .directory file of a group.
std::string desktopDirectoryEntry(std::string_view cp1252GroupName);
// The whole .menu file placing the items of a group in a submenu of the application menu.
std::string mergedMenu(const ProgramGroup& group);

class DesktopMenu : public ProgramGroups {
public:
  explicit DesktopMenu(MenuLocations locations) : locations_(std::move(locations)) {}
  // Writes the item files, then the group's .directory file, then its .menu file, so the
  // menu never names an entry that is not there. A file that cannot be written ends the
  // creation with its path as the problem.
  ProgramGroupResult createGroup(const ProgramGroup& group) override;

private:
  MenuLocations locations_;
};

} // namespace bilvano
