/*
 * Maps a button set to its captions, held in static arrays that stay valid after the return, and
 * reports their number through count.
 */
#include "platform/desktop.h"

namespace bilvano {

const char* const* buttonCaptions(ButtonSet buttons, int& count) {
  static const char* const kAbort[] = {" &Abbruch "};
  static const char* const kOk[] = {" &OK "};
  static const char* const kYesNo[] = {" &Ja ", " &Nein "};
  static const char* const kYesNoAbort[] = {" &Ja ", " &Nein ", " &Abbruch "};
  switch (buttons) {
  case ButtonSet::Abort: count = 1; return kAbort;
  case ButtonSet::Ok: count = 1; return kOk;
  case ButtonSet::YesNo: count = 2; return kYesNo;
  case ButtonSet::YesNoAbort: count = 3; return kYesNoAbort;
  }
  // A value outside the enumeration, such as 7, gets the single OK button.
  count = 1;
  return kOk;
}

} // namespace bilvano
