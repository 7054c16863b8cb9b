#pragma once
// The application-wide state and the order of start-up and shut-down, without windows:
// the window layer shows what this decides.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "config/settings_services.h"
#include "core/help.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/help_viewer.h"
#include "store/single_user_lock.h"

namespace bilvano {

struct Directories {
  std::string program;            // Windows-1252, no trailing separator
  std::string temporary;          // TEMP without its trailing backslash, else the program directory
  std::string configurationPath;  // the command line, trimmed; empty = BILVANO.CFG
  bool configurationPathGiven = false;
};

// programFile: the full path of the running program. temp: the value of TEMP, if set.
// commandLine: everything after the program name.
Directories resolveDirectories(std::string_view programFile, std::optional<std::string_view> temp,
                               std::string_view commandLine);

// What start-up runs after the main window is shown.
struct StartupActions {
  bool firstStartDialogs = false; // no configuration file: company, then remarks dialog
  bool automaticOrdering = false; // "bei Systemstart bestellen"
  bool dunningRun = false;        // "bei Systemstart mahnen"
};

class ConfigurationFile;
class RecordStore;

class Application {
public:
  Application(Directories directories, Desktop& desktop, const Clock& clock);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Defaults, the start-of-run next numbers under the single-user lock, defaults again,
  // then the configuration file (a damaged one is reported and repaired there). A caller
  // that already holds the lock keeps it; otherwise start takes it and gives it back.
  void start();
  StartupActions startupActions() const;

  // Writes the configuration file (a failure is shown as message 0 and shut-down goes on),
  // then closes the help viewer.
  void shutDown();

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  const Directories& directories() const { return directories_; }
  bool configurationMissing() const { return configurationMissing_; }
  ConfigurationFile& configurationFile() { return *configuration_; }
  Desktop& desktop() { return desktop_; }
  // The program's one single-user lock: held around every command.
  SingleUserLock& lock() { return lock_; }
  // The program's record files; the command wrapper closes them when a command ends.
  RecordStore& records() { return *records_; }
  // The help operations; the window layer gives them its viewer.
  Help& help() { return help_; }
  const Clock& clock() const { return clock_; }
  // What the settings dialogs work with.
  SettingsServices settingsServices();

  // The company logo file named in the input-form captions, as a native path, when it is
  // set and exists.
  std::optional<std::filesystem::path> companyLogo() const;

private:
  Directories directories_;
  Desktop& desktop_;
  const Clock& clock_;
  Settings settings_;
  std::unique_ptr<ConfigurationFile> configuration_;
  SingleUserLock lock_;
  std::unique_ptr<RecordStore> records_;
  NoHelpViewer noHelpViewer_;
  Help help_;
  bool configurationMissing_ = false;
};

} // namespace bilvano
