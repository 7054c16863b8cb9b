/*
 * Translates a key into an action for the caller to carry out, and asks the exit question
 * separately, so translateKey itself closes nothing.
 */
#include "core/key_translation.h"

#include "base/message_catalogue.h"

namespace bilvano {

KeyResult translateKey(MainKey key, bool altHeld) {
  if (altHeld) {
    if (key == MainKey::F4) return {MainAction::CloseRequest, 0};
    return {};
  }
  switch (key) {
  case MainKey::F1: case MainKey::F2: case MainKey::F3:
  case MainKey::F4: case MainKey::F5: case MainKey::F6:
  // The arithmetic needs F1 to F9 to stay consecutive in MainKey: F4 lies 3 after F1 and gives 11
  // + 3 = 14.
  case MainKey::F7: case MainKey::F8: case MainKey::F9:
    return {MainAction::ToolbarButton,
            11 + static_cast<int>(key) - static_cast<int>(MainKey::F1)};
  case MainKey::F10:
  case MainKey::F11:
    return {MainAction::ToolbarButton, 20};
  case MainKey::F12:
    return {MainAction::ToolbarButton, 21};
  case MainKey::Escape:
    return {MainAction::CloseRequest, 0};
  case MainKey::Other:
    break;
  }
  return {};
}

bool exitConfirmed(Desktop& desktop) {
  return showMessage(desktop, 1, ButtonSet::YesNo) == 1;
}

} // namespace bilvano
