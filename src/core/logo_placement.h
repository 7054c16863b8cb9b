#pragma once
// Where the company logo goes on the main window's background, and how big it is drawn.
#include <optional>

namespace bilvano {

struct LogoRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const LogoRect&, const LogoRect&) = default;
};

// The logo never rises above this line, which keeps it below the toolbar.
inline constexpr int kLogoTopLimit = 70;
// The strip at the top and bottom of the client area that the logo leaves free when it
// has to be scaled down (the toolbar above, the status line below).
inline constexpr int kLogoReservedHeight = 100;

// logoWidth x logoHeight: the picture; clientWidth x clientHeight: the main window's
// client area. A logo that fits into the client area less the reserved strip is drawn at
// its own size; a larger one is scaled down keeping its proportions, first to the free
// height, then to the client width. Horizontally centred, vertically centred but never
// above kLogoTopLimit. nullopt when there is no room (client height <= 100) or no picture.
//
// Scaling computes the exact quotient and rounds it down (never below one pixel), so a
// logo keeps its proportions to the pixel and never collapses to nothing.
std::optional<LogoRect> placeLogo(int logoWidth, int logoHeight, int clientWidth,
                                  int clientHeight);

} // namespace bilvano
