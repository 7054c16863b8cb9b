#pragma once
// The configuration file: which file is used, reading it (with the older format and the
// repair of a damaged file) and writing it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "config/settings.h"
#include "platform/desktop.h"

namespace bilvano {

// Sets every setting that has a default, leaving the settings that are never reset
// alone. Slot file names are built from the program directory; slot 43 becomes today.
void applyDefaults(Settings& settings, std::string_view programDirectory, const CalendarDate& today);

// The file's decimal form: at most 15 significant digits, "." as point, no trailing
// zeros, "0." before fractions; exponent form "d.ddE+xxx" for magnitudes from 1E12 on
// and below 1E-6 ("1E+012", "1.2E-007"). Zero, also negative zero, is "0".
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
  // Throws Failure when the chosen file cannot be read or the repaired file not written.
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

// How far taking a file's bytes got.
enum class ConfigurationParseStatus {
  Complete, // up to "EOF" or a clean end between two sections
  Foreign,  // first line not "ZAV-FILEFORMAT": nothing taken
  Damaged,  // stopped at an unreadable value; what was read before it is taken
};

struct ConfigurationParse {
  ConfigurationParseStatus status = ConfigurationParseStatus::Complete;
  bool currentFormat = false; // a "Version 2.00" section was read
};

// Takes the sections of a whole configuration file into `settings`, nothing more: no
// defaults, no message, no slot 43. The same bytes always stop at the same place.
ConfigurationParse parseConfiguration(std::string_view bytes, Settings& settings);

// Reading once the file is chosen, without touching the file system: `content` is the
// whole file, nullopt when there is none. Handles a damaged file up to (not including)
// writing it anew, sets slot 43 and fills in the slots of the older format.
ConfigurationReadResult readConfigurationContent(std::optional<std::string_view> content,
                                                 Settings& settings,
                                                 std::string_view programDirectory,
                                                 const CalendarDate& today, Desktop& desktop);

} // namespace bilvano
