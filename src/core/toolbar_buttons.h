#pragma once
// The toolbar of the main window: nine picture buttons in one row, each with its
// function key, the main-menu command it starts and the help text the status line shows
// while the mouse is over it. Also the names of every picture the program ships.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace bilvano {

struct ToolbarButtonDefinition {
  int number = 0;          // 11 ... 19; F1 ... F9 click the button of the same index
  const char* picture = ""; // the picture's name
  int functionKey = 0;     // 1 for F1 ... 9 for F9
  int command = 0;         // main-menu command number
  std::string helpText;    // Windows-1252
};

inline constexpr int kToolbarButtonSize = 64;
inline constexpr int kToolbarTop = 4;
inline constexpr int kToolbarLeft = 4;
inline constexpr int kToolbarPitch = 67;

// The nine buttons in their order on the toolbar.
const std::array<ToolbarButtonDefinition, 9>& toolbarButtons();

// The button with this number, if there is one (F10 .. F12 reach numbers 20 and 21, which
// no button carries).
const ToolbarButtonDefinition* toolbarButton(int number);

// Where the k-th button (k = 0 ... 8) lies in the client area.
struct ToolbarPlace {
  int x = 0;
  int y = 0;
  friend bool operator==(const ToolbarPlace&, const ToolbarPlace&) = default;
};
ToolbarPlace toolbarPlace(int index);

// Every picture the program loads at start: the nine toolbar pictures, the two chart
// pictures of the statistics and the small button pictures of the record windows, each of
// the latter also in its pressed form (the name with "Sel" appended).
const std::vector<std::string>& toolbarPictureNames();
const std::vector<std::string>& chartPictureNames();
const std::vector<std::string>& smallButtonPictureNames(); // without the "Sel" forms
std::vector<std::string> allPictureNames();
std::string pressedPictureName(const std::string& name); // "Such" -> "SuchSel"

} // namespace bilvano
