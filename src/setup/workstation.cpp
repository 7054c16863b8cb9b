/*
 * Gives a workstation a numbered configuration file in the shared program directory and then a
 * program group that uses it. Numbers are claimed through the file system itself: a hard link or
 * an exclusive create fails when the name exists, so two workstations cannot take the same name.
 * The list of used numbers read beforehand is a first filter, not the guarantee. File errors
 * travel as Failure up to setUpWorkstation(), which turns them into a message.
 */
#include "setup/workstation.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/failure.h"
#include "base/paths.h"
#include "setup/installer.h"
#include "setup/setup_texts.h"

namespace bilvano {
namespace {

// The number of a name "PULTAR<digits>.CFG", letter case ignored.
std::optional<unsigned> workstationNumber(std::string_view name) {
  const std::string upper = capitals(name);
  const std::string_view base = kWorkstationBaseName;
  const std::string_view extension = ".CFG";
  // The comparison with <= demands at least one character between base name and extension, so
  // "PULTAR.CFG" is no workstation file, while "pultar12.cfg" yields 12.
  if (upper.size() <= base.size() + extension.size() || upper.compare(0, base.size(), base) != 0 ||
      upper.compare(upper.size() - extension.size(), extension.size(), extension) != 0)
    return std::nullopt;
  const std::string_view digits =
      std::string_view(upper).substr(base.size(), upper.size() - base.size() - extension.size());
  // Nine digits give at most 999,999,999, which fits a 32-bit unsigned, so the conversion below
  // cannot overflow.
  if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return std::nullopt;
  return static_cast<unsigned>(std::stoul(std::string(digits)));
}

std::filesystem::path workstationFile(const std::filesystem::path& directory, unsigned number) {
  return directory / (std::string(kWorkstationBaseName) + std::to_string(number) + ".CFG");
}

[[noreturn]] void throwFileFailure(int error, const std::filesystem::path& path) {
  throw fileFailure(error, cp1252("Anlegen der Konfigurationsdatei"), displayPath(path));
}

// Writes the content to a temporary file beside the target and flushes it.
std::filesystem::path writeTemporary(const std::filesystem::path& directory) {
  // The temporary file lies in the target's own directory because a hard link cannot cross file
  // systems. mkstemp replaces the X characters in the string itself, so afterwards the pattern
  // holds the real name.
  std::string pattern = (directory / (std::string(kWorkstationBaseName) + ".~neu~XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throwFileFailure(errno, directory);
  const std::string_view content = kWorkstationConfiguration;
  // A short write counts as a failure, and fsync runs only after the whole content was written.
  const bool written = ::write(fd, content.data(), content.size()) ==
                           static_cast<ssize_t>(content.size()) &&
                       ::fsync(fd) == 0;
  // Saved at once, since close and unlink may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (!written) {
    ::unlink(pattern.c_str());
    throwFileFailure(error, pattern);
  }
  return pattern;
}

// Where hard links are not supported (some network file systems), the file is created
// exclusively and written in place.
bool createExclusivelyInPlace(const std::filesystem::path& target) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    // The name is already taken; false tells the caller to try the next number, whereas other
    // errors are thrown.
    if (errno == EEXIST) return false;
    throwFileFailure(errno, target);
  }
  const std::string_view content = kWorkstationConfiguration;
  const bool written = ::write(fd, content.data(), content.size()) ==
                           static_cast<ssize_t>(content.size()) &&
                       ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  // An incomplete file is removed, or it would keep its number occupied.
  if (!written) {
    ::unlink(target.c_str());
    throwFileFailure(error, target);
  }
  return true;
}

} // namespace

std::vector<unsigned> workstationNumbersInUse(const std::filesystem::path& directory) {
  std::vector<unsigned> numbers;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error))
    if (const auto number = workstationNumber(it->path().filename().string()))
      numbers.push_back(*number);
  // The caller searches with binary_search, which needs sorted numbers. Repeats, as from
  // "PULTAR7.CFG" and "PULTAR007.CFG", do no harm there.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::filesystem::path createWorkstationConfiguration(const std::filesystem::path& directory) {
  const std::vector<unsigned> inUse = workstationNumbersInUse(directory);
  const std::filesystem::path temporary = writeTemporary(directory);
  bool linkable = true;
  // Takes the lowest free number: with 0, 1 and 3 in use it tries 2 first.
  for (unsigned number = 0;; ++number) {
    // This also passes over names that differ in letter case or leading zeros, which an exclusive
    // create would not notice on a case-sensitive file system.
    if (std::binary_search(inUse.begin(), inUse.end(), number)) continue;
    const std::filesystem::path target = workstationFile(directory, number);
    if (linkable) {
      // link fails if the target exists, where rename would replace it. After success the content
      // has two names, and removing the temporary one leaves the target in place.
      if (::link(temporary.c_str(), target.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return target;
      }
      if (errno == EEXIST) continue; // taken meanwhile by another workstation
      // These four codes are taken to mean that linking does not work here and lead to the
      // fallback; any other error ends the attempt.
      if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EXDEV) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throwFileFailure(error, target);
      }
      // From here on the loop creates files in place, beginning with the number just tried, and
      // the temporary file is no longer needed.
      linkable = false;
      ::unlink(temporary.c_str());
    }
    if (createExclusivelyInPlace(target)) return target;
  }
}

ProgramGroup workstationGroup(const std::filesystem::path& programDirectory,
                              const std::filesystem::path& configurationFile) {
  return bilvanoGroup(programDirectory, {configurationFile.string()});
}

WorkstationSetUp setUpWorkstation(const std::filesystem::path& programDirectory,
                                  ProgramGroups& groups) {
  const std::string failureMessage = cp1252(setup_texts::kFailureMessage) + "| |";
  WorkstationSetUp result;
  try {
    result.configurationFile = createWorkstationConfiguration(programDirectory);
  } catch (const Failure& failure) {
    result.message = failureMessage + failure.description();
    return result;
  }
  const ProgramGroupResult group =
      groups.createGroup(workstationGroup(programDirectory, result.configurationFile));
  // A group that was not created but names no problem counts as done, and the configuration file
  // stays.
  if (!group.created && !group.problem.empty()) {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing, so the group's problem still
    // reaches the user.
    std::filesystem::remove(result.configurationFile, ignored);
    result.configurationFile.clear();
    result.message = failureMessage + group.problem;
  }
  return result;
}

} // namespace bilvano
