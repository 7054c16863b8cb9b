#pragma once
// setzling and kopplung without windows, for scripts: options, German messages on stderr
// (UTF-8, one line per "|"), and the exit statuses of bilvano-cli (0 done, 1 failure,
// 2 bad input).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_groups.h"

namespace bilvano {

inline constexpr int kSetupDone = 0;
inline constexpr int kSetupFailed = 1;
inline constexpr int kSetupBadInput = 2;

struct SetzlingOptions {
  std::optional<std::filesystem::path> source; // --source: the installation medium
  std::optional<std::string> target;           // --target: as the user typed it
  bool noMenu = false;                         // --no-menu: no program group
  bool usage = false;                          // --help
};

struct KopplungOptions {
  std::optional<std::filesystem::path> directory; // --dir: the shared program directory
  bool usage = false;
};

extern const char* const kSetzlingUsage; // UTF-8
extern const char* const kKopplungUsage;

// Reads the options; on bad input writes the reason and the usage to `err` and gives
// nothing.
std::optional<SetzlingOptions> parseSetzlingOptions(const std::vector<std::string>& arguments,
                                                    std::ostream& err);
std::optional<KopplungOptions> parseKopplungOptions(const std::vector<std::string>& arguments,
                                                    std::ostream& err);

// Installs from `source` into the target of `options`, taken from `currentDirectory` when
// relative. Prints the full path of every file installed, in copy order, then the
// success or failure message on `err`.
int installWithoutWindows(const SetzlingOptions& options, const std::filesystem::path& source,
                          const std::filesystem::path& currentDirectory, ProgramGroups& groups,
                          std::ostream& out, std::ostream& err);

// Sets up this workstation on the shared program directory: prints the new configuration
// file's full path. When the program group cannot be created the new file is removed
// again, so the workstation is either set up whole or not at all.
int setUpWorkstationWithoutWindows(const std::filesystem::path& programDirectory,
                                   ProgramGroups& groups, std::ostream& out, std::ostream& err);

// A message of the logic (Windows-1252, "|" starts a line) as UTF-8 lines.
std::string utf8MessageLines(const std::string& cp1252Message);

} // namespace bilvano
