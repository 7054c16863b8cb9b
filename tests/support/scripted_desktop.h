#pragma once
// A Desktop for tests: records every message shown and answers from a script (button 1
// when the script has run out).
#include <deque>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace bilvano::testing {

struct ShownMessage {
  std::string text; // Windows-1252, as the logic passed it
  MessageIcon icon;
  ButtonSet buttons;
  std::string noticeButton; // UTF-8 caption of a showNotice box, empty otherwise
};

class ScriptedDesktop : public Desktop {
public:
  std::deque<int> answers;
  std::vector<ShownMessage> shown;
  int beeps = 0;
  int busyChanges = 0;
  bool busy = false;

  int showMessage(const std::string& text, MessageIcon icon, ButtonSet buttons) override;
  void showNotice(const std::string& text, MessageIcon icon, const std::string& buttonCaption) override {
    shown.push_back({text, icon, ButtonSet::Ok, buttonCaption});
  }
  void beep() override { ++beeps; }
  void setBusy(bool on) override {
    busy = on;
    ++busyChanges;
  }
  // The texts shown, in UTF-8, for readable assertions.
  std::vector<std::string> shownUtf8() const;
};

} // namespace bilvano::testing
