#pragma once
// A work-progress window for tests: records titles and answers the cancel poll with "yes"
// from a chosen poll on.
#include <string>
#include <vector>

#include "platform/work_progress.h"

namespace bilvano::testing {

class ScriptedProgress : public WorkProgress {
public:
  std::vector<std::string> titles;
  int polls = 0;
  int cancelAtPoll = -1; // -1: never
  bool isOpen = false;

  void open(const std::string& title) override {
    titles.push_back(title);
    isOpen = true;
  }
  void setTitle(const std::string& title) override { titles.push_back(title); }
  void show(double, double) override {}
  bool cancelRequested() override { return cancelAtPoll >= 0 && ++polls > cancelAtPoll; }
  void close() override { isOpen = false; }
};

} // namespace bilvano::testing
