#pragma once
// What the keys do in the main window, and the exit question that a close request asks.
#include "platform/desktop.h"

namespace bilvano {

// The keys the main window gives a meaning of its own; everything else is Other.
enum class MainKey { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Escape, Other };

enum class MainAction {
  None,
  ToolbarButton, // as if toolbar button `button` had been clicked
  CloseRequest,  // as if the close box had been clicked: the exit question follows
};

struct KeyResult {
  MainAction action = MainAction::None;
  int button = 0; // for ToolbarButton
  friend bool operator==(const KeyResult&, const KeyResult&) = default;
};

// F1..F9 click toolbar buttons 11..19 (F1 = 11: the customer editor, not help); F10 and
// F11 click button 20, F12 button 21 - numbers no toolbar button carries, so these keys
// do nothing. Esc and Alt+F4 ask to close. With Alt held, the other keys belong to the
// menu bar and mean nothing here.
KeyResult translateKey(MainKey key, bool altHeld);

// The exit question: message 1 with "Ja"/"Nein". True when the user answered "Ja";
// "Nein" or closing the box leaves everything as it was.
bool exitConfirmed(Desktop& desktop);

} // namespace bilvano
