/*
 * Checks what a key press in the main window is turned into, a toolbar button number or a request
 * to close, and then the question that confirms leaving. The translation depends only on the key
 * and the Alt state passed in, so the tests need no window.
 */
#include "core/key_translation.h"

#include <gtest/gtest.h>

#include "base/message_catalogue.h"
#include "support/scripted_desktop.h"

namespace bilvano {
namespace {

// Up to F10 the button is the key's number plus 10. F11 shares 20 with F10, so F12 gives 21 and
// not 22.
TEST(KeyTranslation, FunctionKeysClickToolbarButtons) {
  const struct {
    MainKey key;
    int button;
  } cases[] = {
      {MainKey::F1, 11}, {MainKey::F2, 12}, {MainKey::F3, 13},  {MainKey::F4, 14},
      {MainKey::F5, 15}, {MainKey::F6, 16}, {MainKey::F7, 17},  {MainKey::F8, 18},
      {MainKey::F9, 19}, {MainKey::F10, 20}, {MainKey::F11, 20}, {MainKey::F12, 21},
  };
  for (const auto& c : cases)
    EXPECT_EQ(translateKey(c.key, false), (KeyResult{MainAction::ToolbarButton, c.button}))
        << c.button;
}

TEST(KeyTranslation, EscapeAndAltF4AskToClose) {
  const KeyResult close{MainAction::CloseRequest, 0};
  EXPECT_EQ(translateKey(MainKey::Escape, false), close);
  EXPECT_EQ(translateKey(MainKey::F4, true), close);
}

TEST(KeyTranslation, OtherKeysAndAltCombinationsDoNothing) {
  // A default KeyResult means that the key is ignored.
  const KeyResult nothing{};
  EXPECT_EQ(translateKey(MainKey::Other, false), nothing);
  EXPECT_EQ(translateKey(MainKey::Other, true), nothing);
  EXPECT_EQ(translateKey(MainKey::F1, true), nothing);
  EXPECT_EQ(translateKey(MainKey::F12, true), nothing);
  EXPECT_EQ(translateKey(MainKey::Escape, true), nothing);
}

TEST(ExitQuestion, AsksMessageOneWithJaNeinAndQuitsOnlyOnJa) {
  const struct {
    int answer;
    // Only 1, "Ja", quits; a value that is neither "Ja" nor "Nein", like 3, keeps the program
    // open.
    bool quits;
  } cases[] = {{1, true}, {2, false}, {3, false}};
  for (const auto& c : cases) {
    testing::ScriptedDesktop desktop;
    desktop.answers = {c.answer};
    EXPECT_EQ(exitConfirmed(desktop), c.quits) << c.answer;
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, messageText(1));
    EXPECT_EQ(desktop.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(desktop.shown[0].buttons, ButtonSet::YesNo);
  }
}

} // namespace
} // namespace bilvano
