// Which configuration file is used, and reading and writing it on disk.
#include "config/configuration_file.h"

#include <system_error>

#include "base/atomic_file.h"
#include "base/paths.h"

namespace bilvano {
namespace {

constexpr std::string_view kDefaultFileName = "\\BILVANO.CFG";

bool isFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

} // namespace

ConfigurationFile::ConfigurationFile(std::string programDirectory, std::string configurationPath,
                                     bool pathGiven)
    : programDirectory_(std::move(programDirectory)),
      configurationPath_(std::move(configurationPath)),
      pathGiven_(pathGiven && !configurationPath_.empty()) {}

std::filesystem::path ConfigurationFile::path() const {
  if (pathGiven_) return nativePath(configurationPath_);
  return nativePath(programFileName(programDirectory_, kDefaultFileName));
}

ConfigurationReadResult ConfigurationFile::read(Settings& settings, const CalendarDate& today,
                                                Desktop& desktop) {
  // A named file that does not exist falls back to BILVANO.CFG when that exists; the
  // named file is then forgotten, so that it is never created.
  if (pathGiven_ && !isFile(path())) {
    const auto defaultFile = nativePath(programFileName(programDirectory_, kDefaultFileName));
    if (isFile(defaultFile)) pathGiven_ = false;
  }

  const std::filesystem::path chosen = path();
  if (!isFile(chosen))
    return readConfigurationContent(std::nullopt, settings, programDirectory_, today, desktop);

  const std::string content = readWholeFile(chosen);
  const ConfigurationReadResult result =
      readConfigurationContent(content, settings, programDirectory_, today, desktop);
  if (result.damaged) write(settings);
  return result;
}

void ConfigurationFile::write(const Settings& settings) const {
  replaceFileAtomically(path(), serializeConfiguration(settings));
}

} // namespace bilvano
