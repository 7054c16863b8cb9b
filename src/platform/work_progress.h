#pragma once
// The work-progress window of long runs (sorts, maintenance, export, import): a progress
// line, a percentage bar and "Abbruch". The run polls it for the cancel request.
#include <string>

namespace bilvano {

class WorkProgress {
public:
  virtual ~WorkProgress() = default;
  virtual void open(const std::string& cp1252Title) = 0;
  virtual void setTitle(const std::string& cp1252Title) = 0;
  // done of total; a negative total asks for the bar alone.
  virtual void show(double done, double total) = 0;
  // Polls the window system; true once "Abbruch" was pressed.
  virtual bool cancelRequested() = 0;
  virtual void close() = 0;
};

// The work progress of a script or a benchmark: it shows nothing and is never cancelled.
class NoWorkProgress : public WorkProgress {
public:
  void open(const std::string&) override {}
  void setTitle(const std::string&) override {}
  void show(double, double) override {}
  bool cancelRequested() override { return false; }
  void close() override {}
};

} // namespace bilvano
