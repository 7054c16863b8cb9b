#pragma once
// The work-progress window on Qt: "ZAV-Vizirov arbeitet..." with the progress line, the
// percentage bar and "Abbruch". The long run polls it; the window itself only remembers
// that "Abbruch" was pressed.
#include <memory>

#include "platform/work_progress.h"
#include "store/progress_display.h"

class QWidget;

namespace bilvano {

class ProgressWindow;

class QtWorkProgress : public WorkProgress {
public:
  explicit QtWorkProgress(QWidget* parent = nullptr);
  ~QtWorkProgress() override;

  void open(const std::string& cp1252Title) override;
  void setTitle(const std::string& cp1252Title) override;
  void show(double done, double total) override;
  bool cancelRequested() override;
  void close() override;

  // The window while it is open (for tests and screenshots).
  QWidget* window() const;

private:
  QWidget* parent_;
  std::unique_ptr<ProgressWindow> window_;
  ProgressDisplay display_;
};

} // namespace bilvano
