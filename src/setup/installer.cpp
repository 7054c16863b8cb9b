/*
 * Copies the installation medium into the target directory and then has the program group created.
 * The work is planned first as a list of copies and then carried out one by one, with the outcome
 * gathered in a report that decides whether the group is attempted and which message is shown.
 * Failure reasons are Windows-1252 text; those of single files are sentence endings that read on
 * from the path put before them.
 */
#include "setup/installer.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <system_error>

#include "base/cp1252.h"
#include "base/paths.h"
#include "setup/setup_texts.h"
#include "store/copy_file.h"
#include "store/szdd_writer.h"

namespace bilvano {
namespace {

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  // Without this test the subtraction below would wrap around for a name shorter than the suffix.
  if (name.size() < suffix.size()) return false;
  const std::string_view end = name.substr(name.size() - suffix.size());
  return std::equal(end.begin(), end.end(), suffix.begin(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  });
}

// The regular files of `directory` whose names end in `suffix`, sorted by name.
std::vector<std::string> filesEndingIn(const std::filesystem::path& directory, std::string_view suffix) {
  std::vector<std::string> names;
  // With the error code, a directory that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code kindError;
    if (endsWithIgnoringCase(name, suffix) && it->is_regular_file(kindError))
      names.push_back(name);
  }
  // Directory order is unspecified; sorting makes the copy order repeatable. It compares bytes, so
  // "B.FOR" comes before "a.FOR".
  std::sort(names.begin(), names.end());
  return names;
}

std::string copyFailureReason(std::int32_t result) {
  switch (result) {
  case copy_error::sourceUnreadable:
    return cp1252("kann nicht gelesen werden");
  case copy_error::targetUnwritable:
    return cp1252("kann im Zielverzeichnis nicht angelegt werden");
  case copy_error::readFailed:
    return cp1252("ist auf dem Installationsmedium beschädigt oder nicht lesbar");
  case copy_error::writeFailed:
    return cp1252("kann nicht geschrieben werden");
  case copy_error::tooLarge:
    return cp1252("ist zu groß");
  case copy_error::unknownCompression:
    return cp1252("ist mit einem unbekannten Verfahren komprimiert");
  default:
    return cp1252("kann nicht kopiert werden");
  }
}

// Copies one file; the reason when it failed.
std::optional<std::string> copyOne(const InstallCopy& copy) {
  std::error_code error;
  // Asked before copying so that a missing file gets its own message naming the source path.
  if (!std::filesystem::is_regular_file(copy.source, error))
    return cp1252("fehlt auf dem Installationsmedium (") + displayPath(copy.source) + ")";
  const std::int32_t result = copyFile(copy.source, copy.target);
  if (result < 0) return copyFailureReason(result);
  // Done after the copy because the target must exist, and with an explicit mode so that the umask
  // plays no part. If it fails the file counts as not installed, although it has been copied.
  if (copy.executable && ::chmod(copy.target.c_str(), 0755) != 0)
    return cp1252("kann nicht ausführbar gemacht werden");
  return std::nullopt;
}

} // namespace

std::vector<InstallCopy> installationFiles(const std::filesystem::path& source,
                                           const std::filesystem::path& target) {
  std::vector<InstallCopy> copies;
  const struct {
    const char* name;
    bool executable;
  } programFiles[] = {{kInstalledProgram, true},
                      {kInstalledHelpFile, false},
                      {kInstalledWorkstationSetUp, true},
                      {kInstalledCli, true}};
  // These files are listed without looking at the medium, so a missing one surfaces as a failure
  // in copyOne. The kinds below come from the directory listing and may be absent.
  for (const auto& file : programFiles)
    copies.push_back({source / szdd::compressedName(file.name), target / file.name, file.executable});
  for (const char* extension : {".FOR", ".EXP"})
    for (const std::string& name : filesEndingIn(source, extension))
      copies.push_back({source / name, target / name, false});
  for (std::string name : filesEndingIn(source, ".BM_")) {
    std::string expanded = name;
    // The letter before "_" sets the case of the restored one: "logo.bm_" becomes "logo.bmp",
    // "LOGO.BM_" becomes "LOGO.BMP". The index is valid because the name ends in a four-character
    // suffix.
    const bool lowerCase = std::islower(static_cast<unsigned char>(name[name.size() - 2]));
    expanded.back() = lowerCase ? 'p' : 'P';
    copies.push_back({source / name, target / expanded, false});
  }
  return copies;
}

ProgramGroup bilvanoGroup(const std::filesystem::path& directory,
                          std::vector<std::string> programArguments) {
  ProgramGroup group;
  group.name = cp1252(setup_texts::kGroupName);
  group.items.push_back({cp1252(setup_texts::kProgramItemTitle), directory / kInstalledProgram,
                         std::move(programArguments), directory});
  // Starts the same program as the first item; the caller's programArguments go to the first item
  // only.
  group.items.push_back({cp1252(setup_texts::kHelpItemTitle),
                         directory / kInstalledProgram,
                         {"--hilfe", (directory / kInstalledHelpFile).string()},
                         directory});
  return group;
}

InstallationReport install(const std::filesystem::path& source, const std::filesystem::path& target,
                           ProgramGroups& groups, const InstallationHooks& hooks) {
  InstallationReport report;
  std::error_code error;
  std::filesystem::create_directories(target, error);
  // A directory that already exists is no error, so installing over an earlier installation gets
  // past this point.
  if (error || !std::filesystem::is_directory(target)) {
    report.failures.push_back({target, cp1252("Das Zielverzeichnis kann nicht angelegt werden")});
    return report;
  }
  for (const InstallCopy& copy : installationFiles(source, target)) {
    // Called even for a file that then fails, whereas the installed hook runs only after success.
    if (hooks.copying) hooks.copying(copy.target);
    if (auto reason = copyOne(copy)) {
      report.failures.push_back({copy.target, std::move(*reason)});
      continue;
    }
    report.installed.push_back(copy.target);
    if (hooks.installed) hooks.installed(copy.target);
  }
  if (!report.succeeded()) return report;

  const ProgramGroupResult group = groups.createGroup(bilvanoGroup(target));
  report.groupCreated = group.created;
  // A group that was not created but names no problem is not a failure: the report still succeeds,
  // with groupCreated false. A real problem is stored with an empty target, so installationMessage
  // prints its reason without a path.
  if (!group.created && !group.problem.empty())
    report.failures.push_back({{}, group.problem});
  return report;
}

std::string installationMessage(const InstallationReport& report) {
  if (report.succeeded()) return cp1252(setup_texts::kSuccessMessage);
  // Every failure starts with its own "|", so this "| " leaves a line holding one blank between
  // the heading and the list.
  std::string message = cp1252(setup_texts::kFailureMessage) + "| ";
  for (const InstallFailure& failure : report.failures) {
    message += '|';
    if (!failure.target.empty()) message += displayPath(failure.target) + ": ";
    message += failure.reason;
  }
  return message;
}

} // namespace bilvano
