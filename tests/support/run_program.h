#pragma once
// Runs one of our programs as a separate process, the way a script would.
#include <string>
#include <vector>

namespace bilvano::testing {

struct ProgramResult {
  int status = -1; // exit status
  std::string out;
  std::string err;
};

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments);

} // namespace bilvano::testing
