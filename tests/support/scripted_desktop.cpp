/*
 * Logs each message box before taking the next queued answer, so messages stay inspectable without
 * a script; the log is converted to UTF-8 only on reading.
 */
#include "support/scripted_desktop.h"

#include "base/cp1252.h"

namespace bilvano::testing {

int ScriptedDesktop::showMessage(const std::string& text, MessageIcon icon, ButtonSet buttons) {
  shown.push_back({text, icon, buttons, {}});
  if (answers.empty()) return 1;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

std::vector<std::string> ScriptedDesktop::shownUtf8() const {
  std::vector<std::string> texts;
  for (const auto& message : shown) texts.push_back(utf8FromCp1252(message.text));
  return texts;
}

} // namespace bilvano::testing
