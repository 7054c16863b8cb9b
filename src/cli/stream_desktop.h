#pragma once
// The desktop of bilvano-cli: messages go to a stream (stderr) in UTF-8, one line per
// text line; a question is answered as the verb's options say, and otherwise with the
// choice that changes nothing.
#include <ostream>

#include "platform/desktop.h"

namespace bilvano {

class StreamDesktop : public Desktop {
public:
  explicit StreamDesktop(std::ostream& out) : out_(out) {}

  // --yes: questions are answered "Ja".
  void answerYes(bool yes) { answerYes_ = yes; }
  // How many questions got the answer that changes nothing (without --yes).
  int declinedQuestions() const { return declined_; }

  int showMessage(const std::string& text, MessageIcon icon, ButtonSet buttons) override;
  void showNotice(const std::string& text, MessageIcon icon, const std::string& buttonCaption) override;
  void beep() override {}
  void setBusy(bool) override {}

private:
  std::ostream& out_;
  bool answerYes_ = false;
  int declined_ = 0;
};

} // namespace bilvano
