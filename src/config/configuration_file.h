#pragma once
// The configuration file: which file is used, reading it (with the older format and the
// repair of a damaged file) and writing it.
#include <filesystem>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "core/dates.h"
#include "platform/desktop.h"

namespace bilvano {

// Sets every setting that has a default, leaving the settings that are never reset
// alone. Slot file names are built from the program directory; slot 43 becomes today.
void applyDefaults(Settings& settings, std::string_view programDirectory, const CalendarDate& today);

// The file's decimal form: at most 15 significant digits, "." as point, no trailing
// zeros, "0." before fractions, exponent form "d.ddE+xxx" outside 1E-5 .. 1E12.
std::string formatConfigDecimal(double value);

struct ConfigurationReadResult {
  bool missing = false;  // no file found: nothing read
  bool foreign = false;  // first line not "ZAV-FILEFORMAT": nothing taken
  bool damaged = false;  // reported, repaired with defaults and written anew
};

class ConfigurationFile {
public:
  // configurationPath: the command-line path (Windows-1252), empty for the default file.
  ConfigurationFile(std::string programDirectory, std::string configurationPath, bool pathGiven);

  // Chooses the file, reads it into `settings`, sets slot 43 to today and fills in the
  // slots that files of the older format lack. A damaged file shows its message on
  // `desktop`, gets the defaults for what was not read and is written anew.
  ConfigurationReadResult read(Settings& settings, const CalendarDate& today, Desktop& desktop);

  // Writes the whole file at once (temporary file, flush, rename). Throws Failure.
  void write(const Settings& settings) const;

  // The file that writes go to, as decided by the last read.
  std::filesystem::path path() const;

private:
  std::string programDirectory_;
  std::string configurationPath_;
  bool pathGiven_;
};

// The bytes of a configuration file holding `settings`.
std::string serializeConfiguration(const Settings& settings);

} // namespace bilvano
