#pragma once
// The program-group double of the tests: records every group it is asked to create, or
// refuses with a problem of the test's choosing.
#include <string>
#include <vector>

#include "platform/program_groups.h"

namespace bilvano::testing {

class RecordingProgramGroups : public ProgramGroups {
public:
  ProgramGroupResult createGroup(const ProgramGroup& group) override {
    if (!refusal.empty()) return {false, refusal};
    created.push_back(group);
    return {true, {}};
  }

  std::vector<ProgramGroup> created;
  std::string refusal; // Windows-1252; non-empty: every creation fails with it
};

} // namespace bilvano::testing
