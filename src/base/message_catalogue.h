#pragma once
// The numbered message texts that every question and error of the program goes through.
// The number fixes the text and the icon; the caller chooses the button set.
#include <string>

#include "platform/desktop.h"

namespace bilvano {

// The values some texts carry (all Windows-1252).
struct MessageValues {
  int failureNumber = 0;            // message 0
  std::string failureDescription;   // messages 0 and 2
  std::string directArticleNumber;  // message 3
  std::string backupDirectory;      // message 49 shows its first two characters
  std::string backupFailure;        // message 47: the file or directory and the reason, on
                                    // lines of their own below the text
};

// The window and editor titles that messages 1, 7 and 8 quote (UTF-8 literals here;
// windowTitle() and editorTitle() give them in Windows-1252).
inline constexpr const char* kWindowTitleUtf8 = "ZAV - Vizirov V2.0 für Windows";
inline constexpr const char* kEditorTitleUtf8 = "ZAV - Formular Editor V1.01";
inline constexpr const char* kBaseName = "BILVANO";
inline constexpr const char* kIdleStatusUtf8 = "Bereit: wählen Sie ein Menüpunkt an.";
const std::string& windowTitle();
const std::string& editorTitle();

// True for the numbers the catalogue defines.
bool hasMessage(int number);

// The catalogue text (Windows-1252, "|" starts a line), cut to 1000 characters.
// An unknown number yields an empty text.
std::string messageText(int number, const MessageValues& values = {});
MessageIcon messageIcon(int number);

// The message service: shows message `number` with `buttons`, returns the button chosen
// (1 = first).
int showMessage(Desktop& desktop, int number, ButtonSet buttons, const MessageValues& values = {});

} // namespace bilvano
