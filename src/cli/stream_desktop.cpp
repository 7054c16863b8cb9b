/*
 * Prints each message as UTF-8 lines and answers at once with a button number, so no caller waits
 * for input.
 */
#include "cli/stream_desktop.h"

#include "base/cp1252.h"

namespace bilvano {

namespace {
std::string linesOf(const std::string& text) {
  std::string lines = utf8FromCp1252(text);
  // Replaced after the conversion: in UTF-8 the byte of '|' cannot occur inside a multi-byte
  // character.
  for (char& c : lines)
    if (c == '|') c = '\n';
  return lines;
}
} // namespace

void StreamDesktop::showNotice(const std::string& text, MessageIcon, const std::string&) {
  out_ << linesOf(text) << '\n';
}

int StreamDesktop::showMessage(const std::string& text, MessageIcon, ButtonSet buttons) {
  out_ << linesOf(text) << '\n';
  // Ok and Abort boxes offer no choice and stay uncounted.
  if (!answerYes_ && (buttons == ButtonSet::YesNo || buttons == ButtonSet::YesNoAbort)) ++declined_;
  switch (buttons) {
  case ButtonSet::YesNo: return answerYes_ ? 1 : 2;        // "Nein"
  case ButtonSet::YesNoAbort: return answerYes_ ? 1 : 3;   // "Abbruch"
  case ButtonSet::Ok:
  case ButtonSet::Abort: return 1;
  }
  return 1;
}

} // namespace bilvano
