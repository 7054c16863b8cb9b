#pragma once
// The workstation set-up (kopplung): a workstation that runs BILVANO from a shared program
// directory gets its own configuration file there, "PULTAR" + n + ".CFG", and a program
// item that starts BILVANO with that file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_groups.h"

namespace bilvano {

inline constexpr const char* kWorkstationBaseName = "PULTAR";

// A valid configuration file without settings (the three header lines and the end
// section with no values), each line ended by CR LF: BILVANO starts with its defaults on
// it and afterwards saves its settings into it.
inline constexpr const char* kWorkstationConfiguration =
    "ZAV-FILEFORMAT\r\nVERSION 1.0\r\n0\r\nEOF\r\n0\r\n";

// The workstation numbers in use in `directory`: every "PULTAR<n>.CFG", letter case
// ignored (files copied from an old installation are upper case).
std::vector<unsigned> workstationNumbersInUse(const std::filesystem::path& directory);

// Creates the configuration file of a new workstation: the first number not in use,
// created exclusively, so an existing file (another workstation's, also one that appears
// meanwhile because another workstation runs the set-up at the same moment) is never
// replaced. The content is written to a temporary file and linked into place, so the
// file is complete the moment it appears. Returns its path; throws Failure when the
// program directory cannot be written.
std::filesystem::path createWorkstationConfiguration(const std::filesystem::path& directory);

// The program group of a workstation: BILVANO with the workstation's configuration file,
// and the help.
ProgramGroup workstationGroup(const std::filesystem::path& programDirectory,
                              const std::filesystem::path& configurationFile);

struct WorkstationSetUp {
  std::filesystem::path configurationFile; // empty when the set-up failed
  std::string message;                     // Windows-1252: the failure message, else empty
  bool done() const { return message.empty(); }
};

// "&Einrichten": the configuration file, then the program group. When the group cannot be
// created the new file is removed again, so the workstation is either set up whole or not
// at all; the message then names what failed.
WorkstationSetUp setUpWorkstation(const std::filesystem::path& programDirectory,
                                  ProgramGroups& groups);

} // namespace bilvano
