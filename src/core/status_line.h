#pragma once
// The status line at the foot of the main window: what it should show, what it shows,
// and where it lies. It is redrawn only when the two texts differ, so moving the mouse
// within one place never makes it flicker.
#include <string>

namespace bilvano {

class StatusLine {
public:
  // The status text (Windows-1252).
  void setText(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }

  // The text as last drawn.
  const std::string& drawnText() const { return drawn_; }

  // True when the line has to be drawn again.
  bool needsRedraw() const { return text_ != drawn_; }

  // The drawing routine calls this when it draws the line; returns the text to draw.
  const std::string& markDrawn() {
    drawn_ = text_;
    return drawn_;
  }

private:
  std::string text_;
  std::string drawn_;
};

struct StatusBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const StatusBox&, const StatusBox&) = default;
};

// The sunken box of the status line: 6 pixels inside the left and right edges of the
// client area, from 27 to 6 pixels above its bottom edge. Never of negative size.
StatusBox statusBox(int clientWidth, int clientHeight);

// The main font, used for every text drawn directly on the main window: Arial, 16 pixels
// high, with an average character width of the screen width / 80 (so a line of the
// status box holds about 80 characters at any resolution).
inline constexpr int kMainFontHeight = 16;
int mainFontCharacterWidth(int screenWidth);

} // namespace bilvano
