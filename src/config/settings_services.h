#pragma once
// What the settings dialogs work with, handed to them by the program shell: the settings
// and their file, the desktop for questions, the clock (a damaged file read again is
// repaired with today's date), and what switching the country field needs to rewrite the
// customer file (the single-user lock and the program directory).
#include <string>

#include "config/configuration_file.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "store/single_user_lock.h"

namespace bilvano {

struct SettingsServices {
  Settings& settings;
  ConfigurationFile& configurationFile;
  Desktop& desktop;
  const Clock& clock;
  SingleUserLock& lock;
  std::string programDirectory; // Windows-1252, no trailing separator
};

} // namespace bilvano
