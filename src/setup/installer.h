#pragma once
// The installation (setzling): the programs, the help file, and every form file, export
// definition and picture of the installation medium are copied into the target
// directory, compressed files expanded on the way; then the program group is created.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/program_groups.h"

namespace bilvano {

// One file of the installation.
struct InstallCopy {
  std::filesystem::path source;
  std::filesystem::path target;
  bool executable = false; // installed with mode 0755
};

// The files the medium in `source` installs into `target`, in copy order: the programs
// and the help file (taken compressed, under their names with the last character
// replaced by "_"), then the medium's "*.FOR" and "*.EXP" as they are and its compressed
// pictures "*.BM_" expanded to "*.BMP" (each kind by name). Extensions are compared
// without regard to letter case.
std::vector<InstallCopy> installationFiles(const std::filesystem::path& source,
                                           const std::filesystem::path& target);

// The names of the programs and the help file as installed.
inline constexpr const char* kInstalledProgram = "bilvano";
inline constexpr const char* kInstalledHelpFile = "BILVANO.HLP";
inline constexpr const char* kInstalledWorkstationSetUp = "kopplung";
inline constexpr const char* kInstalledCli = "bilvano-cli";

// The program group of an installation in `directory`: BILVANO and its help
// ("bilvano --hilfe" shows only the help window).
ProgramGroup bilvanoGroup(const std::filesystem::path& directory,
                          std::vector<std::string> programArguments = {});

struct InstallFailure {
  std::filesystem::path target; // the file (or directory) that was not installed
  std::string reason;           // Windows-1252
};

struct InstallationReport {
  std::vector<std::filesystem::path> installed; // in copy order
  std::vector<InstallFailure> failures;
  bool groupCreated = false;
  bool succeeded() const { return failures.empty(); }
};

struct InstallationHooks {
  // Called before each file is copied, with the file's target path (the dialog's file line).
  std::function<void(const std::filesystem::path&)> copying;
  // Called after each file was installed.
  std::function<void(const std::filesystem::path&)> installed;
};

// Installs from `source` into the absolute directory `target`, which is created when
// missing. Every copy replaces its target whole, so a file is either the old one or the
// new one. A file that cannot be copied (also one missing from the medium) is a failure;
// copying goes on with the next file. The program group is created only when every file
// was installed, so no menu item points at a half-installed program; a group that cannot
// be written is a failure too.
InstallationReport install(const std::filesystem::path& source, const std::filesystem::path& target,
                           ProgramGroups& groups, const InstallationHooks& hooks = {});

// The message after an installation (Windows-1252, "|" starts a line): the success
// message, or the failure message followed by what failed.
std::string installationMessage(const InstallationReport& report);

} // namespace bilvano
