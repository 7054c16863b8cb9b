#pragma once
// bilvano-cli started for a test on its temporary program directory, with today's date
// fixed.
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace bilvano::testing {

inline ProgramResult cli(const TempDir& dir, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--dir", dir.text(), "--today", "16.12.2026"});
  return runProgram(BILVANO_CLI, arguments);
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

} // namespace bilvano::testing
