#pragma once
// bilvano-cli started for a test on its temporary program directory, with today's date
// fixed.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace bilvano::testing {

// Relative file names in the arguments are taken from `workingDirectory`, the test's own
// when empty.
inline ProgramResult cli(const TempDir& dir, std::vector<std::string> arguments,
                         const std::filesystem::path& workingDirectory = {}) {
  arguments.insert(arguments.begin(), {"--dir", dir.text(), "--today", "16.12.2026"});
  return runProgram(BILVANO_CLI, arguments, {}, workingDirectory);
}

// What a command that must succeed prints; a failure fails the test.
inline std::string cliOutput(const TempDir& dir, const std::vector<std::string>& arguments) {
  const auto result = cli(dir, arguments);
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The files BILVANO ships (forms, help, the stand-in logo) in the program directory, as
// the installation lays them out.
inline void layOutShippedFiles(const TempDir& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(BILVANO_DATA "/shipped"))
    std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
}

// The records of one of the sample company's files (data/sample-customers.txt ...), each
// line's TAB-separated FIELD=VALUE words handed to "add `kind`" as the installation lays
// them out; at most `limit` of them. The results, one per line.
inline std::vector<ProgramResult> addSampleRecords(const TempDir& dir, const std::string& kind, const std::string& file,
                                                   std::size_t limit = 1000) {
  std::ifstream lines(std::string(BILVANO_DATA) + "/" + file);
  std::vector<ProgramResult> results;
  for (std::string line; results.size() < limit && std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> arguments = {"add", kind};
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) arguments.push_back(field);
    results.push_back(cli(dir, arguments));
  }
  return results;
}

// The commands of a sample file whose lines are whole bilvano-cli commands
// (data/sample-orders.txt: add order, copy order, delete order, print, close, pay),
// TAB-separated, in order, run in the program directory as the installation runs them.
// Their invoices print with the shipped forms (layOutShippedFiles).
inline std::vector<ProgramResult> runSampleCommands(const TempDir& dir, const std::string& file) {
  std::ifstream lines(std::string(BILVANO_DATA) + "/" + file);
  std::vector<ProgramResult> results;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> arguments;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) arguments.push_back(field);
    results.push_back(cli(dir, arguments, dir.path()));
  }
  return results;
}

} // namespace bilvano::testing
