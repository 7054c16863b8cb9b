#pragma once
// Program-manager groups: the group of program items that the installer and the
// workstation set-up create, so that the user starts BILVANO and its help from the desktop.
// On this desktop a group is a submenu of the application menu (setup/desktop_menu.h).
#include <filesystem>
#include <string>
#include <vector>

namespace bilvano {

struct ProgramItem {
  std::string title;                     // Windows-1252, as the user sees it
  std::filesystem::path program;         // absolute
  std::vector<std::string> arguments;    // native text, passed to the program one by one
  std::filesystem::path workingDirectory;
};

struct ProgramGroup {
  std::string name;                      // Windows-1252
  std::vector<ProgramItem> items;
};

// What creating a group gave.
struct ProgramGroupResult {
  bool created = false;
  std::string problem; // Windows-1252: what could not be written, when not created
};

class ProgramGroups {
public:
  virtual ~ProgramGroups() = default;
  // Creates the group or keeps the one of that name, and puts the items into it; an item
  // replaces the item of the same title, so the user keeps one item per title.
  virtual ProgramGroupResult createGroup(const ProgramGroup& group) = 0;
};

// Where no group is wanted (the installer's --no-menu): nothing is created.
class NoProgramGroups : public ProgramGroups {
public:
  ProgramGroupResult createGroup(const ProgramGroup&) override { return {false, {}}; }
};

} // namespace bilvano
