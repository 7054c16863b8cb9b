// bilvano-cli settings [--set KEY=VALUE]... [--write]: reads the configuration as BILVANO
// does at start, applies the changes, prints every setting as key=value and, with
// --write, writes the file as at shut-down.
#include <ostream>

#include "base/cp1252.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "config/configuration_file.h"
#include "config/setting_keys.h"

namespace bilvano::cli {

int settingsVerb(Context& context) {
  bool write = false;
  std::vector<std::pair<std::string, std::string>> changes;
  for (std::size_t i = 0; i < context.arguments.size(); ++i) {
    const std::string& argument = context.arguments[i];
    if (argument == "--write") {
      write = true;
    } else if (argument == "--set" && i + 1 < context.arguments.size()) {
      const std::string& assignment = context.arguments[++i];
      const auto equals = assignment.find('=');
      if (equals == std::string::npos)
        return context.badInput("--set erwartet SCHLÜSSEL=WERT, nicht \"" + assignment + "\".");
      changes.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
    } else {
      return context.badInput("settings kennt die Angabe \"" + argument + "\" nicht.");
    }
  }

  Application application(context.directories, context.desktop, *context.clock);
  // Start-up reads the record counts; like a command it does so only under the lock.
  if (!application.lock().acquire()) return kExitLocked;
  application.start();
  application.lock().release();

  // Every change is checked before any is made, so a typo leaves the file as it was.
  Settings changed = application.settings();
  for (const auto& [key, value] : changes) {
    switch (setSetting(changed, key, value)) {
    case SetResult::Done: break;
    case SetResult::UnknownKey: return context.badInput("Unbekannte Einstellung \"" + key + "\".");
    case SetResult::BadValue:
      return context.badInput("Der Wert \"" + value + "\" passt nicht zur Einstellung " + key + ".");
    }
  }
  application.settings() = changed;

  for (const auto& entry : settingEntries(application.settings()))
    context.out << entry.key << '=' << entry.value << '\n';
  if (write) application.configurationFile().write(application.settings());
  return kExitOk;
}

} // namespace bilvano::cli
