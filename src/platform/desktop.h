#pragma once
// The desktop services that the logic calls where the old program called its windowing
// system: message boxes from the catalogue, the beep, the busy pointer.
#include <string>

namespace bilvano {

enum class MessageIcon { Stop, Question, Exclamation };

// The four button sets of the message service; the first button is the default and the
// answer counts the buttons from 1.
enum class ButtonSet : int {
  Abort = 0,      // " &Abbruch "
  Ok = 1,         // " &OK "
  YesNo = 2,      // " &Ja " " &Nein "
  YesNoAbort = 3, // " &Ja " " &Nein " " &Abbruch "
};

class Desktop {
public:
  virtual ~Desktop() = default;
  // text is Windows-1252; a "|" starts a new line. Returns the chosen button, from 1.
  virtual int showMessage(const std::string& text, MessageIcon icon, ButtonSet buttons) = 0;
  // A box with one button of its own caption (UTF-8, e.g. "&Weiter"), for the few messages
  // outside the catalogue's button sets.
  virtual void showNotice(const std::string& text, MessageIcon icon, const std::string& buttonCaption) = 0;
  virtual void beep() = 0;
  virtual void setBusy(bool busy) = 0;
};

// The captions of a button set, exactly as the user sees them (UTF-8, with their blanks).
const char* const* buttonCaptions(ButtonSet buttons, int& count);

} // namespace bilvano
