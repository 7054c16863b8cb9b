#pragma once
// Runs one of our programs as a separate process, the way a script would.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bilvano::testing {

struct ProgramResult {
  int status = -1; // exit status
  std::string out;
  std::string err;
};

// Environment variables to set (a value) or to remove (nullopt) for the program.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// Runs `program` with `arguments`; with `environment` changed from the test's own and, when
// given, in `workingDirectory`.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const EnvironmentChanges& environment = {},
                         const std::filesystem::path& workingDirectory = {});

// Starts `program` in the background (its output discarded) and gives its process id.
int startProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const EnvironmentChanges& environment = {});

// For programs started in the background: polls `condition` until it holds or `limit`
// has passed.
bool waitFor(const std::function<bool()>& condition, std::chrono::seconds limit);
// The exit status of `child` once it ends within `limit`; -1 when it had to be killed or
// did not exit normally.
int exitStatusWithin(int child, std::chrono::seconds limit);

} // namespace bilvano::testing
