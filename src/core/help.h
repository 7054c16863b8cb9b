#pragma once
// The help operations: the help file's contents ("&Hilfe"), the help on the help window
// ("Hilfe &zu Hilfe"), a dialog's topic by its keyword, and closing the viewer at
// shut-down. The help file is read anew each time, so a changed file shows at once.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/desktop.h"
#include "platform/help_viewer.h"

namespace bilvano {

class Help {
public:
  // The help file is "\BILVANO.HLP" in the program directory (Windows-1252 text).
  Help(std::string programDirectory, Desktop& desktop, HelpViewer& viewer);

  // The window layer brings its viewer; until then help cannot be shown.
  void setViewer(HelpViewer& viewer) { viewer_ = &viewer; }

  void contents();
  void helpOnHelp();
  // Opens the help at the topic of `keyword` (Windows-1252); a keyword without a topic
  // opens the contents with a note saying so.
  void topic(std::string_view keyword);
  void quit();

  // Opens the contents of another help file (the program group's help item names the
  // installed one). False, after saying so, when it cannot be shown.
  bool contentsOf(const std::filesystem::path& helpFile);

private:
  bool open(const std::filesystem::path& helpFile, const std::string* keyword);
  void open(const std::string* keyword);
  void cannotStart();

  std::string programDirectory_;
  Desktop& desktop_;
  HelpViewer* viewer_;
};

} // namespace bilvano
